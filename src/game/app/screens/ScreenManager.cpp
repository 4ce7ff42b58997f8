/*
 * Turns the game's named screen changes into switches of the base manager, packing the arguments
 * into the record that the target screen loads from. Start-up runs in three steps: PerformStart
 * shows the loading screen, a pre-switch loads the first real screen behind it, and
 * SwitchOutFromLoadingScreen swaps that one in. The overrides supply the curtains, the fallback to
 * the main screen and its alert. Beside all this a loop polls the back key each frame until
 * PerformDispose cancels it.
 */
#include "game/app/screens/ScreenManager.h"

#include "game/app/TutorialLink.h"
#include "game/app/screens/ScreenNames.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LocaleLibrary.h"
#include "platform/Engine.h"
#include "platform/async/Wait.h"
#include "platform/input/Input.h"

namespace tallowby::game {

void ScreenManager::Switch(std::string_view target, ScreenParams params, CurtainsManager::Type curtains) {
    // A switch that is about to be refused must not change the curtain under the one that is running.
    if (!SwitchInProgress())
        CurtainsManager::Instance().currentType = curtains;
    // Asking for curtains also decides what a failure does: only a full switch with curtains falls
    // back to the main screen.
    SwitchToScreenAsync(target, true, std::move(params)).Forget();
}

void ScreenManager::SwitchToMainScreen(bool fromIslandPreview, std::optional<Drop> drop) {
    Switch(ScreenNames::MAIN, MainScreenParamsForLoad{std::move(drop)},
           fromIslandPreview ? CurtainsManager::Type::Clouds : CurtainsManager::Type::Combo);
}

void ScreenManager::SwitchToMatch3Screen(LibPtr<LevelLibItem> levelToPlay, std::vector<BoostType> startBoosts,
                                         bool debugMode, ReplayPtr replay) {
    Switch(ScreenNames::MATCH3,
           Match3ScreenParamsForLoad{std::move(levelToPlay), std::move(startBoosts), debugMode, std::move(replay)});
}

void ScreenManager::SwitchToMatch3TimeScreen(LibPtr<LevelTimeLibItem> levelToPlay, bool debugMode, ReplayPtr replay) {
    Switch(ScreenNames::MATCH3_TIME,
           Match3TimeScreenParamsForLoad{std::move(levelToPlay), debugMode, std::move(replay)});
}

void ScreenManager::SwitchToMatch3PvpScreen(LibPtr<LevelLibItem> levelToPlay, AvatarNicknameManager::PairData opponent,
                                            std::vector<BoostType> startBoosts, bool debugMode, ReplayPtr replay) {
    // The inner braces fill the ordinary match record that the PvP one begins with; the opponent
    // follows it.
    Switch(ScreenNames::MATCH3_PVP,
           Match3PvpScreenParamsForLoad{{std::move(levelToPlay), std::move(startBoosts), debugMode, std::move(replay)},
                                        std::move(opponent)});
}

void ScreenManager::SwitchToIslandPreviewScreen(int locationId, std::vector<DecorLoadData> decors) {
    Switch(ScreenNames::ISLAND_PREVIEW, IslandPreviewParamsForLoad{locationId, std::move(decors)},
           CurtainsManager::Type::Clouds);
}

void ScreenManager::SwitchToTreasureSearchScreen(LibPtr<LevelMetaLibItem> levelToPlay, int locationId,
                                                 std::string nickname, bool debugMode) {
    Switch(ScreenNames::TREASURE_SEARCH,
           MetaParamsForLoad{std::move(levelToPlay), locationId, std::move(nickname), debugMode});
}

void ScreenManager::SwitchToAttackIslandScreen(LibPtr<LevelMetaLibItem> levelToPlay, int locationId,
                                               std::string nickname, bool debugMode) {
    // The same record as for the treasure search, so only the screen name tells the two apart.
    Switch(ScreenNames::ATTACK_ISLAND,
           MetaParamsForLoad{std::move(levelToPlay), locationId, std::move(nickname), debugMode});
}

Task<> ScreenManager::PreSwitchToMainScreen() {
    // Neither the pre-switch nor the swap that follows it shows curtains; the first to need them
    // is a later switch.
    CurtainsManager::Instance().Preload();
    return PreSwitchToScreenAsync(ScreenNames::MAIN, MainScreenParamsForLoad{});
}

Task<> ScreenManager::PreSwitchToMatch3Screen(LibPtr<LevelLibItem> levelToPlay) {
    CurtainsManager::Instance().Preload();
    return PreSwitchToScreenAsync(ScreenNames::MATCH3, Match3ScreenParamsForLoad{std::move(levelToPlay)});
}

void ScreenManager::SwitchOutFromLoadingScreen(bool skipStartLevel) {
    // The flag has to agree with the pre-switch made before: true after PreSwitchToMainScreen,
    // false after PreSwitchToMatch3Screen. Otherwise the names differ and BeginSwitch throws.
    PostSwitchToScreenAsync(skipStartLevel ? ScreenNames::MAIN : ScreenNames::MATCH3, false).Forget();
}

void ScreenManager::PerformInit() {
    TrackEscapeButton(_trackEscapeCancellation.Token()).Forget();
}

void ScreenManager::PerformStart() {
    // Without curtains there is no fallback, so a loading screen that fails is not replaced by the
    // main screen.
    SwitchToScreenAsync(ScreenNames::LOADING, false, {}).Forget();
}

Task<> ScreenManager::PerformShowCurtainsAsync() {
    return CurtainsManager::Instance().Show();
}

Task<> ScreenManager::PerformHideCurtainsAsync() {
    return CurtainsManager::Instance().Hide();
}

void ScreenManager::OnCurrentScreenChanged() {
    // In a full switch this falls between the old screen's unload and the new one's load, when the
    // old assets are no longer needed by it.
    Engine::UnloadUnusedAssets();
}

void ScreenManager::OnScreenLoaded() {
    // Screens can finish loading while there is no window manager, so its absence is no error
    // here.
    if (WindowManager* windows = WindowManager::TryInstance())
        windows->BringWindowsToFront();
}

BaseScreenManager::Destination ScreenManager::FallbackScreen() const {
    // SwitchAsync compares this name with the target, so a main screen that fails is not retried
    // as its own fallback.
    return {std::string(ScreenNames::MAIN), MainScreenParamsForLoad{}};
}

void ScreenManager::OnFellBack() {
    WindowManager::Instance().OpenAlertWindow(Localize("windows.loadFailed.title"),
                                              Localize("windows.loadFailed.message"));
}

void ScreenManager::PerformDispose() {
    _trackEscapeCancellation.Cancel();
}

// A press during a switch or a tutorial is dropped, not kept for later. A pre-switch counts as
// well, so the key does nothing while the first screen loads behind the loading screen. The guard
// keeps an error in a screen's handler from ending the loop, which would leave the key dead for
// the rest of the run.
Task<> ScreenManager::TrackEscapeButton(CancellationToken token) {
    for (;; co_await NextFrame(token))
        if (Input::Instance().KeyWentDown(Key::Back) && !SwitchInProgress() && !TutorialLink::IsPlaying() &&
            CurrentScreen())
            Guarded([this] { CurrentScreen()->OnEscapeButtonClick(); });
}

} // namespace tallowby::game
