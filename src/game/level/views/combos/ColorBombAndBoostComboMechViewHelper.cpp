/*
 * Shows a colour bomb merged with another booster: the bomb stays, aims at tiles and turns each
 * into a booster, and at last changes into one itself. For a captured tile, OnEffectKillAimTile
 * first sets the old view aside, then OnEffectCapturedTile hides the new booster's view until the
 * beam lands. The capture at the merge cell is the bomb's own change and has no beam. The held
 * sounds last from the start of the merge to the start of the blow.
 */
#include "game/level/views/combos/ColorBombAndBoostComboMechViewHelper.h"

#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "game/level/views/combos/ComboMechGfx.h"
#include "match3/boosters/combos/ComboEffect.h"
#include "match3/rules/tiles/SimpleTile.h"

namespace tallowby::game {
namespace {

/// The flash begins this long before the change that it covers.
constexpr float APPEAR_FX_LEAD = 0.03f;

void ShowBoostAppearFx(match3::GridCell cell) {
    PlayBoardFx(ComboMechGfx::Instance().colorBombAndBoostAppearFx, cell);
}

} // namespace

// Takes the new booster's view off the board and hides it, so that the old tile stays in sight
// until the change. The id is stored to tell later whether the tile object still stands for the
// same booster.
ColorBombAndBoostComboMechViewHelper::HiddenBooster::HiddenBooster(match3::BoostTile& booster)
    : tile(booster), tileId(booster.id),
      view(dynamic_cast<BoostTileView&>(TilesView::Instance().UnlinkTileView(booster))) {
    view.Display().SetActive(false);
}

// Ends the hiding in one of two ways: the view is linked to its tile again, or released if the id
// has changed. A view is to be shown once, though this object may be copied into a scheduled
// action.
void ColorBombAndBoostComboMechViewHelper::HiddenBooster::Show() const {
    // In a very long frame the model fires the booster first.
    if (tile.id != tileId)
        return view.Release();
    view.Display().SetActive(true);
    view.ShowComboSpawn();
    TilesView::Instance().LinkTileView(tile, view);
}

// The view is kept in _aimTileView for the capture that follows, which takes it over; only one can
// wait there at a time.
void ColorBombAndBoostComboMechViewHelper::OnEffectKillAimTile(const match3::SimpleTile& aimTile) {
    _aimTileView = &TilesView::Instance().UnlinkTileView(aimTile);
    BoardView::TransferToTileLayer(_aimTileView->Display());
}

void ColorBombAndBoostComboMechViewHelper::OnEffectCapturedTile(const match3::ComboEffect& effect,
                                                                match3::BoostTile& booster, float secondsToArrival) {
    if (booster.fixedCell == effect.mergeToCell)
        ShowColorBombChange(booster.fixedCell->pos, HiddenBooster(booster));
    else
        ShowTileChange(booster.fixedCell->pos, HiddenBooster(booster), secondsToArrival);
    _takeSound.Play();
}

void ColorBombAndBoostComboMechViewHelper::OnEffectBlowStart() {
    _sounds.reset();
    _takeSound.Reset();
}

void ColorBombAndBoostComboMechViewHelper::OnEffectMergeBegin(const match3::ComboEffect& effect) {
    // Either booster may have been the swiped one, so the flag records which of the two views is
    // the bomb's, for the end of the merge too.
    _colorBombTileIsMergeLead = effect.mergeLeadTile->type == match3::BoostTileType::ColorBomb;
    Lift(_colorBombTileIsMergeLead ? *_mergeLeadTileView : *_mergeSlaveTileView);
    SlideLeadOntoSlave(MergeSeconds(effect));
    CheerPirate();
    _sounds.emplace();
}

void ColorBombAndBoostComboMechViewHelper::OnEffectMergeEnd(const match3::ComboEffect&) {
    // The slide has to be finished before the lights are shown, because Show takes the bomb's
    // present position as the start of all beams.
    FinishMergeMotion();
    ReleaseAndForget(_colorBombTileIsMergeLead ? _mergeSlaveTileView : _mergeLeadTileView);
    _lights.Show(
        dynamic_cast<ColorBombTileView&>(_colorBombTileIsMergeLead ? *_mergeLeadTileView : *_mergeSlaveTileView));
}

void ColorBombAndBoostComboMechViewHelper::ShowTileChange(match3::GridCell cell, const HiddenBooster& booster,
                                                          float secondsToArrival) {
    _lights.LaunchBeam(cell, secondsToArrival);
    // For an arrival in 0.4 s the flash starts at 0.37 s and the views are swapped at 0.4 s, under
    // its cover.
    M3TimeLineScheduler::AddAction(secondsToArrival - APPEAR_FX_LEAD, [cell] { ShowBoostAppearFx(cell); });
    // Moving the old view into the action empties _aimTileView, so the next tile can be set aside
    // while this beam is still on its way.
    M3TimeLineScheduler::AddAction(secondsToArrival, [oldView = std::exchange(_aimTileView, nullptr), booster] {
        oldView->Release();
        booster.Show();
    });
}

// The bomb's change also ends the aiming. The beams of earlier captures are not taken down when
// they land, so they are released here with the glow. Of the merge views only the bomb's is left,
// since the other went at the end of the merge.
void ColorBombAndBoostComboMechViewHelper::ShowColorBombChange(match3::GridCell cell, const HiddenBooster& booster) {
    ShowBoostAppearFx(cell);
    M3TimeLineScheduler::AddAction(APPEAR_FX_LEAD, [this, booster] {
        _lights.ReleaseGlow();
        _lights.ReleaseBeams();
        ReleaseMergeViews();
        booster.Show();
    });
}

} // namespace tallowby::game
