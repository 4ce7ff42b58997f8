#pragma once

#include <map>
#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"

namespace tallowby::match3 {

class BaseLevel;
struct BoardCell;
class BoostTile;
class Tile;

class IStartBoostMechListener {
public:
    virtual ~IStartBoostMechListener() = default;
    /// The tile is about to make way for a booster of that type.
    virtual void OnKillTileForSpawnPlace(BoardCell&, Tile&, BoostTileType) {}
    virtual void OnStartBoostSpawn(BoardCell&, BoostTile&) {}
};

/// Places the boosters that the player took into the level, and those of the prolong offer, on random cells of a board
/// at rest. One that finds no cell, or a tutorial in its way, is tried again after the board's next move.
class StartBoostMech : public Mech, public ISystemStabilizationReactMech, public ISystemDestabilizationReactMech {
public:
    void Load(const BaseLevel& level) override;
    int StartOrder() const override { return 15; }

    /// The host calls this once the board is on show. Replays do not record it, so a host that plays one must too.
    void AllowStart();
    /// From now on the level's reserved and prohibited cells no longer count.
    void SpawnExtraBoost(BoostTileType boostTileType);

    int SystemStabilizationReactOrder() const override { return 100; }
    void ReactOnSystemStabilization() override;
    void ReactOnSystemDestabilization() override;

    IStartBoostMechListener* listener = nullptr;

private:
    BoostTileType ToBoostTileType(StartBoostType type) const;
    void ActivateWhenStable();
    void TryActivateBoosts();
    bool TryActivateBoost(BoostTileType type);
    BoardCell* FindSpawnCell(BoostTileType type);

    std::vector<BoardCell*> _spawnProhibitedCells;
    std::map<BoostTileType, std::vector<BoardCell*>> _allowanceCellsByBoostTileType;
    std::vector<BoostTileType> _waitingBoosts;
    bool _needTryActivationsOnStabilization = false;
    bool _startAllowed = false;
};

} // namespace tallowby::match3
