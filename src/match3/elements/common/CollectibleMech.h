#pragma once

#include <vector>

#include "match3/core/board/Tile.h"
#include "match3/core/board/TilePool.h"
#include "match3/core/utils/M3CountRelation.h"
#include "match3/elements/common/ElementBlocks.h"
#include "match3/elements/common/ElementMech.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/OnBoardTileCountBalanceHelper.h"
#include "match3/rules/generator/TileGenerationSource.h"

namespace tallowby::match3 {

/// A helm, a rune, a totem or a coconut; its `parentMech` tells which.
class CollectibleTile : public Tile {
public:
    /// The hits that it still needs. Only a rune needs more than one.
    int level = 1;
};

struct CollectibleBlock : PositionsBlock {
    void Read(const JsonRecord& record) override;

    /// How many the round may make, those that it starts with included. 0 allows none beyond those.
    int maxTotal = 0;
    /// 0 is no limit.
    int maxOnBoard = 0;
};

/// The base of the elements that are colourless tiles: they fall and swap like any, and generators can drop them.
class CollectibleMech : public ElementMech, public ITileOwnMech, private TileGenerationSource {
public:
    using BlockData = CollectibleBlock;

    /// How long the cell of a collected tile stays closed, in ms.
    static constexpr int BEFORE_KILL_TILE_PERIOD = 200;

    explicit CollectibleMech(int startLevel = 1) : _startLevel(startLevel) {}

    void Load(const BaseLevel& level) override;
    int TryPostLoad(const BaseLevel& level) override;
    void Dispose() override { _tiles.clear(); }

    /// All live ones, oldest first, including those that wait in a generator's drop list.
    const std::vector<CollectibleTile*>& Tiles() const { return _tiles; }

    /// Whatever the sub-id.
    TileGenerationSource& GetOwnTileGenerationSource(int) final { return *this; }
    bool WillHaveEffectOnOwnTileStrongHit(const Tile&) const override { return true; }
    void MarkJetHitCellsForOwnTileRemovalFromCell(IJetHitCellMarker& marker, Tile& targetOwnTile,
                                                  BoardCell& fromCell) override;
    void OnBeforeTileKill(Tile& tileToKill, bool isSilent) final;
    void OnTileAddedOnBoard(Tile& tile) final { _onBoardCount.OnTileAddedOnBoard(tile); }
    void OnTileRemovedFromBoard(Tile& tile) final { _onBoardCount.OnTileRemovedFromBoard(tile); }

    int GoalPriority() const final { return 7; }
    void MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal&) final;

protected:
    /// Marks what a jet should hit to have the tile collected.
    virtual void MarkTile(IJetHitCellMarker& marker, const CollectibleTile& tile);
    void Collect(Tile& tile);

private:
    bool GetNextTileAllowed() const final { return !_tileCreationProgress.IsComplete(); }
    Tile& GetNextTile() final;
    bool SendingTileOnBoardAllowed() const final { return !_onBoardCount.IsComplete(); }

    const int _startLevel;
    TilePool<CollectibleTile> _tilePool{15};
    std::vector<CollectibleTile*> _tiles;
    M3CountRelation _tileCreationProgress;
    OnBoardTileCountBalanceHelper _onBoardCount{*this};
};

} // namespace tallowby::match3
