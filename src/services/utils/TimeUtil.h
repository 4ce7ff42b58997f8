#pragma once

#include <cstdint>
#include <string>

#include "platform/files/Dates.h"

namespace tallowby::utils {

/// Unix timestamps by the device's clock, and texts for durations.
struct TimeUtil {
    /// What follows each number of a short duration text.
    struct Time {
        std::string seconds;
        std::string minutes;
        std::string hours;
        std::string days;
    };

    static constexpr DateTime UNIX_EPOCH{};
    /// In seconds.
    static constexpr int MINUTE = 60;
    static constexpr int HOUR = 60 * MINUTE;
    static constexpr int DAY = 24 * HOUR;

    static DateTime UtcNow();
    /// In whole seconds.
    static std::int64_t GetTimestamp(DateTime time = UtcNow());
    static int64_t GetTimestampInMilliseconds(DateTime time = UtcNow());

    /// As in "01:02:05". A part that is not shown is dropped, not folded into the next.
    static std::string SecondsToTime(int seconds, bool showDays, bool showHours, bool showMinutes, bool showSeconds);
    /// As in "1d1h": the largest parts first, at most `maxPartToShow` of them.
    static std::string GetShortTimeInHoursAndMin(const Time& units, int timeInSeconds, bool showZeros,
                                                 int maxPartToShow);
};

} // namespace tallowby::utils
