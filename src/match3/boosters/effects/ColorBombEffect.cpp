/*
 * Runs a colour bomb as a chain of scheduled steps: settle the colour, hold one matching tile a
 * step and send it a trail, then hit the held tiles and the bomb's own cell. OnTileFixedInCell
 * feeds the chain from outside, for a bomb or a held tile that was still moving. A tile's
 * colorBombMark carries its state: AIMED_MARK while it waits for a trail, then the trail's arrival
 * time. The input lock and the colour lock last until Blow.
 */
#include "match3/boosters/effects/ColorBombEffect.h"

#include <algorithm>
#include <utility>

#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/effects/ColorAim.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/tiles/SimpleTile.h"

namespace tallowby::match3 {

void ColorBombEffect::Reserve(const MechApi& api) {
    _aimedTiles.reserve(api.BoardCells().size());
}

void ColorBombEffect::PerformLoad(const Params& params) {
    _targetColorId = params.colorBombTargetColorId;
}

void ColorBombEffect::Start() {
    _startTime = _api->LevelRoundPassedTime();
    _api->inputMech->AddLockCount();
    _api->hitMech->AddTileHitLock(*sourceTile);
    _api->moving.AddMovingTempLockOnTile(*sourceTile);
    // Trails start from sourceTile->fixedCell, so nothing goes on until the bomb has a cell.
    _isWaitingForColorBombTileFix = !sourceTile->fixedCell;
    if (!_isWaitingForColorBombTileFix)
        SettleColor();
}

void ColorBombEffect::SettleColor() {
    if (_targetColorId == 0)
        StartAimColorDetection(*this, *_api);
    else
        OnAimColorDetectionSubEffectDone(_targetColorId);
}

void ColorBombEffect::OnAimColorDetectionSubEffectDone(int colorId) {
    _targetColorId = colorId;
    // Colour 0 takes no lock; the aim steps then find nothing and end in a blow on the bomb's own
    // cell.
    if (colorId != 0)
        _api->AddColorLock(colorId);
    _api->ScheduleAction(PRE_AIMING_PERIOD, [this] { PerformAimStep(); });
}

void ColorBombEffect::PerformAimStep() {
    if (SimpleTile* tile = ColorAim::FindRandomAimTileOnBoard(*_api, _targetColorId)) {
        ColorAim::Hold(*_api, *tile);
        _aimedTiles.push_back(tile);
        if (tile->fixedCell)
            StartTrail(*tile);
        _api->ScheduleAction(ColorAim::AIMING_PERIOD, [this] { PerformAimStep(); });
    } else if (IsAimingOver()) {
        _api->ScheduleAction(PRE_BLOW_PERIOD, [this] { Blow(); });
    } else {
        // More tiles of the colour may come into reach while trails fly, so the search goes on
        // until the last one has arrived.
        _api->ScheduleAction(ColorAim::RETRY_PERIOD, [this] { PerformAimStep(); });
    }
}

bool ColorBombEffect::IsAimingOver() const {
    const int now = _api->LevelRoundPassedTime();
    const auto hasArrived = [now](const SimpleTile* tile) {
        return tile->colorBombMark != SimpleTile::AIMED_MARK && tile->colorBombMark <= now;
    };
    // With no tile held, the time since Start decides. Otherwise one tile that still has
    // AIMED_MARK is enough to hold the blow back.
    return _aimedTiles.empty() ? now - _startTime >= ColorAim::TIMEOUT : std::ranges::all_of(_aimedTiles, hasArrived);
}

void ColorBombEffect::StartTrail(SimpleTile& tile) {
    // At 2000 ms, a tile 4 cells away gets the mark 2200.
    tile.colorBombMark = _api->LevelRoundPassedTime() + ColorAim::TrailTime(*sourceTile->fixedCell, *tile.fixedCell);
    if (_mech->listener)
        _mech->listener->OnColorBombEffectCapturedTile(*this, tile);
}

void ColorBombEffect::OnTileFixedInCell(Tile& tile) {
    // The exchange lets the bomb settle its colour once, however often it is reported.
    if (&tile == sourceTile && std::exchange(_isWaitingForColorBombTileFix, false))
        return SettleColor();
    if (!Lists::Contains(_aimedTiles, &tile))
        return;
    auto& aimed = static_cast<SimpleTile&>(tile);
    if (aimed.colorBombMark != SimpleTile::AIMED_MARK)
        return;
    if (_api->TestTileIsVisible(aimed))
        return StartTrail(aimed);
    // A tile that came to rest out of sight gets no trail; if it stayed in the list, IsAimingOver
    // would go on waiting for it.
    Lists::Remove(_aimedTiles, &aimed);
    ColorAim::LetGo(*_api, aimed);
}

std::vector<SimpleTile*> ColorBombEffect::EnumerateCapturedTiles() const {
    std::vector<SimpleTile*> tiles = _aimedTiles;
    std::erase_if(tiles, [](const SimpleTile* tile) { return tile->colorBombMark <= 0; });
    return tiles;
}

void ColorBombEffect::Blow() {
    if (_targetColorId != 0)
        _api->RemoveColorLock(_targetColorId);
    const HitSource source = _api->hitMech->NewHitSource();
    for (SimpleTile* tile : _aimedTiles)
        BlowCapturedTile(*tile, source);
    _aimedTiles.clear();

    BoardCell& cell = *sourceTile->fixedCell;
    _api->moving.AddFigMoveOutTempLockAtCell(cell);
    _api->hitMech->HitCell(cell, source, HitStrength::Strong, _targetColorId);
    KillSourceTile(false);
    SendWeakHitsAround(cell, source);
    _api->moving.RemoveFigMoveOutTempLockAtCell(cell);

    _api->inputMech->RemoveLockCount();
    Finish();
}

void ColorBombEffect::BlowCapturedTile(SimpleTile& tile, HitSource source) {
    BoardCell& cell = *tile.fixedCell;
    const int tileId = tile.id;
    // The lock on the cell is set before the tile's moving lock comes off, so there is no gap
    // between the two. The tile's hit lock has to go before HitCell, or it would stand in the way
    // of the blow.
    _api->moving.AddFigMoveOutTempLockAtCell(cell);
    _api->hitMech->RemoveTileHitLock(tile);
    _api->moving.RemoveMovingTempLockOnTile(tile);
    _api->hitMech->HitCell(cell, source, HitStrength::Strong, _targetColorId);
    // A changed id means that the object no longer stands for the captured tile, so its mark and
    // colour lock are left alone.
    if (tile.id == tileId) {
        // An obstacle took the hit; the tile plays on.
        tile.colorBombMark = 0;
        _api->RemoveTileColorLock(tile);
    } else {
        SendWeakHitsAround(cell, source);
    }
    _api->moving.RemoveFigMoveOutTempLockAtCell(cell);
}

void ColorBombEffect::SendWeakHitsAround(BoardCell& cell, HitSource source) {
    if (_api->hasWeakSenseMechs)
        for (BoardCell* side : cell.EnumerateAdjCells())
            _api->hitMech->HitCell(*side, source, HitStrength::Weak, _targetColorId);
}

} // namespace tallowby::match3
