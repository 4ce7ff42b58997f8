/*
 * Adds to the common course of a turn-based level what a level against an opponent needs: a sea in
 * place of the scene's backdrop, its own sounds and music, and a defeat that costs a life and
 * leads to a window for another try. The parameters must be loaded before the interface, which
 * shows the opponent's nickname. `_bg` ties `SetBg` and `RemoveBg` together: while it is set, the
 * scene's own backdrop is switched off.
 */
#include "game/level/screens/Match3PvpScreen.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/LevelEvents.h"
#include "game/app/AppContent.h"
#include "game/app/TutorialLink.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/screens/ScreenNames.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/panels/Match3PvpScreenUi.h"
#include "game/level/screens/Match3ScreenSizeHelper.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::game {
namespace {

/// In front of nothing: the backdrop's own picture is switched off meanwhile.
constexpr float SEA_BG_Z = 10;

} // namespace

Match3PvpScreen::Match3PvpScreen() : BaseTurnsScreen(ScreenNames::MATCH3_PVP) {}

float Match3PvpScreen::GetBoardScaleCoef(Vec2 screenSize) {
    constexpr float SMALLEST_COEF = 0.97f;
    return Match3ScreenSizeHelper::GetPortraitScale(screenSize, SMALLEST_COEF);
}

void Match3PvpScreen::PerformLoadScreenParams(const ScreenParams& params) {
    const auto& pvpParams = ParamsAs<Match3PvpScreenParamsForLoad>(params);
    LoadParams(pvpParams);
    _opponent = pvpParams.opponent;
}

void Match3PvpScreen::PerformLoadUi() {
    const auto ui = GameAssetsController::Instance().MainUi().Instantiate<Match3PvpScreenUi>(
        "Match3PvpScreenUi", AppContent::Instance().uiMainContent);
    _ui = ui;
    ui->Init(Params().levelToPlay, Params().debugMode, _opponent.nickname);
    SetBg();
}

void Match3PvpScreen::SetBg() {
    SpriteRenderer& screenBg = *Match3ScreenCore::Scene().screenBg;
    _bg = GameAssetsController::Instance().MainM3().Instantiate("SeaBg", screenBg.GetNode().Parent());
    _bg->SetLocalPosition({0, 0, SEA_BG_Z});
    // Hidden rather than destroyed, because `RemoveBg` switches the same node on again.
    screenBg.GetNode().SetActive(false);
}

void Match3PvpScreen::PerformLoadBoardCameras() {
    // The coefficient shrinks the cell size that the fit reckons with, and the camera's view with
    // it: at 0.97 the board is drawn about 3% larger.
    Match3ScreenSizeHelper::FitBoardCameras(*_ui->boardArea, {.pvpCoef = GetBoardScaleCoef(Screen::Size())});
    // It only marks the space.
    _ui->boardArea->SetActive(false);
}

Task<> Match3PvpScreen::PerformExtraLoad(CancellationToken token) {
    co_await _audio.Load("audio/pvp_m3", "M3PvpAudioDatabase", std::move(token));
}

void Match3PvpScreen::PerformEndWork2() {
    BaseTurnsScreen::PerformEndWork2();
    RemoveBg();
}

void Match3PvpScreen::PerformExtraUnload() {
    // After a load that failed, there was no end of work.
    RemoveBg();
    _audio.Unload();
}

// Emptying `_bg` first makes a second call do nothing. After a normal end of work the call at
// unload finds it null, so the sea is destroyed once and the backdrop is left as it is.
void Match3PvpScreen::RemoveBg() {
    if (const auto bg = std::exchange(_bg, nullptr)) {
        bg->Destroy();
        Match3ScreenCore::Scene().screenBg->GetNode().SetActive(true);
    }
}

void Match3PvpScreen::PlayLevelMusic() {
    GameAudioController::Instance().PlayBgmPvpLevelMusic();
}

void Match3PvpScreen::OnEntryStarted() {
    TutorialLink::ActivateTrigger(TutorialTrigger::Match3UsualLevelStarted);
}

void Match3PvpScreen::OnLevelLost() {
    const Match3ScreenParamsForLoad& params = Params();
    // A debug round leaves analytics, lives and progress untouched, but the window below opens all
    // the same.
    if (!params.debugMode) {
        AnalyticsService::LogEvent(FailedLevelEvent(*params.levelToPlay));
        Player::Instance().Lives().ChangeData(-1);
        Player::Instance().Level().FinishStandardLevel(false);
    }
    // The callback is a static method, so it carries no pointer to this screen and does not depend
    // on how long the screen lives.
    WindowManager::Instance().OpenRestartPvpLevelWindow(params.levelToPlay, params.debugMode, params.replay, _opponent,
                                                        SwitchOutFromScreen);
}

} // namespace tallowby::game
