/*
 * Sends a hit on a cell through three layers, the early reactors, the tile and the late reactors,
 * until something stops it. If no tile is fixed in the cell, a moving one close enough takes its
 * place. The queries walk the same layers with a hypothetical hit, to learn whether a strong hit
 * would change anything, or which cells to mark so that a wanted reaction comes about. Loading
 * must come first, since it fills the lists that these walks use.
 */
#include "match3/rules/hit/HitMech.h"

#include <algorithm>

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Math.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

namespace {

/// How close to a point, in cells, a moving tile must be for a hit without padding to catch it.
constexpr float MOVING_TILE_REACH = 0.15f;

using Reactors = std::vector<ICellHitReactMech*>;

/// Gives the reactor that stopped the hit, if one did.
ICellHitReactMech* Deliver(const Reactors& reactors, BoardCell& cell, Hit& hit) {
    for (ICellHitReactMech* reactor : reactors) {
        reactor->ReactOnCellHit(cell, hit);
        if (hit.isStopped)
            return reactor;
    }
    return nullptr;
}

} // namespace

void HitMech::Load(const BaseLevel&) {
    Reactors reactors = api->GetMechsOfType<ICellHitReactMech>();
    // Sorting before the split leaves both lists in ascending order.
    Lists::SortBy(reactors, &ICellHitReactMech::HitReactOrder);
    for (ICellHitReactMech* reactor : reactors)
        (reactor->HitReactOrder() <= 0 ? _beforeTileReactMechs : _afterTileReactMechs).push_back(reactor);
    _tileHitAffectMechs = api->GetMechsOfType<ITileHitAffectMech>();
}

void HitMech::HitCell(BoardCell& targetCell, HitSource source, HitStrength strength, int colorId,
                      TileIdSet* gotHitTileIds, HitPadding padding) {
    api->AddSystemInstability();
    Hit hit{source, strength, colorId};
    if (!Deliver(_beforeTileReactMechs, targetCell, hit)) {
        // A tile that is already in the set, or that refuses hits, doesn't stop the hit, so the
        // late reactors still get it.
        HitTileOnce(targetCell.fixedTile ? targetCell.fixedTile : FindMovingTile(targetCell.pos.TopLeftNode(), padding),
                    hit, gotHitTileIds);
        if (!hit.isStopped)
            Deliver(_afterTileReactMechs, targetCell, hit);
    }
    api->RemoveSystemInstability();
}

void HitMech::HitCellArea(GridPoint areaPos, HitSource source, HitStrength strength, int colorId,
                          TileIdSet* gotHitTileIds, HitPadding padding) {
    api->AddSystemInstability();
    Hit hit{source, strength, colorId};
    // The cell reactors take no part here, and a tile fixed in a cell isn't found, as the search
    // goes over unfixed tiles.
    HitTileOnce(FindMovingTile(areaPos, padding), hit, gotHitTileIds);
    api->RemoveSystemInstability();
}

Tile* HitMech::FindMovingTile(GridPoint pos, HitPadding padding) {
    for (Tile* tile : api->UnfixedTiles()) {
        // A moving tile's stored position can lag behind its fall, so it is brought up to date
        // before it is compared.
        api->RefreshTilePos(*tile);
        // Without padding, a tile 0.1 cells away on both axes is caught, and one 0.2 away on
        // either is missed; a padding of 0.5 widens the reach to 0.65. The first match in list
        // order wins, not the nearest.
        if (M3Math::Abs(tile->pos.row - pos.row) < padding.height + MOVING_TILE_REACH &&
            M3Math::Abs(tile->pos.col - pos.col) < padding.width + MOVING_TILE_REACH)
            return tile;
    }
    return nullptr;
}

void HitMech::HitTileOnce(Tile* tile, Hit& hit, TileIdSet* gotHitTileIds) {
    // The id is noted before `HitTile` asks whether the tile allows hits, so a tile that refuses
    // is still passed over by later hits with the same set. Without a set, repeated hits go
    // through.
    if (tile && (!gotHitTileIds || Lists::AddOnce(*gotHitTileIds, tile->id)))
        HitTile(*tile, hit);
}

void HitMech::HitTile(Tile& targetTile, Hit& hit) {
    if (!TestTileHitAllowed(targetTile))
        return;
    api->AddSystemInstability();
    targetTile.owner->ReactOnOwnTileHit(targetTile, hit);
    api->RemoveSystemInstability();
}

