/*
 * Folds a round's state into one 64-bit number, so that two rounds can be compared by a short
 * string. StateHash passes a single Hash by reference through the helpers: first the fixed tile
 * and elements of each cell, then the unfixed tiles, the goals, and last the turns and the
 * generator. The result depends on the order of the values, so adding, dropping or moving an Add
 * call makes hashes stored earlier stop matching.
 */
#include "sim/StateHash.h"

#include <cstdint>

#include <fmt/format.h>

#include "match3/boosters/BoostTile.h"
#include "match3/core/board/BoardCell.h"
#include "match3/elements/box/BoxMech.h"
#include "match3/elements/cocktail/CocktailMech.h"
#include "match3/elements/common/CollectibleMech.h"
#include "match3/elements/maskbox/MaskBoxMech.h"
#include "match3/elements/orangebox/OrangeBoxMech.h"
#include "match3/elements/piratebox/PirateBoxMech.h"
#include "match3/elements/sand/SandMech.h"
#include "match3/elements/sandcastle/SandCastleMech.h"
#include "match3/elements/seabattle/Ship.h"
#include "match3/elements/suitcase/SuitcaseMech.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/sea/SeaCell.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::sim {

using namespace match3;

namespace {

/// FNV-1a over whole numbers.
class Hash {
public:
    // Folds left to right, so Add(1, 2) equals Add(1) then Add(2), but not Add(2, 1). The product
    // wraps modulo 2^64, and a negative int is sign-extended first.
    template <class... Numbers>
    void Add(Numbers... numbers) {
        constexpr std::uint64_t PRIME = 0x100000001b3;
        ((value = (value ^ static_cast<std::uint64_t>(numbers)) * PRIME), ...);
    }

    std::uint64_t value = 0xcbf29ce484222325;
};

// A null element counts as level 0, so callers can pass optional pointers and failed casts
// directly.
int LevelOf(const auto* element) {
    return element ? element->level : 0;
}

void AddTile(Hash& hash, const Tile* tile) {
    hash.Add(tile ? tile->id : 0);
    // A missing tile adds just one 0; the lines below dereference the pointer.
    if (!tile)
        return;
    hash.Add(tile->parentMech->id, tile->colorId);
    if (const auto* booster = dynamic_cast<const BoostTile*>(tile))
        hash.Add(booster->type, booster->orient.Id());
    hash.Add(LevelOf(dynamic_cast<const CollectibleTile*>(tile)));
}

void AddColors(Hash& hash, const std::vector<int>& colorIds) {
    for (int colorId : colorIds)
        hash.Add(colorId);
}

void AddElements(Hash& hash, const BoardCell& cell) {
    hash.Add(cell.figMoveInPermLockCount, cell.hasCauldron, cell.hasCloudElement, cell.wallLevel, cell.hasLifebuoy);
    hash.Add(LevelOf(cell.box), LevelOf(cell.metalBox), LevelOf(cell.sandElement), cell.rope != nullptr);
    hash.Add(LevelOf(cell.pirateBox), LevelOf(cell.suitcase), LevelOf(cell.sandCastle));
    if (cell.orangeBox)
        hash.Add(cell.orangeBox->hasCover, cell.orangeBox->orangeCount);
    if (cell.maskBox) {
        hash.Add(cell.maskBox->hasCover);
        AddColors(hash, cell.maskBox->maskColorIds);
    }
    if (cell.cocktailBox)
        AddColors(hash, cell.cocktailBox->bottleColorIds);
    // An absent half adds nothing, while a half without a ship adds 0.
    for (const SeaCell* half : {cell.upperSeaCell, cell.lowerSeaCell})
        if (half)
            hash.Add(half->ship ? half->ship->health : 0);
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
    // With the generator's state included, boards that look alike but would draw differently get
    // different hashes.
    hash.Add(turns.currentCount, turns.totalCount, api.random.State());
    // Pads with zeros to a fixed width: 0xff becomes 00000000000000ff.
    return fmt::format("{:016x}", hash.value);
}

} // namespace tallowby::sim
