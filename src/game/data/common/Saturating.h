#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tallowby::game {

/// Counts and times come from stored and downloaded data, so their sums stop at the ends of `int`.
constexpr int Saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingAdd(int a, int b) {
    return Saturate(std::int64_t{a} + b);
}

constexpr void Increment(int& count) {
    count = SaturatingAdd(count, 1);
}

constexpr int SaturatingMultiply(int a, int b) {
    return Saturate(std::int64_t{a} * b);
}

} // namespace tallowby::game
