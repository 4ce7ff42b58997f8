/*
 * Turns pointer input into model actions, with _press as the state: empty is idle, filled is a
 * press awaiting its outcome. UpdateM3 runs from the juggler, and again at once when interactions
 * are allowed or a lock is removed; it checks the gates, then begins a press, follows a drag or
 * ends in a tap. A swipe and a tap both go through SwitchToIdleState before their action reaches
 * the model, so one press gives at most one action. A lock, a ban or disabled input drops the
 * press in the same way.
 */
#include "game/level/views/input/InputMechView.h"

#include <cmath>
#include <limits>

#include "game/level/LevelRoundView.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/views/input/ITappedMechView.h"
#include "game/level/views/tiles/SimpleTileView.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/input/InputActions.h"
#include "platform/async/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerRouter.h"

namespace tallowby::game {
namespace {

using match3::GridCell;
using match3::GridDir;

// Floors instead of truncating, so -0.3 becomes -1, left of or above the board, and not cell 0. A
// value too large for int, or NaN, fails the comparison and gives the lowest int, as casting it
// would be undefined.
int FloorToIndex(float coordinate) {
    const bool fits = std::abs(coordinate) < static_cast<float>(std::numeric_limits<int>::max());
    return fits ? static_cast<int>(std::floor(coordinate)) : std::numeric_limits<int>::min();
}

/// Along the longer axis; a true diagonal counts as horizontal.
GridDir MainDirection(GridCell from, GridCell to) {
    // Widened to 64 bits because FloorToIndex can return the lowest int, and subtracting from that
    // would overflow. From row 2, col 3 to row 3, col 5 gives rows 1 and cols 2, so RIGHT.
    const int64_t rows = int64_t{to.row} - from.row;
    const int64_t cols = int64_t{to.col} - from.col;
    if (std::abs(cols) < std::abs(rows))
        return rows > 0 ? GridDir::DOWN : GridDir::UP;
    return cols > 0 ? GridDir::RIGHT : GridDir::LEFT;
}

} // namespace

REGISTER_MECH_VIEW(InputMechView, match3::MechId::INPUT);

match3::GridPoint InputMechView::GetCurrentMousePoint() {
    const Vec3 screen(Input::Instance().PointerPosition(), 0);
    const Vec3 world = Match3ScreenCore::Scene().boardCamera->ScreenToWorldPoint(screen);
    // Rows grow downwards while world y grows upwards, hence the minus: a y of -2.5 cell sizes is
    // row 2.5.
    return {world.y / -BoardView::CELL_SIZE, world.x / BoardView::CELL_SIZE};
}

GridCell InputMechView::GetCurrentMouseCellPos() {
    const match3::GridPoint point = GetCurrentMousePoint();
    return {FloorToIndex(point.row), FloorToIndex(point.col)};
}

void InputMechView::AllowInteractions() {
    // Only a real change from banned to allowed updates at once; a repeated call does nothing.
    if (!std::exchange(_interactionsAllowed, true))
        UpdateM3();
}

void InputMechView::DisallowInteractions() {
    _interactionsAllowed = false;
    SwitchToIdleState();
}

void InputMechView::AddLock() {
    // Nested locks just raise the count. The press is dropped here because UpdateM3 returns early
    // while locked and would never end it.
    ++_lockCount;
    SwitchToIdleState();
}

void InputMechView::RemoveLock() {
    if (--_lockCount < 0)
        throw std::logic_error("lock count error!");
    // Does nothing until the last lock is gone, since UpdateM3 tests the count itself.
    UpdateM3();
}

void InputMechView::SwitchDbgBoostSpawnMode(bool isOn, match3::BoostTileType boostTileType, match3::GridOrient orient) {
    _dbgBoostSpawnModeEnabled = isOn;
    _dbgBoostSpawnType = boostTileType;
    _dbgBoostSpawnOrient = orient;
}

void InputMechView::PerformLoad() {
    M3Juggler::Add(this);
}

void InputMechView::PerformPostLoad() {
    _tappedMechViews = LevelRoundView::Instance().GetMechViewsOfType<ITappedMechView>();
    // Stable, so views with equal orders keep the order in which they were returned.
    std::ranges::stable_sort(_tappedMechViews, {}, &ITappedMechView::TapEffectOrder);
}

void InputMechView::PerformClear() {
    // Also drops the press, so its cell and view pointers are not kept past the round.
    DisallowInteractions();
    M3Juggler::Remove(this);
}

void InputMechView::UpdateM3() {
    if (_lockCount != 0 || !_interactionsAllowed)
        return;
    if (!_mech->IsInputEnabled())
        return SwitchToIdleState();
    // The exchange stores the current frame and returns the one before it; equal means that this
    // frame's input is used up. It comes after the gates, so a frame turned away by a lock is not
    // marked and can still count if the lock goes within it.
    if (Match3ScreenCore::Instance().LevelRound().IsReplayPlaybackMode() ||
        std::exchange(_handledFrame, Time::FrameCount()) == Time::FrameCount())
        return;

    // Release is tested before drag, so a pointer that reaches another cell only in its release
    // frame still taps the pressed cell.
    if (!_press)
        UpdateIdle();
    else if (Input::Instance().PointerWentUp())
        Tap();
    else
        UpdateDrag();
}

void InputMechView::UpdateIdle() {
    if (!_anyKeyTrackingEnabled)
        return TryBeginPress();
    if (Input::Instance().AnyWentDown()) {
        // Cleared before the action, so that tracking restarted during the action is not switched
        // off again.
        _anyKeyTrackingEnabled = false;
        _mech->TryTriggerAction(match3::AnyKeyAction());
    }
}

void InputMechView::TryBeginPress() {
    const Input& input = Input::Instance();
    if (!input.PointerWentDown() || PointerRouter::Instance().IsPointerOverUi())
        return;
    match3::BoardCell* const cell = _mech->api->GetBoardCell(GetCurrentMouseCellPos());
    if (!cell)
        return;

    // The cell is known to be non-null here, and the drag and tap steps rely on that. A cell
    // without a fixed tile can be pressed too; it just has nothing to light.
    _press = Press{input.PointerPosition(), GetCurrentMousePoint(), cell};
    if (!cell->fixedTile)
        return;
    if (auto* const view = TilesView::Instance().GetTileViewByModel<SimpleTileView>(*cell->fixedTile)) {
        view->SwitchHighlight(true);
        _press->litView = view;
        _press->litTileId = cell->fixedTile->id;
    }
}

void InputMechView::UpdateDrag() {
    const Input& input = Input::Instance();
    if (input.PointerDelta() == Vec2(0))
        return;
    // Latches: once the pointer has gone past the threshold, coming back does not undo the drag. A
    // swipe also needs another cell, so a long drag inside the pressed cell still ends as a tap.
    _press->dragStarted |= glm::length(input.PointerPosition() - _press->screenPosition) >= Input::DRAG_THRESHOLD;
    const GridCell from = _press->cell->pos;
    const GridCell to = GetCurrentMouseCellPos();
    if (!_press->dragStarted || to == from)
        return;
    // Empties _press, so from and to are copied out first. The pointer must go down again before
    // another swipe can start.
    SwitchToIdleState();
    _mech->TryTriggerAction(match3::SwipeFromCellAction(from, MainDirection(from, to)));
}

void InputMechView::Tap() {
    // A copy, because SwitchToIdleState clears the member while the cell and point are still
    // needed.
    const Press press = *_press;
    const GridCell pos = press.cell->pos;
    SwitchToIdleState();
    if (_dbgBoostSpawnModeEnabled)
        _mech->TryTriggerAction(match3::DbgSpawnBoostTileAction(pos, _dbgBoostSpawnType, _dbgBoostSpawnOrient));
    else if (!_mech->TryTriggerAction(match3::TapCellAction(pos)))
        TryShowTapEffect(*press.cell, press.point);
}

void InputMechView::SwitchToIdleState() {
    const std::optional<Press> press = std::exchange(_press, std::nullopt);
    if (!press || !press->litView)
        return;
    // Switches the light off only if the view still shows the tile that was lit; otherwise the
    // highlight would be changed on some other tile.
    if (const match3::Tile* tile = press->litView->Model(); tile && tile->id == press->litTileId)
        press->litView->SwitchHighlight(false);
}

void InputMechView::TryShowTapEffect(match3::BoardCell& cell, match3::GridPoint point) {
    for (ITappedMechView* view : _tappedMechViews)
        if (view->TryShowTapEffectAtCell(cell, point))
            return;
}

} // namespace tallowby::game
