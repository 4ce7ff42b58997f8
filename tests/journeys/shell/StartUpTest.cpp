/*
 * Follows the game from launch to its first working screen, and checks the loading bar, the waits
 * for a slow server, the stops for an outdated version or a failed start, and what survives a
 * quit. The tests sample the percent label while the game runs, since the label tells which
 * loading step is under way and how long it took. Saved records, device facts, server files and
 * faults are set before the launch they concern, because loading reads or meets them on its way.
 * Failed starts must leave the bar where it stood and set a failing exit code.
 */
#include <fstream>
#include <map>

#include <gmock/gmock.h>

#include "game/app/loading/LoadingScreen.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/boot/ScreenFactory.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "journeys/Journey.h"
#include "platform/async/Wait.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using StartUp = Journey;

bool IsWorking(std::string_view screenName) {
    // There may be no current screen yet. The name alone is not enough either, as a screen can be
    // current before it works.
    const BaseScreen* screen = ScreenManager::Instance().CurrentScreen();
    return screen && screen->Name() == screenName && screen->IsWorking();
}

TEST_F(StartUp, AFirstStartFillsTheBarInEighthsAndGoesStraightOntoTheFirstBoard) {
    SavePlayer([](PlayerData& record) { record.privacyAccept = true; });
    Launch();
    std::vector<std::string> percents;
    // Negative until the bar is first seen full, so later frames at 100% do not move the time.
    double filledAt = -1;
    bool curtainSeen = false;
    // The condition doubles as a probe that runs while the game advances. A percent is noted when
    // it differs from the last one, so 0%, 0%, 12% leaves 0% and 12%.
    ASSERT_TRUE(RunUntil([&] {
        const std::string percent = TextOf("LoadingScreenUi/Percent");
        if (!percent.empty() && (percents.empty() || percents.back() != percent))
            percents.push_back(percent);
        if (percent == "100%" && filledAt < 0)
            filledAt = clock.Seconds();
        curtainSeen = curtainSeen || !FindOnCanvas("ComboCurtainsUi").empty();
        return IsWorking(ScreenNames::MATCH3);
    }));
    // The label drops the fraction: one eighth is 12.5 and shows as 12%, seven eighths are 87.5
    // and show as 87%. A skipped or repeated step would break the list.
    EXPECT_THAT(percents, ElementsAre("0%", "12%", "25%", "37%", "50%", "62%", "75%", "87%", "100%"));
    // From the full bar to a working level takes 0.3 seconds, give or take the frames between
    // which the two moments are sampled.
    EXPECT_GE(clock.Seconds() - filledAt, 0.3 - FRAME_SECONDS);
    EXPECT_LE(clock.Seconds() - filledAt, 0.3 + 3 * FRAME_SECONDS);
    EXPECT_FALSE(curtainSeen);
    EXPECT_EQ(TopWindow(), "") << "the first level starts without its start window";

    const double workingAt = clock.Seconds();
    ASSERT_TRUE(RunUntil([] { return Match3ScreenCore::Instance().IsReadyForInteraction(); }));
    EXPECT_NEAR(clock.Seconds() - workingAt, 1.266, 2 * FRAME_SECONDS);
}

TEST_F(StartUp, ASilentServerHoldsTheBarUntilTheInitRequestTimesOutAndTheGameGoesOnWithoutIt) {
    TestServer server;
    server.traffic.SetFault(localserver::Traffic::ANY, {.silent = true});
    SavePlayer([](PlayerData& record) { record.privacyAccept = true; });
    Launch();
    std::map<std::string, double> reached;
    ASSERT_TRUE(RunUntil(
        [&] {
            // An existing key is left alone, so each percent keeps the time at which it first
            // appeared, and the difference of two neighbours is the length of the step between
            // them.
            reached.try_emplace(TextOf("LoadingScreenUi/Percent"), clock.Seconds());
            return IsWorking(ScreenNames::MATCH3);
        },
        60));
    // Indexing the map with a missing key would insert a time of zero and make the differences
    // below meaningless.
    ASSERT_TRUE(reached.contains("25%") && reached.contains("37%") && reached.contains("62%"));
    // If 25% appeared at second 2, then 37% is due at about second 12.
    EXPECT_NEAR(reached["37%"] - reached["25%"], 10, 0.5) << "the init request waits for its answer";
    EXPECT_LT(reached["62%"] - reached["50%"], 0.5) << "a new player asks for no authorisation";
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(server.traffic.Count("authorize"), 0);
    server.traffic.ClearFaults();
}

