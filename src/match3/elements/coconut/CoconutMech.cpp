/*
 * Places receivers at load, reports a level that starts with a coconut on one, and collects
 * coconuts that rest there in view. Both a tile settling and CloudMech releasing a cell lead to
 * RecheckCoconutReceivingAtCell, so the conditions for collecting are tested in one place.
 */
#include "match3/elements/coconut/CoconutMech.h"

#include <algorithm>

#include "match3/core/board/BoardCell.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/gravity/GravityMech.h"
#include "match3/rules/hit/IJetHitCellMarker.h"
#include "match3/rules/hit/JetUtil.h"

namespace tallowby::match3 {

void CoconutMech::Load(const BaseLevel& level) {
    CollectibleMech::Load(level);
    // Goes through the columns from left to right and climbs each past its disabled cells: with
    // the lowest two disabled, the third gets the receiver. A column with no enabled cell gets
    // none.
    for (BoardCell* bottom = api->GetBoardCell(api->BoardArea().BottomLeftCell()); bottom; bottom = bottom->rightCell) {
        BoardCell* cell = bottom;
        while (cell && !cell->isEnabled)
            cell = cell->upCell;
        if (cell)
            cell->hasCoconutReceiver = true;
    }
}

int CoconutMech::TryPostLoad(const BaseLevel& level) {
    if (const int code = CollectibleMech::TryPostLoad(level); code != LevelLoadingResultCode::OK)
        return code;
    const auto isOnReceiver = [](const Tile* tile) { return tile->fixedCell && tile->fixedCell->hasCoconutReceiver; };
    return std::ranges::any_of(Tiles(), isOnReceiver) ? LevelLoadingResultCode::COCONUT_RECEIVED_ON_START
                                                      : LevelLoadingResultCode::OK;
}

void CoconutMech::RecheckCoconutReceivingAtCell(BoardCell& targetCell) {
    Tile* tile = targetCell.fixedTile;
    if (targetCell.hasCoconutReceiver && tile && tile->parentMech == this && api->TestTileIsVisible(*tile))
        Collect(*tile);
}

void CoconutMech::MarkTile(IJetHitCellMarker& marker, const CollectibleTile& tile) {
    if (!api->TestTileIsVisible(tile))
        return;
    // A coconut in mid-fall has no fixed cell to work from, so it adds a timeout instead of
    // marking cells.
    if (tile.fixedCell)
        api->gravityMech->MarkJetHitCellsForTileFallOut(marker, tile);
    else
        marker.AddTimeout(JetUtil::FALLING_TILE_TIMEOUT);
}

} // namespace tallowby::match3