bool HitMech::TestTileHitAllowed(const Tile& targetTile) const {
    // A single mech can forbid the hit; with no such mechs, the lock count alone decides.
    return targetTile.hitLockCount <= 0 && std::ranges::all_of(_tileHitAffectMechs, [&](const auto* mech) {
               return mech->TestAllowsTileHit(targetTile);
           });
}

void HitMech::AddTileHitLock(Tile& targetTile) {
    ++targetTile.hitLockCount;
}

void HitMech::RemoveTileHitLock(Tile& targetTile) {
    // Locks add up, so a tile locked twice needs two removals. A count below zero means a removal
    // without its lock.
    if (--targetTile.hitLockCount < 0)
        Raise("wrong hitLockCount!");
}

bool HitMech::TestSomeEffectWillOccurOnCellStrongHit(BoardCell& targetCell) {
    Hit hit{NewHitSource(true)};
    const auto changesAny = [&](const Reactors& reactors) {
        for (auto it = reactors.begin(); it != reactors.end() && !hit.isStopped; ++it) {
            // The question comes before the delivery, because a reactor may both change and stop
            // the hit, and that counts as an effect. Reactors behind a stop aren't asked.
            if ((*it)->WillHaveEffectOnCellStrongHit(targetCell))
                return true;
            (*it)->ReactOnCellHit(targetCell, hit);
        }
        return false;
    };

    if (changesAny(_beforeTileReactMechs))
        return true;
    if (Tile* tile = targetCell.fixedTile; tile && !hit.isStopped) {
        if (tile->owner->WillHaveEffectOnOwnTileStrongHit(*tile))
            return true;
        if (TestTileHitAllowed(*tile))
            tile->owner->ReactOnOwnTileHit(*tile, hit);
    }
    // If the hit has been stopped by now, the loop doesn't run and the answer is false.
    return changesAny(_afterTileReactMechs);
}

void HitMech::MarkJetHitCellsForOwnTileHitReactionInCell(IJetHitCellMarker& marker, BoardCell& tileCell, int hitCount) {
    Hit hit{NewHitSource(true)};
    // While a reactor stops the hit, hitting this cell would not reach the tile, so that reactor
    // marks what would clear the way and `hitCount` goes unused. If nothing stops it, the cell is
    // marked, unless it has no fixed tile or the tile refuses hits.
    if (ICellHitReactMech* stopper = Deliver(_beforeTileReactMechs, tileCell, hit))
        stopper->MarkJetHitCellsForCellHitStopReactionRemoval(marker, tileCell, hit);
    else if (tileCell.fixedTile && TestTileHitAllowed(*tileCell.fixedTile))
        marker.MarkHitCell(&tileCell, hitCount);
}

void HitMech::MarkJetHitCellsForCellHitReaction(IJetHitCellMarker& marker, BoardCell& reactCell,
                                                const ICellHitReactMech& reactMech, int hitCount) {
    Hit hit{NewHitSource(true)};
    // True means that the matter is settled: the walk has come to `reactMech` and marked the cell,
    // or an earlier reactor has stopped the hit and marked what would remove that stop. The
    // comparison comes first, so `reactMech` itself doesn't get the trial hit.
    const auto endsAmong = [&](const Reactors& reactors) {
        for (ICellHitReactMech* reactor : reactors) {
            if (reactor == &reactMech) {
                marker.MarkHitCell(&reactCell, hitCount);
                return true;
            }
            reactor->ReactOnCellHit(reactCell, hit);
            if (hit.isStopped) {
                reactor->MarkJetHitCellsForCellHitStopReactionRemoval(marker, reactCell, hit);
                return true;
            }
        }
        return false;
    };

    if (endsAmong(_beforeTileReactMechs))
        return;
    // A tile that refuses hits can't stop this one either, so the walk goes on behind it.
    if (Tile* tile = reactCell.fixedTile; tile && TestTileHitAllowed(*tile)) {
        tile->owner->ReactOnOwnTileHit(*tile, hit);
        if (hit.isStopped)
            return tile->owner->MarkJetHitCellsForOwnTileHitStopReactionRemoval(marker, *tile, hit);
    }
    // The result isn't needed: if `reactMech` is in neither list and nothing stops the hit, no
    // cell is marked.
    endsAmong(_afterTileReactMechs);
}

} // namespace tallowby::match3
