#pragma once

#include <string>

namespace tallowby::match3 {

/// So many out of so many: a goal's progress, the turns spent.
struct M3CountRelation {
    int totalCount = 0;
    int currentCount = 0;

    M3CountRelation() = default;
    /// With `tryShiftToZeroRatio`, a count under way (3 of 10) becomes what is left of it (0 of 7).
    explicit M3CountRelation(int total, int current = 0, bool tryShiftToZeroRatio = false);

    void Increment(int delta) { currentCount += delta; }
    void Decrement(int delta) { currentCount -= delta; }
    void ShiftTotalCount(int delta) { totalCount += delta; }
    void SetComplete() { currentCount = totalCount; }

    float Ratio() const;
    /// The ratio held to [0, 1].
    float NormalRatio() const;
    int LeftCount() const { return totalCount - currentCount; }
    bool IsComplete() const { return totalCount == 0 || currentCount >= totalCount; }
    std::string ToString() const;
};

} // namespace tallowby::match3
