/*
 * Builds one sequence per shuffle: the start call creates it and each moved tile adds its slide,
 * so the start has to come first.
 */
#include "game/level/views/moves/ShuffleMechView.h"

#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TweenManager.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

// The model counts in milliseconds and tweens in seconds.
constexpr float DURATION = match3::ShuffleMech::DURATION / 1000.0f;
constexpr float OVERSHOOT = 0.9f;

} // namespace

REGISTER_MECH_VIEW(ShuffleMechView, match3::MechId::SHUFFLE);

void ShuffleMechView::OnShuffleStart() {
    _sequence = M3TweenManager::GetNewSequence();
}

void ShuffleMechView::OnShuffleMoveTile(match3::Tile& tile, match3::BoardCell& fromCell, match3::BoardCell& toCell) {
    TileView& view = *TilesView::Instance().GetTileViewByModel(tile);
    // Starts the slide from the old cell, wherever the view was. Inserting at 0 makes all tiles
    // move together.
    view.Move(fromCell.pos);
    _sequence.Insert(0, tween::LocalMove(view.Display(), BoardView::GetCellCenter(toCell.pos), DURATION)
                            .SetEase(Ease::InOutBack, OVERSHOOT));
}

} // namespace tallowby::game
