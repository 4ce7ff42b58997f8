/*
 * Fetches windows by name, loads those that take a record, and opens them. Above the plain
 * openers, the level openers form a route: the current level goes to a check of its bundles, then
 * perhaps through the download window, then to the start window for its kind. Restarts enter at
 * the end of that route with the restart flag set, so they check no bundles.
 */
#include "game/app/windows/WindowManager.h"

#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "platform/core/Log.h"
#include "platform/core/ScopeGuard.h"
#include "platform/scene/Node.h"

namespace tallowby::game {
namespace {

/// The level shown beside every opponent's name.
constexpr int OPPONENT_LEVEL = 25;

} // namespace

// The record's type decides which component the template must carry: AlertParams asks for a
// WindowWith<AlertParams>, which AlertWindow is. Name and record are matched only at run time, so
// a wrong pair compiles and throws on opening.
template <class Params>
Ref<Window> WindowManager::Open(const std::string& name, Params params) {
    return LoadAndOpen(GetMainUiWindow(name), std::move(params), TypeName(typeid(WindowWith<Params>)));
}

// Expects a window that is not null, as both the guard and the cast go through it. The type name
// serves only the error text; the check itself goes by Params.
template <class Params>
Ref<Window> WindowManager::LoadAndOpen(const Ref<Window>& window, Params params, std::string_view typeName) {
    // Until it is dismissed, a failed cast or a Load that throws destroys the window's node, so no
    // half-loaded window stays behind.
    ScopeGuard discard([&] { window->GetNode().Destroy(); });
    const auto loadable = window.As<WindowWith<Params>>();
    if (!loadable)
        throw std::logic_error(fmt::format("Window '{}' is not type of {}", window->GetNode().name, typeName));
    loadable->Load(std::move(params));
    // From here on the window belongs to the base manager, so the guard must not destroy it.
    // Loading comes before opening because the window's work relies on the data that Load stored.
    discard.Dismiss();
    OpenWindow(window);
    return window;
}

void WindowManager::OpenAlertWindow(std::string title, std::string message) {
    Open("AlertWindow", AlertParams{std::move(title), std::move(message)});
}

void WindowManager::OpenInitControlWindow(InitControlParams data) {
    Open("InitControlWindow", std::move(data));
}

void WindowManager::OpenNoInternetWindow(std::function<void(bool)> onDone) {
    Open("NoInternetWindow", NoInternetParams{std::move(onDone)});
}

void WindowManager::OpenNoContentWindow(NoContentParams::TextMode mode, Action onDone) {
    Open("NoContentWindow", NoContentParams{mode, std::move(onDone)});
}

void WindowManager::OpenDownloadWindow(Action downloadGroupFunc, Action onPlayClick) {
    Open("DownloadWindow", DownloadParams{std::move(downloadGroupFunc), std::move(onPlayClick)});
}

// With no record there is no Load step and no check of the window's type. The other openers
// without a record work the same way.
void WindowManager::OpenQuitGameWindow() {
    OpenWindow(GetMainUiWindow("QuitGameWindow"));
}

void WindowManager::OpenBankWindow(BankMode mode, PaymentPlace paymentPlace, Action onDone,
                                   LibPtr<IM3LevelLibItem> relatedLevel) {
    Open("BankWindow", BankParams{mode, paymentPlace, std::move(onDone), std::move(relatedLevel)});
}

void WindowManager::OpenQuestWindow(QuestParams::OpenMode openMode, Action onQuestBought,
                                    std::function<void(bool)> onDone) {
    Open("QuestWindow", QuestParams{openMode, std::move(onQuestBought), std::move(onDone)});
}

void WindowManager::OpenGetMoreLivesWindow(GetMoreLivesParams::TitleType titleType, Action onDone) {
    Open("GetMoreLivesWindow", GetMoreLivesParams{titleType, std::move(onDone)});
}

void WindowManager::OpenGetMoreCoinsWindow(bool isOpenedByCoinsClick) {
    Open("GetMoreCoinsWindow", GetMoreCoinsParams{isOpenedByCoinsClick});
}

void WindowManager::OpenFullLivesWindow() {
    OpenWindow(GetMainUiWindow("FullLivesWindow"));
}

void WindowManager::OpenSettingsWindow() {
    OpenWindow(GetMainUiWindow("SettingsWindow"));
}

void WindowManager::OpenEditProfileWindow(std::function<void(const ProfileData&)> onClose) {
    Open("EditProfileWindow", EditProfileParams{std::move(onClose)});
}

void WindowManager::OpenDropWindow(Drop dropReward, GroupCallback onGroupReached, GroupCallback onGroupDone,
                                   Action onDone) {
    Open("DropWindow",
         DropParams{std::move(dropReward), std::move(onGroupReached), std::move(onGroupDone), std::move(onDone)});
}

void WindowManager::OpenPetWindow(PetParams::Mode mode, LibPtr<QuestChapterLibItem> chapterLibItem, Action onDone) {
    Open("PetWindow", PetParams{mode, std::move(chapterLibItem), std::move(onDone)});
}

void WindowManager::OpenAttackIslandCompleteWindow(Action onAnimationDone) {
    Open("AttackIslandCompleteWindow", AttackIslandCompleteParams{std::move(onAnimationDone)});
}

void WindowManager::OpenIslandCompleteWindow(LibPtr<QuestChapterLibItem> chapterLibItem, Action onAnimationDone) {
    Open("IslandCompleteWindow", IslandCompleteParams{std::move(chapterLibItem), std::move(onAnimationDone)});
}

void WindowManager::OpenTermsAgreementWindow(Action onDone) {
    Open("TermsAgreementWindow", TermsAgreementParams{std::move(onDone)});
}

void WindowManager::OpenPrivacyPolicyWindow() {
    OpenWindow(GetMainUiWindow("PrivacyPolicyWindow"));
}

void WindowManager::OpenDeleteAccountWindow() {
    OpenWindow(GetMainUiWindow("DeleteAccountWindow"));
}

// The window comes from the given factory, so Open, which fetches by GetMainUiWindow, is bypassed.
// The template must still carry a WindowWith<SpecialOfferParams>, whatever name the error text
// gives.
void WindowManager::OpenSpecialOfferWindow(const std::string& name, assets::IAssetFactory& factory, BankType bankType,
                                           Action onDone) {
    LoadAndOpen(GetWindowFromFactory(name, factory), SpecialOfferParams{bankType, std::move(onDone)},
                "ISpecialOfferWindow");
}

void WindowManager::OpenInLevelSettingsWindow() {
    OpenWindow(GetMainUiWindow("InLevelSettingsWindow"));
}

void WindowManager::OpenLoseLevelWindow(std::function<void(bool, std::vector<BoostType>)> onDone) {
    Open("LoseLevelWindow", LoseLevelParams{std::move(onDone)});
}

void WindowManager::OpenQuitLevelWindow(std::function<void(bool)> onDone) {
    Open("QuitLevelWindow", QuitLevelParams{std::move(onDone)});
}

void WindowManager::OpenNoMovesLeftWindow(Action onDone) {
    Open("NoMovesLeftWindow", NoMovesLeftParams{std::move(onDone)});
}

Ref<Window> WindowManager::OpenGetMoreMovesWindow(int turns, std::vector<BoostItem> boosts, Price price,
                                                  std::function<void(bool)> onDecisionDone) {
    return Open("GetMoreMovesWindow", GetMoreMovesParams{turns, std::move(boosts), price, std::move(onDecisionDone)});
}

void WindowManager::OpenBoostBuyWindow(BoostType boostType, PaymentPlace paymentPlace,
                                       LibPtr<IM3LevelLibItem> relatedLevel,
                                       std::function<void(const PurchaseData&)> onDone) {
    Open("BoostBuyWindow", BoostBuyParams{boostType, paymentPlace, std::move(relatedLevel), std::move(onDone)});
}

void WindowManager::OpenStartCurrentLevelWindow() {
    // A null level means there is none left to play. The notice then shows its Level text and gets
    // no callback.
    if (const auto level = Player::Instance().Level().CurrentLevelLibItem())
        OpenStartAnyTypeLevelWindow(level, false);
    else
        OpenNoContentWindow(NoContentParams::TextMode::Level);
}

// Sorts the level by its runtime type to learn which bundles it needs. A null level matches
// neither cast and ends in the exception below, as does a type that is neither meta nor board.
void WindowManager::OpenStartAnyTypeLevelWindow(LibPtr<BaseLevelLibItem> targetLevel, bool debugMode) {
    using Bundles = PreloadingBundlesHelper;

    if (const auto meta = std::dynamic_pointer_cast<const LevelMetaLibItem>(targetLevel))
        return OpenAfterDownload(Bundles::HasBundlesForMetaLevel(), Bundles::PreloadMetaLevel,
                                 [=, this] { OpenStartMetaLevelWindow(meta, debugMode); });

    const auto board = std::dynamic_pointer_cast<const IM3LevelLibItem>(targetLevel);
    if (!board)
        throw std::logic_error("invalid current level!");
    // Captures the level by value, so it stays alive while the download window waits.
    // OpenStartM3LevelWindow sorts the level once more to find its window, so a new kind of board
    // level must be handled in both places.
    const auto open = [=, this] { OpenStartM3LevelWindow(board, debugMode, nullptr); };
    // Time levels are tested first, since any board level that remains is cast to LevelLibItem
    // unchecked to ask whether it is pvp. A level that is neither opens at once, with no check of
    // bundles.
    if (const auto time = std::dynamic_pointer_cast<const LevelTimeLibItem>(board))
        OpenAfterDownload(Bundles::HasBundlesForTimeLevel(*time), [time] { Bundles::PreloadTimeLevel(*time); }, open);
    else if (static_cast<const LevelLibItem&>(*board).IsPvp())
        OpenAfterDownload(Bundles::HasBundlesForPvpLevel(), Bundles::PreloadPvpLevel, open);
    else
        open();
}

// When bundles are missing, the download starts before its window opens. The window gets the same
// function for another try, and open as its play action.
void WindowManager::OpenAfterDownload(bool hasBundles, Action download, Action open) {
    if (hasBundles)
        return open();
    download();
    OpenDownloadWindow(std::move(download), std::move(open));
}

// Everything opened from here is a first start: restartMode is false, onCancel is empty, and a pvp
// level gets no opponent, so one is drawn.
void WindowManager::OpenStartM3LevelWindow(LibPtr<IM3LevelLibItem> targetLevel, bool debugMode, ReplayPtr replay) {
    if (auto time = std::dynamic_pointer_cast<const LevelTimeLibItem>(targetLevel))
        return OpenStartTimeLevelWindow(std::move(time), debugMode, std::move(replay), false, {});

    const auto level = std::static_pointer_cast<const LevelLibItem>(targetLevel);
    if (level->IsPvp())
        OpenStartPvpLevelWindow(level, debugMode, std::move(replay), std::nullopt, false, {});
    else
        OpenStartNonPvpLevelWindow(level, debugMode, std::move(replay));
}

void WindowManager::OpenStartNonPvpLevelWindow(LibPtr<LevelLibItem> targetLevel, bool debugMode, ReplayPtr replay) {
    // Worked out before targetLevel is moved into the record. Any hardness but Usual gets the hard
    // window, and both windows take the same record.
    const bool isUsual = targetLevel->NonPvpHardness() == ENonPvpLevelHardness::Usual;
    Open(isUsual ? "StartLevelWindow" : "StartHardLevelWindow",
         StartNonPvpLevelParams{std::move(targetLevel), debugMode, std::move(replay)});
}

void WindowManager::OpenStartTimeLevelWindow(LibPtr<LevelTimeLibItem> targetLevel, bool debugMode, ReplayPtr replay,
                                             bool restartMode, Action onCancel) {
    Open("StartTimeLevelWindow",
         StartTimeLevelParams{std::move(targetLevel), debugMode, std::move(replay), restartMode, std::move(onCancel)});
}

void WindowManager::OpenStartPvpLevelWindow(LibPtr<LevelLibItem> targetLevel, bool debugMode, ReplayPtr replay,
                                            std::optional<Opponent> opponent, bool restartMode, Action onCancel) {
    // Next is called only when no opponent was given, so a restart keeps the one it names and uses
    // up no draw.
    Open("StartPvpLevelWindow", StartPvpLevelParams{std::move(targetLevel), debugMode, std::move(replay),
                                                    opponent ? *opponent : AvatarNicknameManager::Instance().Next(),
                                                    OPPONENT_LEVEL, restartMode, std::move(onCancel)});
}

// Unlike the pvp opener, this draws an opponent on each call and takes none from the caller.
void WindowManager::OpenStartMetaLevelWindow(LibPtr<LevelMetaLibItem> targetLevel, bool debugMode) {
    Open("StartMetaLevelWindow", StartMetaLevelParams{std::move(targetLevel), AvatarNicknameManager::Instance().Next(),
                                                      OPPONENT_LEVEL, debugMode});
}

void WindowManager::OpenRestartTimeLevelWindow(LibPtr<LevelTimeLibItem> targetLevel, bool debugMode, ReplayPtr replay,
                                               Action onCancel) {
    OpenStartTimeLevelWindow(std::move(targetLevel), debugMode, std::move(replay), true, std::move(onCancel));
}

// The opponent is not optional here, so a restart has to name whom the player faces.
void WindowManager::OpenRestartPvpLevelWindow(LibPtr<LevelLibItem> targetLevel, bool debugMode, ReplayPtr replay,
                                              Opponent opponent, Action onCancel) {
    OpenStartPvpLevelWindow(std::move(targetLevel), debugMode, std::move(replay), std::move(opponent), true,
                            std::move(onCancel));
}

} // namespace tallowby::game
