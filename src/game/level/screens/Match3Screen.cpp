/*
 * Runs a level that can be started over without leaving the screen. A defeat takes a life and
 * opens a window; its answer arrives in `OnLoseLevelWindowDone`, which records the loss and then
 * either restarts the round in place or leaves after a short delay. Both the first start and a
 * restart go through `StartTutorial` before the board slides in, so that the scripted steps are
 * settled by then.
 */
#include "game/level/screens/Match3Screen.h"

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
#include "game/level/panels/Match3ScreenUi.h"
#include "game/level/screens/Match3ScreenSizeHelper.h"
#include "game/level/views/round/TutorialMechView.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float RESTART_DELAY = 0.15f;
constexpr float LEAVE_DELAY = 0.2f;

void SkipScriptedSteps() {
    if (TutorialMechView* view = TutorialMechView::TryInstance())
        view->TrySkipAllMechSteps();
}

/// A level whose tutorial does not start is played without its scripted steps.
void StartTutorial() {
    TutorialLink::ActivateTrigger(TutorialTrigger::Match3UsualLevelStarted);
    if (!TutorialLink::IsPlaying())
        SkipScriptedSteps();
}

} // namespace

Match3Screen::Match3Screen() : BaseTurnsScreen(ScreenNames::MATCH3) {}

void Match3Screen::SoftRestartLevel(const std::vector<BoostType>& startBoosts) {
    Match3ScreenCore& core = Match3ScreenCore::Instance();
    // A failed restart comes out of `Guarded` as false instead of passing on to the window whose
    // answer led here.
    const bool isRestarted = Guarded([&] { core.SoftRestartLevel(startBoosts); });
    // Done for a failed restart too, so the board is out of view while the screen waits to leave.
    PrepareBoardToAppearFx();
    if (!isRestarted) {
        // The core is rolled back at once, and the switch of screens follows after `LEAVE_DELAY`.
        core.RollBackLoad();
        SetDelayedCall(tween::DelayedCall(LEAVE_DELAY, SwitchOutFromScreen));
        return;
    }
    StartTutorial();
    // The lambda holds a bare `this`. That works because `SetDelayedCall` keeps the call and the
    // end of work cancels it.
    SetDelayedCall(tween::DelayedCall(RESTART_DELAY, [this] { SlideBoardIn(0); }).SetRealTime());
}

void Match3Screen::PerformLoadScreenParams(const ScreenParams& params) {
    LoadParams(ParamsAs<Match3ScreenParamsForLoad>(params));
}

void Match3Screen::PerformLoadUi() {
    const auto ui = GameAssetsController::Instance().MainUi().Instantiate<Match3ScreenUi>(
        "Match3ScreenUi", AppContent::Instance().uiMainContent);
    _ui = ui;
    ui->Init(Params().levelToPlay, Params().debugMode);
}

void Match3Screen::PerformLoadBoardCameras() {
    Match3ScreenSizeHelper::FitBoardCameras(*_ui->boardArea);
    // It only marks the space.
    _ui->boardArea->SetActive(false);
}

void Match3Screen::PerformBeginWork() {
    // With an earlier tutorial still running, `StartTutorial` could find one playing that is not
    // this level's and leave the scripted steps in. They are therefore skipped here first.
    if (const auto step = TutorialLink::CurrentStep()) {
        SkipScriptedSteps();
        Log::Error("Tutorial is still active! stepId={}", step->id);
    }
    StartTutorial();
    BaseTurnsScreen::PerformBeginWork();
}

void Match3Screen::PlayLevelMusic() {
    GameAudioController::Instance().PlayBgmStandardLevelMusic();
}

void Match3Screen::OnLevelLost() {
    // The life goes as soon as the round is lost, whatever the player then answers. The loss
    // itself is recorded only in `OnLoseLevelWindowDone`.
    if (!Params().debugMode)
        Player::Instance().Lives().ChangeData(-1);
    WindowManager::Instance().OpenLoseLevelWindow(std::bind_front(&Match3Screen::OnLoseLevelWindowDone, this));
}

void Match3Screen::OnLoseLevelWindowDone(bool restartConfirmed, const std::vector<BoostType>& startBoosts) {
    // The lost round has to be closed before `SoftRestartLevel` below begins another one.
    if (!Params().debugMode) {
        AnalyticsService::LogEvent(FailedLevelEvent(*Params().levelToPlay));
        Player::Instance().Level().FinishStandardLevel(false);
    }
    if (restartConfirmed)
        SoftRestartLevel(startBoosts);
    else
        SetDelayedCall(tween::DelayedCall(LEAVE_DELAY, SwitchOutFromScreen));
}

} // namespace tallowby::game
