/*
 * Holds the sequence of the current shuffle and completes it when the model is done or the round
 * is cleared, whichever comes first.
 */
#pragma once

#include "game/level/views/MechView.h"
#include "match3/rules/shuffle/ShuffleMech.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

/// Sends all shuffled tiles to their new cells at once.
class ShuffleMechView final : public MechView<match3::ShuffleMech>, private match3::IShuffleMechListener {
private:
    void PerformLoad() override { _mech->listener = this; }
    void PerformClear() override {
        // Finishes a shuffle cut short by the clearing, so its slides do not run on after it.
        _sequence.Complete();
        _mech->listener = nullptr;
    }

    void OnShuffleStart() override;
    void OnShuffleMoveTile(match3::Tile& tile, match3::BoardCell& fromCell, match3::BoardCell& toCell) override;
    void OnShuffleDone() override { _sequence.Complete(); }

    Sequence _sequence;
};

} // namespace tallowby::game
