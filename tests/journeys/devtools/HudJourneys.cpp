/*
 * Drives the developer menu by presses and typed text, and checks its effect on the player, the
 * clock, the preferences, the board and the log. The fixture builds the HUD after each launch and
 * drops it after quitting, so one test can launch more than once. The menu is a ring of nodes
 * around a centre: a node leads to a further ring or toggles a widget, and the centre leads back.
 * It remembers its ring while closed, so the order of steps in a test decides which nodes can be
 * pressed next.
 */
#include <fstream>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include "devtools/DeveloperHud.h"
#include "game/app/TutorialLink.h"
#include "game/app/screens/ScreenManager.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/level/views/input/InputMechView.h"
#include "journeys/LevelJourney.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/rules/Replay.h"
#include "platform/async/FrameLoop.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/files/Descriptor.h"
#include "platform/files/Preferences.h"
#include "platform/ui/InputField.h"
#include "services/logging/Debug.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::AssertionResult;
using testing::AssertionSuccess;
using testing::MatchesRegex;

/// The developer HUD, as an admin sees it.
class Hud : public LevelJourney {
protected:
    // Members are destroyed before the base class's destructor runs, so without this the HUD would
    // go while the game might still be running.
    ~Hud() override {
        Quit();
        _hud.reset();
    }

    // Quitting first lets a test call this again: the former game ends, then its HUD, and the new
    // HUD is built on the game just launched.
    void LaunchWithHud() {
        Quit();
        _hud.reset();
        Launch();
        _hud.emplace();
    }

    // The player is saved before the launch, which reads the record. The result is returned rather
    // than asserted, so that a failure shows at the caller's own line and stops the test there.
    AssertionResult LaunchAtMainScreen(bool isAdmin = true) {
        SavePlayer([&](PlayerData& record) {
            record.level.currentLevelOrder = 2;
            record.privacyAccept = true;
            record.type = isAdmin ? PlayerData::TYPE_ADMIN : "";
        });
        LaunchWithHud();
        return WaitForScreen(ScreenNames::MAIN);
    }

    /// Opens the menu unless it is open, and walks from the ring on screen through nodes with these names.
    AssertionResult Open(std::initializer_list<std::string_view> nodes) {
        // The centre is on the canvas only while the menu is open, and pressing it would go back a
        // ring, so it serves here as a sign and is not touched.
        if (FindOnCanvas("HUDDelegate/Centre").empty())
            if (const AssertionResult isOpen = Press("HUDDelegate/OpenButton"); !isOpen)
                return isOpen;
        // Each press may replace the ring, so the next name is looked up in the new one. The walk
        // stops at the first node that cannot be pressed, and an empty list only opens the menu.
        for (const std::string_view node : nodes)
            if (const AssertionResult isPressed = Press(fmt::format("HUDDelegate/Ring/{}", node)); !isPressed)
                return isPressed;
        RunFrames(2);
        return AssertionSuccess();
    }

    static bool IsShown(std::string_view path) { return !FindOnCanvas(path).empty(); }

    /// Replaces what the field of that widget holds.
    void Fill(std::string_view path, const std::string& text) {
        // A failed assertion returns from Fill alone; the test is marked as failed but its caller
        // goes on.
        ASSERT_TRUE(Press(fmt::format("{}/Input", path)));
        PressKey(Key::End);
        // The cursor is put at the end first, since Backspace removes what stands before it.
        // Twelve presses clear a text of up to 12 characters; the start of a longer one would
        // remain and be joined to the new text.
        for (int i = 0; i < 12; ++i)
            PressKey(Key::Backspace);
        Type(text);
        PressKey(Key::Enter);
    }

private:
    // Empty until a launch, since the HUD has to be built after the game and dropped before the
    // next one.
    std::optional<devtools::DeveloperHud> _hud;
};

