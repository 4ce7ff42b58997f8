/*
 * Turns the cell indexes that a level block names into board cells while a mech loads. The flags
 * live in the object, so an overlap is noticed only between claims made through the same one.
 */
#include "match3/elements/common/CellClaims.h"

#include <fmt/format.h>

#include "match3/core/board/BoardCell.h"
#include "match3/rules/MechApi.h"

namespace tallowby::match3 {

CellClaims::CellClaims(const Mech& mech) : _mech(mech), _isClaimed(mech.api->BoardCells().size()) {}

BoardCell& CellClaims::Find(int index, GridVector offset) const {
    const GridRect area = _mech.api->BoardArea();
    BoardCell* cell =
        0 <= index && index < area.CellCount() ? _mech.api->GetBoardCell(area.GetCellByIndex(index) + offset) : nullptr;
    if (!cell)
        Reject(index, "lies outside the board");
    return *cell;
}

BoardCell& CellClaims::Claim(int index, GridVector offset) {
    BoardCell& cell = Find(index, offset);
    // The flag is that of the cell after the offset, so a two by two element flags all four of its
    // cells, not just the one that the level names.
    const int ownIndex = _mech.api->BoardArea().IndexOfCell(cell.pos);
    if (_isClaimed[ownIndex])
        Reject(index, "overlaps another");
    _isClaimed[ownIndex] = true;
    return cell;
}

void CellClaims::Reject(int index, std::string_view problem) const {
    _mech.Raise(fmt::format("block {}: the element at index {} {}!", _mech.Name(), index, problem));
}

} // namespace tallowby::match3
