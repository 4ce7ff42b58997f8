/*
 * Lets a mech mark its jet targets by way of HitMech and MechApi, which choose the cells. The tile
 * and cell helpers check visibility first, so a hidden target leaves the marker untouched, while
 * the other two pass on the marker that MarkerForSearch gives.
 */
#include "match3/rules/hit/JetUtil.h"

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

namespace JetUtil {

void TryMarkHitCellsForVisibleTileHitReaction(IJetHitCellMarker& marker, MechApi& api, const Tile& tile, int hitCount) {
    if (!api.TestTileIsVisible(tile))
        return;
    // A moving tile has no fixed cell to mark, so its hitCount goes unused and the marker gets a
    // timeout of 500 ms.
    if (tile.fixedCell)
        api.hitMech->MarkJetHitCellsForOwnTileHitReactionInCell(marker, *tile.fixedCell, hitCount);
    else
        marker.AddTimeout(FALLING_TILE_TIMEOUT);
}

void TryMarkHitCellsForVisibleCellHitReaction(IJetHitCellMarker& marker, MechApi& api, BoardCell& cell,
                                              const ICellHitReactMech& reactMech, int hitCount) {
    if (api.TestTileSlotIsVisible(cell))
        api.hitMech->MarkJetHitCellsForCellHitReaction(marker, cell, reactMech, hitCount);
}

void MarkHitCellsForVisibleTileGenerationOrProbableSearch(IJetHitCellMarker& marker, MechApi& api,
                                                          ExpectedTiles expected, bool withBubble) {
    api.MarkJetHitCellsForVisibleTileGenerationOrProbableSearch(marker, marker.MarkerForSearch(), expected, withBubble);
}

void MarkHitCellsForProbableTileSlotUnhides(IJetHitCellMarker& marker, MechApi& api) {
    // Only the search marker is passed on, so nothing here marks a cell as a certain target.
    api.MarkJetHitCellsForProbableTileSlotUnhides(marker.MarkerForSearch());
}

} // namespace JetUtil

} // namespace tallowby::match3
