/*
 * Builds the joints, blocks and footing of one wall from the model, then plays the model's changes
 * on them. The maps from cells to blocks and joints are filled once, on construction, and shrink
 * as cells fall. The footing is never patched but cleared and laid anew from a list of cells. The
 * wall is held by reference and its cells are read again on each collapse, so it has to outlive
 * the view.
 */
#include "game/level/views/wall/WallView.h"

#include <fmt/format.h>

#include "game/app/audio/GameAudioController.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/wall/WallMechGfx.h"
#include "match3/core/grid/ViewsDotCoder.h"
#include "match3/core/utils/Lists.h"
#include "match3/elements/wall/WallMech.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

using match3::GridCell;
using match3::GridNode;

constexpr int ALL_FOUR_CELLS = 15;
constexpr float DAMAGE_FX_DELAY = 0.1f;
constexpr float DESTROY_FX_DELAY = 0.02f;
/// The footing is laid again once the burst has hidden the gap.
constexpr float BACK_REBUILD_DELAY = 0.2f;

// Each corner comes once, though neighbours share it: two cells side by side give 6 nodes, not 8,
// and a 2x2 block gives 9. Without this a shared corner would get several footing pieces on top of
// each other.
std::vector<GridNode> CornersOf(const std::vector<GridCell>& cells) {
    std::vector<GridNode> nodes;
    for (const GridCell cell : cells)
        for (const GridNode node : cell.EnumerateNodes())
            match3::Lists::AddOnce(nodes, node);
    return nodes;
}

} // namespace

WallView::WallView(const match3::Wall& wall) : _wall(wall) {
    CreateView();
    CreateBack(StandingCells());
}

void WallView::WallLevelChange(const match3::BoardCell& cell) {
    // The level has already dropped when this runs, so a block that goes from 3 to 2 plays
    // "damage2" and then "idle2". The callback reads the level when the damage animation ends,
    // through a reference to the cell.
    _elementsByCell.at(&cell)->PlayOnce(fmt::format("damage{}", cell.wallLevel), [&cell](M3GfxAnimation& element) {
        element.PlayOnce(fmt::format("idle{}", cell.wallLevel));
    });
    for (M3GfxAnimation* border : _bordersByCell.at(cell.pos))
        border->PlayOnce("damage", [](M3GfxAnimation& done) { done.PlayOnce("idle"); });
    WallMechGfx::Instance().damageFx.PlayAt(Match3ScreenCore::Layers().explosion.fx, BoardView::GetCellCenter(cell.pos),
                                            DAMAGE_FX_DELAY);
    GameAudioController::Instance().PlayM3Sfx(SoundNames::M3WallHit, false, 1, audio::FadingType::None, 2);
}

void WallView::DestroyCells(const std::vector<match3::BoardCell*>& cells) {
    // The fallen cells are already out of the model, so this is what remains. The delayed step
    // gets its own copy and lays the footing for this collapse. When no cell is left the list is
    // empty, and the step just removes the old footing.
    const std::vector<GridCell> standing = StandingCells();
    for (const match3::BoardCell* cell : cells) {
        DestroyBorders(cell->pos);
        WallMechGfx::Instance().destroyFx.PlayAt(Match3ScreenCore::Layers().explosion.fx,
                                                 BoardView::GetCellCenter(cell->pos), DESTROY_FX_DELAY);
        KillElement(*cell);
    }
    M3TimeLineScheduler::AddAction(BACK_REBUILD_DELAY, [this, standing] { CreateBack(standing); });
    GameAudioController::Instance().PlayM3Sfx(SoundNames::M3WallDamage, false, 1, audio::FadingType::None, 1);
}