TEST_F(Hud, StaysHiddenUntilThePlayerIsAnAdmin) {
    ASSERT_TRUE(LaunchAtMainScreen(false));
    // The same expectation serves both builds: a debug build shows the button to a player who is
    // no admin, any other hides it.
    EXPECT_EQ(IsShown("HUDDelegate/OpenButton"), Debug::IsDebugBuild()) << "a developer's build always shows it";

    ASSERT_TRUE(LaunchAtMainScreen());
    ASSERT_TRUE(Open({}));
    EXPECT_EQ(TextOf("HUDDelegate/Centre/Text"), "Root");
    const Vec2 centre = ScreenCenterOf(*FindOnCanvas("HUDDelegate/Centre").at(0));
    const std::pair<const char*, Vec2> places[] = {
        {"UtilsNode", {0, 1}}, {"HacksNode", {1, 0}}, {"Match3Node", {0, -1}}, {"AppStatsNode", {-1, 0}}};
    // Only the direction from the centre counts, not the ring's radius. A cosine above 0.999
    // allows about 2.6 degrees off the axis.
    for (const auto& [node, direction] : places) {
        const Vec2 offset = ScreenCenterOf(*FindOnCanvas(fmt::format("HUDDelegate/Ring/{}", node)).at(0)) - centre;
        EXPECT_GT(glm::dot(glm::normalize(offset), direction), 0.999f) << node;
    }
    Screenshot("hud-menu");

    const auto scaleOf = [](std::string_view node) {
        return FindOnCanvas(fmt::format("HUDDelegate/Ring/{}", node)).at(0)->LocalScale().x;
    };
    EXPECT_EQ(scaleOf("UtilsNode"), 1);
    ASSERT_TRUE(Open({"HacksNode"}));
    // The expected scale is ten over the number of nodes: twelve give about 0.83, while the root
    // ring above stays at 1.
    EXPECT_FLOAT_EQ(scaleOf("CurrencyNode"), 10.0f / 12) << "a ring of more than ten has smaller buttons";
    // The centre leads one ring back, here to the root, where the next node is found.
    ASSERT_TRUE(Press("HUDDelegate/Centre"));

    ASSERT_TRUE(Open({"Match3Node"}));
    EXPECT_EQ(TextOf("HUDDelegate/Centre/Text"), "Match3");
    EXPECT_EQ(TextOf("HUDDelegate/Ring/VersionNode/Title"), "v1.14");
    EXPECT_FALSE(IsShown("HUDDelegate/Ring/BoostSpawnNode")) << "only in a level";
    ASSERT_TRUE(Press("HUDDelegate/Centre"));
    EXPECT_EQ(TextOf("HUDDelegate/Centre/Text"), "Root");

    ASSERT_TRUE(Open({"AppStatsNode"}));
    EXPECT_EQ(TextOf("AppStatsWidget_hud/M3Version"), "1.14 (core:3)");
    ASSERT_TRUE(Press("AppStatsWidget_hud/Done"));
    RunFrames(2);
    EXPECT_FALSE(IsShown("AppStatsWidget_hud"));
}

