/*
 * Turns the booster mech's events into effects, sounds and shakes. An added effect is first
 * reported to the magic time view, if there is one, and then goes to the handling of its type.
 * Later events of lines, jets and colour bombs are passed on to the helper that shows them, while
 * a bomb is shown in full at once.
 */
#include "game/level/views/boosters/BoostTileMechView.h"

#include "game/level/views/boosters/BoostTileMechGfx.h"
#include "game/level/views/round/MagicTimeMechView.h"
#include "match3/boosters/effects/ColorBombEffect.h"
#include "match3/boosters/effects/JetEffect.h"
#include "match3/core/board/BoardCell.h"

namespace tallowby::game {

REGISTER_MECH_VIEW(BoostTileMechView, match3::MechId::BOOST_TILE);

namespace {

using match3::BoostTileType;

void TellMagicTime(const match3::BoostTileEffect& effect, bool onAdded) {
    // Not every round needs to have a magic time view, hence `TryInstance` and the check.
    if (MagicTimeMechView* magicTime = MagicTimeMechView::TryInstance())
        magicTime->OnBoostStartBlow(*effect.epicenterCell, effect.Type(), onAdded);
}

void ShowBombBlow(match3::GridCell cell) {
    PlayBoardFx(BoostTileMechGfx::Instance().bombBlow, cell);
    PlayBoardSound(SoundNames::M3BoostGemBomb);
    ShakeBoard(BOMB_SHAKE);
}

} // namespace

void BoostTileMechView::OnBoostTileEffectAdded(const match3::BoostTileEffect& effect) {
    TellMagicTime(effect, true);
    // Each case returns, so the throw below is reached only by a value outside the four types.
    switch (effect.Type()) {
    case BoostTileType::Line: return PlayBoardSound(SoundNames::M3BoostGemRocket);
    case BoostTileType::Bomb: return ShowBombBlow(effect.epicenterCell->pos);
    // The cast is unchecked and relies on `Type()` being `Jet` for `JetEffect` objects only.
    case BoostTileType::Jet: return jetHelper.OnEffectAdded(static_cast<const match3::JetEffect&>(effect));
    case BoostTileType::ColorBomb: return _colorBombHelper.OnEffectAdded(effect);
    }
    throw std::invalid_argument("unknown effect type!");
}

void BoostTileMechView::OnBoostTileEffectRemoved(const match3::BoostTileEffect& effect) {
    TellMagicTime(effect, false);
    // Of the four types, only the colour bomb has something to end here.
    if (effect.Type() == BoostTileType::ColorBomb)
        _colorBombHelper.OnEffectRemoved(effect);
}

void BoostTileMechView::OnLineEffectSubWaveStart(const match3::LineEffect&, const match3::LineSubEffect& wave) {
    lineHelper.ShowLineSubWaveFx(wave);
}

void BoostTileMechView::OnLineEffectSubWaveStopByShip(const match3::LineEffect&, const match3::LineSubEffect& wave) {
    lineHelper.OnStopByShip(wave);
}

void BoostTileMechView::OnJetEffectFlightStart(const match3::JetEffect& effect, match3::GridPoint toPoint, int duration,
                                               bool) {
    // A jet effect can hold several flights; the active one identifies the flight that this event
    // is about.
    jetHelper.StartSubFlight(effect.GetActiveSubEffect(), toPoint, duration);
}

void BoostTileMechView::OnJetEffectLand(const match3::JetEffect& effect, const match3::BoardCell& landCell) {
    jetHelper.LandOnBoard(effect.GetActiveSubEffect(), landCell.pos);
}

// The type of the landing cell picks the overload. A landing at sea passes no position on to the
// helper.
void BoostTileMechView::OnJetEffectLand(const match3::JetEffect& effect, const match3::SeaCell&) {
    jetHelper.LandAtSea(effect.GetActiveSubEffect());
}

void BoostTileMechView::OnColorBombEffectCapturedTile(const match3::ColorBombEffect& effect, match3::SimpleTile& tile) {
    _colorBombHelper.OnEffectCapturedTile(effect, tile, *_mech->api);
}

} // namespace tallowby::game
