#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "match3/M3.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/Level.h"
#include "match3/rules/LevelRound.h"

namespace tallowby::match3 {

/// Gives `play` the input and a fresh level and round. Refusing bad data with an exception is right; only crashes,
/// hangs and undefined behaviour are findings.
inline int RunFuzzedRound(const std::uint8_t* data, std::size_t size,
                          void (*play)(std::string_view, Level&, LevelRound&)) {
    static const M3 engine;
    Level level;
    LevelRound round;
    try {
        play({reinterpret_cast<const char*>(data), size}, level, round);
    } catch (const std::exception&) {
        M3Exception::ForgetFirstError();
    }
    return 0;
}

} // namespace tallowby::match3
