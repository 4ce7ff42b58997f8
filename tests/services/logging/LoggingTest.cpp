/*
 * Checks the time stamp on errors and what remains of a log that has run full.
 */
#include <gmock/gmock.h>

#include "services/logging/Debug.h"
#include "services/logging/Syslog.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using Logging = LoopTest;

TEST_F(Logging, ErrorsCarryTheTimeSinceStart) {
    clock.Advance(12.3);
    Debug::LogError("x {}");
    EXPECT_THAT(errors.Take(), testing::ElementsAre("[12.30s] x {}"));
}

TEST_F(Logging, FullLogStartsAnewWithANotice) {
    const std::string stamp = R"( [0-9:]{8} \[0\.00s\] )";
    const std::string notice = R"(\[i\])" + stamp + "log has been truncated\n";

    Syslog::UpdateLogsLimit(1, 0);
    Syslog::LogAppMessage("a", Syslog::MessageType::Warning);
    EXPECT_THAT(Syslog::AppProvider().Log(), testing::MatchesRegex(notice + R"(\[w\])" + stamp + "a\n"));
    // The 0 passed for the request log ends up as a limit of 1000.
    EXPECT_EQ(Syslog::RequestProvider().limit, 1000);

    // The callback appends to the very log that is being emptied, so this append must not set off
    // another round.
    SyslogMessageProvider log([&] { log.Append("notice", true); });
    log.limit = 3;
    log.Append("a", true);
    log.Append("b", true);
    EXPECT_EQ(log.Log(), "a\nb\n");
    // This append empties the log: a and b go, the callback's notice comes first, then c.
    log.Append("c", true);
    EXPECT_EQ(log.Log(), "notice\nc\n");
}

} // namespace
} // namespace tallowby::test
