/*
 * Advances a seeded integer state and scales it to a float, so equal seeds give equal sequences.
 */
#include "match3/core/utils/M3Randomizer.h"

#include "match3/core/utils/M3Exception.h"

namespace tallowby::match3 {

void M3Randomizer::SetSeed(int seed) {
    if (seed < 0)
        throw M3Exception("M3Randomizer", "seed can not be negative");
    _currentSeed = seed;
}

float M3Randomizer::GetValue() {
    constexpr std::int64_t MULTIPLIER = 16807;
    constexpr std::int64_t MODULUS = 2147483647;
    // The product needs 64 bits before the modulo brings it back into range. State 1 becomes
    // 16807, a value of about 0.0000078.
    _currentSeed = _currentSeed * MULTIPLIER % MODULUS;
    const float value = static_cast<float>(_currentSeed) * 0x1p-31f;
    // The largest states round up to 2^31 in single precision.
    return value >= 1 ? 0.999999f : value;
}

} // namespace tallowby::match3
