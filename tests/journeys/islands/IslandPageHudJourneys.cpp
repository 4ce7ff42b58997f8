/*
 * Checks the island page's top panel, quest window and side panels against the player's data while
 * lives, quests, purchases and offers change. The fixture saves a player with a chosen number of
 * quests and lives, launches the game and waits for the top panel; tests then adjust money or time
 * and press buttons. What the player owns and what a label shows can differ while an animation
 * runs, so many checks are tied to a moment within it. A second fixture runs on a wide screen and
 * compares the rectangles that nodes cover. Tests that need offers or the store start the server
 * before the launch.
 */
#include <limits>

#include <gmock/gmock.h>

#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/input/GlobalHiderController.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/offers/SpecialOffersController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/data/server/PingController.h"
#include "journeys/Journey.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "services/assets/BundleLibrary.h"
#include "services/assets/WebAssetBundleLoadingGroup.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::AnyOf;

/// On the island page of a player who has done the first `questsDone` quests of the first chapter.
class IslandPageHud : public Journey {
protected:
    // Declared because the constructor below, which takes a screen size, removes the implicit
    // default one that the ordinary tests use.
    IslandPageHud() = default;
    explicit IslandPageHud(glm::ivec2 screenSize) : Journey(screenSize) {}

    // Quest ids count up from 101, so 4 quests done are 101 to 104. The life stamp is the present
    // moment, so a player short of lives starts with a full wait. The assertions return from this
    // helper alone, not from the test that calls it.
    void LaunchAtIslandPage(int questsDone, int lives = 5) {
        SavePlayer([&](PlayerData& record) {
            record.level.currentLevelOrder = 12;
            record.privacyAccept = true;
            for (int i = 0; i < questsDone; ++i)
                record.quests.completedQuests.push_back(101 + i);
            record.lives = {lives, NowSeconds(), 5};
        });
        Launch();
        ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
        ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("TopPanel/Lives").empty(); }));
        RunSeconds(1);
    }

    // Inside the fixture this name hides the class, hence the namespace before both uses of it.
    static game::Player& Player() { return game::Player::Instance(); }
    static LivesController& Lives() { return Player().Lives(); }

    std::int64_t NowSeconds() const { return clock.UtcMilliseconds() / 1000; }
    /// While lives are not full.
    static void SetTimeToNextLife(int seconds) {
        // A life comes one period after the stamp, so the stamp is put a period back and the
        // wanted wait forward. With a period of 1800 and a wait of 245, it lies 1555 seconds in
        // the past.
        const int period = ControlLibrary::Client().lives.autoIncrementTime;
        Player().GetData().lives.lastAutoIncrementStamp =
            PingController::Instance().GetTimeStampSec() - period + seconds;
    }
    static std::string LivesTimer() { return TextOf("TopPanel/Lives/Face/Label"); }

    static float Progress() { return FindOnCanvas("QuestWindow/Progress").at(0)->Get<Slider>()->Value(); }

    /// Offers run only online.
    std::optional<TestServer> server;
};

TEST_F(IslandPageHud, TheLivesCounterTicksThroughASwipeAndSettlesWhenFull) {
    LaunchAtIslandPage(0, 3);
    // 245 seconds are 4:05. Each reading below allows two neighbouring values, since the second
    // may turn over just before it.
    SetTimeToNextLife(245);
    RunSeconds(0.3);
    EXPECT_EQ(TextOf("TopPanel/LivesCount"), "3");
    EXPECT_THAT(LivesTimer(), AnyOf("4:05", "4:04"));
    Screenshot("island-top-panel-lives");

    // A swipe that the player lets go of where it began.
    const Vec2 middle = Screen::Size() * Vec2(0.5f, 0.5f);
    const Vec2 aside = middle + Vec2(Screen::Size().x * 0.2f, 0);
    // The pointer stays down after this until PointerUp, so the next reading is taken in the
    // middle of the swipe.
    Drag(middle, aside);
    RunSeconds(2);
    EXPECT_THAT(LivesTimer(), AnyOf("4:03", "4:02")) << "while held";
    for (int i = 1; i <= 30; ++i)
        PointerMove(Lerp(aside, middle, static_cast<float>(i) / 30));
    RunSeconds(0.2);
    PointerUp();
    RunSeconds(2);
    EXPECT_THAT(LivesTimer(), AnyOf("4:01", "4:00")) << "after it";

    // This makes four lives of three. The stamp is set once more, so that the fifth comes a second
    // later by the timer and not by the test.
    Lives().ChangeData(1);
    SetTimeToNextLife(1);
    RunSeconds(1.5);
    EXPECT_EQ(Lives().Count(), 5);
    // With full lives the number and the plus are gone, and the timer's label carries the text for
    // full lives.
    EXPECT_EQ(TextOf("TopPanel/LivesCount"), "");
    EXPECT_EQ(LivesTimer(), LocaleLibrary::Locale().panels.mainScreenTopPanel.fullLives);
    EXPECT_TRUE(FindOnCanvas("TopPanel/Lives/Face/Plus").empty());
}

