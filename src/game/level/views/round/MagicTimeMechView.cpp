/*
 * Plays the model's magic time events as animation and keeps the coin accounts. OnMagicTimeStart
 * sets the coins for each blow, which OnTurnsConvertStart needs for the minimum payout, so it must
 * come first. Each converted turn has an entry in _conversions, filled by three listener calls and
 * finished by Settle when the trail lands. Earned coins are added to one total at once and to the
 * displayed one as each coin lands. OnMagicTimeDone cuts short whatever is still running.
 */
#include "game/level/views/round/MagicTimeMechView.h"

#include <algorithm>

#include "game/app/audio/GameAudioController.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/LevelLibItems.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/gfx/M3Gfx.h"
#include "game/level/panels/LevelRewardPanel.h"
#include "game/level/panels/LevelScreenUi.h"
#include "game/level/panels/StatusPanels.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "game/level/views/round/PanelFlight.h"
#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float PANEL_CHANGE_DELAY = 3.1f;

constexpr float TRAIL_SECONDS_PER_UNIT = 0.03f;
// In shares of a trail's flight.
constexpr float TRAIL_HINT_TIME = 0.6f;
// Above 1, so the trail outlives its landing: a flight of 0.5 s shows the hint at 0.3 s, settles
// at 0.5 s and gives the trail back at 0.8 s.
constexpr float TRAIL_END_TIME = 1.6f;

constexpr float COIN_SECONDS_PER_UNIT = 0.04f;
constexpr float COIN_INTERVAL = 0.08f;
constexpr float COIN_PEAK_SCALE = 1.3f;
/// In shares of a coin's flight.
constexpr float COIN_PULSE_TIME = 0.9f;

struct MagicTimeMechGfx final : MechGfx<MagicTimeMechGfx> {
    void Populate(const match3::LevelRound&) override {
        spawnTrails.Populate(5);
        hintTrailShines.Populate(5);
    }

    ByActivationM3GfxAnimationPool spawnTrails{GetPrefab("MagicTime_SpawnTrail"), 5};
    ByActivationM3GfxAnimationPool hintTrailShines{GetPrefab("MagicTime_Trail_Hint"), 5};
    M3GfxImagePool coins{GetPrefab("MagicTime_Coin")};
};

void ShowTurnCount(int count) {
    if (const auto& panel = LevelTurnsPanel::CurrentInstance())
        panel->SetTurnCount(count);
}

void HideVictoryOverlay() {
    if (const auto& ui = LevelScreenUi::CurrentInstance())
        ui->HideVictoryOverlay();
}

} // namespace

REGISTER_GFX_BLOCK(MagicTimeMechGfx);
REGISTER_MECH_VIEW(MagicTimeMechView, match3::MechId::MAGIC_TIME);

void MagicTimeMechView::OnBoostStartBlow(const match3::BoardCell& epicenterCell, match3::BoostTileType type,
                                         bool onAdded) {
    // Of the two calls for a blow one pays: for a colour bomb the right side is false, so the call
    // with onAdded false passes; for other types it is the one with onAdded true.
    if (_canGetCoinsForBoosts && onAdded == (type != match3::BoostTileType::ColorBomb))
        ShowCoinsFly(epicenterCell);
}

int MagicTimeMechView::SkippedMagicTimeCoinsCount() const {
    if (_canGetCoinsForBoosts || !_mech->MagicTimeIsStarted())
        return MagicTimeCoinsCount();
    // Until the conversion starts there is no minimum yet, so the same formula is applied to live
    // counts: 3 coins a blow, 4 turns left and 2 boosters give 18.
    const match3::MechApi& api = *_mech->api;
    const auto boosters = std::ranges::count_if(api.boostTileMech->Tiles(), &match3::BoostTile::isOnBoard);
    return _boostExplosionCoinsCount * (api.turnMech->TurnsCountBalance().LeftCount() + static_cast<int>(boosters));
}

void MagicTimeMechView::PerformLoad() {
    _mech->listener = this;
    M3Juggler::Add(this);
}

void MagicTimeMechView::PerformClear() {
    _mech->listener = nullptr;
    M3Juggler::Remove(this);
    if (const auto& panel = LevelRewardPanel::CurrentInstance())
        panel->HideMagicTimeState();
    HideVictoryOverlay();
}

void MagicTimeMechView::UpdateM3() {
    // _canSkip makes a held touch send one action instead of one at every update. While the model
    // does not allow a skip the flag stays set, so the touch is tried again at the next update.
    if (!_canSkip || !Input::Instance().IsPointerHeld() || !_mech->SkipActionAllowed())
        return;
    _canSkip = false;
    _mech->api->inputMech->TryTriggerAction(match3::SkipAction());
}

