/*
 * Splits the question of matches into a slow part that depends on the layout and a quick part that
 * depends on colours. The `Prepare` methods mark the usable cells through `matchMark`, collect
 * groups of tiles that would match if they shared a colour, and clear the marks again.
 * `AnyHasOneColor` then reads the current colours through the stored tile pointers, so the tiles
 * must stay alive until `Cleanup`. `Prepare` only appends, so `Cleanup` has to come before the
 * next one.
 */
#include "match3/rules/match/MatchMechFieldChecker.h"

#include <algorithm>

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/swap/ISwapReactMech.h"

namespace tallowby::match3 {

namespace {

void MarkField(const std::vector<BoardCell*>& cells) {
    for (BoardCell* cell : cells)
        cell->matchMark = cell->matchingLockCount == 0;
}

void UnmarkField(const std::vector<BoardCell*>& cells) {
    for (BoardCell* cell : cells)
        cell->matchMark = 0;
}

/// The cell's tile, if the cell is in the marked field and the tile could ever be part of a match.
const Tile* FieldTile(const BoardCell* cell) {
    // Asks for the kind of tile and not for its colour, which may change before the check.
    return cell && cell->matchMark == 1 && cell->fixedTile && cell->fixedTile->isColorType ? cell->fixedTile : nullptr;
}

BoardCell* Next(BoardCell* cell, GridDir dir) {
    return cell ? cell->GetAdjCell(dir) : nullptr;
}

} // namespace

void MatchMechFieldChecker::TryAddShape(std::vector<Shape>& shapes, const Shape& shape) {
    if (shape[0] && shape[1] && shape[2] && shape[3])
        shapes.push_back(shape);
}

// In a line the fourth entry repeats the first, so its comparison always holds. An empty list
// gives false.
bool MatchMechFieldChecker::AnyHasOneColor(const std::vector<Shape>& shapes) {
    return std::ranges::any_of(shapes, [](const Shape& shape) {
        const int colorId = shape[0]->colorId;
        return shape[1]->colorId == colorId && shape[2]->colorId == colorId && shape[3]->colorId == colorId;
    });
}

void MatchMechFieldChecker::PrepareForCheckHasAnyMatchOnField(const std::vector<BoardCell*>& fieldCells) {
    MarkField(fieldCells);
    // Looking only right and down finds each shape once, from its top left cell: a row over
    // columns 2 to 4 is noted at column 2. Four in a row give two overlapping shapes.
    for (BoardCell* cell : fieldCells) {
        const Tile* origin = FieldTile(cell);
        const Tile* right = FieldTile(cell->rightCell);
        const Tile* down = FieldTile(cell->downCell);
        TryAddShape(_readyShapes, {origin, right, FieldTile(Next(cell->rightCell, GridDir::RIGHT)), origin});
        TryAddShape(_readyShapes, {origin, down, FieldTile(Next(cell->downCell, GridDir::DOWN)), origin});
        TryAddShape(_readyShapes, {origin, right, down, FieldTile(Next(cell->rightCell, GridDir::DOWN))});
    }
    UnmarkField(fieldCells);
}

void MatchMechFieldChecker::PrepareForCheckHasAnySwapReactionOnField(
    const std::vector<PossibleSwapInfo>& possibleSwapInfos, const std::vector<BoardCell*>& targetCells) {
    MarkField(targetCells);
    for (const PossibleSwapInfo& swap : possibleSwapInfos) {
        // The tile is read where it stands now, but its shapes are laid around `toCell`, as if it
        // had already moved.
        const Tile* moved = FieldTile(swap.fromCell);
        if (!moved || swap.toCell->matchMark != 1)
            continue;
        BoardCell* aheadCell = swap.toCell->GetAdjCell(swap.dir);
        const Tile* ahead = FieldTile(aheadCell);
        TryAddShape(_swapShapes, {moved, ahead, FieldTile(Next(aheadCell, swap.dir)), moved});
        for (GridDir sideDir : {swap.dir.Ccw90Dir(), swap.dir.Cw90Dir()}) {
            BoardCell* sideCell = swap.toCell->GetAdjCell(sideDir);
            const Tile* side = FieldTile(sideCell);
            TryAddShape(_swapShapes, {moved, side, FieldTile(Next(sideCell, sideDir)), moved});
            TryAddShape(_swapShapes, {moved, side, ahead, FieldTile(Next(aheadCell, sideDir))});
        }
        // The line with the moved tile in the middle is symmetric, so it stands outside the loop
        // over the sides, which would note it twice.
        TryAddShape(_swapShapes, {moved, FieldTile(swap.toCell->GetAdjCell(swap.dir.Ccw90Dir())),
                                  FieldTile(swap.toCell->GetAdjCell(swap.dir.Cw90Dir())), moved});
    }
    UnmarkField(targetCells);
}

} // namespace tallowby::match3