TEST_F(IslandPageHud, EachCounterOpensItsWindowAndABankPurchaseShowsAtOnce) {
    server.emplace();
    // Four lives are one short of full. A full player would get another window from the same
    // counter, as the end of this test shows.
    LaunchAtIslandPage(0, 4);
    const std::pair<const char*, const char*> windows[] = {{"TopPanel/Portrait", "SettingsWindow"},
                                                           {"TopPanel/Coins", "GetMoreCoinsWindow"},
                                                           {"TopPanel/Lives", "GetMoreLivesWindow"}};
    for (const auto& [button, window] : windows) {
        ASSERT_TRUE(Press(button));
        EXPECT_TRUE(WaitForWindow(window)) << button;
        WindowManager::Instance().CloseActiveWindow();
        ASSERT_TRUE(WaitForWindow(""));
    }

    // Short of crystals, a double tap on the refill goes to the bank once, and the lives window comes back after it.
    Player().Money().ChangeData(CurrencyType::Crystal, -Player().Money().GetCount(CurrencyType::Crystal));
    ASSERT_TRUE(Press("TopPanel/Lives"));
    ASSERT_TRUE(WaitForWindow("GetMoreLivesWindow"));
    RunSeconds(0.9);
    const Ref<Button> refill = FindPressable("GetMoreLivesWindow/RefillButton")->Get<Button>();
    // No frame runs between the clicks, so the second comes before the first one's window could
    // cover the button.
    refill->Click();
    refill->Click();
    ASSERT_TRUE(WaitForWindow("BankWindow"));
    ASSERT_TRUE(Press("BankWindow/CloseButton"));
    ASSERT_TRUE(WaitForWindow("GetMoreLivesWindow"));
    WindowManager::Instance().CloseActiveWindow();
    ASSERT_TRUE(WaitForWindow(""));
    Player().Money().ChangeData(CurrencyType::Crystal, 150);

    ASSERT_TRUE(Press("TopPanel/Crystals"));
    ASSERT_TRUE(WaitForWindow("BankWindow"));
    EXPECT_FALSE(FindOnCanvas("BankWindow/BankSubTitleItem").empty()) << "the full list";
    const int crystals = Player().Money().GetCount(CurrencyType::Crystal);
    ASSERT_TRUE(Press("BankWindow/BuyButton"));
    ASSERT_TRUE(WaitForWindow("DropWindow"));
    EXPECT_GT(Player().Money().GetCount(CurrencyType::Crystal), crystals);
    // The counter shows a bank purchase as soon as the drop window is up, while a chapter's reward
    // is held back until it has flown.
    EXPECT_EQ(TextOf("TopPanel/Crystals/Face/Label"), std::to_string(Player().Money().GetCount(CurrencyType::Crystal)));
    ASSERT_TRUE(Press("DropWindow/GetButton"));
    ASSERT_TRUE(WaitForWindow("BankWindow"));
    ASSERT_TRUE(Press("BankWindow/CloseButton"));
    ASSERT_TRUE(WaitForWindow(""));

    Lives().Refill();
    ASSERT_TRUE(Press("TopPanel/Lives"));
    EXPECT_TRUE(WaitForWindow("FullLivesWindow"));
}

