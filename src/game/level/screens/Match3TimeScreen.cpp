/*
 * Runs a level played against time beside a cut-scene. A reported end is recorded in
 * `PerformLevelRoundFinished`; the movie's ending leads to `OnMovieDone`, and from there an
 * overlay leads to the main screen or to a window for another try. The exit button and the back
 * key take a shorter way, through `SwitchOutFromScreenByUser`. `_finishReason` tells the later
 * steps which outcome they follow, and `_exitAllowed` admits the back key only while the round is
 * being played. The delayed calls and the movie subscription hold this screen, so they are stopped
 * whenever it is left.
 */
#include "game/level/screens/Match3TimeScreen.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/LevelEvents.h"
#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/screens/ScreenNames.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/panels/Match3TimeScreenUi.h"
#include "game/level/screens/Match3ScreenSizeHelper.h"
#include "game/meta/island/CameraController.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/turn/TimeMech.h"
#include "platform/async/Wait.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

using match3::FinishReason;

// A board of 7 rows is measured as 9 here, not as 12, which allows larger cells; the height left
// over stays below the board.
constexpr BoardFit TIME_BOARD_FIT{.minRowCountOnScreen = 9, .alignBoardToTop = true};

} // namespace

Match3TimeScreen::Match3TimeScreen(MoviePlayerMaker makeMoviePlayer)
    : BaseMatch3Screen(ScreenNames::MATCH3_TIME), _makeMoviePlayer(std::move(makeMoviePlayer)) {}

// An open window takes the key first, even when leaving is not allowed. Without one, the key does
// nothing before `PerformBeginWork` and after the round's end.
void Match3TimeScreen::OnEscapeButtonClick() {
    if (WindowManager::Instance().HasOpenedWindows())
        WindowManager::Instance().CloseActiveWindow();
    else if (_exitAllowed)
        SwitchOutFromScreenByUser();
}

void Match3TimeScreen::SettleBeforeQuit() {
    // Once reported, or once the player has left, the outcome has been applied.
    if (!_finishReason && Match3ScreenCore::Instance().IsReadyForInteraction() && IsVictoryDecided())
        ApplyWin();
}

// The factory is fetched once, at initialisation, and kept from level to level until
// `PerformDispose`.
Task<> Match3TimeScreen::PerformInitAsync2(CancellationToken token) {
    GameAssetsController& assets = GameAssetsController::Instance();
    _m3TimeFactory = co_await assets.GetAssetFactoryAsync(
        GameAssetsController::BundleLib(GameAssetsController::TIME_M3_BUNDLE_ID), false, token);
}

void Match3TimeScreen::PerformLoadScreenParams(const ScreenParams& params) {
    _exitAllowed = false;
    _params = ParamsAs<Match3TimeScreenParamsForLoad>(params);
    Match3ScreenCore::Instance().LoadScreenParams(_params.levelToPlay, _params.debugMode, _params.replay);
}

Task<> Match3TimeScreen::PerformLoadBg(CancellationToken token) {
    const Match3ScreenScene& scene = Match3ScreenCore::Scene();
    scene.screenBg->sprite =
        co_await GameAssetsController::Instance().MainUi().GetAsync<Sprite>("scull_bg_tile", false, token);
    Match3ScreenSizeHelper::ResizeBgCameraForTime(*scene.bgCamera, *scene.screenBg);
}

Task<> Match3TimeScreen::PerformLoadLevel(CancellationToken token) {
    return Match3ScreenCore::Instance().LoadLevel({}, std::move(token));
}

void Match3TimeScreen::PerformLoadUi() {
    _ui = GameAssetsController::Instance().MainUi().Instantiate<Match3TimeScreenUi>(
        "Match3TimeScreenUi", AppContent::Instance().uiMainContent);
    _ui->Init(_params.levelToPlay);
}

// `PerformLoadBoardCameras` reads the board area and `PerformExtraLoad` the movie area, so both
// are switched on a frame ahead of them.
Task<> Match3TimeScreen::PerformLoadSceneObjectsVisibility(CancellationToken token) {
    _ui->movieArea->SetActive(true);
    _ui->boardArea->SetActive(true);
    // The areas are measured next.
    co_await NextFrame(token);
    Match3ScreenCore::Scene().SetBoardVisible(true);
}

