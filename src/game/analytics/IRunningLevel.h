#pragma once

#include "platform/core/Singleton.h"

namespace tallowby::match3 {
class Level;
class LevelRound;
} // namespace tallowby::match3

namespace tallowby::game {

/// What level events read of the level being played. Constructing an implementation puts it in place; without one,
/// they report zeros.
class IRunningLevel : public Singleton<IRunningLevel> {
public:
    struct State {
        /// Each is null while there is none.
        const match3::Level* level = nullptr;
        const match3::LevelRound* round = nullptr;
        /// Whether a booster or a paid extra has been spent in this round.
        bool boostSpendOccured = false;
    };

    virtual ~IRunningLevel() = default;

    virtual State RunningLevelState() const = 0;
};

} // namespace tallowby::game