TEST_F(StartUp, APlayerWithAnIdWaitsForASilentServersAuthorisationToo) {
    TestServer server;
    SavePlayer([](PlayerData& record) { record.privacyAccept = true; });
    Launch();
    // This first run has a server that answers, and from it the player gets the id that the second
    // run needs. The fault is therefore set only afterwards.
    ASSERT_TRUE(WaitForScreen(ScreenNames::MATCH3));
    ASSERT_FALSE(Player::Instance().PlayerId().empty());

    server.traffic.SetFault(localserver::Traffic::ANY, {.silent = true});
    Launch();
    std::map<std::string, double> reached;
    ASSERT_TRUE(RunUntil(
        [&] {
            reached.try_emplace(TextOf("LoadingScreenUi/Percent"), clock.Seconds());
            return IsWorking(ScreenNames::MATCH3);
        },
        60));
    // Authorisation is the step between 50% and 62%, the same one that a new player passes in
    // under half a second.
    EXPECT_NEAR(reached["62%"] - reached["50%"], 10, 0.5);
    server.traffic.ClearFaults();
}

TEST_F(StartUp, AnOutdatedApplicationStopsBehindTheUpdateWindow) {
    TestServer server;
    // Has to be there before the launch, as the answer to the init request is taken from it during
    // loading.
    server.dataFolder.Write("init.json", R"({"initControl": {"appVersionV2": "1.2.10",
        "marketUrl": "https://store.example/corvetta",
        "window": {"appVersion": {"title": "Update", "description": "A new version is out.", "okBtn": "Get it"}}}})");
    // The device has version name 1.2 and code 3, which the game must rank below the 1.2.10 that
    // the server names.
    fakeDevice->facts.versionName = "1.2";
    fakeDevice->facts.versionCode = 3;
    Launch();
    ASSERT_TRUE(RunUntil([] { return TextOf("LoadingScreenUi/Percent") == "25%"; }));
    Screenshot("loading");

    ASSERT_TRUE(WaitForWindow("InitControlWindow"));
    // Another second shows that loading has really stopped at this step and is not merely slow.
    RunSeconds(1);
    EXPECT_EQ(TextOf("LoadingScreenUi/Percent"), "37%");
    Screenshot("window-update");

    ASSERT_TRUE(Press("InitControlWindow/OkButton"));
    EXPECT_EQ(fakeDevice->openedUrls, std::vector<std::string>{"https://store.example/corvetta"});
    EXPECT_TRUE(engine.IsQuitRequested());
}

bool HasCyrillic(const std::string& text) {
    // In UTF-8 the letters of the Russian alphabet begin with one of these two bytes, as in D0 94
    // for the capital De, while plain English text has neither.
    return std::ranges::any_of(text, [](char c) { return c == '\xD0' || c == '\xD1'; });
}

class StartFailure : public Journey, public testing::WithParamInterface<std::string> {};

TEST_P(StartFailure, AStartThatCannotFinishSaysWhyInThePlayersLanguageAndQuitsWithAFailure) {
    // No cache of the game library can be written where its folder should be.
    std::ofstream(dataFolder.path / "Library") << "not a folder";
    fakeDevice->facts.language = GetParam();
    Launch();
    ASSERT_TRUE(RunUntil([] { return !TextOf("FailureWindow/Reason").empty(); }));
    RunSeconds(1);
    Screenshot("start-failure");

    // Just one eighth was done when the library failed, and the bar stays there behind the window.
    EXPECT_EQ(TextOf("LoadingScreenUi/Percent"), "12%");
    EXPECT_EQ(TextOf("FailureWindow/Reason"),
              "loading the game library: " + (dataFolder.path / "Library").string() + " is not a folder");
    // Works both ways: the Russian run must show Cyrillic and the English run must not.
    EXPECT_EQ(HasCyrillic(TextOf("FailureWindow/Title")), GetParam() == "Russian");
    EXPECT_EQ(HasCyrillic(TextOf("FailureWindow/QuitButton/Label")), GetParam() == "Russian");
    EXPECT_THAT(errors.Take(), testing::Contains(AllOf(HasSubstr("The game cannot start: loading the game library"),
                                                       HasSubstr((dataFolder.path / "Library").string()))));
    // The exit code is set as soon as the failure is shown, but the game goes on running until the
    // player presses the button.
    EXPECT_EQ(engine.exitCode, EXIT_FAILURE);
    EXPECT_FALSE(engine.IsQuitRequested());
    ASSERT_TRUE(Press("FailureWindow/QuitButton"));
    EXPECT_TRUE(engine.IsQuitRequested());
}

