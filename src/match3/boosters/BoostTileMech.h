#pragma once

#include <map>
#include <memory>
#include <vector>

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/IBoostTileMechListener.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/core/board/TilePool.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/generator/TileGenerationSource.h"
#include "match3/rules/match/MatchDetectionData.h"
#include "match3/rules/swap/ISwapReactMech.h"

namespace tallowby::match3 {

class BaseLevel;
struct BoardCell;
struct Hit;
class IJetHitCellMarker;
struct SeaCell;
class Tile;

class IBoostTileTriggerActionBlockMech {
public:
    virtual ~IBoostTileTriggerActionBlockMech() = default;
    virtual bool TestBlocksBoostTileTriggerByTap(const BoardCell& cell) const = 0;
};

/// Owns the four booster tiles: makes them, fires them on a hit, a swap or a tap, and runs their effects.
class BoostTileMech : public Mech, public ITileOwnMech, public ISwapReactMech, public ITileFixReactMech {
public:
    BoostTileMech();
    ~BoostTileMech() override;

    void Load(const BaseLevel& level) override;
    void Start() override;
    void Dispose() override;

    /// Not yet on the board. Raises for an unknown type.
    BoostTile& CreateTile(BoostTileType type, GridOrient orient);
    /// A line draws its orientation.
    BoostTile& CreateTile(BoostTileType type);
    BoostTile& CreateTileForMatch(MatchType matchType, GridOrient matchOrient);
    /// Puts a new booster into an empty cell, with reactions.
    void PlaceTile(BoostTile& tile, BoardCell& cell);
    /// Oldest first.
    const std::vector<BoostTile*>& Tiles() const { return _tiles; }

    /// A colour bomb without a target colour picks its own.
    void TriggerTile(BoostTile& tile, int colorBombTargetColorId = 0,
                     JetStartHitType jetStartHitType = JetStartHitType::Default);
    /// Spends a turn.
    bool TryTriggerTileAtCellByTap(BoardCell& tapCell);
    bool HasAnyTapActionOnField(const std::vector<BoardCell*>& targetCells) const;
    /// A line or a bomb only.
    void TriggerEffectWithoutBoostTile(BoostTileType effectType, BoardCell& epicenterCell, GridOrient lineOrient,
                                       SeaCell* startSeaCell = nullptr);
    bool TriggerJetEffectForDebug(GridCell startPos);

    /// In start order.
    const std::vector<BoostTileEffect*>& EnumerateActiveEffects() const { return _effects; }
    /// An effect's last call: it goes back to its pool.
    void OnEffectDone(BoostTileEffect& effect);

    /// The sub-id is the booster type.
    TileGenerationSource& GetOwnTileGenerationSource(int variantSubId) override;
    void ReactOnOwnTileHit(Tile& targetOwnTile, Hit& hit) override;
    bool WillHaveEffectOnOwnTileStrongHit(const Tile&) const override { return true; }
    void MarkJetHitCellsForOwnTileRemovalFromCell(IJetHitCellMarker& marker, Tile& targetOwnTile,
                                                  BoardCell& fromCell) override;
    void OnBeforeTileKill(Tile& tileToKill, bool isSilent) override;
    void OnTileFixedInCell(Tile& fixedTile, BoardCell& fixedCell) override;

    int SwapReactOrder() const override { return 1; }
    bool ReactOnSwappedTile(Tile& swappedTile, BoardCell& fixedCell, Tile* otherTile) override;
    bool PrepareForCheckHasAnySwapReactionOnField(const std::vector<PossibleSwapInfo>& possibleSwapInfos,
                                                  const std::vector<BoardCell*>& targetCells) override;

    IBoostTileMechListener* listener = nullptr;

private:
    struct Pools;

    BoostTile* AsOwnTile(Tile* tile) const {
        return tile && tile->parentMech == this ? static_cast<BoostTile*>(tile) : nullptr;
    }
    BoostTile* FindTappableTile(const BoardCell& cell) const;
    BoostTileEffect& GetEffectInstance(BoostTileType type);
    void AddAndStartEffect(BoostTileType type, const BoostTileEffect::Params& params);
    [[noreturn]] void RaiseUnknownType(BoostTileType type) const;

    TilePool<BoostTile> _tilePool{100};
    std::vector<BoostTile*> _tiles;
    std::map<BoostTileType, UnlimitedTileGenerationSource> _tileGenerationSourcesByType;
    std::vector<IBoostTileTriggerActionBlockMech*> _triggerActionBlockMechs;
    std::unique_ptr<Pools> _effectPools;
    std::vector<BoostTileEffect*> _effects;
};

} // namespace tallowby::match3
