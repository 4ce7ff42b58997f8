/*
 * Turns tiles of one colour into copies of the colour bomb's partner booster and then sets them
 * off. After the merge a colour is detected, and `PerformAimStep` repeats on a timer, holding one
 * more tile whenever it finds one. A tile at rest is captured at once, a moving one when
 * `OnTileFixedInCell` reports it. When no tile is found and the captures have run out their time,
 * `Blow` converts the colour bomb too, then blows bombs together or fires other boosters in turn.
 * The entries of `_aimInfos` carry the state through these stages.
 */
#include "match3/boosters/combos/ColorBombAndBoostEffect.h"

#include <algorithm>
#include <utility>

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/boosters/effects/BombEffect.h"
#include "match3/boosters/effects/BombSubEffect.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/boosters/effects/ColorAim.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/tiles/SimpleTile.h"

namespace tallowby::match3 {

// The pointer alone cannot tell the booster from a later tile in the same object, so the id is
// compared too. This reads the object even after the booster is gone, so tile objects must outlive
// their time on the board.
BoostTile* ColorBombAndBoostEffect::AimInfo::LiveResultTile() const {
    return resultTile && resultTile->id == resultTileId ? resultTile : nullptr;
}

std::vector<BoostTile*> ColorBombAndBoostEffect::EnumerateCapturedTiles() const {
    std::vector<BoostTile*> tiles;
    for (const AimInfo& info : _aimInfos)
        if (BoostTile* tile = info.LiveResultTile())
            tiles.push_back(tile);
    return tiles;
}

void ColorBombAndBoostEffect::Reserve(const MechApi& api) {
    // Every tile of the board may be captured, and the colour bomb becomes one more booster.
    const std::size_t boosterCount = api.BoardCells().size() + 1;
    _aimInfos.reserve(boosterCount);
    _bombCells.reserve(boosterCount);
    _blow.Reserve(api);
}

void ColorBombAndBoostEffect::PerformLoad() {
    _boostTileType = PartnerOf(BoostTileType::ColorBomb).type;
    // `PartnerOf` returns the tile that is not of the given type, so asking for the partner's
    // partner yields the colour bomb. This needs two different types, which `GetEffectType`
    // ensures for this combo.
    colorBombTile = &PartnerOf(_boostTileType);
    _aimInfos.clear();
    _bombCells.clear();
    _blow.isBlowStarted = false;
}

void ColorBombAndBoostEffect::PerformOnMergeDone() {
    _startTime = _api->LevelRoundPassedTime();
    // A second lock on the target cell. `ComboEffect::OnMergeDone` drops the merge's own lock
    // right after this method, and this one keeps the cell closed until `Blow` has put a booster
    // there.
    _api->moving.AddFigMoveInTempLockAtCell(*mergeToCell);
    _api->KillTile(PartnerOf(BoostTileType::ColorBomb), true);
    mergeLeadTile = mergeSlaveTile = nullptr;
    StartAimColorDetection(*this, *_api);
}

void ColorBombAndBoostEffect::OnAimColorDetectionSubEffectDone(int colorId) {
    _targetColorId = colorId;
    // Colour 0 takes no lock. `Blow` makes the same test before it releases one, so the two must
    // change together.
    if (colorId != 0)
        _api->AddColorLock(colorId);
    PerformAimStep();
}

void ColorBombAndBoostEffect::PerformAimStep() {
    if (SimpleTile* tile = ColorAim::FindRandomAimTileOnBoard(*_api, _targetColorId)) {
        ColorAim::Hold(*_api, *tile);
        _aimInfos.push_back({tile});
        if (tile->fixedCell)
            Capture(_aimInfos.back());
        _api->ScheduleAction(ColorAim::AIMING_PERIOD, [this] { PerformAimStep(); });
    } else if (IsAimingOver()) {
        Blow();
    } else {
        _api->ScheduleAction(ColorAim::RETRY_PERIOD, [this] { PerformAimStep(); });
    }
}

// With no entries, only the timeout counted from the end of the merge ends the aiming. Otherwise
// each entry must be captured and past its `endCaptureTime`: one that ends at 900 still holds up
// the blow at 899, but not at 900.
bool ColorBombAndBoostEffect::IsAimingOver() const {
    const int now = _api->LevelRoundPassedTime();
    const auto isComplete = [now](const AimInfo& info) { return !info.srcTile && info.endCaptureTime <= now; };
    return _aimInfos.empty() ? now - _startTime >= ColorAim::TIMEOUT : std::ranges::all_of(_aimInfos, isComplete);
}

void ColorBombAndBoostEffect::OnTileFixedInCell(Tile& tile) {
    const auto info = std::ranges::find_if(_aimInfos, [&](const AimInfo& aim) { return aim.srcTile == &tile; });
    if (info == _aimInfos.end())
        return;
    if (_api->TestTileIsVisible(tile))
        return Capture(*info);
    // A tile that came to rest out of sight is given up. Its entry has to go as well, since its
    // `srcTile` would keep `IsAimingOver` false.
    ColorAim::LetGo(*_api, *info->srcTile);
    _aimInfos.erase(info);
}

void ColorBombAndBoostEffect::Capture(AimInfo& info) {
    SimpleTile& tile = *std::exchange(info.srcTile, nullptr);
    if (auto* listener = Listener())
        listener->OnColorBombAndBoostEffectKillAimTile(*this, tile);
    ReplaceWithBooster(tile, *tile.fixedCell, info);
}

void ColorBombAndBoostEffect::ReplaceWithBooster(Tile& tile, BoardCell& cell, AimInfo& info) {
    // The cell is locked across the swap so that no other tile moves in between the kill and the
    // placing.
    _api->moving.AddFigMoveInTempLockAtCell(cell);
    _api->KillTile(tile, true);
    BoostTile& booster = _api->boostTileMech->CreateTile(_boostTileType);
    booster.tapActionLocked = true;
    _api->boostTileMech->PlaceTile(booster, cell);
    _api->hitMech->AddTileHitLock(booster);
    _api->moving.AddMovingTempLockOnTile(booster);
    _api->moving.RemoveFigMoveInTempLockAtCell(cell);

    info = {nullptr, &booster, booster.id, _api->LevelRoundPassedTime() + ColorAim::TrailTime(*mergeToCell, cell),
            &cell};
    if (auto* listener = Listener())
        listener->OnColorBombAndBoostEffectCapturedTile(*this, booster, info.endCaptureTime);
}

void ColorBombAndBoostEffect::Blow() {
    ReplaceWithBooster(*std::exchange(colorBombTile, nullptr), *mergeToCell, _aimInfos.emplace_back());
    _api->moving.RemoveFigMoveInTempLockAtCell(*mergeToCell);
    if (auto* listener = Listener())
        listener->OnColorBombAndBoostEffectBlow(*this);
    if (_targetColorId != 0)
        _api->RemoveColorLock(_targetColorId);

    // Each entry has a cell by now, because aiming ends only once no `srcTile` is left and the
    // colour bomb's entry was filled above. This order decides the firing order in
    // `TriggerBoostersFrom`.
    std::ranges::sort(_aimInfos, {}, [](const AimInfo& info) { return info.cell->pos; });
    _api->ScheduleAction(PRE_BLOW_PERIOD, [this] {
        if (_boostTileType == BoostTileType::Bomb)
            return BlowBombs();
        for (const AimInfo& info : _aimInfos)
            if (BoostTile* tile = info.LiveResultTile())
                _api->hitMech->RemoveTileHitLock(*tile);
        TriggerBoostersFrom(0);
    });
}

// Fires one booster per call and skips dead or already triggered ones without a pause. With four
// entries and the second gone, the others fire at 0, 50 and 100 ms, and `Finish` follows at 150,
// without waiting for word from the boosters.
void ColorBombAndBoostEffect::TriggerBoostersFrom(std::size_t index) {
    for (; index < _aimInfos.size(); ++index) {
        if (BoostTile* tile = _aimInfos[index].LiveResultTile(); tile && !tile->isTriggered) {
            _api->boostTileMech->TriggerTile(*tile, 0, JetStartHitType::Single);
            return _api->ScheduleAction(TRIGGER_PERIOD, [this, index] { TriggerBoostersFrom(index + 1); });
        }
    }
    Finish();
}

void ColorBombAndBoostEffect::BlowBombs() {
    for (const AimInfo& info : _aimInfos) {
        // A bomb that something else has taken or set off meanwhile is not blown a second time.
        BoostTile* tile = info.LiveResultTile();
        if (!tile || tile->isTriggered)
            continue;
        _api->moving.AddFigMoveInTempLockAtCell(*_bombCells.emplace_back(info.cell));
        _api->KillTile(*tile, true);
    }
    // With no bomb left there is no blow to report back, so the effect has to end here.
    if (_bombCells.empty())
        return Finish();
    _blow.Load(*this, *_api, _bombCells, BombEffect::BLOW_RADIUS);
    _blow.Start();
}

void ColorBombAndBoostEffect::OnBombSubEffectStartBlow(const BombSubEffect& blow) {
    if (auto* listener = Listener())
        listener->OnColorBombAndBombEffectSubEffectStartBlow(*this, blow);
}

void ColorBombAndBoostEffect::OnBombSubEffectFinishBlow(const BombSubEffect& blow) {
    if (auto* listener = Listener())
        listener->OnColorBombAndBombEffectSubEffectFinishBlow(*this, blow);
}

void ColorBombAndBoostEffect::OnBombSubEffectDone() {
    // The cells locked in `BlowBombs` are opened before `Finish`, which returns the effect and its
    // `_bombCells` to the pool.
    _api->moving.RemoveFigMoveInTempLockAtCells(_bombCells);
    Finish();
}

} // namespace tallowby::match3
