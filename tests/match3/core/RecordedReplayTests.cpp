/*
 * Replays each recorded JSON case through the simulation and compares the result with the values
 * stored beside it. A case holds a level, a replay text, the expected values and perhaps a time to
 * stop at.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "match3/M3.h"
#include "sim/Simulation.h"

namespace tallowby::match3 {
namespace {

using Json = nlohmann::json;

/// The rounds kept in tests/replays/ (see the README there) play as they did when they were recorded.
TEST(RecordedReplays, EndAsRecorded) {
    const M3 engine;
    int caseCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CORVETTA_SOURCE_DIR "/tests/replays")) {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++caseCount;
        const Json recorded = Json::parse(std::ifstream(entry.path()));
        sim::Simulation simulation(recorded.at("level").dump());
        const auto until = recorded.contains("until") ? std::optional(recorded["until"].get<int>()) : std::nullopt;
        const Json played = Json::parse(simulation.Replay(recorded.at("replay").get<std::string>(), until).ToJson());
        // Only the recorded keys are compared, so the simulation may report more; a key it no
        // longer reports throws.
        for (const auto& [key, value] : recorded.at("expected").items())
            EXPECT_EQ(played.at(key), value) << key;
    }
    // Without this, a folder with no cases would pass.
    EXPECT_GT(caseCount, 0);
}

} // namespace
} // namespace tallowby::match3
