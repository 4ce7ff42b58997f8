/*
 * Checks the engine's frame loop as a whole: counting frames, releasing unused assets, pausing,
 * and quitting on a signal. The cases on the fixture step frames by hand, while the last one
 * builds its own engine and lets Run go on until a signal ends it.
 */
#include "support/EngineTest.h"

#include <csignal>

#include "platform/async/Wait.h"
#include "platform/bundles/Bundle.h"
#include "platform/scene/Template.h"
#include "support/BundleFile.h"

namespace tallowby::test {
namespace {

TEST_F(EngineTest, RunsTenThousandFramesWithoutGlAndThenSavesAScreenshot) {
    RunFrames(10'000);
    EXPECT_EQ(Time::FrameCount(), 10'000);
    EXPECT_EQ(engine.Graphics().apiName, "Null");

    EXPECT_EQ(SaveScreenshot("empty", 2).width, 1080);
    EXPECT_GE(engine.Graphics().shaderLevel, 30);
}

/// Holds an asset, as a sprite renderer holds its sprite.
struct Holder : Component {
    std::shared_ptr<Asset> asset;
};

TEST_F(EngineTest, UnusedAssetsGoOnceTheNodesDestroyedInTheSameFrameHaveGone) {
    TempFolder folder;
    Bundle bundle(WriteBundle(folder.path / "ships.bundle", {{"template/Ship.json", R"({"name": "Ship"})"}}));
    const Ref<Node> node = Root().CreateChild("Dock");
    node->Add<Holder>()->asset = bundle.Load("template", "Ship");
    // A weak pointer, so that the test itself does not keep the asset loaded.
    const std::weak_ptr<Asset> ship = node->Get<Holder>()->asset;

    node->Destroy();
    // Asked for while the node still holds the asset, so the unloading has to wait until destroyed
    // nodes are gone, or the asset would outlast the frame. The second request must change
    // nothing.
    Engine::UnloadUnusedAssets();
    Engine::UnloadUnusedAssets();
    EXPECT_FALSE(ship.expired()) << "the node still holds it until the end of the frame";
    RunFrame();
    EXPECT_TRUE(ship.expired());
    EXPECT_NE(bundle.Load("template", "Ship"), nullptr) << "a released asset loads again";
}

TEST_F(EngineTest, APauseStopsTheFramesAndIsAnnouncedOncePerChange) {
    std::vector<bool> notices;
    const auto subscription = engine.pauseChanged.Subscribe([&](bool paused) { notices.push_back(paused); });
    engine.SetPaused(true);
    engine.SetPaused(true);
    // None of these five frames may count; the single frame after the pause makes the total 1.
    RunFrames(5);
    engine.SetPaused(false);
    RunFrames();
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_THAT(notices, testing::ElementsAre(true, false));
}

Task<> RaiseSoon(int signal) {
    // Waiting a frame lets Run get going before the signal is raised. The endless loop below keeps
    // the task unfinished when the engine quits.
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
            // The engine ends with this block, so a second notice sent while it is torn down would
            // show in the list too. The list and the subscription are declared outside and outlive
            // it.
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
