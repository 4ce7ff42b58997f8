/*
 * Reads elapsed time from the steady clock and calendar time from the system clock, so that a
 * changed device date does not disturb frame lengths.
 */
#include "platform/async/Clock.h"

#include <chrono>

namespace tallowby::platform {

double SystemClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::UtcMilliseconds() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

} // namespace tallowby::platform
