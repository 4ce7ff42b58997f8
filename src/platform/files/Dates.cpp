/*
 * Parses ISO dates into UTC time points and formats them back, or as a local clock. Parsing is a
 * single pass from left to right: `DateReader` keeps the unread rest of the text, each step
 * consumes its part from the front, and a failed check throws with the whole text in the message.
 * The steps must therefore run in the order of the text, and one reader serves one `Read`.
 */
#include "platform/files/Dates.h"

#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace tallowby::platform {
namespace {

using namespace std::chrono;

class DateReader {
public:
    explicit DateReader(std::string_view text) : _text(text), _rest(text) {}

    DateTime Read() {
        DateTime time = ReadDay();
        if (Skip('T') || Skip(' ')) {
            time += ReadTimeOfDay();
            // The text gives the zone's own time, so the offset comes off: 18:30+03:00 is 15:30
            // UTC.
            time -= ReadZoneOffset();
        }
        Require(_rest.empty());
        return time;
    }

private:
    sys_days ReadDay() {
        const year y(Number(4, 9999));
        Require(Skip('-'));
        const month m(static_cast<unsigned>(Number(2, 12)));
        Require(Skip('-'));
        const year_month_day date(y, m, day(static_cast<unsigned>(Number(2, 31))));
        // The day may be up to 31 in the step above, so a date such as 2024-02-30 is caught only
        // here.
        Require(date.ok());
        return date;
    }

    milliseconds ReadTimeOfDay() {
        milliseconds time = hours(Number(2, 23));
        Require(Skip(':'));
        time += minutes(Number(2, 59));
        if (Skip(':')) {
            time += seconds(Number(2, 59));
            if (Skip('.')) {
                Require(AtDigit());
                // ".25" adds 200 and then 50 milliseconds; from the fourth digit on the weight is
                // 0, so further digits are consumed but add nothing.
                for (int weight = 100; AtDigit(); weight /= 10) {
                    time += milliseconds(weight * Number(1, 9));
                }
            }
        }
        return time;
    }

    minutes ReadZoneOffset() {
        const int sign = Skip('+') ? 1 : Skip('-') ? -1 : 0;
        if (sign == 0) {
            Skip('Z');
            return minutes(0);
        }
        minutes offset = hours(Number(2, 14));
        // The minutes are optional, with or without a colon, so "+03", "+0300" and "+03:00" agree.
        if (Skip(':') || AtDigit()) {
            offset += minutes(Number(2, 59));
        }
        return sign * offset;
    }

    int Number(int digits, int largest) {
        int value = 0;
        for (; digits > 0; --digits) {
            Require(AtDigit());
            value = value * 10 + (_rest.front() - '0');
            _rest.remove_prefix(1);
        }
        Require(value <= largest);
        return value;
    }

    bool AtDigit() const { return !_rest.empty() && _rest.front() >= '0' && _rest.front() <= '9'; }

    bool Skip(char expected) {
        const bool found = _rest.starts_with(expected);
        _rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    void Require(bool condition) const {
        if (!condition) {
            throw std::invalid_argument(fmt::format("'{}' is not a date", _text));
        }
    }

    std::string_view _text;
    std::string_view _rest;
};

} // namespace

DateTime ParseIsoDate(std::string_view text) {
    return DateReader(text).Read();
}

std::string FormatIsoDate(DateTime time) {
    // `floor` rounds down even before 1970, which keeps the time of day from turning negative.
    const sys_days midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss clock(time - midnight);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), clock.subseconds().count());
}

std::string FormatLocalTimeOfDay(DateTime time) {
    const std::time_t stamp = system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&stamp, &local);
    return fmt::format("{:02}:{:02}:{:02}", local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace tallowby::platform