void MagicTimeMechView::OnMagicTimeStart() {
    // Null for other kinds of level item, which then get multiplier 1 and no hardness coins.
    const auto* level = dynamic_cast<const LevelLibItem*>(Match3ScreenCore::Instance().TargetLevelLibItem().get());
    const int multiplier = level ? level->HardnessCurrencyMultiplier() : 1;
    _boostExplosionCoinsCount = ControlLibrary::Client().magicTimeBoostExplosionCoinsCount * multiplier;
    // The display starts from the hardness drop, not from zero: a drop of 10 with multiplier 2
    // shows 20 before any blow.
    _fakeAddedCoinsCount =
        level ? level->HardnessDrop().GetMoneyDropByCurrencyType(CurrencyType::Coin) * multiplier : 0;
    ShowCoinsCount();
}

void MagicTimeMechView::OnPrepareMagicTime() {
    WindowManager::Instance().CloseOpenedWindows();
    GameAudioController::Instance().PlayMusic(MusicNames::LevelWin);
    if (const auto& ui = LevelScreenUi::CurrentInstance())
        ui->ShowVictoryOverlay();
    if (const auto& panel = LevelRewardPanel::CurrentInstance()) {
        // Kept so that OnMagicTimeDone can finish the panel change if it is still running.
        _conditionSequence = M3TweenManager::GetNewSequence();
        panel->ShowMagicTimeChangePanelStateAnim(_conditionSequence, PANEL_CHANGE_DELAY);
    }
}

void MagicTimeMechView::OnTurnsConvertStart() {
    _canGetCoinsForBoosts = _canSkip = true;
    const int boosterCount = static_cast<int>(_mech->boardBoostTileTypesOnMagicTimeStart.size());
    // With 3 coins a blow, 5 turns and 1 booster this is 18; if a skip leaves only 12 earned,
    // MagicTimeCoinsCount still returns 18.
    _minCoinsCount = _boostExplosionCoinsCount * (_mech->turnCountLeftOnMagicTimeStart + boosterCount);
    // Worked out once for all trails and coins. Without its panel a point keeps its former value,
    // at first zero.
    if (const auto& panel = LevelTurnsPanel::CurrentInstance())
        _trailStartFlyLocalPos = PanelPointOnBoard(panel->TurnsGlobalPoint());
    if (const auto& panel = LevelRewardPanel::CurrentInstance())
        _coinEndFlyLocalPos = PanelPointOnBoard(panel->MagicTimeGlobalPoint());
}

void MagicTimeMechView::OnStartConvertTurn(int turnsLeft, match3::BoardCell& spawnCell) {
    ShowTurnCount(turnsLeft);
    M3GfxAnimation& trail = MagicTimeMechGfx::Instance().spawnTrails.GetInstance(Match3ScreenCore::Layers().aboveUi,
                                                                                 _trailStartFlyLocalPos);
    trail.PlayOnce();

    const Vec3 target = BoardView::GetCellCenter(spawnCell.pos);
    const float duration = FlightDuration(_trailStartFlyLocalPos, target, TRAIL_SECONDS_PER_UNIT);
    const auto showHint = [target] {
        MagicTimeMechGfx::Instance().hintTrailShines.PlayAt(Match3ScreenCore::Layers().explosion.fx, target);
    };
    // The callbacks below keep this reference while later turns add entries; std::map does not
    // move its elements, a vector could. The subscript makes the entry if it is absent, so the
    // listener calls for one turn may fill it in any order.
    Conversion& conversion = _conversions[turnsLeft];
    conversion.trail = &trail;
    conversion.sequence =
        M3TweenManager::GetNewSequence()
            .Insert(0, tween::LocalMove(trail.Display(), target, duration))
            .InsertCallback(TRAIL_HINT_TIME * duration, showHint)
            .InsertCallback(duration, [&conversion] { Settle(conversion); })
            .InsertCallback(TRAIL_END_TIME * duration, [&conversion] { ReleaseAndForget(conversion.trail); });
}

void MagicTimeMechView::OnKillTileForSpawnPlace(int turnsLeft, match3::Tile& tile) {
    // Taken away from TilesView but not released: it stays visible until Settle, and the
    // conversion now has to release it.
    TileView& view = TilesView::Instance().UnlinkTileView(tile);
    view.UnlinkFromModel();
    _conversions[turnsLeft].simpleTileView = &view;
}

