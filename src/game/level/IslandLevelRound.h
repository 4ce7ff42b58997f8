#pragma once

#include "match3/rules/LevelRound.h"

namespace tallowby::game {

/// The model's round, with what the game notes about it.
class IslandLevelRound final : public match3::LevelRound {
public:
    void Clear() override {
        boostSpendOccured = false;
        LevelRound::Clear();
    }

    /// A booster or a paid extra has been spent in this round.
    bool boostSpendOccured = false;
};

} // namespace tallowby::game