void Match3TimeScreen::PerformLoadBoardCameras() {
    BoardFit fit = TIME_BOARD_FIT;
    // The sign is turned round: a container moved down by 40 has an anchored y of -40, and the fit
    // expects 40.
    fit.extraTopOfs = -_ui->boardContainer->AnchoredPosition().y;
    Match3ScreenSizeHelper::FitBoardCameras(*_ui->boardArea, fit);
    _ui->boardArea->SetActive(false);
}

Task<> Match3TimeScreen::PerformExtraLoad(CancellationToken token) {
    const Ref<Camera>& movieCamera = Match3ScreenCore::Scene().movieCamera;
    CameraController::Instance().Add(CameraController::CameraType::Movie, movieCamera, false);
    // Set before the first wait, so that a load that fails or is cancelled later still has its
    // camera taken back in `PerformExtraUnload`.
    _isMovieCameraAdded = true;
    // Without a maker the level runs with no movie, and `PlayMovieEnding` goes straight on to the
    // overlays.
    if (_makeMoviePlayer) {
        // Kept in the field before it loads, so that unload disposes of it even when the load does
        // not finish.
        _movieController = _makeMoviePlayer(_params.levelToPlay, _m3TimeFactory, movieCamera);
        co_await _movieController->LoadAsync(token);
        // A cancelled `LoadAsync` ends without an error, and `Viewport` is null until the movie is
        // loaded. Without this check the next line would dereference that null.
        token.ThrowIfCancelled();
        Match3ScreenSizeHelper::SetMovieCameraSize(*movieCamera, *_ui->movieArea, *_movieController->Viewport());
        movieCamera->GetNode().SetActive(true);
    }
    co_await _audio.Load("audio/time_m3", "M3TimeAudioDatabase", token);
}

void Match3TimeScreen::PerformBeginWork() {
    // No slide-in here: the board takes moves as soon as the screen works.
    OpenBoard();
    Match3ScreenCore::Instance().DispatchIsReadyForInteraction();
    _exitAllowed = true;
    _ui->exitButton->AddClickListener(this, &Match3TimeScreen::SwitchOutFromScreenByUser);
}

void Match3TimeScreen::PerformLevelRoundFinished(FinishReason reason) {
    // Set before the win is applied, because `SettleBeforeQuit` applies one only while there is no
    // reason yet.
    _finishReason = reason;
    _exitAllowed = false;
    _ui->exitButton->GetNode().SetActive(false);
    _ui->StopTimer(reason == FinishReason::Fail);
    _ui->HideAlertOverlay();

    LevelController& progress = Player::Instance().Level();
    switch (reason) {
    case FinishReason::Victory:
        ApplyWin();
        _ui->ShowPreVictoryOverlay([this] { OnPreVictoryShowDone(); });
        break;
    case FinishReason::Fail:
        if (!_params.debugMode) {
            progress.FinishTimeLevel(false, false);
            AnalyticsService::LogEvent(FailedLevelEvent(*_params.levelToPlay));
        }
        PlayMovieEnding(false);
        break;
    case FinishReason::Quit: SwitchOutFromScreenByUser(); break;
    }
}

void Match3TimeScreen::PlayMovieEnding(bool isWin) {
    // A limit in case the movie never reports its end. Whichever comes first, the limit or
    // `OnDone`, calls `OnMovieDone`, and that stops the other.
    _movieDoneTween = tween::DelayedCall(MOVIE_ENDING_LIMIT, [this] { OnMovieDone(); });
    if (!_movieController) {
        OnMovieDone();
        return;
    }
    // Subscribed before the ending starts, so that even an ending that is done at once is heard.
    _movieDone = _movieController->OnDone.Subscribe([this] { OnMovieDone(); });
    if (isWin)
        _movieController->Win();
    else
        _movieController->Lose();
}

