/*
 * Turns a current and a total count into ratios and a printable form.
 */
#include "match3/core/utils/M3CountRelation.h"

#include <fmt/format.h>

#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

M3CountRelation::M3CountRelation(int total, int current, bool tryShiftToZeroRatio)
    : totalCount(total), currentCount(current) {
    if (tryShiftToZeroRatio && 0 < current && current < total) {
        totalCount = total - current;
        currentCount = 0;
    }
}

float M3CountRelation::Ratio() const {
    // An empty total counts as complete, which also avoids a division by zero. 12 of 10 gives 1.2
    // here, which NormalRatio cuts to 1.
    return totalCount == 0 ? 1 : static_cast<float>(currentCount) / static_cast<float>(totalCount);
}

float M3CountRelation::NormalRatio() const {
    return M3Math::Clamp(Ratio(), 0.0f, 1.0f);
}

std::string M3CountRelation::ToString() const {
    return fmt::format("({}/{};{})", currentCount, totalCount, Ratio());
}

} // namespace tallowby::match3
