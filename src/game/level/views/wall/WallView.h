#pragma once

#include <map>
#include <vector>

#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {
struct BoardCell;
class Wall;
} // namespace tallowby::match3

namespace tallowby::game {

class M3GfxAnimation;
class M3GfxImage;

/// One wall: a block on each cell that shows the cell's level, the joints between blocks, and a footing laid around
/// the cells that stand. Blocks squash and burst as the wall collapses, and the footing follows a moment later.
class WallView {
public:
    explicit WallView(const match3::Wall& wall);
    WallView(const WallView&) = delete;
    WallView& operator=(const WallView&) = delete;

    /// The cell has lost a level.
    void WallLevelChange(const match3::BoardCell& cell);
    /// The model has already taken them out of the wall.
    void DestroyCells(const std::vector<match3::BoardCell*>& cells);

private:
    void CreateView();
    void CreateBack(const std::vector<match3::GridCell>& cells);
    void ClearBack();
    /// A joint goes with the first of its cells.
    void DestroyBorders(match3::GridCell cell);
    void KillElement(const match3::BoardCell& cell);
    std::vector<match3::GridCell> StandingCells() const;

    const match3::Wall& _wall;
    std::map<const match3::BoardCell*, M3GfxAnimation*> _elementsByCell;
    /// Each joint is listed under every cell that it touches.
    std::map<match3::GridCell, std::vector<M3GfxAnimation*>> _bordersByCell;
    std::vector<M3GfxImage*> _elementBackImages;
};

} // namespace tallowby::game