TEST_F(IslandPageHud, AQuestPurchaseMovesTheChapterProgress) {
    LaunchAtIslandPage(4);
    // The length of the chapter and the price are read from the library, so the numbers expected
    // below follow its contents.
    const int total = static_cast<int>(Player().Quest().CurrentChapter()->Quest().size());
    const int price = Player().Quest().ActiveQuests().front()->Price().Currency().Count();
    // Adds the difference to 1000, so the purse holds exactly 1000 whatever the saved player had.
    Player().Money().ChangeData(CurrencyType::Coin, 1000 - Player().Money().GetCount(CurrencyType::Coin));

    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    RunSeconds(0.9);
    EXPECT_EQ(TextOf("QuestWindow/Progress/Label"), fmt::format("4/{}", total));
    // Unfinished quests fill only the first nine tenths of the bar: 4 of 10 give 0.36. The full
    // value 1 is kept for a finished chapter.
    EXPECT_FLOAT_EQ(Progress(), 0.9f * 4 / static_cast<float>(total));
    Screenshot("window-quests");

    ASSERT_TRUE(Press("QuestWindow/ChestButton"));
    RunSeconds(0.5);
    Screenshot("window-quests-reward");
    ASSERT_TRUE(Press("QuestWindow/Catcher"));
    RunSeconds(0.5);
    EXPECT_TRUE(FindOnCanvas("QuestWindow/DropPopup").empty());

    ASSERT_TRUE(Press("Quest1/BuyButton"));
    RunSeconds(0.5);
    // Counted down from what the player had, however the reward changes the purse.
    const int shown = std::stoi(TextOf("QuestWindow/Coins/Label"));
    // Half a second in, the count has to be on its way. With a price of 300, any value strictly
    // between 700 and 1000 will do.
    EXPECT_LT(shown, 1000);
    EXPECT_GT(shown, 1000 - price);
    ASSERT_TRUE(WaitForWindow(""));
    // The quest's own reward must not alter the coins, so the purse holds the exact difference and
    // the top panel agrees with it.
    EXPECT_EQ(Player().Money().GetCount(CurrencyType::Coin), 1000 - price);
    EXPECT_EQ(TextOf("TopPanel/Coins/Face/Label"), std::to_string(1000 - price));

    // After the decor's upgrade the button shows the progress that the purchase made.
    ASSERT_TRUE(Press("QuestsButton", 30));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    RunSeconds(1.5);
    EXPECT_EQ(TextOf("QuestWindow/Progress/Label"), fmt::format("5/{}", total));
    EXPECT_FLOAT_EQ(Progress(), 0.9f * 5 / static_cast<float>(total));
}

TEST_F(IslandPageHud, GoingBackDuringAQuestPurchasePaysOnceAndLeavesNoLock) {
    LaunchAtIslandPage(4);
    Player().Money().ChangeData(CurrencyType::Coin, 1000 - Player().Money().GetCount(CurrencyType::Coin));
    const int price = Player().Quest().ActiveQuests().front()->Price().Currency().Count();
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    RunSeconds(0.9);
    const Ref<Button> buy = FindPressable("Quest1/BuyButton")->Get<Button>();
    // Both clicks come before a frame can lock the window, and the price must still be taken once.
    buy->Click();
    buy->Click();
    RunSeconds(0.3);
    // Back is pressed 0.3 seconds into the purchase, and the window has to be gone at once,
    // without waiting for the flight to end.
    PressKey(Key::Back);
    EXPECT_EQ(TopWindow(), "") << "the price was still in the air";
    ASSERT_TRUE(WaitForWindow(""));

    EXPECT_EQ(Player().Money().GetCount(CurrencyType::Coin), 1000 - price);
    // Four quests from the save and the one just bought; a second entry for it would make six.
    EXPECT_EQ(Player().GetData().quests.completedQuests.size(), 5u);
    // The decor is upgraded, and the island takes taps again.
    ASSERT_TRUE(Press("QuestsButton", 30));
    EXPECT_TRUE(WaitForWindow("QuestWindow"));
    // The purchase was cut short, so whatever lock it had put on the island's input has to be
    // released all the same.
    EXPECT_TRUE(RunUntil([] { return !GlobalHiderController::Instance().IsLocked(); }, 5));
}