void Match3TimeScreen::OnMovieDone() {
    // Must come first: it keeps the movie's event and the time limit from both leading on from
    // here.
    StopWaiting();
    if (_movieController)
        _movieController->Pause();
    if (_finishReason == FinishReason::Fail) {
        _ui->ShowFailOverlay([this] { OnFailOverlayDone(); });
    } else if (_finishReason == FinishReason::Victory) {
        _ui->ShowVictoryOverlay();
        // Kept in a tween of its own, which `StopWaiting` does not touch; `SwitchOutFromScreen`
        // and the end of work kill it.
        _switchOutTween = tween::DelayedCall(VICTORY_DURATION, [this] { SwitchOutFromScreen(); });
    } else {
        SwitchOutFromScreen();
    }
}

void Match3TimeScreen::OnFailOverlayDone() {
    WindowManager::Instance().OpenRestartTimeLevelWindow(_params.levelToPlay, _params.debugMode, _params.replay,
                                                         [this] { SwitchOutFromScreen(); });
}

void Match3TimeScreen::SwitchOutFromScreenByUser() {
    // From here on `SettleBeforeQuit` does nothing, so a win applied below is not applied again
    // when the game quits.
    _finishReason = FinishReason::Quit;
    _exitAllowed = false;
    _ui->exitButton->RemoveAllListeners();
    // The round runs on behind the curtain, and must not report its end to a screen that has been left.
    CloseBoard();
    // Left while the last tiles of a won round fall, the level is won all the same.
    if (IsVictoryDecided()) {
        ApplyWin();
    } else if (!_params.debugMode) {
        // The first flag tells a win, the second that the player left: a defeat by time passes
        // false for both, and a win true and false.
        Player::Instance().Level().FinishTimeLevel(false, true);
        AnalyticsService::LogEvent(FailedLevelEvent(*_params.levelToPlay));
    }
    SwitchOutFromScreen();
}

// Can be true before the round reports its end, which is why both ways of leaving early ask it. It
// needs a loaded round.
bool Match3TimeScreen::IsVictoryDecided() {
    return Match3ScreenCore::Instance().LevelRound().Api().timeMech->IsVictoryDecided();
}

// Does not check for a second call itself. The callers see to that: a reported end shuts the exit,
// and `_finishReason` holds back `SettleBeforeQuit`.
void Match3TimeScreen::ApplyWin() const {
    if (_params.debugMode)
        return;
    Player::Instance().Level().FinishTimeLevel(true, false);
    AnalyticsService::LogEvent(CompleteLevelEvent(*_params.levelToPlay));
}

void Match3TimeScreen::SwitchOutFromScreen() {
    StopWaiting();
    _switchOutTween.Kill();
    ScreenManager::Instance().SwitchToMainScreen();
}

void Match3TimeScreen::StopWaiting() {
    _movieDone.Reset();
    _movieDoneTween.Kill();
}

void Match3TimeScreen::PerformEndWork2() {
    StopWaiting();
    _switchOutTween.Kill();
    _exitAllowed = false;
    _ui->exitButton->RemoveAllListeners();
    // The reason must still be there at the end of work; it is cleared only in `PerformUnloadUi`.
    if (_finishReason == FinishReason::Victory)
        _ui->HideVictoryOverlay();
}

// Undoes only as much as the load got done: a null movie and an unset camera flag are passed over,
// and both are cleared, so a second call finds nothing to do.
void Match3TimeScreen::PerformExtraUnload() {
    if (const auto movie = std::exchange(_movieController, nullptr))
        movie->Dispose();
    if (std::exchange(_isMovieCameraAdded, false)) {
        CameraController::Instance().Remove(CameraController::CameraType::Movie);
        Match3ScreenCore::Scene().movieCamera->GetNode().SetActive(false);
    }
    _audio.Unload();
}

void Match3TimeScreen::PerformUnloadUi() {
    if (const auto ui = std::exchange(_ui, nullptr))
        ui->Dispose();
    // Left in place, the old reason would make `SettleBeforeQuit` take the next level for one
    // already finished.
    _finishReason.reset();
    _params = {};
}

void Match3TimeScreen::PerformDispose() {
    StopWaiting();
    _switchOutTween.Kill();
    // The counterpart of `PerformInitAsync2`, not of a level's load, so unloading a level leaves
    // the factory alone.
    GameAssetsController::Instance().ReleaseAssetFactory(_m3TimeFactory);
}

} // namespace tallowby::game
