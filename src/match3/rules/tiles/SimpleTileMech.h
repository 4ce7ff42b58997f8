#pragma once

#include <map>
#include <vector>

#include "match3/core/board/TilePool.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/generator/TileGenerationSource.h"
#include "match3/rules/goal/Goal.h"
#include "match3/rules/tiles/SimpleTile.h"

namespace tallowby::match3 {

class BaseLevel;
struct BoardCell;
struct Hit;
class IJetHitCellMarker;
class Tile;

/// Owns the simple tiles: fills the board with them, supplies the generators and feeds the colour goals.
class SimpleTileMech : public Mech, public ITileOwnMech, public IGoalProvideMech {
public:
    /// How long the cell of a hit tile stays closed, in ms.
    static constexpr int TILE_BLOW_TIME = 200;

    SimpleTileMech();

    void Load(const BaseLevel& level) override;
    int TryPostLoad(const BaseLevel& level) override;
    void Dispose() override { _tiles.clear(); }

    /// Not yet on the board. Colour 0 makes one for the painter.
    SimpleTile& CreateTile(int colorId);
    /// All live simple tiles, oldest first, including those that wait in a generator's drop list.
    const std::vector<SimpleTile*>& Tiles() const { return _tiles; }

    /// The sub-id is the colour.
    TileGenerationSource& GetOwnTileGenerationSource(int variantSubId) override;
    void ReactOnOwnTileHit(Tile& targetOwnTile, Hit& hit) override;
    bool WillHaveEffectOnOwnTileStrongHit(const Tile&) const override { return true; }
    void MarkJetHitCellsForOwnTileRemovalFromCell(IJetHitCellMarker& marker, Tile& targetOwnTile,
                                                  BoardCell& fromCell) override;
    void OnBeforeTileKill(Tile& tileToKill, bool isSilent) override;

    int GoalPriority() const override { return 7; }
    void MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal& goal) override;

private:
    TilePool<SimpleTile> _tilePool{100};
    std::vector<SimpleTile*> _tiles;
    std::map<int, UnlimitedTileGenerationSource> _sourcesByColorId;
};

} // namespace tallowby::match3