TEST_F(Hud, EveryNodeOpensItsWidgetAndClosesIt) {
    ASSERT_TRUE(LaunchAtMainScreen());
    // Opened at start-up, this one closes at once unless it is to connect by itself; its toggle stays on.
    EXPECT_FALSE(IsShown("RemoteDebugWidget_hud"));
    // The toggle is still on although its widget is gone, so this press only turns it off. The
    // press in the table below then opens the widget.
    ASSERT_TRUE(Open({"UtilsNode", "RemoteDebugNode"}));
    EXPECT_FALSE(IsShown("RemoteDebugWidget_hud"));

    // One row of the table below: the ring to enter, the node to press there and the widget
    // expected. The default form asks for at least one character, and a form has to match the
    // whole text.
    struct Case {
        const char* ring;
        const char* node;
        const char* widget;
        /// A text that the widget fills, or the empty text.
        const char* reading;
        /// What that text must look like, where it matters.
        const char* form = ".+";
    };
    // Rows of one ring stand together. The loop goes back to the root only when a node is not on
    // screen, so the order decides how often it has to walk.
    const Case cases[] = {
        {"UtilsNode", "ConsoleNode", "ConsoleWidget", "Minimized/Counts"},
        {"UtilsNode", "FpsNode", "FpsWidget", "Value"},
        {"UtilsNode", "FrameRateNode", "FrameRateWidget", ""},
        {"UtilsNode", "MemoryNode", "MemoryWidget", "Value", "[0-9]+/[0-9]+ Mb"},
        {"UtilsNode", "HeapNode", "HeapWidget", "Value"},
        {"UtilsNode", "ScreenInfoNode", "ScreenInfoWidget", "Horizontal"},
        {"UtilsNode", "GraphicsApiNode", "GraphicsApiWidget", "Value"},
        {"UtilsNode", "MaxTexSizeNode", "MaxTexSizeWidget", "Value"},
        {"UtilsNode", "BuildDateNode", "BuildDateWidget", "Value"},
        {"UtilsNode", "RemoteDebugNode", "RemoteDebugWidget", "ClientIp"},
        {"UtilsNode", "IDFANode", "IDFAWidget", "Status"},
        {"HacksNode", "CurrencyNode", "CurrencyWidget", ""},
        {"HacksNode", "LivesNode", "LivesWidget", ""},
        {"HacksNode", "BoostsNode", "BoostWidget", "Items/Line/Caption"},
        {"HacksNode", "LevelNode", "LevelWidget", ""},
        {"HacksNode", "SetQuestNode", "SetQuestWidget", ""},
        {"HacksNode", "TimeHackNode", "TimeHackWidget", "Status"},
        {"HacksNode", "TimeMachineNode", "TimeMachineWidget", ""},
        {"HacksNode", "LanguageNode", "LanguageWidget", "Language/Label"},
        {"HacksNode", "LibraryNode", "LibraryWidget", "Host"},
        {"HacksNode", "NetNode", "NetConnectionWidget", "Connect/Label"},
        {"HacksNode", "SkipperNode", "SkipperWidget", ""},
        {"Match3Node", "LogReplayNode", "ReplayWidget", "LevelType/Label"},
        {"Match3Node", "TestLevelNode", "TestLevelWidget", "LevelType/Label"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.node);
        // One press on the centre is enough because these rings lie directly below the root. The
        // first row needs none, as the press before the table left the menu in its ring.
        if (FindOnCanvas(fmt::format("HUDDelegate/Ring/{}", test.node)).empty()) {
            ASSERT_TRUE(Press("HUDDelegate/Centre"));
            ASSERT_TRUE(Open({test.ring}));
        }
        ASSERT_TRUE(Open({test.node}));
        const std::string widget = fmt::format("{}_hud", test.widget);
        ASSERT_TRUE(IsShown(widget));
        // An empty reading marks a widget without a text to check, so only its opening and closing
        // are tested.
        if (*test.reading)
            EXPECT_THAT(TextOf(fmt::format("{}/{}", widget, test.reading)), MatchesRegex(test.form));

        // A widget that has no Close button is shut by a second press on its node, which works as
        // a toggle.
        if (IsShown(widget + "/Close"))
            ASSERT_TRUE(Press(widget + "/Close"));
        else
            ASSERT_TRUE(Open({test.node}));
        RunFrames(2);
        EXPECT_FALSE(IsShown(widget));
    }
    EXPECT_EQ(TextOf("HUDDelegate/Ring/TestLevelNode/Title"), "Test level") << "the menu stays open";
}

