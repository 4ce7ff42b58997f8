/*
 * Peels an element of free shape ring by ring; the same steps serve the collapse in play and the
 * check at load that the shape is in one piece.
 */
#include "match3/elements/common/PatchElement.h"

#include <algorithm>
#include <utility>

#include "match3/core/board/BoardCell.h"
#include "match3/core/utils/Lists.h"
#include "match3/elements/common/CellClaims.h"

namespace tallowby::match3 {

void PatchElement::Load(CellClaims& claims, const std::vector<int>& cellIndexes) {
    for (int index : cellIndexes)
        cells.push_back(&claims.Claim(index));

    // A copy is collapsed from its first cell, and whatever no ring reaches is cut off. Cells 0, 1
    // and 3 of one row give the rings {0} and {1}, and 3 is left over.
    PatchElement trial{.cells = cells, .ring = {cells.front()}};
    while (!trial.ring.empty())
        trial.TakeRing();
    if (!trial.cells.empty())
        claims.Reject(cellIndexes.front(), "is not in one piece");
}

std::vector<BoardCell*> PatchElement::TakeRing() {
    std::vector<BoardCell*> taken = std::exchange(ring, {});
    const auto isTaken = [&](const BoardCell* cell) { return Lists::Contains(taken, cell); };
    std::erase_if(cells, isTaken);
    for (BoardCell* cell : cells)
        if (std::ranges::any_of(cell->EnumerateAdjCells(), isTaken))
            ring.push_back(cell);
    return taken;
}

} // namespace tallowby::match3