TEST_F(IslandPageHud, TheLastQuestOfAChapterOpensTheChestAndRollsTheReward) {
    LaunchAtIslandPage(9);
    // Held from before the purchase, so the title and the reward below belong to the chapter being
    // finished, even if the player has moved on to the next.
    const LibPtr<QuestChapterLibItem> chapter = Player().Quest().CurrentChapter();
    Player().Money().ChangeData(CurrencyType::Coin, 1000);
    const int crystals = Player().Money().GetCount(CurrencyType::Crystal);
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(Press("Quest1/BuyButton"));
    ASSERT_TRUE(WaitForWindow(""));

    // Opened by itself once the decor has been upgraded; no quest is left to show.
    ASSERT_TRUE(WaitForWindow("QuestWindow", 30));
    EXPECT_TRUE(FindOnCanvas("QuestWindow/Quest1").empty());
    EXPECT_EQ(TextOf("QuestWindow/Ribbon/Title"), chapter->title);
    RunSeconds(1.8);
    EXPECT_EQ(TextOf("QuestWindow/Progress/Label"), "10/10");
    EXPECT_FLOAT_EQ(Progress(), 1);
    Screenshot("window-quests-chest");

    ASSERT_TRUE(WaitForWindow("DropWindow", 10));
    const int reward = Player().Money().GetCount(CurrencyType::Crystal) - crystals;
    // The chapter and its last quest are rewarded together in one drop window, so both drops are
    // added before their crystals are counted.
    EXPECT_EQ(reward, (chapter->Drop() + Player().Quest().LastCompletionData().quest->Drop())
                          .GetMoneyDropByCurrencyType(CurrencyType::Crystal));
    // The player already owns the crystals, but the label keeps the old number until the reward is
    // taken.
    EXPECT_EQ(TextOf("TopPanel/Crystals/Face/Label"), std::to_string(crystals)) << "the reward is still to fly";
    ASSERT_TRUE(Press("DropWindow/GetButton"));
    std::vector<int> shown;
    // Reads the label before running each frame, and stops when the window is gone or after 240
    // frames, so a window that stays open cannot hang the test.
    for (int frame = 0; frame < 240 && TopWindow() == "DropWindow"; ++frame, RunFrame())
        shown.push_back(std::stoi(TextOf("TopPanel/Crystals/Face/Label")));
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    // A label that jumped straight from 100 to 150 would pass as sorted too. At least one value
    // strictly between the two ends shows that it rolled.
    EXPECT_GT(std::ranges::count_if(shown, [&](int count) { return count > crystals && count < crystals + reward; }), 0)
        << "the counter rolls";
    RunSeconds(1.5);
    EXPECT_EQ(TextOf("TopPanel/Crystals/Face/Label"), std::to_string(crystals + reward));
}

TEST_F(IslandPageHud, AnOfferHasASidePanelUntilItEnds) {
    server.emplace();
    LaunchAtIslandPage(0);
    const auto isRunning = [] {
        return std::ranges::count(Player().SpecialOffers().ActiveOfferTypes(), BankType::Cascade) > 0;
    };
    ASSERT_TRUE(RunUntil(isRunning));
    // The panel may follow the offer by some frames, so it gets a wait of its own.
    ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("SidePanels/SpecialOfferSidePanel").empty(); }, 5));
    EXPECT_FALSE(TextOf("SidePanels/SpecialOfferSidePanel").empty());
    Screenshot("island-side-panels");

    ASSERT_TRUE(Press("SidePanels/SpecialOfferSidePanel"));
    ASSERT_TRUE(WaitForWindow("CascadeSpecialOfferWindow"));
    RunSeconds(0.6);
    Screenshot("window-treasure-trail");
    // The offer runs out while its window is open, which has to close the window by itself and
    // take the side panel away.
    Player().AddTimeHack(Player().SpecialOffers().GetOffer(BankType::Cascade)->CurrentMainBankItem()->duration + 5);
    ASSERT_TRUE(WaitForWindow(""));
    EXPECT_TRUE(FindOnCanvas("SidePanels/SpecialOfferSidePanel").empty());
}

// The same island page on a screen of 1280 by 720, with helpers to compare the places of nodes in
// screen coordinates.
class WideIslandPageHud : public IslandPageHud {
protected:
    WideIslandPageHud() : IslandPageHud(glm::ivec2(1280, 720)) {}

    /// The screen rectangle that a node covers.
    static Rect ScreenRectOf(const Node& node) {
        const Camera& camera = *Canvas::CameraOf(node);
        // Starts inside out, so that the first corner sets both ends. It has to be lowest(), since
        // min() of a float is its smallest positive value and not the most negative one.
        Rect rect{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        // Taking the extremes of all the corners also covers a node that is scaled or turned.
        for (const Vec3& corner : node.WorldCorners()) {
            const Vec2 point(camera.WorldToScreenPoint(corner));
            rect = {glm::min(rect.min, point), glm::max(rect.max, point)};
        }
        return rect;
    }
    static bool IsInside(const Rect& inner, const Rect& outer) {
        // Touching edges count as inside, so a window exactly as large as the screen passes.
        return glm::all(glm::greaterThanEqual(inner.min, outer.min)) &&
               glm::all(glm::lessThanEqual(inner.max, outer.max));
    }
    static Rect ScreenRect() { return {Vec2(0), Vec2(Screen::Size())}; }
};

// The quest window and the treasure trail lie out across a wide screen, so that they open at full size (their
// smallest print is then the least readable one) and fit its height.
TEST_F(WideIslandPageHud, TheQuestWindowOpensAtFullSizeAndItsChestLandsInItsMiddle) {
    LaunchAtIslandPage(9);
    Player().Money().ChangeData(CurrencyType::Coin, 1000);
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    RunSeconds(1);
    const Ref<Node> window = FindOnCanvas("QuestWindow").at(0);
    // A scale of exactly 1 means that the window was not shrunk to fit, and the next check makes
    // sure that it fits nevertheless.
    EXPECT_EQ(window->LocalScale(), Vec3(1));
    EXPECT_TRUE(IsInside(ScreenRectOf(*window), ScreenRect()));
    // The chapter's last quest is the only one left, in the grid's second cell: the first holds the progress.
    const Rect quest = ScreenRectOf(*FindOnCanvas("QuestWindow/Quest1").at(0));
    EXPECT_TRUE(IsInside(quest, ScreenRectOf(*window)));
    // The whole card has to lie to the right of the middle of the progress.
    EXPECT_GT(quest.min.x, ScreenCenterOf(*FindOnCanvas("QuestWindow/Progress").at(0)).x);
    ASSERT_TRUE(Press("Quest1/BuyButton"));
    ASSERT_TRUE(WaitForWindow(""));

    ASSERT_TRUE(WaitForWindow("QuestWindow", 30));
    ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("QuestWindow/UnlockedChest/Box").empty(); }, 10));
    RunSeconds(0.5);
    // The window has been closed and opened again since the first measurement, so it is found and
    // measured anew.
    const Rect frame = ScreenRectOf(*FindOnCanvas("QuestWindow").at(0));
    const Rect chest = ScreenRectOf(*FindOnCanvas("QuestWindow/UnlockedChest/Box").at(0));
    EXPECT_TRUE(IsInside(chest, frame));
    // The two middles may differ by a twentieth of the window's width, so by 50 pixels if it is
    // 1000 wide.
    EXPECT_NEAR(chest.Center().x, frame.Center().x, 0.05f * frame.Width());
}

