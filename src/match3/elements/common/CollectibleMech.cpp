/*
 * Follows the tiles of one collectible element from creation to collection. Starting tiles and
 * generated ones both come from `GetNextTile`, so they share one list and one total. `Collect`
 * does not touch the list itself: `OnBeforeTileKill` takes the tile off it. `Load` has to run
 * before `TryPostLoad`, which hands the filled list to the on-board count.
 */
#include "match3/elements/common/CollectibleMech.h"

#include "match3/core/board/BoardCell.h"
#include "match3/core/level/JsonRecord.h"
#include "match3/core/utils/Lists.h"
#include "match3/elements/common/CellClaims.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/hit/JetUtil.h"

namespace tallowby::match3 {

void CollectibleBlock::Read(const JsonRecord& record) {
    PositionsBlock::Read(record);
    maxTotal = record.Int("maxTotal");
    maxOnBoard = record.Int("maxOnBoard");
}

void CollectibleMech::Load(const BaseLevel& level) {
    const auto& block = GetBlock<BlockData>(level);
    // Set before the loop, because each starting tile counts against it: with a `maxTotal` of 10
    // and 4 positions, generators may still make 6.
    _tileCreationProgress = M3CountRelation(block.maxTotal);
    _onBoardCount.Load(block.maxOnBoard);
    CellClaims claims(*this);
    for (int index : block.positions) {
        const BoardCell& cell = claims.Claim(index);
        // `claims` knows only the cells of this block, so a tile that is already there for another
        // reason must be looked for separately.
        if (cell.fixedTile || !cell.isEnabled)
            claims.Reject(index, "has no free cell");
        api->LoadTileInCell(GetNextTile(), cell.pos);
    }
}

int CollectibleMech::TryPostLoad(const BaseLevel& level) {
    _onBoardCount.PostLoad(_tiles);
    return ElementMech::TryPostLoad(level);
}

Tile& CollectibleMech::GetNextTile() {
    CollectibleTile& tile = api->CreateTile(*this, _tilePool);
    tile.level = _startLevel;
    _tiles.push_back(&tile);
    _tileCreationProgress.Increment(1);
    return tile;
}

void CollectibleMech::Collect(Tile& tile) {
    if (tile.fixedCell)
        api->moving.AddTemporaryFigMoveInLockAtCell(*tile.fixedCell, BEFORE_KILL_TILE_PERIOD);
    // Read before the kill, so that the goal gets the place where the tile was, whatever the kill
    // does to it.
    const GridPoint center = tile.CenterPoint();
    api->KillTile(tile, /*isSilent=*/false);
    CountGoal(center);
}

void CollectibleMech::OnBeforeTileKill(Tile& tileToKill, bool) {
    if (tileToKill.parentMech == this)
        Lists::Remove(_tiles, &tileToKill);
}

void CollectibleMech::MarkTile(IJetHitCellMarker& marker, const CollectibleTile& tile) {
    JetUtil::TryMarkHitCellsForVisibleTileHitReaction(marker, *api, tile, tile.level);
}

void CollectibleMech::MarkJetHitCellsForOwnTileRemovalFromCell(IJetHitCellMarker& marker, Tile& targetOwnTile,
                                                               BoardCell&) {
    // The cast holds because every tile of this mech is made by `GetNextTile`, as a
    // `CollectibleTile`.
    MarkTile(marker, static_cast<CollectibleTile&>(targetOwnTile));
}

void CollectibleMech::MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal&) {
    for (const CollectibleTile* tile : _tiles)
        MarkTile(marker, *tile);
    JetUtil::MarkHitCellsForVisibleTileGenerationOrProbableSearch(marker, *api, {id}, /*withBubble=*/false);
}

} // namespace tallowby::match3
