#pragma once

#include <optional>
#include <random>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/replay/BaseInputAction.h"

namespace tallowby::match3 {
class MechApi;
}

namespace tallowby::sim {

/// A swipe, or a tap when `dir` is `ZERO`.
struct Move {
    match3::GridCell from;
    match3::GridDir dir;
};

/// Plays like a sensible casual player: it goes for goals and boosters, looks no further than the move itself,
/// misjudges a little, and buys nothing. It only reads the round and has dice of its own, so its rounds replay like
/// anyone's.
class Bot {
public:
    explicit Bot(int seed) : _dice(static_cast<unsigned>(seed)) {}

    /// For a board at rest. Keeps to a tutorial step's marks.
    std::optional<Move> ChooseMove(match3::MechApi& api);
    /// A move, or the answer that the prolong offer or a tutorial step waits for; null when there is nothing to do.
    match3::InputActionPtr ChooseAction(match3::MechApi& api);

private:
    int Misjudged(int worth);

    std::mt19937 _dice;
};

} // namespace tallowby::sim
