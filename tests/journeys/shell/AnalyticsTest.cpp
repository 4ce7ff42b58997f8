/*
 * Plays one session with no server running and a second with one, then reads the statistics file
 * in the server's folder to check that the offline events arrived too, in order.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/analytics/AnalyticsService.h"
#include "journeys/Journey.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using Analytics = Journey;

TEST_F(Analytics, SessionsPlayedOfflineReachTheServerOnALaterRun) {
    ASSERT_TRUE(LaunchAtMainScreen());
    engine.SetPaused(true);
    engine.SetPaused(false);
    Quit();

    TestServer server;
    Launch();
    ASSERT_TRUE(WaitForScreen(game::ScreenNames::MAIN));
    RunSeconds(8);

    std::vector<std::string> sessions;
    std::ifstream file(server.dataFolder.path / "statistics.jsonl");
    for (std::string line; std::getline(file, line);)
        if (const Json event = Json::parse(line)["event"]; event["table"] == "sessions")
            sessions.push_back(event["data"]["type"]);
    // The first start and the return belong to the offline run, the last start to the second
    // launch.
    EXPECT_THAT(sessions, testing::ElementsAre("start", "return", "start"));
}

} // namespace
} // namespace tallowby::test
