/*
 * Takes the island page through a visit: loading prepares the viewer, displaying shows it and ties
 * the camera to the scroll, and beginning work either follows up a finished chapter, flies in a
 * pending reward or reports the page ready. Buying a quest stores the decor's grade and fills
 * `drop`; closing the quest window then plays the upgrade and the rewards or the chapter's
 * celebration. The top panel holds back the amount in `drop` until ClearDrop. The longer sequences
 * are coroutines that carry the visit's token.
 */
#include "game/meta/main/pages/IslandMainScreenPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/DecorLibrary.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/DecorController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/meta/island/ClickableObjectInputHandler.h"
#include "game/meta/island/SceneDecor.h"
#include "game/meta/island/SceneDecorAnimationController.h"
#include "game/meta/island/SceneDecorController.h"
#include "game/meta/main/MainScreen.h"
#include "game/meta/main/pages/IslandMainScreenPageUi.h"
#include "game/meta/main/pages/JourneyMainScreenPage.h"
#include "game/ui/flights/HudExchangeControllers.h"
#include "game/ui/side/SidePanelManager.h"
#include "game/ui/top/MainScreenTopPanel.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/core/ScopeGuard.h"

namespace tallowby::game {
namespace {

// In seconds.
constexpr float FLIGHT_DELAY = 0.8f;
// For a reward already pending when work begins; the shorter time below is for a quest bought on
// this page.
constexpr float LEVEL_REWARD_FLIGHT = 1.2f;
constexpr float QUEST_REWARD_FLIGHT = 0.75f;
constexpr float COUNTER_ROLL = 1;
constexpr float CHAPTER_MUSIC = 3.5f;

constexpr std::array CURRENCIES{CurrencyType::Coin, CurrencyType::Crystal};

QuestController& Quests() {
    return Player::Instance().Quest();
}

// 0 means that there is no current chapter, and PrepareIslandViewer then loads nothing.
int CurrentLocationId() {
    return Quests().CurrentChapter() ? Quests().CurrentChapter()->location : 0;
}

// Needs a current chapter, since it is dereferenced; the quests button's handler tests for null
// first.
bool HasCurrentLocationBundles() {
    return PreloadingBundlesHelper::HasBundlesForLocation(*Quests().CurrentChapter()->Location());
}

void PreloadNextChaptersIfOnline() {
    if (InternetChecker::IsConnectionAvailable())
        PreloadingBundlesHelper::PreloadNextChapters();
}

// Throws instead of returning null, so callers may dereference the result at once.
LibPtr<DecorLibItem> DecorOf(const QuestLibItem& quest) {
    const auto decor = quest.Decor();
    if (!decor)
        throw std::runtime_error(fmt::format("quest {} has no decor", quest.id));
    return decor;
}

/// `open` opens a window with the callback that it is given; the task ends when that is called.
Task<> AwaitWindow(const std::function<void(Action onDone)>& open, CancellationToken token) {
    // The callback holds its own copy of the source, because this function returns while the
    // window is still open.
    const CompletionSource<> closed;
    open([closed] { closed.SetResult(); });
    return WithCancellation(closed.GetTask(), std::move(token));
}

Task<> PlayChapterMusic(CancellationToken token) {
    GameAudioController::Instance().PlayMusic(MusicNames::IslandComplete);
    co_await DelaySeconds(CHAPTER_MUSIC, token);
    // The main screen may have stopped working during the delay, and its music must not start over
    // whatever follows.
    if (MainScreen::CurrentInstance()->IsWorking())
        GameAudioController::Instance().PlayBgmMainMusic();
}

} // namespace

void IslandMainScreenPage::SetReadyForInteraction() {
    // Set before the event, so a listener that asks IsReadyForInteraction gets true.
    _isReadyForInteraction = true;
    onReadyForInteraction.Invoke();
}

Ref<GameButton> IslandMainScreenPage::QuestsButton() const {
    return _ui->questsButton;
}

Ref<GameButton> IslandMainScreenPage::Avatar() const {
    return _ui->topPanel->Avatar();
}

void IslandMainScreenPage::UpdateTopPanelCurrency() const {
    // With 500 coins owned and 50 of them still in `drop`, 50 is passed along and the panel shows
    // 450.
    for (const CurrencyType currency : CURRENCIES)
        _ui->topPanel->UpdateCurrency(currency, PendingAmount(currency));
    UpdateAvailableQuests();
}

void IslandMainScreenPage::LockNonUiInteractions() {
    ClickableObjectInputHandler::Instance().SetActive(false);
}

void IslandMainScreenPage::UnlockNonUiInteractions() {
    ClickableObjectInputHandler::Instance().SetActive(true);
}

Task<> IslandMainScreenPage::PerformLoad(CancellationToken token) {
    _islandEnteredFirst = false;
    _ui = Ui<IslandMainScreenPageUi>();
    _sidePanelManager = std::make_shared<SidePanelManager>(_ui->sidePanelContainer);
    _ui->topPanel->Load();
    co_await PrepareIslandViewer(token);
    onIslandViewerReady.Invoke();
}

void IslandMainScreenPage::PerformBeginDisplaying() {
    _ui->topPanel->BeginDisplaying();
    _sidePanelManager->BeginDisplaying();
    _islandViewer.SetActive(true);
    UpdateTopPanelCurrency();
    // After a finished chapter the viewer still holds the old island, so the animation is left to
    // HandleQuestChapterCompleteAfterJourney, which loads the new one first. The second test keeps
    // a repeated display within one visit from starting it again.
    if (!isChapterCompleted && !_islandEnteredFirst)
        SetupIslandAnimation(VisitToken()).Forget();
    _cameraTracking =
        FrameLoop::Instance().On(Phase::LateTasks).Subscribe([this] { _islandViewer.SetCameraScroll(scrollFactor); });
}

void IslandMainScreenPage::PerformBeginWork() {
    _ui->topPanel->BeginWork();
    _ui->questsButton->AddClickListener(this, &IslandMainScreenPage::HandleQuestsButtonClick);
    MainScreen::CurrentInstance()->GetPlayM3Button()->AddClickListener(
        this, [] { WindowManager::Instance().OpenStartCurrentLevelWindow(); });
    ClickableObjectInputHandler::Instance().SetActive(true);
    _ambience.emplace();

    // Clearing the flag while reading it makes the follow-up run once. It is tested before `drop`,
    // so a finished chapter takes precedence over a pending reward.
    if (std::exchange(isChapterCompleted, false))
        HandleQuestChapterCompleteAfterJourney(VisitToken()).Forget();
    else if (drop && (drop->HasCurrency() || drop->HasBoosts()))
        HandleShowDropAfterQuestOrLevel(LEVEL_REWARD_FLIGHT, VisitToken()).Forget();
    else
        SetReadyForInteraction();
    PreloadNextChaptersIfOnline();
}

void IslandMainScreenPage::PerformEndWork() {
    _isReadyForInteraction = false;
    _ambience.reset();
    ClickableObjectInputHandler::Instance().SetActive(false);
    _ui->topPanel->EndWork();
    _ui->questsButton->RemoveAllListeners();
    MainScreen::CurrentInstance()->GetPlayM3Button()->RemoveAllListeners();
}

void IslandMainScreenPage::PerformEndDisplaying() {
    _cameraTracking.Reset();
    _islandViewer.SetActive(false);
    _ui->topPanel->EndDisplaying();
    _sidePanelManager->EndDisplaying();
    // IslandAmbience leaves its sound running when work ends, so it is silenced here, once the
    // page goes out of view.
    GameAudioController::Instance().StopSounds();
}

void IslandMainScreenPage::PerformUnload() {
    isChapterCompleted = false;
    _landingGroups.clear();
    _islandViewer.Unload();
    _sidePanelManager = nullptr;
    // `_ui` is null before the panel unloads; the panel is reached through the old reference that
    // exchange returns.
    std::exchange(_ui, nullptr)->topPanel->Unload();
}

// The island

Task<> IslandMainScreenPage::PrepareIslandViewer(CancellationToken token) {
    _islandViewer.Unload();
    // Reset before the load and set again after success. If the load is cancelled or yields no
    // island, 0 remains, differs from the current location, and lets HandleQuestsButtonClick
    // notice that the island is missing.
    _locationId = 0;
    const int locationId = CurrentLocationId();
    if (locationId == 0)
        co_return;
    co_await _islandViewer.LoadAsync(locationId, SceneDecorController::GetPlayerDecors(locationId), token);
    token.ThrowIfCancelled();
    // The page may have been shown or hidden while the island was loading, so the viewer is
    // matched to the present state.
    _islandViewer.SetActive(IsDisplaying());
    if (_islandViewer.IsLoaded())
        _locationId = locationId;
}

Task<> IslandMainScreenPage::SetupIslandAnimation(CancellationToken token) {
    _islandEnteredFirst = true;
    if (!_islandViewer.IsLoaded())
        co_return;
    DecorController& decors = Player::Instance().Decor();
    // A location seen before goes straight to idle; the building sequence below is for the first
    // visit.
    if (decors.IsLocationVisited(_locationId)) {
        _islandViewer.PlayIdle();
        co_return;
    }

    _isBuildingFirstGrade = true;
    // Clears the flag on cancellation and failure as well; otherwise UpgradeDecorAfterQuest, which
    // waits for it, would go on waiting.
    const ScopeGuard built([this] { _isBuildingFirstGrade = false; });
    co_await _islandViewer.PlayFirstGrade(token);
    co_await WaitUntil([this] { return IsDisplaying(); }, token);
    _islandViewer.PlayIdle();
    // Recorded last, so a first build that is cut short plays again next time.
    decors.SetLocationVisited(_locationId);
}

// Rewards

int IslandMainScreenPage::PendingAmount(CurrencyType currency) const {
    return drop ? drop->GetMoneyDropByCurrencyType(currency) : 0;
}

Task<> IslandMainScreenPage::HandleShowDropAfterQuestOrLevel(float duration, CancellationToken token) {
    co_await Attempt(FlyDrop(duration, token), token);
    // Comes after the flight, since FlyDrop reads `drop` and the counters hold its amount back
    // until it is cleared.
    ClearDrop();
    SetReadyForInteraction();
}

Task<> IslandMainScreenPage::FlyDrop(float duration, CancellationToken token) {
    const AllInteractionsLock lock;
    co_await DelaySeconds(FLIGHT_DELAY, token);

    const Ref<HudDropController> flights = HudDropController::Instance();
    // Set up before the registrations, so they are undone even when Show is cancelled or throws.
    // The test of `flights` skips a controller that has gone by then.
    const ScopeGuard unregister([&] {
        for (const CurrencyType currency : CURRENCIES)
            if (flights)
                flights->UnregisterTransmitter(GroupKey::Of(currency));
    });
    for (const CurrencyType currency : CURRENCIES)
        flights->RegisterTransmitter(GroupKey::Of(currency),
                                     MainScreen::CurrentInstance()->GetPlayM3Button()->GetNode());
    co_await flights->Show(drop.value(),
                           {.previewType = ExchangeObject::PreviewType::x100,
                            .duration = duration,
                            .onGroupReached = std::bind_front(&IslandMainScreenPage::OnHudExchangeGroupReached, this),
                            .onGroupDone = std::bind_front(&IslandMainScreenPage::OnHudExchangeGroupDone, this)},
                           token);
}

void IslandMainScreenPage::ClearDrop() {
    drop.reset();
    // A flight that was cut short never reports its groups as done.
    for (auto& [group, landing] : std::exchange(_landingGroups, {}))
        landing.Cancel();
    // With `drop` empty nothing is held back any more, and the landings were cancelled first so
    // that a counter still rolling doesn't write over the final amount.
    UpdateTopPanelCurrency();
}

void IslandMainScreenPage::OnHudExchangeGroupReached(const GroupKey& group) {
    using enum MainScreenTopPanelAnimator::ExchangeType;
    // A group may be reached again while its last landing still runs; that one is cancelled before
    // its source is replaced below.
    OnHudExchangeGroupDone(group);
    // Linked to the visit, so leaving the page stops the landing as well as ClearDrop or the
    // group's completion.
    const CancellationToken token = (_landingGroups[group] = CancellationSource::Linked({VisitToken()})).Token();

    MainScreenTopPanel& panel = *_ui->topPanel;
    // Whatever isn't currency is shown as an exchange on the lives icon.
    if (group.type != GroupKey::Type::Currency) {
        panel.PlayExchange(Lives, token).Forget();
        return;
    }
    const auto currency = static_cast<CurrencyType>(group.id);
    // `drop` is still set at this point, so this is the amount that the counter has been holding
    // back.
    panel.PlayCurrencyTextExchange(currency, PendingAmount(currency), COUNTER_ROLL, token).Forget();
    panel.PlayExchange(currency == CurrencyType::Coin ? Coins : Crystals, token).Forget();
}

void IslandMainScreenPage::OnHudExchangeGroupDone(const GroupKey& group) {
    // Extracting a group that isn't there gives an empty handle, so a completion without a
    // landing, or one after ClearDrop, does nothing.
    if (auto landing = _landingGroups.extract(group))
        landing.mapped().Cancel();
}

// Quests

void IslandMainScreenPage::UpdateAvailableQuests() const {
    _ui->questsReminder->SetActive(std::ranges::any_of(Quests().ActiveQuests(), [](const auto& quest) {
        const CurrencyItem& price = quest->Price().Currency();
        return Player::Instance().Money().HasEnough(price.CurrencyId(), price.Count());
    }));
}

void IslandMainScreenPage::HandleQuestsButtonClick() {
    WindowManager& windows = WindowManager::Instance();
    // Consumed by this click, so the completed mode is shown once. While it is set, the download
    // and journey cases are passed over and the finished quest is shown first.
    const bool questCompleted = std::exchange(_questCompleted, false);

    if (!Quests().CurrentChapter() || Quests().IsOnCap()) {
        windows.OpenNoContentWindow(NoContentParams::TextMode::Quest);
    } else if (!questCompleted && !HasCurrentLocationBundles()) {
        PreloadingBundlesHelper::PreloadNextChapters();
        windows.OpenDownloadWindow(PreloadingBundlesHelper::PreloadNextChapters,
                                   [this] { HandleQuestChapterCompleteMoveToJourney(); });
    } else if (!questCompleted && _locationId != CurrentLocationId()) {
        // The last chapter ended before this one's island had been downloaded.
        HandleQuestChapterCompleteMoveToJourney();
    } else {
        // Stays off while the window is open; HandleQuestWindowClose either restores it or starts
        // the sequence that follows a purchase.
        _isReadyForInteraction = false;
        windows.OpenQuestWindow(
            questCompleted ? QuestParams::OpenMode::QuestCompleted : QuestParams::OpenMode::Normal,
            [this] { HandleQuestBought(); }, [this](bool questPassed) { HandleQuestWindowClose(questPassed); });
    }
}

void IslandMainScreenPage::HandleQuestBought() {
    const QuestController::CompletionData& completion = Quests().LastCompletionData();
    // Stored with the payment, long before it is shown, so that quitting in between loses nothing.
    Guarded([&] {
        Player::Instance().Decor().SetGrade(completion.chapter->location, *DecorOf(*completion.quest),
                                            completion.quest->grade);
    });
    // The quest that ends a chapter brings both rewards, merged into one pending drop.
    drop =
        completion.isChapterComplete ? completion.chapter->Drop() + completion.quest->Drop() : completion.quest->Drop();
    // Must follow the assignment: the panel reads `drop` to hold back the reward that hasn't been
    // shown yet.
    UpdateTopPanelCurrency();
}

void IslandMainScreenPage::HandleQuestWindowClose(bool questPassed) {
    _questCompleted = questPassed;
    if (questPassed)
        OnQuestComplete(VisitToken()).Forget();
    else
        SetReadyForInteraction();
}

Task<> IslandMainScreenPage::OnQuestComplete(CancellationToken token) {
    _isReadyForInteraction = false;
    // A copy, not a reference, because the record is used again after waits during which another
    // completion could replace it.
    const QuestController::CompletionData completion = Quests().LastCompletionData();
    co_await Attempt(UpgradeDecorAfterQuest(completion.quest, token), token);

    if (completion.isChapterComplete)
        co_await OnQuestChapterComplete(completion.chapter, token);
    else if (completion.quest->Drop().HasCurrency())
        co_await HandleShowDropAfterQuestOrLevel(QUEST_REWARD_FLIGHT, token);
    else
        SetReadyForInteraction();
}

Task<> IslandMainScreenPage::UpgradeDecorAfterQuest(LibPtr<QuestLibItem> quest, CancellationToken token) {
    using Animation = SceneDecorAnimationController;
    // Taken before the wait for the first build, so the player can't interact during that wait
    // either.
    const AllInteractionsLock lock;
    // A decor plays one timeline at a time.
    while (_isBuildingFirstGrade)
        co_await NextFrame(token);

    const auto libItem = DecorOf(*quest);
    const Ref<SceneDecor> decor = SceneDecorController::Instance().FindDecor(*libItem);
    if (!decor)
        throw std::runtime_error(fmt::format("decor {} is not on the island", libItem->id));

    GameAudioController::Instance().PlaySfx(libItem->isPet ? SoundNames::MetaPetsUpgrade
                                                           : SoundNames::MetaBuildingUpgrade);
    decor->InstantiateVars(quest->grade);
    co_await Animation::PlayUpgrade(decor, quest->grade, token);
    // A cancelled visit stops here, before the decor is touched again.
    token.ThrowIfCancelled();
    decor->DestroyVars(quest->grade);
    co_await NextFrame(token);

    Animation::PlayIdle(*decor, quest->grade);
    // Not awaited, so the interaction lock is released and the rewards begin while the glow and
    // the material still animate.
    Animation::InstantiateGradeGlow(decor, quest->grade, token).Forget();
    Animation::AnimateMaterialAO(decor, token).Forget();
}

// Chapters

Task<> IslandMainScreenPage::OnQuestChapterComplete(LibPtr<QuestChapterLibItem> chapter, CancellationToken token) {
    // Runs alongside the windows, which needn't wait for the music to end.
    PlayChapterMusic(token).Forget();
    // The celebration shows the progress itself. Left set, the flag would carry the next click
    // past the checks for the new chapter's bundles and island.
    _questCompleted = false;
    co_await Attempt(ShowChapterRewards(chapter, token), token);
    // Covers a celebration that stopped before its own ClearDrop; after a full one it just
    // refreshes the counters.
    ClearDrop();

    // The finished chapter is still the current one, so there is no next island to sail to.
    if (Quests().CurrentChapter() == chapter) {
        MainScreen::CurrentInstance()->UpdateReminders();
        WindowManager::Instance().OpenNoContentWindow(NoContentParams::TextMode::Quest,
                                                      [this] { SetReadyForInteraction(); });
    } else if (HasCurrentLocationBundles()) {
        HandleQuestChapterCompleteMoveToJourney();
    } else {
        // Without the bundles the old island stays, and a later click on the quests button opens
        // the download window.
        MainScreen::CurrentInstance()->UpdateReminders();
    }
}

Task<> IslandMainScreenPage::ShowChapterRewards(LibPtr<QuestChapterLibItem> chapter, CancellationToken token) {
    WindowManager& windows = WindowManager::Instance();
    // The window reports a bool that is of no use here; the wrapper drops it to fit AwaitWindow.
    const auto openQuests = [&](const Action& onDone) {
        windows.OpenQuestWindow(QuestParams::OpenMode::QuestChapterCompleted, {}, [onDone](bool) { onDone(); });
    };
    const auto openDrop = [&](const Action& onDone) {
        windows.OpenDropWindow(drop.value(), std::bind_front(&IslandMainScreenPage::OnHudExchangeGroupReached, this),
                               std::bind_front(&IslandMainScreenPage::OnHudExchangeGroupDone, this), onDone);
    };
    const auto openPet = [&](const Action& onDone) { windows.OpenPetWindow(PetParams::Mode::Drop, chapter, onDone); };
    const auto openFinale = [&](const Action& onDone) { windows.OpenIslandCompleteWindow(chapter, onDone); };

    // The windows follow one another, each opened when the one before has called back. The drop
    // window needs `drop` to hold a value, which HandleQuestBought has set.
    co_await AwaitWindow(openQuests, token);
    co_await AwaitWindow(openDrop, token);
    // Cleared between windows, so the counters are settled before the pet appears.
    ClearDrop();
    co_await AwaitWindow(openPet, token);
    co_await AwaitWindow(openFinale, token);
}

void IslandMainScreenPage::HandleQuestChapterCompleteMoveToJourney() {
    // After a restart there is no record of the chapter to sail from.
    if (const auto& completion = Quests().LastCompletionData(); completion.isChapterComplete)
        MainScreen::CurrentInstance()->JourneyPage().StartPassage(completion.chapter);
    else
        ReloadIsland(VisitToken()).Forget();
}

Task<> IslandMainScreenPage::HandleQuestChapterCompleteAfterJourney(CancellationToken token) {
    co_await Attempt(PrepareIslandViewer(token), token);
    onIslandViewerReady.Invoke();
    MainScreen::CurrentInstance()->UpdateReminders();
    // Called directly, because PerformBeginDisplaying skips it while a finished chapter is
    // pending. It is awaited, so preloading starts after a first build has played.
    co_await SetupIslandAnimation(token);
    PreloadNextChaptersIfOnline();
}

Task<> IslandMainScreenPage::ReloadIsland(CancellationToken token) {
    {
        const AllInteractionsLock lock;
        co_await Attempt(HandleQuestChapterCompleteAfterJourney(token), token);
    }
    // Outside the block, so the lock is gone before listeners hear that the page is ready.
    SetReadyForInteraction();
}

} // namespace tallowby::game
