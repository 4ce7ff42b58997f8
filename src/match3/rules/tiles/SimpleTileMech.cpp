/*
 * Creates the simple tiles and follows them until they are killed. Loading places the tiles named
 * by the level, then fills the remaining free cells with colourless ones for the painter. Later
 * tiles come from the per-colour sources. `CreateTile` is the common way in and `OnBeforeTileKill`
 * the way out of `_tiles`, which the goal marking relies on.
 */
#include "match3/rules/tiles/SimpleTileMech.h"

#include <fmt/format.h>

#include "match3/core/BaseM3.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/generator/TileGenerationSource.h"
#include "match3/rules/goal/Goal.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/IJetHitCellMarker.h"
#include "match3/rules/hit/JetUtil.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/tiles/SimpleTile.h"
#include "match3/rules/tiles/SimpleTileLevelMech.h"

namespace tallowby::match3 {

SimpleTileMech::SimpleTileMech() {
    // The sources call back into this object, so it must outlive their use and stay at the same
    // address.
    for (int colorId : BaseM3::Instance()->ColorIds())
        _sourcesByColorId.try_emplace(colorId, [this, colorId]() -> Tile& { return CreateTile(colorId); });
}

void SimpleTileMech::Load(const BaseLevel& level) {
    for (const auto& [pos, colorId] : level.GetMech<SimpleTileLevelMech>().tiles) {
        // 0 is let through because it stands for a colour still to be painted, not for an unknown
        // one.
        if (colorId != 0 && !_sourcesByColorId.contains(colorId))
            Raise(fmt::format("unknown tile color: {}", colorId));
        api->LoadTileInCell(CreateTile(colorId), pos);
    }
}

// Skips cells that already hold a tile, are permanently closed to incoming tiles or are meant to
// start empty.
int SimpleTileMech::TryPostLoad(const BaseLevel& level) {
    const auto& noTilePoses = level.GetMech<SimpleTileLevelMech>().noTilePoses;
    for (BoardCell* cell : api->EnabledBoardCells())
        if (!cell->fixedTile && cell->figMoveInPermLockCount == 0 && !Lists::Contains(noTilePoses, cell->pos))
            api->LoadTileInCell(CreateTile(0), cell->pos);
    return LevelLoadingResultCode::OK;
}

SimpleTile& SimpleTileMech::CreateTile(int colorId) {
    return *_tiles.emplace_back(&api->CreateTile(*this, _tilePool, /*isColorType=*/true, colorId != 0, colorId));
}

TileGenerationSource& SimpleTileMech::GetOwnTileGenerationSource(int variantSubId) {
    const auto found = _sourcesByColorId.find(variantSubId);
    if (found == _sourcesByColorId.end())
        Raise(fmt::format("unknown tile color: {}", variantSubId));
    return found->second;
}

void SimpleTileMech::ReactOnOwnTileHit(Tile& targetOwnTile, Hit& hit) {
    if (!hit.IsRealAndStrong())
        return;
    if (targetOwnTile.fixedCell)
        api->moving.AddTemporaryFigMoveInLockAtCell(*targetOwnTile.fixedCell, TILE_BLOW_TIME);
    // Told before the kill, while the tile is still intact.
    if (api->seaBattleMech)
        api->seaBattleMech->OnColorTileKillByHit(targetOwnTile);
    // Colour and position are copied first, since the tile must not be read once it has been
    // killed.
    const int colorId = targetOwnTile.colorId;
    const GridPoint center = targetOwnTile.CenterPoint();
    api->KillTile(targetOwnTile, false);
    api->goalMech->TryIncrementGoalCount(*this, center, 1, colorId);
}

void SimpleTileMech::OnBeforeTileKill(Tile& tileToKill, bool) {
    // Tiles of other mechs are reported here as well and are not in the list.
    if (tileToKill.parentMech == this)
        Lists::RemoveUnique(_tiles, &tileToKill);
}

void SimpleTileMech::MarkJetHitCellsForOwnTileRemovalFromCell(IJetHitCellMarker& marker, Tile& targetOwnTile,
                                                              BoardCell&) {
    JetUtil::TryMarkHitCellsForVisibleTileHitReaction(marker, *api, targetOwnTile, 1);
}

void SimpleTileMech::MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal& goal) {
    for (const SimpleTile* tile : _tiles)
        if (tile->colorId == goal.subId)
            JetUtil::TryMarkHitCellsForVisibleTileHitReaction(marker, *api, *tile, 1);
    // Besides the tiles already present, places that could yield the colour are marked.
    JetUtil::MarkHitCellsForVisibleTileGenerationOrProbableSearch(marker, *api, {id, goal.subId, 1}, false);
}

} // namespace tallowby::match3
