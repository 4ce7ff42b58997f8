/*
 * Runs a level played for turns, from the entry animation to the reward. After a short delay the
 * interface starts and the board slides in, and only when the board has arrived is input opened. A
 * win is applied either when the round reports it or when the player quits during magic time, and
 * a flag keeps the two from paying twice. Delayed calls, tweens and subscriptions started here are
 * stopped in PerformEndWork2.
 */
#include "game/level/screens/BaseTurnsScreen.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/LevelEvents.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/DropController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/panels/LevelScreenUi.h"
#include "game/level/panels/StatusPanels.h"
#include "game/level/screens/Match3ScreenSizeHelper.h"
#include "game/level/views/round/MagicTimeMechView.h"
#include "match3/boosters/MagicTimeMech.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/finish/FinishMech.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float ENTRY_DELAY = 0.35f;
/// The board follows the bars.
constexpr float BOARD_DELAY = 0.5f;
// The board arrives 1.266 after PerformBeginWork: 0.35 of entry delay, 0.5 of board delay and
// 0.416 of movement.
constexpr float BOARD_SLIDE_DURATION = 0.416f;

} // namespace

Drop BaseTurnsScreen::GetVictoryDrop(const LevelLibItem& level, int magicTimeCoins) {
    Drop drop = level.Drop() + level.HardnessDrop();
    // Loops over a copy of the currencies, because MultiplyMoney changes the drop that they come
    // from.
    if (const int multiplier = level.HardnessCurrencyMultiplier(); multiplier > 1)
        for (const CurrencyItem& item : std::vector(drop.Currency()))
            drop.MultiplyMoney(item.CurrencyId(), multiplier);
    // Added after the multiplier, so these coins are not multiplied: 100 coins at a multiplier of
    // 2 with 30 from magic time make 230.
    drop.AddMoney(CurrencyType::Coin, magicTimeCoins);
    return drop;
}

void BaseTurnsScreen::OnEscapeButtonClick() {
    if (WindowManager::Instance().HasOpenedWindows())
        WindowManager::Instance().CloseActiveWindow();
    else
        Match3ScreenCore::Instance().TryQuitLevelRound();
}

void BaseTurnsScreen::SettleBeforeQuit() {
    // The phase reports the victory only at its end, and until then nothing of the win has been applied.
    Match3ScreenCore& core = Match3ScreenCore::Instance();
    if (!core.IsReadyForInteraction())
        return;
    const match3::MechApi& api = core.LevelRound().Api();
    // A reported reason means that the finish has already been handled, and without magic time
    // there is no win to settle.
    if (api.finishMech->ReportedReason() || !api.magicTimeMech->MagicTimeIsStarted())
        return;
    ApplyWin(GetVictoryDrop(*_params.levelToPlay, MagicTimeMechView::Instance().SkippedMagicTimeCoinsCount()));
}

void BaseTurnsScreen::LoadParams(const Match3ScreenParamsForLoad& params) {
    _params = params;
    // Cleared for each load, or a second level on the same screen object would pay nothing.
    _isWinApplied = false;
    Match3ScreenCore::Instance().LoadScreenParams(params.levelToPlay, params.debugMode, params.replay);
}

void BaseTurnsScreen::PrepareBoardToAppearFx() {
    const Match3ScreenScene& scene = Match3ScreenCore::Scene();
    // Starts the board to the right of its place by twice the camera's size times its aspect: a
    // size of 10 and an aspect of 0.5 give 10 units.
    scene.board->SetLocalPosition({2 * scene.boardCamera->orthographicSize * scene.boardCamera->Aspect(), 0, 0});
}

void BaseTurnsScreen::SlideBoardIn(float delay) {
    _boardTween = tween::LocalMove(Match3ScreenCore::Scene().board, Vec3(0), BOARD_SLIDE_DURATION)
                      .SetEase(Ease::OutBack)
                      .SetDelay(delay)
                      .OnComplete([] {
                          // Input opens only here, so the player cannot touch a board that is
                          // still moving.
                          OpenBoard();
                          Match3ScreenCore::Instance().DispatchIsReadyForInteraction();
                      });
    // The sound and the music start at once and do not wait for the tween's delay.
    GameAudioController::Instance().PlaySfx(SoundNames::UiPanelsAndFieldMove);
    PlayLevelMusic();
}

