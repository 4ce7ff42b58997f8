#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/async/Task.h"

namespace tallowby::game {

/// The game's clock, and durations in the player's language.
class TimeUtil {
public:
    /// The device's UTC time in seconds, plus the developer's time shift.
    static std::int64_t GetTimestamp();

    /// The server's time in seconds, from one ping whose offset is then kept; -1 when it cannot be had.
    static Task<std::int64_t> GetCachedServerTime();
    static void ResetCachedServerTime() { _serverTimeDifference.reset(); }

    /// As in "1d1h"; empty before the library is loaded.
    static std::string GetShortTimeInHoursAndMin(int timeInSeconds, bool showZeros, int maxPartToShow);
    /// The two largest units, as in "1d 1h".
    static std::string SecondsToTimeString(int timeInSeconds);

private:
    static inline std::optional<std::int64_t> _serverTimeDifference;
};

} // namespace tallowby::game