// The language also becomes part of the test's name, so a value may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Languages, StartFailure, testing::Values("English", "Russian"),
                         [](const auto& language) { return language.param; });

/// Three eighths in, and then a fault, before the saved game has been read.
Task<> FailingLoadingProcess() {
    LoadingScreen::AddProgress(3);
    // A frame passes before the throw, so the fault comes out of a resumed coroutine and not out
    // of its first stretch.
    co_await NextFrame();
    throw std::runtime_error("a damaged chart");
}

TEST_F(StartUp, AFailedStartKeepsItsBarAndTheBackKeyQuitsWithAFailureToo) {
    fakeDevice->facts.language = "Russian";
    // Builds the game by hand in place of Launch, to swap the loading process; the other screens
    // come from the usual factory.
    app.emplace(engine, [](std::string_view name) -> std::shared_ptr<BaseScreen> {
        return name == ScreenNames::LOADING ? std::make_shared<LoadingScreen>(FailingLoadingProcess)
                                            : ScreenFactory::CreateScreen(name);
    });
    ASSERT_TRUE(RunUntil([] { return TextOf("FailureWindow/Reason") == "a damaged chart"; }));
    EXPECT_THAT(errors.Take(), ElementsAre("The game cannot start: a damaged chart"));
    RunSeconds(1);
    // Three eighths are 37.5, shown as 37%.
    EXPECT_EQ(TextOf("LoadingScreenUi/Percent"), "37%");
    EXPECT_TRUE(HasCyrillic(TextOf("FailureWindow/Title"))) << "the system's language, with no saved game read";

    PressKey(Key::Back);
    EXPECT_TRUE(engine.IsQuitRequested());
    EXPECT_EQ(engine.exitCode, EXIT_FAILURE);
}

TEST_F(StartUp, WhatChangedJustBeforeQuittingIsThereAtTheNextStart) {
    ASSERT_TRUE(LaunchAtMainScreen());
    Player& player = Player::Instance();
    // The count and the music setting are kept as plain values, so they can be compared after this
    // run is gone. The player is fetched anew after the second launch for the same reason.
    const int coins = player.Money().GetCount(CurrencyType::Coin);
    player.Money().ChangeData(CurrencyType::Coin, 25);
    player.Settings().SetMusicEnabled(!player.Settings().IsMusicEnabled());
    const bool music = player.Settings().IsMusicEnabled();
    Quit();

    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    EXPECT_EQ(Player::Instance().Money().GetCount(CurrencyType::Coin), coins + 25);
    EXPECT_EQ(Player::Instance().Settings().IsMusicEnabled(), music);
}

TEST_F(StartUp, QuittingAtAnyMomentOfLoadingOrOfASwitchLeavesNoError) {
    // The first start goes into a level, a later one to the main screen.
    for (const int levelOrder : {1, 2}) {
        SavePlayer([&](PlayerData& record) {
            record.privacyAccept = true;
            record.level.currentLevelOrder = levelOrder;
        });
        // Close together at first and wider apart later, so that the quits fall into many
        // different stages of loading. With 0 the game quits before a frame has been run by the
        // test.
        for (const int frames : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89}) {
            Launch();
            RunFrames(frames);
            Quit();
        }
    }
    // Here the next launch comes the given number of frames into the switch, first for a switch to
    // the main screen and then for one into a level.
    for (const int frames : {0, 1, 30, 61, 90}) {
        ASSERT_TRUE(LaunchAtMainScreen());
        ScreenManager::Instance().SwitchToMainScreen();
        RunFrames(frames);
        ASSERT_TRUE(LaunchAtMainScreen());
        ScreenManager::Instance().SwitchToMatch3Screen(LevelLibrary::Instance().GetItemByOrder(2), {}, false, {});
        RunFrames(frames);
    }
}

} // namespace
} // namespace tallowby::test