void BaseTurnsScreen::SetDelayedCall(const Tween& call) {
    // At most one delayed call is pending: the new one is stored and the one it replaces is
    // killed.
    std::exchange(_delayedCall, call).Kill();
}

void BaseTurnsScreen::SwitchOutFromScreen() {
    ScreenManager::Instance().SwitchToMainScreen();
}

Task<> BaseTurnsScreen::PerformLoadBg(CancellationToken token) {
    assets::IAssetFactory& mainUi = GameAssetsController::Instance().MainUi();
    const Match3ScreenScene& scene = Match3ScreenCore::Scene();
    scene.screenBg->sprite = co_await mainUi.GetAsync<Sprite>("m3-bg", false, token);
    _backdropLife = mainUi.Instantiate("LevelBackdropLife", scene.screenBg->GetNode());
    Match3ScreenSizeHelper::ResizeBgCamera(*scene.bgCamera, *scene.screenBg);
}

Task<> BaseTurnsScreen::PerformLoadLevel(CancellationToken token) {
    return Match3ScreenCore::Instance().LoadLevel(_params.startBoosts, std::move(token));
}

void BaseTurnsScreen::PerformBeginWork() {
    SetDelayedCall(tween::DelayedCall(ENTRY_DELAY, [this] { BeginWorkAfterDelay(); }).SetRealTime());
    // Starts the level's music if the player turns music on during the round.
    _musicChanges = Player::Instance().Settings().onMusicChanged.Subscribe([this](bool isOn) {
        if (isOn)
            PlayLevelMusic();
    });
}

void BaseTurnsScreen::BeginWorkAfterDelay() {
    _ui->BeginWork();
    SlideBoardIn(BOARD_DELAY);
    OnEntryStarted();
}

void BaseTurnsScreen::PerformLevelRoundFinished(match3::FinishReason reason) {
    const Ref<LevelPiratePanel>& pirate = LevelPiratePanel::CurrentInstance();
    if (reason == match3::FinishReason::Victory) {
        pirate->PlayPirateEmotion(PirateEmotion::Happy);
        OnLevelWon();
        return;
    }
    // A finish for any other reason is handled as a loss too, but without the sad face.
    if (reason == match3::FinishReason::Fail)
        pirate->PlayPirateEmotion(PirateEmotion::Sad);
    OnLevelLost();
    GameAudioController::Instance().PlayMusic(MusicNames::LevelLose);
}

void BaseTurnsScreen::OnLevelWon() {
    const Drop drop = GetVictoryDrop(*_params.levelToPlay, MagicTimeMechView::Instance().MagicTimeCoinsCount());
    // Applied before the window opens, so the reward does not depend on the player closing it.
    ApplyWin(drop);
    // The callback runs after this method has returned, so it holds its own copy of the drop.
    WindowManager::Instance().OpenDropWindow(drop, {}, {}, [drop] {
        AnalyticsService::LogEvent(RewardLevelEvent(UpdateData(drop)));
        ScreenManager::Instance().SwitchToMainScreen(false, drop);
    });
}

void BaseTurnsScreen::ApplyWin(const Drop& drop) {
    // The first call sets the flag and goes on, and later ones stop here. Debug rounds stop before
    // the flag is touched and change neither progress nor currency.
    if (_params.debugMode || std::exchange(_isWinApplied, true))
        return;
    AnalyticsService::LogEvent(CompleteLevelEvent(*_params.levelToPlay));
    Player::Instance().Level().FinishStandardLevel(true);
    Player::Instance().Drop().ApplyDrop(drop);
}

void BaseTurnsScreen::PerformEndWork2() {
    // Both are stopped before the interface ends its work, since their callbacks would start the
    // interface or open the board again.
    _delayedCall.Kill();
    _boardTween.Kill();
    _ui->EndWork();
    _musicChanges.Reset();
    GameAudioController::Instance().StopSounds();
    GameAudioController::Instance().StopMusic();
}

void BaseTurnsScreen::PerformUnloadUi() {
    // Swapping in null lets this run after a load that stopped before the interface or backdrop
    // existed, and keeps a repeated call from disposing them twice.
    if (const auto ui = std::exchange(_ui, nullptr))
        ui->Dispose();
    if (const auto backdropLife = std::exchange(_backdropLife, nullptr))
        backdropLife->Destroy();
    _params = {};
}

} // namespace tallowby::game
