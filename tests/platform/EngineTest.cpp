#include "support/EngineTest.h"

#include <csignal>

#include "platform/async/Wait.h"

namespace tallowby::test {
namespace {

TEST_F(EngineTest, RunsTenThousandFramesWithoutGlAndThenSavesAScreenshot) {
    RunFrames(10'000);
    EXPECT_EQ(Time::FrameCount(), 10'000);
    EXPECT_EQ(engine.Graphics().apiName, "Null");

    EXPECT_EQ(SaveScreenshot("empty", 2).width, 1080);
    EXPECT_GE(engine.Graphics().shaderLevel, 30);
}

TEST_F(EngineTest, APauseStopsTheFramesAndIsAnnouncedOncePerChange) {
    std::vector<bool> notices;
    const auto subscription = engine.pauseChanged.Subscribe([&](bool paused) { notices.push_back(paused); });
    engine.SetPaused(true);
    engine.SetPaused(true);
    RunFrames(5);
    engine.SetPaused(false);
    RunFrames();
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_THAT(notices, testing::ElementsAre(true, false));
}

Task<> RaiseSoon(int signal) {
    co_await NextFrame();
    std::raise(signal);
    while (true)
        co_await NextFrame();
}

TEST(EngineRun, ASignalEndsTheRunWithOneQuitNoticeWhileTheWorldIsWhole) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const ErrorLog errors;
        const ManualClock clock;
        std::vector<bool> nodeAlive;
        Subscription subscription;
        {
            Engine engine(clock, {.headless = true, .persistentFolder = testing::TempDir()});
            const auto node = World::Instance().Root().CreateChild("Node");
            subscription = engine.quitting.Subscribe([&, node] { nodeAlive.push_back(bool(node)); });
            RaiseSoon(signal).Forget();
            engine.Run();
        }
        EXPECT_THAT(nodeAlive, testing::ElementsAre(true));
    }
}

} // namespace
} // namespace tallowby::test
