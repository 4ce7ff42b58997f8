#pragma once

#include <vector>

#include "match3/core/level/BaseLevel.h"

namespace tallowby::match3 {

struct LevelGoalData {
    int mechId;
    int count;
    int subId;
};

class Level : public BaseLevel {
public:
    void Clear() override;
    /// For showing before the round starts.
    std::vector<LevelGoalData> Goals() const;

    /// The game library's id of this level; replays carry it.
    int levelId = 0;
};

} // namespace tallowby::match3