TEST_F(Hud, CheatsChangeMoneyAndTime) {
    ASSERT_TRUE(LaunchAtMainScreen());
    const MoneyController& money = Player::Instance().Money();
    const int coins = money.GetCount(CurrencyType::Coin);
    const int crystals = money.GetCount(CurrencyType::Crystal);
    ASSERT_TRUE(Open({"HacksNode", "CurrencyNode"}));
    // Only the coins are typed. The crystals are compared as well, so that a subtraction that took
    // from both would be noticed.
    Fill("CurrencyWidget_hud/Coins", "100");
    ASSERT_TRUE(Press("CurrencyWidget_hud/Subtract"));
    RunFrames(2);
    EXPECT_EQ(money.GetCount(CurrencyType::Coin), coins - 100);
    EXPECT_EQ(money.GetCount(CurrencyType::Crystal), crystals);
    EXPECT_EQ(TextOf("TopPanel/Coins/Face/Label"), std::to_string(coins - 100));
    // Applying the change closes the widget and the menu with it.
    EXPECT_FALSE(IsShown("HUDDelegate/Centre"));
    EXPECT_FALSE(IsShown("CurrencyWidget_hud"));

    // The menu opens again at the ring where it was closed, so the walk does not name HacksNode a
    // second time.
    ASSERT_TRUE(Open({"TimeHackNode"}));
    Fill("TimeHackWidget_hud/Hours", "1");
    Fill("TimeHackWidget_hud/Minutes", "30");
    ASSERT_TRUE(Press("TimeHackWidget_hud/Subtract"));
    // One hour and thirty minutes are 3600 + 1800 = 5400 seconds, negative because they were
    // subtracted.
    EXPECT_EQ(Player::Instance().GetData().timeHack, -5400);
    ASSERT_TRUE(Open({"TimeHackNode"}));
    EXPECT_EQ(TextOf("TimeHackWidget_hud/Status"), "Смещение: -1 ч 30 м");
    ASSERT_TRUE(Press("TimeHackWidget_hud/Reset"));
    EXPECT_EQ(Player::Instance().GetData().timeHack, 0);

    const auto applyTimeScale = [&](const std::string& typed) {
        Fill("TimeMachineWidget_hud/TimeScale", typed);
        ASSERT_TRUE(Press("TimeMachineWidget_hud/Apply"));
    };
    ASSERT_TRUE(Open({"TimeMachineNode"}));
    // The scale is held between 0 and 100: 250 becomes 100, and -3 further down becomes 0. An
    // accepted value closes the widget, so it is opened again before the next one; after "nan" it
    // is still open and is typed into directly.
    applyTimeScale("250");
    EXPECT_EQ(Time::Scale(), 100);
    ASSERT_TRUE(Open({"TimeMachineNode"}));
    applyTimeScale("nan");
    EXPECT_EQ(Time::Scale(), 100);
    EXPECT_TRUE(IsShown("TimeMachineWidget_hud")) << "a text that is not a number changes nothing";
    applyTimeScale("-3");
    EXPECT_EQ(Time::Scale(), 0);
    ASSERT_TRUE(Open({"TimeMachineNode"}));
    // A space before the number is accepted, and the reopened field then shows the scale in use,
    // without that space.
    applyTimeScale(" 0.5");
    EXPECT_EQ(Time::Scale(), 0.5f);
    ASSERT_TRUE(Open({"TimeMachineNode"}));
    EXPECT_EQ(TextOf("TimeMachineWidget_hud/TimeScale/Input/Label"), "0.5");
    ASSERT_TRUE(Press("TimeMachineWidget_hud/Reset"));
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(Hud, CheatsChangeThePlayerTheLibraryAndTheGame) {
    ASSERT_TRUE(LaunchAtMainScreen());
    Player& player = Player::Instance();
    const int lives = player.Lives().Count();
    ASSERT_TRUE(Open({"HacksNode", "LivesNode"}));
    Fill("LivesWidget_hud/Lives", "1");
    ASSERT_TRUE(Press("LivesWidget_hud/Subtract"));
    EXPECT_EQ(player.Lives().Count(), lives - 1);

    ASSERT_TRUE(Open({"BoostsNode"}));
    Fill("BoostWidget_hud/Items/Line", "7");
    // The number is beyond a 32-bit int, whose largest value is 2147483647. The check below fixes
    // no result, only that the field afterwards shows the count the player really has.
    Fill("BoostWidget_hud/Items/Bomb", "99999999999");
    ASSERT_TRUE(Press("BoostWidget_hud/Apply"));
    EXPECT_EQ(player.Boosts().GetCount(BoostType::Line), 7);
    EXPECT_EQ(TextOf("BoostWidget_hud/Items/Bomb/Input/Label"),
              std::to_string(player.Boosts().GetCount(BoostType::Bomb)));
    ASSERT_TRUE(Press("BoostWidget_hud/Close"));

    ASSERT_TRUE(Open({"NetNode"}));
    EXPECT_EQ(TextOf("NetConnectionWidget_hud/Connect/Label"), "OFF") << "no server here";
    // The button flips the debug connection: the first press turns it off and the second on again,
    // as the rest of the test needs no change here.
    ASSERT_TRUE(Press("NetConnectionWidget_hud/Connect"));
    EXPECT_FALSE(InternetChecker::DebugInternetIsOn());
    ASSERT_TRUE(Press("NetConnectionWidget_hud/Connect"));
    EXPECT_TRUE(InternetChecker::DebugInternetIsOn());
    ASSERT_TRUE(Press("NetConnectionWidget_hud/Close"));

    ASSERT_TRUE(Open({"LibraryNode"}));
    ASSERT_TRUE(Press("LibraryWidget_hud/Dev"));
    EXPECT_EQ(Preferences::Instance().GetString("DEBUG_HOST"), "127.0.0.1:8744");
    EXPECT_EQ(TextOf("LibraryWidget_hud/Host"), "127.0.0.1:8744");
    Fill("LibraryWidget_hud/Library", "7");
    // The request is stored while the overlay is still asking, so Cancel has to take the key out
    // again.
    ASSERT_TRUE(Press("LibraryWidget_hud/Apply"));
    EXPECT_EQ(Preferences::Instance().GetString("HACK_LIB_TASK"), R"({"mode":0,"initLibver":"","hackLibver":"7"})");
    ASSERT_TRUE(Press("LibraryWidgetOverlay/Cancel"));
    EXPECT_FALSE(Preferences::Instance().HasKey("HACK_LIB_TASK"));
    ASSERT_TRUE(Press("LibraryWidget_hud/Prod"));
    ASSERT_TRUE(Press("LibraryWidget_hud/Close"));

    ASSERT_TRUE(Press("HUDDelegate/Centre"));
    ASSERT_TRUE(Open({"UtilsNode", "FrameRateNode"}));
    ASSERT_TRUE(Press("FrameRateWidget_hud/Rate30"));
    EXPECT_EQ(engine.targetFrameRate, 30);
    ASSERT_TRUE(Open({"FrameRateNode", "ConsoleNode"}));
    ASSERT_TRUE(Press("ConsoleWidget_hud/Minimized"));
    Log::Warning("ahoy");
    // A few frames pass before copying, so that the new line can reach the console's list.
    RunFrames(3);
    ASSERT_TRUE(Press("ConsoleWidget_hud/Full/CopyAll"));
    EXPECT_THAT(fakeDevice->clipboard, testing::HasSubstr("ahoy\n"));
    ASSERT_TRUE(Press("ConsoleWidget_hud/Full/Minimize"));

    ASSERT_TRUE(Open({"ConsoleNode"}));
    ASSERT_TRUE(Press("HUDDelegate/Centre"));
    ASSERT_TRUE(Open({"HacksNode", "LevelNode"}));
    Fill("LevelWidget_hud/SetLevelPanel/Order", "5");
    // The order is set in the player's data as soon as this is pressed, with the overlay still
    // open. The overlay's id comes from the level library, so only the text before it is compared.
    ASSERT_TRUE(Press("LevelWidget_hud/Apply"));
    EXPECT_EQ(player.GetData().level.currentLevelOrder, 5);
    EXPECT_THAT(TextOf("LevelWidgetOverlay/Change"), testing::StartsWith("на уровень order=5, id="));
}

TEST_F(Hud, ATapOnTheBoardSpawnsTheChosenBooster) {
    ASSERT_TRUE(LaunchAtMainScreen());
    ASSERT_TRUE(StartLevel(2));
    const auto bombs = [] {
        // Counts by the tile's type through a projection. The board may hold bombs already, so the
        // test compares two counts instead of expecting exactly one.
        return std::ranges::count(Api().boostTileMech->Tiles(), match3::BoostTileType::Bomb, &match3::BoostTile::type);
    };
    const auto before = bombs();
    ASSERT_TRUE(Open({"Match3Node", "BoostSpawnNode"}));
    EXPECT_FALSE(IsShown("HUDDelegate/Centre")) << "the board is free to be tapped";
    ASSERT_TRUE(Press("BoostSpawnWidget_hud/Bomb"));
    TapCell({6, 1});
    // The tiles are counted again only when the board is at rest, since a booster could otherwise
    // be missed or seen halfway.
    ASSERT_TRUE(WaitForRest());
    EXPECT_EQ(bombs(), before + 1);

    // Closing the widget also has to end the spawn mode, or later taps on the board would still be
    // taken as spawning.
    ASSERT_TRUE(Press("BoostSpawnWidget_hud/Close"));
    RunFrames(2);
    EXPECT_FALSE(IsShown("BoostSpawnWidget_hud"));
    EXPECT_FALSE(InputMechView::Instance().DbgBoostSpawnModeEnabled());
}

TEST_F(Hud, AReplayTakenInALevelPlaysFromTheMainScreen) {
    ASSERT_TRUE(LaunchAtMainScreen());
    ASSERT_TRUE(StartLevel(2));
    // The move gives the replay at least one action. The summary check below reads the last one
    // with back(), which an empty list does not allow.
    ASSERT_TRUE(MakeBotMove());
    ASSERT_TRUE(WaitForRest());
    ASSERT_TRUE(Open({"Match3Node", "LogReplayNode"}));
    ASSERT_TRUE(Press("ReplayWidget_hud/Get"));
    // Read from the round itself while the board is at rest, so it has to equal the code that the
    // widget has just taken.
    const std::string code = Round().GetEncodedReplay();
    EXPECT_EQ(FindOnCanvas("ReplayWidget_hud/Code/Input").at(0)->Get<InputField>()->GetText(), code);
    ASSERT_TRUE(Press("ReplayWidget_hud/Copy"));
    EXPECT_EQ(fakeDevice->clipboard, code);
    EXPECT_EQ(TextOf("ReplayWidget_hud/Message"), "Скопировано в буфер обмена");

    fakeDevice->clipboard = "nonsense";
    ASSERT_TRUE(Press("ReplayWidget_hud/Paste"));
    EXPECT_EQ(TextOf("ReplayWidget_hud/Message"), "В буфере обмена что-то не то!");
    fakeDevice->clipboard = code;
    ASSERT_TRUE(Press("ReplayWidget_hud/Paste"));
    match3::Replay replay;
    Round().GetReplay(replay);
    const std::string summary = TextOf("ReplayWidget_hud/Message");
    // Only the part before the first comma is compared here, and the end of the text is checked
    // next; what stands between them is left open.
    EXPECT_EQ(summary.substr(0, summary.find(',')), fmt::format("lvl:N{}", replay.levelId));
    // The last action's time is divided as an integer, so 12345 gives 12 seconds and the rest is
    // dropped.
    EXPECT_THAT(summary, testing::EndsWith(fmt::format("acts:{}, t:{}s", replay.inputActionLogItems.size(),
                                                       replay.inputActionLogItems.back().time / 1000)));
    // The replay is valid, but a level is on screen, so the widget refuses with a message and
    // stays open.
    ASSERT_TRUE(Press("ReplayWidget_hud/Execute"));
    EXPECT_EQ(TextOf("ReplayWidget_hud/Message"), "Запуск реплея возможен только\nна 'главном' экране");

    ASSERT_TRUE(Press("ReplayWidget_hud/Close"));
    ScreenManager::Instance().SwitchToMainScreen();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    ASSERT_TRUE(Open({"LogReplayNode"})) << "the menu stays where it was";
    fakeDevice->clipboard = code;
    // The widget was closed in between, so the code is pasted once more before it is run.
    ASSERT_TRUE(Press("ReplayWidget_hud/Paste"));
    ASSERT_TRUE(Press("ReplayWidget_hud/Execute"));
    ASSERT_TRUE(WaitForWindow("StartLevelWindow"));
    EXPECT_FALSE(IsShown("HUDDelegate/Centre"));
    ASSERT_TRUE(Press("StartLevelWindow/PlayButton"));
    ASSERT_TRUE(WaitForScreen(ScreenNames::MATCH3));
    ASSERT_TRUE(WaitForBoard());
    match3::Replay played;
    Round().GetReplay(played);
    // An equal seed shows that the new round was set up from the replay and not started as an
    // ordinary one.
    EXPECT_EQ(played.randomSeed, replay.randomSeed);
}

TEST_F(Hud, TheRemoteLogReachesAListenerOnThisMachine) {
    // Non-blocking, so that reading ends when nothing is waiting instead of holding up the test.
    const Descriptor listener(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0));
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    // The address names no port, so the system picks a free one, and getsockname reads it back for
    // the widget's field.
    ASSERT_EQ(bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&address), &size);
    const auto received = [&] {
        std::vector<std::string> datagrams;
        std::array<char, 2048> buffer{};
        // One recv call yields one datagram, cut at 2048 bytes if longer. The loop ends at -1 when
        // none is waiting.
        for (ssize_t length; (length = recv(listener.Get(), buffer.data(), buffer.size(), 0)) > 0;)
            datagrams.emplace_back(buffer.data(), length);
        return datagrams;
    };

    ASSERT_TRUE(LaunchAtMainScreen());
    // The node is pressed twice: the toggle is on after start-up, so the first press turns it off
    // and the second opens the widget.
    ASSERT_TRUE(Open({"UtilsNode", "RemoteDebugNode", "RemoteDebugNode"}));
    EXPECT_EQ(TextOf("RemoteDebugWidget_hud/Port/Input/Label"), "889");
    Fill("RemoteDebugWidget_hud/Port", "x");
    ASSERT_TRUE(Press("RemoteDebugWidget_hud/Connect"));
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::StartsWith("Remote debug connect exception : ")));

    // Logged before a connection exists, so this line must not turn up among the datagrams.
    Log::Warning("before");
    Fill("RemoteDebugWidget_hud/Port", std::to_string(ntohs(address.sin_port)));
    ASSERT_TRUE(Press("RemoteDebugWidget_hud/Connect"));
    Log::Warning("a <b>bold</b> & odd line");
    // 70,000 characters are more than a UDP datagram over IPv4 can carry, which is 65,507 bytes.
    // The line cannot arrive whole, and the one logged after it still has to.
    Log::Info("{}", std::string(70'000, 'x'));
    Log::Error("sunk");
    RunFrames(2);
    const std::vector<std::string> datagrams = received();
    // Each line arrives as HTML with a colour for its level, and the markup signs in the text have
    // to be escaped or they would be taken for tags.
    EXPECT_THAT(datagrams,
                testing::Contains(R"(<font color="#FFA500">a &lt;b&gt;bold&lt;/b&gt; &amp; odd line</font><br>)"));
    EXPECT_THAT(datagrams, testing::Contains(R"(<font color="red">sunk</font><br>)"));
    EXPECT_THAT(datagrams, testing::Not(testing::Contains(testing::HasSubstr("before"))));
    EXPECT_THAT(datagrams, testing::Not(testing::Contains(testing::HasSubstr("xxx"))));
    errors.Take();
    ASSERT_TRUE(Press("RemoteDebugWidget_hud/Close"));

    // A new launch shows that the port was stored: the field now holds the listener's port instead
    // of the first default.
    ASSERT_TRUE(LaunchAtMainScreen());
    ASSERT_TRUE(Open({"UtilsNode", "RemoteDebugNode", "RemoteDebugNode"}));
    EXPECT_EQ(TextOf("RemoteDebugWidget_hud/Port/Input/Label"), std::to_string(ntohs(address.sin_port)));
}

TEST_F(Hud, TheSkipperFailsATutorialStepAndEndsItsChain) {
    TestServer server;
    SavePlayer([&](PlayerData& record) {
        // Reopens steps 10 to 13 by taking them off the list of closed ones; the upper bound 14 is
        // not included.
        std::erase_if(record.tutorial.closedStepIds, [&](int id) { return id >= 10 && id < 14; });
        record.level.currentLevelOrder = 1;
        record.privacyAccept = true;
        record.type = PlayerData::TYPE_ADMIN;
    });
    LaunchWithHud();
    ASSERT_TRUE(RunUntil([] { return TutorialLink::IsPlaying() && TutorialLink::CurrentStep()->id == 10; }, 60));
    RunSeconds(2);
    ASSERT_TRUE(Open({"HacksNode", "SkipperNode"}));
    ASSERT_TRUE(Press("SkipperWidget_hud/Skip"));
    // Leaves time for a following step to begin if the chain did not end, and for the events to
    // reach the server's file.
    RunSeconds(6);
    EXPECT_FALSE(TutorialLink::IsPlaying());

    std::vector<std::string> steps;
    std::ifstream file(server.dataFolder.path / "statistics.jsonl");
    // Each line is one event. Those of other tables are passed over, and the rest are shortened to
    // a step and its status, such as "10 start".
    for (std::string line; std::getline(file, line);)
        if (const Json event = Json::parse(line)["event"]; event["table"] == "tutorial")
            steps.push_back(
                fmt::format("{} {}", event["data"]["step"].get<int>(), event["data"]["status"].get<std::string>()));
    // The match is exact and in order. Steps 11 to 13 were open too, so any of them starting after
    // the skip would add an entry and fail here.
    EXPECT_THAT(steps, testing::ElementsAre("10 start", "10 fail"));
}

} // namespace
} // namespace tallowby::test
