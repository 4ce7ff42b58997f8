#include "platform/core/Random.h"

namespace tallowby::platform {

Random& Random::Shared() {
    static Random shared;
    return shared;
}

float Random::Value() {
    constexpr int MANTISSA_BITS = 24;
    return static_cast<float>(Next() >> (64 - MANTISSA_BITS)) / (1 << MANTISSA_BITS);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

// SplitMix64: any seed is a good one, and the sequence is the same on every machine.
uint64_t Random::Next() {
    uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

} // namespace tallowby::platform
