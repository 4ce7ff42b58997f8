/*
 * Writes marks straight into the JetCell of each cell, where repeated calls add up, and passes
 * over null cells and disabled board cells.
 */
#include "match3/boosters/jets/JetHitCellMarker.h"

#include <algorithm>

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/JetCell.h"
#include "match3/rules/sea/SeaCell.h"

namespace tallowby::match3 {

void JetHitCellMarker::MarkHitCell(BoardCell* cell, int hitCount) {
    if (cell && cell->isEnabled)
        Mark(cell->jetCell, hitCount);
}

void JetHitCellMarker::MarkHitSeaCell(SeaCell* seaCell, int hitCount) {
    if (seaCell)
        Mark(seaCell->jetCell, hitCount);
}

void JetHitCellMarker::Mark(JetCell& cell, int hitCount) const {
    // An extra priority of 2 raises the mark by 3. A hitCount of 0 counts as 1.
    cell.MarkCount(_kind) += _extraPriority + 1;
    cell.hitCount = std::max({cell.hitCount, hitCount, 1});
}

void JetHitCellMarker::AddTimeout(int timeout) {
    // 0 stands for no timeout: adding 300, 0 and 200 leaves 200.
    if (timeout > 0 && (_timeout == 0 || timeout < _timeout))
        _timeout = timeout;
}

} // namespace tallowby::match3
