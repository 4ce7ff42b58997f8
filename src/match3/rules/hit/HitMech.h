#pragma once

#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/rules/Mech.h"
#include "match3/rules/hit/Hit.h"

namespace tallowby::match3 {

class BaseLevel;
struct BoardCell;
class IJetHitCellMarker;
class Tile;

/// The ids of the tiles that one effect has hit, so that it does not hit a moving tile again further on.
using TileIdSet = std::vector<int>;

/// How far beyond its usual reach a hit catches moving tiles, in cells.
struct HitPadding {
    float height = 0;
    float width = 0;
};

/// Delivers hits: to a cell's elements that lie above its tile, to the tile, and to the elements below.
class HitMech : public Mech {
public:
    void Load(const BaseLevel& level) override;

    HitSource NewHitSource(bool isHypo = false) { return {++_sourceIdCounter, isHypo}; }

    /// In a cell without a tile at rest, the first tile that is passing close by takes the hit.
    void HitCell(BoardCell& targetCell, HitSource source, HitStrength strength = HitStrength::Strong, int colorId = 0,
                 TileIdSet* gotHitTileIds = nullptr, HitPadding padding = {});
    /// Hits only a moving tile, the first whose position is near this one.
    void HitCellArea(GridPoint areaPos, HitSource source, HitStrength strength, int colorId, TileIdSet* gotHitTileIds,
                     HitPadding padding);
    void HitTile(Tile& targetTile, Hit& hit);

    bool TestTileHitAllowed(const Tile& targetTile) const;
    void AddTileHitLock(Tile& targetTile);
    void RemoveTileHitLock(Tile& targetTile);

    /// Moving tiles do not count.
    bool TestSomeEffectWillOccurOnCellStrongHit(BoardCell& targetCell);
    /// These mark the cell if a hit there would reach its tile (or that mech), and else what stops the hit.
    void MarkJetHitCellsForOwnTileHitReactionInCell(IJetHitCellMarker& marker, BoardCell& tileCell, int hitCount);
    void MarkJetHitCellsForCellHitReaction(IJetHitCellMarker& marker, BoardCell& reactCell,
                                           const ICellHitReactMech& reactMech, int hitCount);

private:
    Tile* FindMovingTile(GridPoint pos, HitPadding padding);
    void HitTileOnce(Tile* tile, Hit& hit, TileIdSet* gotHitTileIds);

    std::vector<ICellHitReactMech*> _beforeTileReactMechs;
    std::vector<ICellHitReactMech*> _afterTileReactMechs;
    std::vector<ITileHitAffectMech*> _tileHitAffectMechs;
    int _sourceIdCounter = 0;
};

} // namespace tallowby::match3
