/*
 * Prices a hit on each cell of a resting board, once, in the constructor. Each cell first gets the
 * worth of what it holds; then coconuts raise the cells below them, and ships the colour tiles in
 * their column. The best cell and the rectangle sums come last, since they read the finished
 * worths. In a `Worth`, `strong` is for hits on the cell itself and `weak` for matches beside it.
 * Nothing is updated later, so a changed board needs a new object.
 */
#include "sim/CellWorths.h"

#include <algorithm>

#include "match3/core/board/BoardCell.h"
#include "match3/elements/cocktail/CocktailMech.h"
#include "match3/elements/maskbox/MaskBoxMech.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/sea/SeaCell.h"

namespace tallowby::sim {

using namespace match3;

namespace {

constexpr int PLAIN_TILE = 8;
constexpr int WANTED_COLOR = 50;
/// An element that is in the way but counts for no open goal.
constexpr int HINDRANCE = 40;
/// A booster that a blast sets off.
constexpr int CHAINED_BOOSTER = 80;
constexpr int FIREBALL = 30;
constexpr int WAVE = 5 * FIREBALL;
constexpr int WALL_LEVELS = 5;

/// The mech of the element that takes the cell's hits in place of a tile, or 0.
int ObstacleAt(const BoardCell& cell) {
    // The order decides which element counts when a cell holds several: with both a cloud and a
    // box, the cell is priced as a cloud.
    return cell.hasCloudElement ? MechId::CLOUD
           : cell.box           ? MechId::BOX
           : cell.metalBox      ? MechId::METAL_BOX
           : cell.rope          ? MechId::ROPE
           : cell.hasCauldron   ? MechId::CAULDRON
           : cell.orangeBox     ? MechId::ORANGE_BOX
           : cell.maskBox       ? MechId::MASK_BOX
           : cell.sandCastle    ? MechId::SAND_CASTLE
           : cell.suitcase      ? MechId::SUITCASE
           : cell.cocktailBox   ? MechId::COCKTAIL
           : cell.pirateBox     ? MechId::PIRATE_BOX
           : cell.wall          ? MechId::WALL
           : cell.hasLifebuoy   ? MechId::LIFEBUOY
                                : 0;
}

/// Whether the cell holds an element that a match of the wrong colour beside it leaves as it is.
bool MayRefuseColors(const BoardCell& cell) {
    // Has to be true wherever `RefusesColor` can be true for some colour, as `Weak` asks that only
    // about cells flagged here.
    return !cell.hasCloudElement && (cell.maskBox || cell.cocktailBox);
}

int ShipHalvesAt(const BoardCell& cell) {
    return cell.isSea ? (cell.upperSeaCell->ship != nullptr) + (cell.lowerSeaCell->ship != nullptr) : 0;
}

} // namespace

CellWorths::CellWorths(const MechApi& api) : _api(api), _area(api.BoardArea()) {
    _worths.reserve(api.BoardCells().size());
    _mayRefuseColors.reserve(api.BoardCells().size());
    for (const BoardCell* cell : api.BoardCells()) {
        _worths.push_back(OfCell(*cell));
        _mayRefuseColors.push_back(MayRefuseColors(*cell));
    }
    // Needs a pass of its own, because both helpers raise cells further down the column, which
    // must already be in `_worths`.
    for (const BoardCell* cell : api.BoardCells()) {
        if (cell->fixedTile && cell->fixedTile->BelongsTo(MechId::COCONUT) && !cell->hasCloudElement)
            AddPathBelow(*cell);
        if (cell->isSea && !cell->upCell)
            AddFireLine(*cell);
    }
    if (!_worths.empty())
        _best = std::ranges::max(_worths, {}, &Worth::strong).strong;

    // Blasts ask for the sums of rectangles many times over, each in four steps with this.
    const auto width = static_cast<std::size_t>(_area.colCount + 1);
    _strongSums.assign(width * static_cast<std::size_t>(_area.rowCount + 1), 0);
    for (int row = 0; row < _area.rowCount; ++row) {
        for (int col = 0; col < _area.colCount; ++col) {
            const std::size_t place = static_cast<std::size_t>(row + 1) * width + static_cast<std::size_t>(col + 1);
            // Adds the sums above and to the left, less the overlap that both contain. For a board
            // of 8, 50 over 40, 100 the last place gets 100 + 58 + 48 - 8 = 198.
            _strongSums[place] = Strong({_area.row + row, _area.col + col}) + _strongSums[place - width] +
                                 _strongSums[place - 1] - _strongSums[place - width - 1];
        }
    }
}

bool CellWorths::RefusesColor(const BoardCell& cell, int colorId) {
    if (cell.hasCloudElement)
        return false;
    // While its cover is on, a mask box refuses no colour; after that it refuses those missing
    // from `maskColorIds`.
    if (cell.maskBox)
        return !cell.maskBox->hasCover && !Lists::Contains(cell.maskBox->maskColorIds, colorId);
    return cell.cocktailBox && !Lists::Contains(cell.cocktailBox->bottleColorIds, colorId);
}

CellWorths::Worth CellWorths::OfCell(const BoardCell& cell) const {
    if (cell.isSea)
        return {.strong = ShipHalvesAt(cell) > 0 ? WAVE : 0};
    const int obstacle = ObstacleAt(cell);
    const int worth = OfElement(obstacle);
    switch (obstacle) {
    case 0: {
        Worth ofTile = OfTile(cell.fixedTile);
        if (cell.sandElement && IsWanted(MechId::SAND))
            ofTile.strong += GOAL;
        return ofTile;
    }
    // `weak` stays 0, so a match beside these counts for nothing, while a hit on the cell counts
    // 200 with an open goal and 80 without.
    case MechId::METAL_BOX:
    case MechId::SUITCASE: return {.strong = 2 * worth};
    case MechId::CAULDRON: return IsWanted(obstacle) ? Worth{GOAL / 2, GOAL / 2} : Worth{};
    case MechId::WALL: {
        // A wall falls as a whole when one cell gives way, so the most worn cell is the one to hit.
        const int byWear = worth * (WALL_LEVELS + 1 - cell.wallLevel) / 2;
        // With an open wall goal, level 5 gives 100 * 1 / 2 = 50 and level 1 gives 100 * 5 / 2 =
        // 250.
        return {byWear, byWear};
    }
    default: return {worth, worth};
    }
}

CellWorths::Worth CellWorths::OfTile(const Tile* tile) const {
    if (!tile)
        return {};
    switch (const int mechId = tile->parentMech->id) {
    case MechId::SIMPLE_TILE: return {.strong = IsWanted(mechId, tile->colorId) ? WANTED_COLOR : PLAIN_TILE};
    case MechId::BOOST_TILE: return {.strong = CHAINED_BOOSTER};
    case MechId::COCONUT: return {};
    case MechId::TOTEM: return {.strong = 2 * OfElement(mechId)};
    default: return {OfElement(mechId), OfElement(mechId)};
    }
}

int CellWorths::OfElement(int mechId) const {
    return IsWanted(mechId) ? GOAL : HINDRANCE;
}

// A completed goal no longer counts, so from then on its element is worth `HINDRANCE` instead of
// `GOAL`.
bool CellWorths::IsWanted(int mechId, int subId) const {
    return std::ranges::any_of(_api.goalMech->roundGoals, [&](const Goal& goal) {
        return goal.providerMechId == mechId && goal.subId == subId && !goal.IsComplete();
    });
}

void CellWorths::AddPathBelow(const BoardCell& coconutCell) {
    for (const BoardCell* cell = coconutCell.downCell; cell; cell = cell->downCell) {
        Worth& worth = _worths[IndexOf(cell->pos)];
        // Cells that gain nothing from a hit stay at 0. Each coconut above adds again: a plain
        // tile goes from 8 to 58 under one and to 108 under two.
        worth.strong += worth.strong > 0 ? GOAL / 2 : 0;
        worth.weak += worth.weak > 0 ? GOAL / 2 : 0;
    }
}

void CellWorths::AddFireLine(const BoardCell& seaCell) {
    bool hasShip = false;
    for (const BoardCell* cell = &seaCell; cell; cell = cell->downCell) {
        // Once a ship is met the flag holds for the rest of the column, so a plain tile below it
        // goes from 8 to 38, however many ships there are.
        hasShip = hasShip || ShipHalvesAt(*cell) > 0;
        if (hasShip && cell->fixedTile && cell->fixedTile->isColorType && !cell->hasCloudElement)
            _worths[IndexOf(cell->pos)].strong += FIREBALL;
    }
}

} // namespace tallowby::sim
