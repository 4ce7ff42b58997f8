#include "game/app/windows/WindowManager.h"
#include "journeys/Journey.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;
using StartUp = Journey;

TEST_F(StartUp, AnOutdatedApplicationStopsBehindTheUpdateWindow) {
    TestServer server;
    server.dataFolder.Write("init.json", R"({"initControl": {"appVersionV2": "1.2.10",
        "marketUrl": "https://store.example/corvetta",
        "window": {"appVersion": {"title": "Update", "description": "A new version is out.", "okBtn": "Get it"}}}})");
    fakeDevice->facts.versionName = "1.2";
    fakeDevice->facts.versionCode = 3;
    Launch();
    ASSERT_TRUE(RunUntil([] { return TextOf("LoadingScreenUi/Percent") == "25%"; }));
    Screenshot("loading");

    ASSERT_TRUE(WaitForWindow("InitControlWindow"));
    RunSeconds(1);
    EXPECT_EQ(TextOf("LoadingScreenUi/Percent"), "37%");
    Screenshot("window-update");

    ASSERT_TRUE(Press("InitControlWindow/OkButton"));
    EXPECT_EQ(fakeDevice->openedUrls, std::vector<std::string>{"https://store.example/corvetta"});
    EXPECT_TRUE(engine.IsQuitRequested());
}

} // namespace
} // namespace tallowby::test
