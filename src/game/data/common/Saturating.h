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

/// Stamps are 64-bit seconds; one from a stored record may be anything, so a period added to it stops at the ends.
constexpr std::int64_t SaturatingAdd64(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return a < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return sum;
}

/// `a - b`, as the `int` of a duration: a difference beyond its range stops at its ends, rather than wrapping.
constexpr int SaturatingDifference(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return a < b ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return Saturate(difference);
}

} // namespace tallowby::game
