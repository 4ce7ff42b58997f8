/*
 * Checks TimeUtil's clock texts and its short texts against fixed results.
 */
#include "services/utils/TimeUtil.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

using utils::TimeUtil;

TEST(TimeUtil, ClockTextsDropHiddenParts) {
    EXPECT_EQ(TimeUtil::SecondsToTime(90061, true, true, true, true), "01:01:01:01");
    EXPECT_EQ(TimeUtil::SecondsToTime(90061, true, true, false, false), "01:01");
    // 3725 s is 1 h 2 min 5 s; the hidden hour is dropped, not carried over into 62 minutes.
    EXPECT_EQ(TimeUtil::SecondsToTime(3725, false, false, true, true), "02:05");
}

TEST(TimeUtil, ShortTextsShowTheLargestParts) {
    // A zero part that is not shown uses up no place: 3601 s gives "1h1s" with two parts. With
    // zeros shown, a limit of 0 still leaves one part, "0d".
    const struct {
        int seconds;
        bool showZeros;
        int parts;
        const char* text;
    } cases[] = {{90061, false, 2, "1d1h"}, {3661, false, 2, "1h1m"}, {3601, false, 2, "1h1s"}, {59, false, 2, "59s"},
                 {0, false, 2, ""},         {61, true, 3, "0d0h1m"},  {61, true, 0, "0d"},      {-5, false, 2, ""}};
    for (const auto& [seconds, showZeros, parts, text] : cases)
        EXPECT_EQ(TimeUtil::GetShortTimeInHoursAndMin({"s", "m", "h", "d"}, seconds, showZeros, parts), text);
}

} // namespace
} // namespace tallowby::test
