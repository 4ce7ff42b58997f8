/*
 * Takes buoys off a stand's cells hit by hit, and starts the stand's collapse when the last buoy
 * has gone. Progress is kept only in the cells' own `hasLifebuoy` flags, which Load sets, Damage
 * clears and MarkElement reads to choose a target. The Report overrides pass the later steps of
 * the collapse to the listener, if there is one.
 */
#include "match3/elements/lifebuoy/LifebuoyMech.h"

#include <algorithm>
#include <utility>

namespace tallowby::match3 {

namespace {

BoardCell* FindFirstBuoy(const LifebuoyStand& stand) {
    const auto found = std::ranges::find_if(stand.cells, &BoardCell::hasLifebuoy);
    return found != stand.cells.end() ? *found : nullptr;
}

} // namespace

void LifebuoyMech::Load(const BaseLevel& level) {
    LoadPatches(GetBlock<BlockData>(level));
    for (const LifebuoyStand* stand : Stands())
        for (BoardCell* cell : stand->cells)
            cell->hasLifebuoy = true;
}

void LifebuoyMech::Damage(LifebuoyStand& stand, BoardCell& cell, const Hit&) {
    // Clears the flag and tells whether it was set, so another hit on a bare cell stops here and
    // can't start the collapse again.
    if (!std::exchange(cell.hasLifebuoy, false))
        return;
    if (listener)
        listener->OnStandBuoyRemoved(stand, cell);
    if (!FindFirstBuoy(stand))
        StartCollapse(stand, cell);
}

// A cell with a buoy, while there is one. The draw is made even when the last choice stands.
void LifebuoyMech::MarkElement(IJetHitCellMarker& marker, LifebuoyStand& stand) {
    BoardCell* pick = api->random.ChooseFromList(stand.cells);
    if (BoardCell* buoy = FindFirstBuoy(stand); buoy && !pick->hasLifebuoy)
        pick = buoy;
    // The earlier target stays while it still has its buoy, so repeated marking doesn't jump
    // between cells.
    if (!stand.lastJetHitCell || !stand.lastJetHitCell->hasLifebuoy)
        stand.lastJetHitCell = pick;
    MarkCell(marker, *stand.lastJetHitCell, 1);
}

void LifebuoyMech::ReportCellsDestroyed(const LifebuoyStand& stand, const std::vector<BoardCell*>& cells) {
    if (listener)
        listener->OnStandCellsDestroyed(stand, cells);
}

void LifebuoyMech::ReportSomeCellsDestroyed(const LifebuoyStand& stand) {
    if (listener)
        listener->OnStandSomeCellsDestroyed(stand);
}

void LifebuoyMech::ReportCompletelyDestroyed(const LifebuoyStand& stand) {
    if (listener)
        listener->OnStandCompletelyDestroyed(stand);
}

} // namespace tallowby::match3