void MagicTimeMechView::OnStartBoostSpawn(int turnsLeft, match3::BoostTile& boostTile) {
    Conversion& conversion = _conversions[turnsLeft];
    conversion.boostTileView = &dynamic_cast<BoostTileView&>(TilesView::Instance().UnlinkTileView(boostTile));
    conversion.boostTileView->Display().SetActive(false);
    // Settle compares this id with the view's tile to learn whether that tile is still this
    // booster.
    conversion.boostTileId = boostTile.id;
}

void MagicTimeMechView::OnEndConvertTurns() {
    ShowTurnCount(0);
}

void MagicTimeMechView::OnMagicTimeDone() {
    _canGetCoinsForBoosts = false;
    HideVictoryOverlay();
    for (auto& [turnsLeft, conversion] : _conversions) {
        // Killed, so that Settle does not run for a trail still under way; the views it would have
        // handled are released here.
        conversion.sequence.Kill();
        ReleaseAndForget(conversion.trail);
        ReleaseAndForget(conversion.simpleTileView);
        ReleaseAndForget(conversion.boostTileView);
    }
    // Completed, not killed, because a coin is released and counted by its landing.
    for (const Sequence& sequence : std::exchange(_coinSequences, {}))
        sequence.Complete();
    _conditionSequence.Complete();
}

void MagicTimeMechView::Settle(Conversion& conversion) {
    conversion.trail->Display().Get<ParticleSystem>()->Stop();
    ReleaseAndForget(conversion.simpleTileView);
    // Needs OnStartBoostSpawn to have set the view before the trail lands. The pointer is emptied
    // so that OnMagicTimeDone does not release a view that has been handed back.
    BoostTileView& view = *std::exchange(conversion.boostTileView, nullptr);
    // After a long flight the booster may have been fired already.
    match3::Tile* const tile = view.TileView::Model();
    if (tile->id != conversion.boostTileId)
        return view.Release();
    TilesView::Instance().LinkTileView(*tile, view);
    view.Display().SetActive(true);
    view.ShowComboSpawn();
}

void MagicTimeMechView::ShowCoinsFly(const match3::BoardCell& startCell) {
    // Earned at once, so the payout depends neither on the panel nor on the coins' landing.
    _realAddedCoinsCount += _boostExplosionCoinsCount;
    if (!LevelRewardPanel::CurrentInstance())
        return;
    const Sequence sequence = _coinSequences.emplace_back(M3TweenManager::GetNewSequence());
    // Five coins would leave at 0, 0.08, 0.16, 0.24 and 0.32 s.
    for (int i = 0; i < _boostExplosionCoinsCount; ++i)
        InsertCoinFlight(sequence, COIN_INTERVAL * static_cast<float>(i), BoardView::GetCellCenter(startCell.pos));
}

void MagicTimeMechView::InsertCoinFlight(const Sequence& sequence, float time, Vec3 start) {
    M3GfxImage& coin = MagicTimeMechGfx::Instance().coins.GetInstance(Match3ScreenCore::Layers().aboveUi, start);
    Node& display = coin.Display();
    const Ref<SpriteRenderer> sprite = display.Get<SpriteRenderer>();
    // The coin is taken from the pool now but may leave later, so it waits unseen.
    sprite->color.a = 0;

    const float duration = FlightDuration(start, _coinEndFlyLocalPos, COIN_SECONDS_PER_UNIT);
    // A flight of 0.9 s fades in and grows for 0.3 s, shrinks back over 0.6 s and pulses the panel
    // at 0.81 s.
    const float riseTime = duration / 3;
    const auto pulsePanel = [] { LevelRewardPanel::CurrentInstance()->ShowMagicTimeCoinFlyAnim(); };
    const auto land = [this, &coin] {
        coin.Release();
        ++_fakeAddedCoinsCount;
        ShowCoinsCount();
        GameAudioController::Instance().PlaySfx(SoundNames::UiCoinsChange);
    };
    sequence.Insert(time, tween::NewSequence()
                              .Insert(0, CurvedFlight(display, _coinEndFlyLocalPos, duration))
                              .Insert(0, tween::Fade(sprite, 1, riseTime))
                              .Insert(0, tween::Scale(display, COIN_PEAK_SCALE, riseTime))
                              .Insert(riseTime, tween::Scale(display, 1, duration - riseTime))
                              .InsertCallback(COIN_PULSE_TIME * duration, pulsePanel)
                              .OnComplete(land));
}

void MagicTimeMechView::ShowCoinsCount() const {
    if (const auto& panel = LevelRewardPanel::CurrentInstance())
        panel->SetCoinsCount(_fakeAddedCoinsCount);
}

} // namespace tallowby::game
