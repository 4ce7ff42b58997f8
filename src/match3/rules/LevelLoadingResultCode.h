#pragma once

#include <variant>
#include <vector>

#include "match3/core/BaseMech.h"
#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {

/// Why a level that was read cannot be played.
struct LevelLoadingResultCode : BaseLevelLoadingResultCode {
    static constexpr int NO_ROUND_GOALS = 100;
    static constexpr int MECH_GOAL_REQUIRED = 101;
    static constexpr int GOAL_COMPLETE_ON_START = 102;
    static constexpr int INVALID_GOAL = 103;
    static constexpr int INCOMPATIBLE_MECHS = 104;
    static constexpr int ZERO_WEIGHTS_IN_GENERATOR = 105;
    static constexpr int COLORS_NOT_DEFINED = 106;
    static constexpr int LEVEL_PAINT_FAILED = 107;
    static constexpr int COCONUT_RECEIVED_ON_START = 108;
    static constexpr int INVALID_BOARD_SIZE_FOR_TIME = 109;
    static constexpr int EMPTY_SEA_BATTLE_PAGE_FOUND = 110;
    static constexpr int INVALID_SEA_BATTLE_PAGES = 111;
    static constexpr int SEA_BATTLE_GOAL_CONFLICTS_WITH_OTHERS = 112;
    static constexpr int SEA_BATTLE_PAGE_REQUIRED = 113;

    /// What the last failing load complained about: a mech id, or a generator's cell.
    static inline std::variant<std::monostate, int, GridCell> param;
    /// The ids of the mechs that cannot be in one level.
    static inline std::vector<int> params;
};

} // namespace tallowby::match3
