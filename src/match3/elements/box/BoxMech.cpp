/*
 * Loads boxes into their cells, lowers their level hit by hit, and unblocks the cell once the last
 * level is gone.
 */
#include "match3/elements/box/BoxMech.h"

#include "match3/elements/common/CellClaims.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

void BaseBoxMech::Load(const BaseLevel& level) {
    CellClaims claims(*this);
    for (const auto& record : GetBlock<BlockData>(level).elements) {
        Box& box = AddElement() = {&claims.Claim(record.cellIndex), record.level};
        Occupy(*box.cell, box);
    }
}

void BaseBoxMech::Damage(Box& box, BoardCell& cell, const Hit&) {
    // A box of level 3 drops to 2, then to 1; the third hit goes past this branch and destroys it.
    if (box.level > 1) {
        --box.level;
        if (listener)
            listener->OnBoxLevelChanged(box);
        return;
    }
    HoldClosed(cell, BOX_BLOW_TIME);
    RemoveElement(box);
    cell.*_slot = nullptr;
    if (listener)
        listener->OnBoxDestroyed(box);
    CountGoal(cell.pos.CenterPoint());
    Unblock(cell);
}

void BaseBoxMech::MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                               const Hit&) {
    // The target cell must hold a box here; its level is the number of hits still needed.
    marker.MarkHitCell(&targetCell, FindElementAtCell(targetCell)->level);
}

} // namespace tallowby::match3