TEST_F(WideIslandPageHud, TheTreasureTrailOpensAtFullSizeWithEveryStepOnItsMap) {
    server.emplace();
    LaunchAtIslandPage(0);
    ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("SidePanels/SpecialOfferSidePanel").empty(); }, 30));
    ASSERT_TRUE(Press("SidePanels/SpecialOfferSidePanel"));
    ASSERT_TRUE(WaitForWindow("CascadeSpecialOfferWindow"));
    RunSeconds(1);
    const Ref<Node> window = FindOnCanvas("CascadeSpecialOfferWindow").at(0);
    EXPECT_EQ(window->LocalScale(), Vec3(1));
    const Rect map = ScreenRectOf(*FindOnCanvas("CascadeSpecialOfferWindow/Map").at(0));
    EXPECT_TRUE(IsInside(map, ScreenRect()));
    std::vector<Rect> steps;
    // All six steps are measured in order, so steps[0] is Step1 and the comparisons below count
    // from zero.
    for (int step = 1; step <= 6; ++step) {
        steps.push_back(ScreenRectOf(*FindOnCanvas(fmt::format("CascadeSpecialOfferWindow/Step{}", step)).at(0)));
        EXPECT_TRUE(IsInside(steps.back(), map)) << step;
    }
    EXPECT_LT(steps[0].max.x, steps[1].min.x) << "the first row runs across";
    // Screen coordinates grow upwards, so a top edge smaller than the other's bottom edge means
    // lying below it.
    EXPECT_LT(steps[3].max.y, steps[2].min.y) << "and the fourth step lies under the third";
}

TEST_F(IslandPageHud, ADownloadThatFailedKeepsItsPanelInTheLookOfAFailure) {
    server.emplace();
    LaunchAtIslandPage(0);
    // A newer version of the second island's scene, which the server does not have either.
    const auto& scene = *assets::BundleLibrary::Instance().GetBundleByName("locations/parrot_jungle/scene");
    const_cast<assets::BundleLibItem&>(scene).file.binary = "locations/parrot_jungle/scene-gone/scene.bundle";
    // The preloader has to report that there is something to load, or the wait for its error would
    // have no cause.
    ASSERT_TRUE(PreloadingBundlesHelper::PreloadNextChapters());
    ASSERT_TRUE(RunUntil([] { return PreloadingBundlesHelper::ContentGroup().IsError(); }, 15));
    // The panel is looked at well after the failure, so one that showed the error for a moment and
    // then vanished would be noticed.
    RunSeconds(1.5);

    const auto icons = FindOnCanvas("SidePanels/DownloadSidePanel/Icon");
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(icons[0]->Get<Image>()->sprite->name, "download-failed");
    // Its plaque is wide enough for the word at full size.
    EXPECT_GE(FindOnCanvas("DownloadSidePanel/Face/MessageBg/Message").at(0)->Get<Text>()->FittedSize(), 34);
    Screenshot("island-download-failed");
    // The failed download also has to be logged as an error, and taking the list hands those
    // entries to the test.
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("Web bundle loading error")));
}

} // namespace
} // namespace tallowby::test
