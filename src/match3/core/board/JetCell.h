#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tallowby::match3 {

/// Why a jet might want to hit a cell, most important first.
enum class JetMarkKind {
    /// A hit advances a goal.
    GoalAdvantage,
    /// A hit may uncover or bring goal items.
    GoalSearch,
    HindranceRemoval,
    HindranceRemovalSearch,
};

/// What the jets know about a board cell or a sea cell. All but `aimMarkCount` is rebuilt at each decision of a jet.
struct JetCell {
    int& MarkCount(JetMarkKind kind) { return markCounts[static_cast<std::size_t>(kind)]; }
    bool HasMarks() const { return markCounts != std::array<int, 4>{}; }
    /// The cell can use one more hit than the jets already on their way will bring.
    bool IsFree() const { return aimMarkCount < hitCount; }

    std::array<int, 4> markCounts{};
    int aimMarkCount = 0;
    std::int64_t rank = 0;
    int hitCount = 0;
};

} // namespace tallowby::match3
