/*
 * Lets the game open a window by a typed call instead of a template name and a record. What the
 * player decides comes back later through callbacks, not as return values. Level starts have
 * several entrances: the upper ones pick the window and may check for bundles first, the lower
 * ones open a given kind of window at once.
 */
#pragma once

#include "game/app/windows/BaseWindowManager.h"
#include "game/app/windows/WindowParams.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Opens each of the game's windows from the template of its name, and routes a level to its start window.
class WindowManager final : public BaseWindowManager, public Singleton<WindowManager> {
public:
    using Opponent = AvatarNicknameManager::PairData;

    void OpenAlertWindow(std::string title, std::string message);
    void OpenInitControlWindow(InitControlParams data);
    // The callback runs at most once, after the window has left the stack.
    void OpenNoInternetWindow(std::function<void(bool playClicked)> onDone = {});
    void OpenNoContentWindow(NoContentParams::TextMode mode, Action onDone = {});
    // Does not start the download; downloadGroupFunc is for starting it again, so a caller runs it
    // first, as OpenAfterDownload does.
    void OpenDownloadWindow(Action downloadGroupFunc, Action onPlayClick);
    void OpenQuitGameWindow();

    void OpenBankWindow(BankMode mode, PaymentPlace paymentPlace, Action onDone = {},
                        LibPtr<IM3LevelLibItem> relatedLevel = {});
    void OpenQuestWindow(QuestParams::OpenMode openMode, Action onQuestBought, std::function<void(bool)> onDone);
    void OpenGetMoreLivesWindow(GetMoreLivesParams::TitleType titleType, Action onDone = {});
    void OpenGetMoreCoinsWindow(bool isOpenedByCoinsClick);
    void OpenFullLivesWindow();
    void OpenSettingsWindow();
    void OpenEditProfileWindow(std::function<void(const ProfileData&)> onClose = {});
    void OpenDropWindow(Drop dropReward, GroupCallback onGroupReached, GroupCallback onGroupDone, Action onDone);
    void OpenPetWindow(PetParams::Mode mode, LibPtr<QuestChapterLibItem> chapterLibItem, Action onDone = {});
    void OpenAttackIslandCompleteWindow(Action onAnimationDone);
    void OpenIslandCompleteWindow(LibPtr<QuestChapterLibItem> chapterLibItem, Action onAnimationDone);
    void OpenTermsAgreementWindow(Action onDone);
    void OpenPrivacyPolicyWindow();
    void OpenDeleteAccountWindow();
    /// The template comes from the offer's own bundle.
    void OpenSpecialOfferWindow(const std::string& name, assets::IAssetFactory& factory, BankType bankType,
                                Action onDone);

    void OpenInLevelSettingsWindow();
    void OpenLoseLevelWindow(std::function<void(bool retry, std::vector<BoostType> startBoosts)> onDone);
    void OpenQuitLevelWindow(std::function<void(bool confirmed)> onDone);
    void OpenNoMovesLeftWindow(Action onDone);
    // Returns the opened window, unlike the other openers, so the caller can keep hold of it. The
    // decision still comes through the callback.
    Ref<Window> OpenGetMoreMovesWindow(int turns, std::vector<BoostItem> boosts, Price price,
                                       std::function<void(bool bought)> onDecisionDone);
    void OpenBoostBuyWindow(BoostType boostType, PaymentPlace paymentPlace, LibPtr<IM3LevelLibItem> relatedLevel,
                            std::function<void(const PurchaseData&)> onDone);

    /// Opens the no-content notice once the player has won the last level.
    void OpenStartCurrentLevelWindow();
    /// Goes through the download window when the level's bundles are missing.
    void OpenStartAnyTypeLevelWindow(LibPtr<BaseLevelLibItem> targetLevel, bool debugMode);
    /// For any board level, with no check of bundles.
    void OpenStartM3LevelWindow(LibPtr<IM3LevelLibItem> targetLevel, bool debugMode, ReplayPtr replay);
    // Expects a level that is not pvp, and picks the usual or the hard window by its hardness.
    void OpenStartNonPvpLevelWindow(LibPtr<LevelLibItem> targetLevel, bool debugMode, ReplayPtr replay);
    // A first start passes false and an empty onCancel; OpenRestartTimeLevelWindow passes true.
    void OpenStartTimeLevelWindow(LibPtr<LevelTimeLibItem> targetLevel, bool debugMode, ReplayPtr replay,
                                  bool restartMode, Action onCancel);
    /// Without an opponent, the next one is drawn.
    void OpenStartPvpLevelWindow(LibPtr<LevelLibItem> targetLevel, bool debugMode, ReplayPtr replay,
                                 std::optional<Opponent> opponent, bool restartMode, Action onCancel);
    // Draws a new opponent on each call.
    void OpenStartMetaLevelWindow(LibPtr<LevelMetaLibItem> targetLevel, bool debugMode);
    void OpenRestartTimeLevelWindow(LibPtr<LevelTimeLibItem> targetLevel, bool debugMode, ReplayPtr replay,
                                    Action onCancel);
    // The opponent must be given, so none is drawn.
    void OpenRestartPvpLevelWindow(LibPtr<LevelLibItem> targetLevel, bool debugMode, ReplayPtr replay,
                                   Opponent opponent, Action onCancel);

private:
    // Declared here but defined in the source file, so this template and the next can be used only
    // from there.
    template <class Params>
    Ref<Window> Open(const std::string& name, Params params);
    template <class Params>
    Ref<Window> LoadAndOpen(const Ref<Window>& window, Params params, std::string_view typeName);
    // Without bundles, starts the download at once and leaves it to the download window to run
    // open.
    void OpenAfterDownload(bool hasBundles, Action download, Action open);
};

} // namespace tallowby::game