// Joints first where four blocks meet, then downward and to the right, as the model drew their bricks.
void WallView::CreateView() {
    WallMechGfx& gfx = WallMechGfx::Instance();
    const Ref<Node>& layer = Match3ScreenCore::Layers().front;
    const std::vector<GridCell> cells = StandingCells();
    // Gives every cell a list, even one without joints, such as the only cell of a wall.
    // `WallLevelChange` looks the list up with `at`, which would throw if there were none.
    for (const GridCell cell : cells)
        _bordersByCell[cell];
    const auto addBorder = [&](M3GfxAnimation& border, std::initializer_list<GridCell> touched) {
        border.PlayOnce("idle");
        for (const GridCell cell : touched)
            _bordersByCell.at(cell).push_back(&border);
    };
    for (const GridNode node : CornersOf(cells)) {
        const Vec3 position = BoardView::GetLocalPosition(node);
        // In a 2x2 wall only the middle node has all four cells around it, so it alone gets a
        // point joint, listed under all four.
        if (match3::ViewsDotCoder::GetDotCodeInArea(cells, node) == ALL_FOUR_CELLS)
            addBorder(gfx.pointBorder.GetInstance(layer, position),
                      {node.UpLeftCell(), node.UpRightCell(), node.DownLeftCell(), node.DownRightCell()});
        for (const match3::WallSeam& seam : _wall.seams) {
            if (seam.node != node)
                continue;
            // A downward seam starts at the node and parts the cells to its lower left and lower
            // right. The other kind runs right and parts the upper right cell from the lower right
            // one.
            addBorder(gfx.GetBorder(seam, layer, position),
                      {seam.isDown ? node.DownLeftCell() : node.UpRightCell(), node.DownRightCell()});
        }
    }
    for (const match3::BoardCell* cell : _wall.cells) {
        M3GfxAnimation& element = gfx.element.GetInstance(layer, BoardView::GetCellCenter(cell->pos));
        element.PlayOnce(fmt::format("idle{}", cell->wallLevel));
        _elementsByCell.emplace(cell, &element);
    }
}

// The footing's pieces join up around the cells like the board's frame.
void WallView::CreateBack(const std::vector<GridCell>& cells) {
    // A lost cell changes the codes of its corners that still touch standing cells, so all the
    // pieces go back before new ones are taken. Every node comes from one of `cells`, which keeps
    // its code at 1 or more, as `GetBottomElement` needs.
    ClearBack();
    for (const GridNode node : CornersOf(cells))
        _elementBackImages.push_back(&WallMechGfx::Instance().GetBottomElement(
            match3::ViewsDotCoder::GetDotCodeInArea(cells, node), Match3ScreenCore::Layers().highFig,
            BoardView::GetLocalPosition(node)));
}

void WallView::ClearBack() {
    for (M3GfxImage* image : _elementBackImages)
        image->Release();
    _elementBackImages.clear();
}

void WallView::DestroyBorders(GridCell cell) {
    // Taking the whole entry out first means that the loop below can't erase from the list it is
    // walking. A cell with no entry has lost its joints already.
    const auto entry = _bordersByCell.extract(cell);
    if (!entry)
        return;
    for (M3GfxAnimation* border : entry.mapped()) {
        // The joint is struck from the neighbours' lists before it breaks. If two neighbours fall
        // together, the first one breaks their joint and the second no longer finds it, so it is
        // released only once.
        for (const GridCell around : cell.EnumerateAroundCells())
            if (const auto listed = _bordersByCell.find(around); listed != _bordersByCell.end())
                std::erase(listed->second, border);
        border->PlayOnce("destroy", &M3GfxAnimation::Release);
    }
}

// The block squashes, then bursts.
void WallView::KillElement(const match3::BoardCell& cell) {
    M3GfxAnimation* const element = _elementsByCell.at(&cell);
    const Ref<Node> display = element->Display();
    // The two steps take 0.2 s together. Until they end the block stays in the map, and only then
    // does it go back to its pool and lose its entry.
    M3TweenManager::GetNewSequence()
        .Append(tween::Scale(display, 0.8851f, 0.1f))
        .Append(tween::Scale(display, 1.0181f, 0.1f))
        .OnComplete([this, element, &cell] {
            element->Release();
            _elementsByCell.erase(&cell);
        });
}

std::vector<GridCell> WallView::StandingCells() const {
    std::vector<GridCell> cells;
    for (const match3::BoardCell* cell : _wall.cells)
        cells.push_back(cell->pos);
    return cells;
}

} // namespace tallowby::game
