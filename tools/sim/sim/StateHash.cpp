#include "sim/StateHash.h"

#include <cstdint>

#include <fmt/format.h>

#include "match3/boosters/BoostTile.h"
#include "match3/core/board/BoardCell.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::sim {

using namespace match3;

namespace {

/// FNV-1a over whole numbers.
class Hash {
public:
    template <class... Numbers>
    void Add(Numbers... numbers) {
        constexpr std::uint64_t PRIME = 0x100000001b3;
        ((value = (value ^ static_cast<std::uint64_t>(numbers)) * PRIME), ...);
    }

    std::uint64_t value = 0xcbf29ce484222325;
};

void AddTile(Hash& hash, const Tile* tile) {
    hash.Add(tile ? tile->id : 0);
    if (!tile)
        return;
    hash.Add(tile->parentMech->id, tile->colorId);
    if (const auto* booster = dynamic_cast<const BoostTile*>(tile))
        hash.Add(booster->type, booster->orient.Id());
}

void AddElements(Hash& hash, const BoardCell& cell) {
    hash.Add(cell.figMoveInPermLockCount, cell.hasCauldron, cell.hasCloudElement, cell.wallLevel, cell.hasLifebuoy);
    hash.Add(cell.orangeBoxHitCount, cell.maskBoxHitCount, cell.sandCastleHitCount, cell.suitcaseHitCount,
             cell.cocktailBoxHitCount, cell.pirateBoxHitCount);
}

} // namespace

std::string StateHash(const MechApi& api) {
    Hash hash;
    for (const BoardCell* cell : api.BoardCells()) {
        AddTile(hash, cell->fixedTile);
        AddElements(hash, *cell);
    }
    for (const Tile* tile : api.UnfixedTiles())
        AddTile(hash, tile);
    for (const Goal& goal : api.goalMech->roundGoals)
        hash.Add(goal.progress.currentCount, goal.progress.totalCount);
    const M3CountRelation& turns = api.turnMech->TurnsCountBalance();
    hash.Add(turns.currentCount, turns.totalCount, api.random.State());
    return fmt::format("{:016x}", hash.value);
}

} // namespace tallowby::sim
