/*
 * Turns clock readings into Unix timestamps and second counts into short texts, by integer
 * arithmetic that drops remainders.
 */
#include "services/utils/TimeUtil.h"

#include <vector>

#include <fmt/format.h>

#include "platform/async/FrameLoop.h"

namespace tallowby::utils {

DateTime TimeUtil::UtcNow() {
    return UNIX_EPOCH + std::chrono::milliseconds(platform::Time::UtcMilliseconds());
}

std::int64_t TimeUtil::GetTimestamp(DateTime time) {
    // Division cuts towards zero: 1999 ms gives 1.
    return GetTimestampInMilliseconds(time) / 1000;
}

int64_t TimeUtil::GetTimestampInMilliseconds(DateTime time) {
    return (time - UNIX_EPOCH).count();
}

std::string TimeUtil::SecondsToTime(int seconds, bool showDays, bool showHours, bool showMinutes, bool showSeconds) {
    std::vector<int> parts;
    // Each value is what remains within the next larger unit, shown or not: 90061 s splits into 1,
    // 1, 1 and 1, so hours and minutes alone give "01:01".
    for (const auto& [shown, value] :
         {std::pair(showDays, seconds / DAY), std::pair(showHours, seconds % DAY / HOUR),
          std::pair(showMinutes, seconds % HOUR / MINUTE), std::pair(showSeconds, seconds % MINUTE)}) {
        if (shown)
            parts.push_back(value);
    }
    return fmt::format("{:02}", fmt::join(parts, ":"));
}

std::string TimeUtil::GetShortTimeInHoursAndMin(const Time& units, int timeInSeconds, bool showZeros,
                                                int maxPartToShow) {
    std::string text;
    int parts = 0;
    for (const auto& [length, unit] : {std::pair(DAY, &units.days), std::pair(HOUR, &units.hours),
                                       std::pair(MINUTE, &units.minutes), std::pair(1, &units.seconds)}) {
        const bool hasRoom = parts < maxPartToShow || length == DAY;
        // A unit that is skipped takes up no room: at a limit of 2 without zeros, 3660 s gives
        // "1h1m", and 0 s gives an empty text. With showZeros a zero does take room, so 60 s gives
        // "0d0h".
        if (hasRoom && (timeInSeconds >= length || showZeros)) {
            text += std::to_string(timeInSeconds / length) + *unit;
            timeInSeconds %= length;
            ++parts;
        }
    }
    return text;
}

} // namespace tallowby::utils
