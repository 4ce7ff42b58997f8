#include "game/level/views/wall/WallMechView.h"

namespace tallowby::game {

REGISTER_MECH_VIEW(WallMechView, match3::MechId::WALL);

void WallMechView::PerformLoad() {
    _mech->listener = this;
    for (const match3::Wall* wall : _mech->Walls())
        _viewsByModel.emplace(wall, std::make_unique<WallView>(*wall));
}

// The pools take back what the views hold, and their delayed steps are dropped with the round's. The views go too:
// the next round's walls may be made at the same addresses, and must not find this round's views there.
void WallMechView::PerformClear() {
    _mech->listener = nullptr;
    _viewsByModel.clear();
}

void WallMechView::OnWallCellLevelChanged(const match3::Wall& targetWall, match3::BoardCell& targetCell) {
    _viewsByModel.at(&targetWall)->WallLevelChange(targetCell);
}

void WallMechView::OnWallCellsDestroyed(const match3::Wall& targetWall,
                                        const std::vector<match3::BoardCell*>& targetCells) {
    _viewsByModel.at(&targetWall)->DestroyCells(targetCells);
}

} // namespace tallowby::game
