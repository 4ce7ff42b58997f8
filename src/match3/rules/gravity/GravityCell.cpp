/*
 * Links each cell to those that its tile can come from and go to. Main links skip disabled cells,
 * diagonal links do not, and a generator's cell gets no source and is no cell's destination.
 */
#include "match3/rules/gravity/GravityCell.h"

#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

namespace {

GravityCell* FindNearestEnabledCell(BoardCell& start, GridDir dir) {
    BoardCell* cell = start.GetAdjCell(dir);
    while (cell && !cell->isEnabled)
        cell = cell->GetAdjCell(dir);
    return cell ? cell->gravityCell : nullptr;
}

// Steps along `dir` first and sideways from there, so the straight cell has to exist but may be
// disabled.
GravityCell* FindDiagCell(BoardCell& start, GridDir dir, GridDir side) {
    BoardCell* straight = start.GetAdjCell(dir);
    const BoardCell* cell = straight ? straight->GetAdjCell(side) : nullptr;
    return cell && cell->isEnabled ? cell->gravityCell : nullptr;
}

GravityCell* UnlessGenerator(GravityCell* cell) {
    return cell && !cell->boardCell->generator ? cell : nullptr;
}

} // namespace

void GravityCell::LoadLinkages(GridDir dir) {
    if (!boardCell->generator) {
        mainSrcCell = FindNearestEnabledCell(*boardCell, dir.BackDir());
        leftDiagSrcCell = FindDiagCell(*boardCell, dir.BackDir(), GridDir::LEFT);
        rightDiagSrcCell = FindDiagCell(*boardCell, dir.BackDir(), GridDir::RIGHT);
    }
    mainDestCell = UnlessGenerator(FindNearestEnabledCell(*boardCell, dir));
    leftDiagDestCell = UnlessGenerator(FindDiagCell(*boardCell, dir, GridDir::LEFT));
    rightDiagDestCell = UnlessGenerator(FindDiagCell(*boardCell, dir, GridDir::RIGHT));
    // False when there is no such cell or when disabled ones lie between: a link from row 2 to row
    // 4 is not an adjacent one.
    mainSrcCellIsAdj = mainSrcCell && mainSrcCell->boardCell->pos.IsAdjTo(boardCell->pos);
    mainDestCellIsAdj = mainDestCell && mainDestCell->boardCell->pos.IsAdjTo(boardCell->pos);
}

} // namespace tallowby::match3
