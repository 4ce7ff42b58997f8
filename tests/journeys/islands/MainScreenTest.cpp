/*
 * Plays through the main screen of a launched game: paging between tabs, buying quests, watching
 * decors being built, receiving rewards and sailing on to the next island. A test usually writes a
 * player record, launches and waits until the island page accepts input, then presses nodes by
 * name. Checks compare three things that change at different moments: the stored player data, the
 * counters on screen and the loaded 3D scene. Tests about persistence quit and launch again to see
 * what was kept.
 */
#include "game/meta/main/MainScreen.h"

#include <gmock/gmock.h>

#include "game/app/AppContent.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/DecorLibrary.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/DecorController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/data/player/SettingsController.h"
#include "game/meta/island/SceneDecor.h"
#include "game/meta/island/SceneDecorController.h"
#include "game/meta/main/MainScreenBottomPanel.h"
#include "game/meta/main/pages/IslandMainScreenPage.h"
#include "game/meta/main/pages/JourneyMainScreenPage.h"
#include "journeys/Journey.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "services/assets/BundleLibrary.h"

namespace tallowby::test {
namespace {

using namespace game;

// Decor id in location 1. The chapter's first quest raises it to grade 2 and the sixth to grade 3,
// its last.
constexpr int HUT = 11;

/// The quests of a chapter up to the given one, of 1 to 10.
std::vector<int> Quests(int chapter, int lastQuest) {
    // Quest ids are chapter * 100 + number, so (1, 5) gives 101 to 105. A last quest of 0 gives an
    // empty list.
    std::vector<int> quests;
    for (int quest = 1; quest <= lastQuest; ++quest)
        quests.push_back(chapter * 100 + quest);
    return quests;
}

class MainScreens : public Journey {
protected:
    // Looked up on every call, so the helpers follow a main screen that is built anew after a
    // restart or a switch. It dereferences the instance, so a main screen must exist.
    static MainScreen& Main() { return *MainScreen::CurrentInstance(); }
    static IslandMainScreenPage& Island() { return Main().IslandPage(); }
    static float StripX() { return Root().FindDescendant("PageStrip")->AnchoredPosition().x; }
    // The distance between neighbouring pages, in canvas units. The journey page lies left of the
    // island and so needs the larger strip position, which makes the result positive.
    static float Pitch() { return Main().JourneyPage().NormalScrollX() - Island().NormalScrollX(); }
    /// Screen pixels to one unit of the interface.
    static float PixelsPerUnit() {
        // With a screen 540 pixels wide and a canvas 1080 units wide, this gives 0.5. Drags are in
        // pixels and page positions in units, so distances are multiplied by it.
        return static_cast<float>(Screen::Width()) / AppContent::Instance().uiCanvas->GetNode().Size().x;
    }
    // The stored amount. CoinCounter() reads the label instead, which may lag behind while a
    // reward is still to fly in.
    static int Coins() { return Player::Instance().Money().GetCount(CurrencyType::Coin); }
    static std::string CoinCounter() { return TextOf("TopPanel/Coins/Face/Label"); }
    static float CameraX() { return AppContent::Instance().cameras.game->GetNode().Position().x; }

    /// Launches with money to spend, those quests done and those chapters finished with their pets seen.
    testing::AssertionResult LaunchWithQuestsDone(std::vector<int> done, std::vector<int> chapters = {},
                                                  int coins = 5000) {
        // The record is written before Launch(), so the game starts from it. The chapters list is
        // separate from the quests: a test that finishes a chapter in play leaves that chapter
        // out.
        SavePlayer([&](PlayerData& record) {
            record.level.currentLevelOrder = 2;
            record.privacyAccept = true;
            record.money.currencyCounts = {{CurrencyType::Coin, coins}, {CurrencyType::Crystal, 0}};
            record.quests.completedQuests = done;
            for (const int chapter : chapters)
                record.quests.questChapters.push_back({.id = chapter, .isPetAnimationShown = true});
        });
        Launch();
        return WaitForIsland();
    }

    testing::AssertionResult WaitForIsland() {
        // The screen comes first, because Island() dereferences the main screen. The wait for
        // readiness is separate, since the page takes input later than the screen appears.
        if (const auto isThere = WaitForScreen(ScreenNames::MAIN); !isThere)
            return isThere;
        if (RunUntil([] { return Island().IsReadyForInteraction(); }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the island page never became ready";
    }

    /// A slow drag, held still at its end until the strip has caught up with the finger. The pointer stays down.
    void SlowSwipe(float canvasUnits) {
        // The drag is centred on the screen: at 0.5 pixels per unit, 350 units run from 87.5
        // pixels left of the middle to 87.5 right of it. Negative values drag to the left.
        const Vec2 from = Screen::Size() / 2.0f - Vec2(canvasUnits * PixelsPerUnit() / 2, 0);
        Drag(from, from + Vec2(canvasUnits * PixelsPerUnit(), 0), 90);
        // The pause leaves the finger without speed, so on release the distance decides whether
        // the page turns.
        RunSeconds(1);
    }

    /// Closes each of the windows that celebrate a finished chapter, once it has had a second to show.
    testing::AssertionResult CloseChapterWindows() {
        // The order of the names is the order in which the windows must come. The first one that
        // fails to open ends the helper with the failure of its own wait.
        for (const char* window : {"QuestWindow", "DropWindow", "PetWindow", "IslandCompleteWindow"}) {
            if (const auto isOpen = WaitForWindow(window, 30); !isOpen)
                return isOpen;
            RunSeconds(1);
            WindowManager::Instance().CloseActiveWindow();
        }
        return testing::AssertionSuccess();
    }

    // The decor in the loaded scene, whereas StoredHutGrade() reads the player's record. The two
    // differ while a bought grade is waiting to be built.
    static Ref<SceneDecor> Hut() {
        return SceneDecorController::Instance().FindDecor(*DecorLibrary::Instance().GetItem(HUT));
    }
    static int StoredHutGrade() {
        return Player::Instance().Decor().GetDecor(1, *DecorLibrary::Instance().GetItem(HUT))->grade;
    }
};

TEST_F(MainScreens, OpensOnTheIslandWithItsTabRaisedAndTheBarSlidingIn) {
    SavePlayer([](PlayerData& record) {
        record.level.currentLevelOrder = 5;
        record.privacyAccept = true;
    });
    Launch();
    ASSERT_TRUE(RunUntil([] { return MainScreen::CurrentInstance() && MainScreen::CurrentInstance()->IsWorking(); }));
    // Timing starts at the frame in which the screen was first seen working. The bar's readiness
    // is noticed by polling, hence the tolerance of one and a half frames below.
    const double workBegan = clock.Seconds();
    EXPECT_EQ(Main().CurrentPage(), &Island());
    ASSERT_TRUE(RunUntil([] { return Main().BottomPanel().IsReadyForInteraction(); }));
    EXPECT_NEAR(clock.Seconds() - workBegan, 0.55, 1.5 * FRAME_SECONDS);

    float x = 0;
    for (const char* tab : {"MarketTab", "JourneyTab", "IslandTab", "CollectionTab", "TeamTab"}) {
        SCOPED_TRACE(tab);
        const Ref<Node> node = Root().FindDescendant(tab);
        // The open page's tab is wider than the others. The left edges must come out at 0, 173,
        // 346, 734 and 907, with no gaps, and the row ends at 1080.
        const float width = std::string_view(tab) == "IslandTab" ? 388 : 173;
        EXPECT_EQ(node->AnchoredPosition().x, x);
        EXPECT_EQ(node->Size().x, width);
        x += width;
    }
    EXPECT_EQ(TextOf("IslandTab/PlayNumber"), "5");
    EXPECT_EQ(Root().FindDescendant("PlayArea")->LocalScale().x, 1);
    Screenshot("main-island");

    Quit();
    // Written after Quit() and before the next Launch(), so the second run starts from this
    // record.
    SavePlayer([](PlayerData& record) {
        record.level.currentLevelOrder = 100000;
        record.privacyAccept = true;
    });
    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    EXPECT_EQ(TextOf("IslandTab/PlayNumber"), "-") << "past the last level";
}

TEST_F(MainScreens, TheStripFollowsTheFingerAndTheBackKeyLeadsHome) {
    ASSERT_TRUE(LaunchWithQuestsDone({}));
    const float island = Island().NormalScrollX();
    const float pitch = Pitch();
    const float cameraAtRest = CameraX();

    // Just over half a pitch to the left, slowly: the collection page.
    const Vec2 from = Screen::Size() / 2.0f + Vec2(0.3f * pitch * PixelsPerUnit(), 0);
    // Starts 0.3 of a pitch right of the middle and ends 0.25 left of it, which keeps the finger
    // near the centre.
    Drag(from, from - Vec2(0.55f * pitch * PixelsPerUnit(), 0), 90);
    RunSeconds(1);
    EXPECT_NEAR(StripX(), island - 0.55f * pitch, 1);
    // The factor is in pages and negative to the left. The camera moves the opposite way, to the
    // right, by the same share of the view's width.
    EXPECT_NEAR(Island().scrollFactor, -0.55f, 0.01f);
    EXPECT_NEAR(CameraX() - cameraAtRest, 0.55f * IslandViewer::VIEW_WIDTH, 0.05f) << "the island slides along";
    // A page stops working while it is being dragged, even before the finger lets go.
    EXPECT_FALSE(Island().IsWorking());
    Screenshot("main-swipe");
    PointerUp();
    RunSeconds(0.25);
    RunFrames(1);
    // Compared exactly: the strip must have come to rest on the page within a quarter of a second
    // and a frame.
    EXPECT_EQ(StripX(), island - pitch);
    ASSERT_NE(Main().CurrentPage(), &Island());
    // Pages count from 1 in the order of the tabs, so the market is 1 and the collection 4.
    EXPECT_EQ(Main().CurrentPage()->index, 4);
    EXPECT_TRUE(Main().CurrentPage()->IsWorking());
    Screenshot("main-collection");

    // A quick flick to the right turns the page, though the strip has moved less than half a pitch.
    const Vec2 middle = Screen::Size() / 2.0f;
    Drag(middle, middle + Vec2(0.3f * pitch * PixelsPerUnit(), 0), 8);
    // Measured before the finger lifts, to prove that speed and not distance turns the page.
    EXPECT_LT(StripX() - (island - pitch), pitch / 2);
    PointerUp();
    RunSeconds(0.3);
    EXPECT_EQ(Main().CurrentPage(), &Island());
    EXPECT_EQ(StripX(), island);
    EXPECT_EQ(CameraX(), cameraAtRest);

    // A slow drag of less than half a pitch springs back.
    SlowSwipe(0.4f * pitch);
    PointerUp();
    RunSeconds(0.3);
    EXPECT_EQ(Main().CurrentPage(), &Island());
    EXPECT_EQ(StripX(), island);

    // The market is the first page: pulled right, it gives only a third of the way, and returns.
    ASSERT_TRUE(Press("MarketTab"));
    RunSeconds(0.3);
    const float market = Main().CurrentPage()->NormalScrollX();
    EXPECT_EQ(Main().CurrentPage()->index, 1);
    RunSeconds(1);
    Screenshot("main-market");
    SlowSwipe(350);
    // The finger travels 350 units and the strip gives 100.
    EXPECT_NEAR(StripX() - market, 100, 1);
    Screenshot("main-market-pulled");
    PointerUp();
    RunSeconds(0.3);
    EXPECT_EQ(Main().CurrentPage()->index, 1);
    EXPECT_EQ(StripX(), market);

    ASSERT_TRUE(Press("JourneyTab"));
    RunSeconds(0.3);
    Screenshot("main-journey");
    ASSERT_TRUE(Press("TeamTab"));
    RunSeconds(0.3);
    Screenshot("main-team");

    // The back key works in steps: from another page it leads to the island without opening a
    // window, on the island it asks about quitting, and there it closes that question.
    PressKey(Key::Back);
    RunSeconds(0.3);
    EXPECT_EQ(Main().CurrentPage(), &Island());
    EXPECT_EQ(TopWindow(), "");
    PressKey(Key::Back);
    EXPECT_TRUE(WaitForWindow("QuitGameWindow"));
    RunSeconds(0.9);
    Screenshot("window-quit-game");
    PressKey(Key::Back);
    EXPECT_TRUE(WaitForWindow(""));
}

TEST_F(MainScreens, TheSeaSoundStandsInForMusicOnlyOnce) {
    ASSERT_TRUE(LaunchWithQuestsDone({}));
    // Counts sounds, not music, so the ambient that replaces the music is told apart from the
    // music itself.
    const auto seaSounds = [] {
        return GameAudioController::Instance().CountOfPlaying("MetaAmbientMain", audio::AudioType::Sound);
    };
    Player::Instance().Settings().SetMusicEnabled(false);
    EXPECT_EQ(seaSounds(), 1);
    // Less than half a pitch, so the strip springs back. The island page stops and resumes its
    // work without ever being hidden, and that must not start a second sea sound.
    SlowSwipe(0.3f * Pitch());
    PointerUp();
    RunSeconds(0.3);
    ASSERT_TRUE(Island().IsWorking());
    EXPECT_EQ(seaSounds(), 1) << "work began again without the page being hidden";
    Player::Instance().Settings().SetMusicEnabled(true);
    RunFrames(2);
    EXPECT_EQ(seaSounds(), 0);
}

TEST_F(MainScreens, OpensWhenTheNextLevelCannotBeFetchedAndLeavesTheIslandTidily) {
    ASSERT_TRUE(LaunchWithQuestsDone({}));
    Player::Instance().Level().GoToNextLevel();
    const auto level =
        std::dynamic_pointer_cast<const IM3LevelLibItem>(Player::Instance().Level().CurrentLevelLibItem());
    ASSERT_TRUE(level);
    // Alters the library's own item, so the screen opened next fails to read the level.
    const_cast<IM3LevelLibItem&>(*level).file = "../gone.json";
    ScreenManager::Instance().SwitchToMainScreen();
    // The old main screen is still current when the switch is asked for. Without these frames
    // WaitForIsland() could accept the screen that is being left.
    RunFrames(2);
    ASSERT_TRUE(WaitForIsland());
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("failed to get level")));

    // Leaving while the island builds its first grade stops the building with the island.
    Quit();
    Launch();
    ASSERT_TRUE(WaitForIsland());
    // The page already takes input while the first grade is still being built. A location counts
    // as visited only after that building has ended.
    ASSERT_FALSE(Player::Instance().Decor().IsLocationVisited(1));
    ScreenManager::Instance().SwitchToIslandPreviewScreen(2, {});
    ASSERT_TRUE(WaitForScreen(ScreenNames::ISLAND_PREVIEW));
    // Time in which a building left running could have finished and wrongly marked island 1 as
    // visited.
    RunSeconds(3);
    EXPECT_FALSE(Player::Instance().Decor().IsLocationVisited(1));
    ScreenManager::Instance().SwitchToMainScreen(true);
    RunFrames(2);
    ASSERT_TRUE(WaitForIsland());
    // Back on the island the building starts over, and five seconds are enough for it to end.
    RunSeconds(5);
    EXPECT_TRUE(Player::Instance().Decor().IsLocationVisited(1));
}

TEST_F(MainScreens, ARewardFromALevelFliesInAndTheIslandComesBackToLife) {
    ASSERT_TRUE(LaunchWithQuestsDone(Quests(1, 5), {}, 300));
    const int before = Coins();
    // The coins are credited here, and the drop passed to the screen is what it shows flying in.
    // Starting from 300, the counter must read 300 until the flight is over and 420 afterwards.
    Player::Instance().Money().ChangeData(CurrencyType::Coin, 120);
    Drop reward;
    reward.AddMoney(CurrencyType::Coin, 120);
    ScreenManager::Instance().SwitchToMainScreen(false, reward);
    RunFrames(2);
    // The new screen starts working before its page does, so both are awaited.
    ASSERT_TRUE(RunUntil([] { return Main().IsWorking() && Main().CurrentPage()->IsWorking(); }));

    EXPECT_EQ(CoinCounter(), std::to_string(before));
    RunSeconds(0.75);
    EXPECT_EQ(CoinCounter(), std::to_string(before)) << "nothing has flown yet";
    EXPECT_FALSE(Island().IsReadyForInteraction());
    ASSERT_TRUE(RunUntil([] { return Island().IsReadyForInteraction(); }, 5));
    EXPECT_EQ(CoinCounter(), std::to_string(before + 120));
    // The page must let go of the reward once shown, so that it can't fly in twice.
    EXPECT_FALSE(Island().drop);

    const auto decors = SceneDecorController::Instance().CurrentSceneDecors();
    EXPECT_TRUE(std::ranges::any_of(decors, [](const auto& decor) { return decor->director->IsPlaying(); }))
        << "the idle loops play again on a second visit";
}

TEST_F(MainScreens, ABoughtQuestBuildsItsDecorAndTheGradeOutlivesAQuit) {
    ASSERT_TRUE(LaunchWithQuestsDone({}));
    // The first visit builds the island's first grade.
    RunSeconds(5);
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    // Two frames after the press the window is still closing and nothing has been built, yet the
    // new grade must already be in the record.
    RunFrames(2);
    EXPECT_EQ(StoredHutGrade(), 2) << "stored with the payment";

    ASSERT_TRUE(WaitForWindow(""));
    RunFrames(2);
    const auto hut = Hut();
    ASSERT_TRUE(hut);
    EXPECT_EQ(GameAudioController::Instance().CountOfPlaying("MetaBuildingUpgrade", audio::AudioType::Sound), 1);
    // The timeline's name tells which grade is being built, so this also checks that the right
    // animation was picked.
    ASSERT_TRUE(hut->director->GetTimeline());
    EXPECT_EQ(hut->director->GetTimeline()->name, "location_1_hut_grade_2");
    EXPECT_FALSE(Island().IsReadyForInteraction());
    ASSERT_TRUE(RunUntil([] { return Island().IsReadyForInteraction(); }, 10));
    RunFrames(2);
    // One child means that the old variant was removed when the upgrade ended.
    ASSERT_EQ(hut->GetNode().ChildCount(), 1);
    EXPECT_EQ(hut->GetNode().Child(0)->name, hut->bundlePathPrefix + "_var_2");
    EXPECT_TRUE(hut->GetNode().Parent()->FindDescendant("location_1_hut_grade_2_glow"));
    Screenshot("quest-built");
    EXPECT_EQ(CoinCounter(), std::to_string(Coins()));
    // The glow outlasts the building and fades by itself after about four seconds, though the page
    // takes input again before that.
    RunSeconds(4.1);
    EXPECT_FALSE(hut->GetNode().Parent()->FindDescendant("location_1_hut_grade_2_glow"));

    // Bought, then quit before the window has even closed.
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    RunFrames(2);
    Quit();
    Launch();
    ASSERT_TRUE(WaitForIsland());
    EXPECT_EQ(StoredHutGrade(), 2);
    // The first row of the window is the next open quest, not a fixed one. After the hut it builds
    // decor 12, so both purchases must have survived the restart.
    EXPECT_EQ(Player::Instance().Decor().GetDecor(1, *DecorLibrary::Instance().GetItem(12))->grade, 2);
    EXPECT_EQ(Hut()->CurrentGrade(), 2);
}

// The button's pulse with the coins that reach it stops with the window, rather than shine with an effect that is gone.
TEST_F(MainScreens, AQuitWhileTheCoinsReachAQuestLeavesNoError) {
    ASSERT_TRUE(LaunchWithQuestsDone({}));
    RunSeconds(5);
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    // Waits for the shine on the button, so that the quit falls exactly while the effect is alive.
    ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("QuestWindow/Quest1/BuyButton/MoneyDropShineEffect").empty(); }, 3));
    Quit();
    Launch();
    ASSERT_TRUE(WaitForIsland());
}

TEST_F(MainScreens, AQuestThatCannotBeBuiltLeavesTheIslandUsable) {
    ASSERT_TRUE(LaunchWithQuestsDone({}));
    RunSeconds(5);
    const auto quest = QuestLibrary::Instance().GetItem(101);
    // The hut has three grades, so a quest that asks for the ninth can be bought but not built.
    // The item is changed before the window reads it.
    const_cast<QuestLibItem&>(*quest).grade = 9;
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    ASSERT_TRUE(RunUntil([] { return Island().IsReadyForInteraction(); }, 10));
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("Maximum grade for decor id 11 is 3")));
    // The lock taken for the building must be released on failure too, or no button would answer
    // again.
    EXPECT_FALSE(GlobalHiderController::Instance().IsLocked());
    // The record must keep the old grade, as a grade that the scene lacks may not be stored.
    EXPECT_EQ(StoredHutGrade(), 1);
    EXPECT_TRUE(Press("QuestsButton"));
    EXPECT_TRUE(WaitForWindow("QuestWindow"));
}

TEST_F(MainScreens, AQuestsRewardFliesInOnceItsDecorIsBuilt) {
    ASSERT_TRUE(LaunchWithQuestsDone(Quests(1, 5)));
    RunSeconds(5);
    const int crystals = Player::Instance().Money().GetCount(CurrencyType::Crystal);
    const auto crystalCounter = [] { return TextOf("TopPanel/Crystals/Face/Label"); };
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    ASSERT_TRUE(WaitForWindow(""));
    // The five crystals are in the record as soon as the window has closed, before the hut is
    // built. The counter is compared separately because it waits for the flight.
    EXPECT_EQ(Player::Instance().Money().GetCount(CurrencyType::Crystal), crystals + 5);
    EXPECT_EQ(crystalCounter(), std::to_string(crystals)) << "held back until it lands";

    RunFrames(2);
    const auto hut = Hut();
    ASSERT_TRUE(hut->director->IsPlaying());
    EXPECT_EQ(hut->director->GetTimeline()->name, "location_1_hut_grade_3");
    // The director stops when the upgrade timeline ends, which marks the start of the wait before
    // the reward.
    ASSERT_TRUE(RunUntil([&] { return !hut->director->IsPlaying(); }, 10)) << "built";
    const double built = clock.Seconds();
    EXPECT_FALSE(Island().IsReadyForInteraction());
    // 0.75 s still falls within the 0.8 s of waiting, so the counter can't have changed yet.
    RunSeconds(0.75);
    EXPECT_EQ(crystalCounter(), std::to_string(crystals)) << "nothing has flown yet";
    ASSERT_TRUE(RunUntil([] { return Island().IsReadyForInteraction(); }, 5));
    // At least 1.55 s in all. Two frames are allowed for, because both ends of the span are
    // noticed only at a frame.
    EXPECT_GT(clock.Seconds() - built, 0.8 + 0.75 - 2 * FRAME_SECONDS) << "0.8 s of waiting and 0.75 s of flight";
    EXPECT_EQ(crystalCounter(), std::to_string(crystals + 5));
}

TEST_F(MainScreens, TheLastQuestOfAChapterSailsOnToTheNextIsland) {
    ASSERT_TRUE(LaunchWithQuestsDone(Quests(1, 9)));
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    // The window that sold the quest has to be gone first, or the wait below would take it for the
    // one that opens when the chapter is done.
    ASSERT_TRUE(RunUntil([] { return Hut() && TopWindow().empty(); }));

    const auto isPlaying = [](const char* music) {
        return GameAudioController::Instance().CountOfPlaying(music, audio::AudioType::Music) == 1;
    };
    ASSERT_TRUE(WaitForWindow("QuestWindow", 30));
    const double chapterDone = clock.Seconds();
    EXPECT_TRUE(isPlaying("IslandComplete"));
    for (const char* window : {"QuestWindow", "DropWindow", "PetWindow", "IslandCompleteWindow"}) {
        ASSERT_TRUE(WaitForWindow(window, 30));
        RunSeconds(1.5);
        Screenshot(fmt::format("chapter-{}", window));
        WindowManager::Instance().CloseActiveWindow();
        // Gives the closed window time to go before the next one is awaited.
        RunFrames(2);
    }
    // Guards the premise of the next check: the four pauses of 1.5 s add up to 6 s, long enough
    // for the main music to have taken over again.
    ASSERT_GT(clock.Seconds() - chapterDone, 3.5);
    EXPECT_TRUE(isPlaying("BgmMain"));

    // Nothing is pressed here: the screen turns to the journey page by itself after the last
    // window.
    ASSERT_TRUE(RunUntil([] { return Main().CurrentPage() == &Main().JourneyPage(); }));
    RunSeconds(0.3);
    EXPECT_TRUE(Root().FindDescendant("TransitionShip")) << "placed at the finished island before the passage";
    Screenshot("chapter-journey");
    RunSeconds(2.5);
    Screenshot("chapter-journey-sailing");
    ASSERT_TRUE(RunUntil([] { return Island().IsReadyForInteraction(); }, 30));
    EXPECT_EQ(Main().CurrentPage(), &Island());
    EXPECT_TRUE(Root().FindDescendant("Location_2"));
    EXPECT_FALSE(Root().FindDescendant("Location_1"));
    // The reminder stays on until the pet has been seen on the collection page.
    EXPECT_TRUE(Root().FindDescendant("CollectionTab")->FindDescendant("Reminder")->IsActiveInHierarchy());
    // Time for the first grade of the new island to be built, after which it counts as visited.
    RunSeconds(3);
    EXPECT_TRUE(Player::Instance().Decor().IsLocationVisited(2));
    Screenshot("chapter-new-island");

    ASSERT_TRUE(Press("CollectionTab"));
    RunSeconds(0.5);
    EXPECT_TRUE(GlobalHiderController::Instance().IsLocked()) << "the pet opens";
    RunSeconds(3);
    EXPECT_FALSE(GlobalHiderController::Instance().IsLocked());
    // Stored so that the pet opens once. The reminder goes out with it.
    EXPECT_TRUE(Player::Instance().Quest().IsChapterPetAnimationShown(1));
    EXPECT_FALSE(Root().FindDescendant("CollectionTab")->FindDescendant("Reminder")->IsActiveInHierarchy());

    // A drag that comes back to the page begins its work again, but opens nothing more.
    Drag(Screen::Size() / 2.0f, Screen::Size() / 2.0f + Vec2(100, 0), 30);
    PointerUp();
    RunSeconds(0.3);
    EXPECT_EQ(Main().CurrentPage()->index, 4);
    EXPECT_TRUE(Main().CurrentPage()->IsWorking());
    EXPECT_FALSE(GlobalHiderController::Instance().IsLocked());
    Screenshot("collection-opened");
    ASSERT_TRUE(Press("CollectionItem"));
    EXPECT_TRUE(WaitForWindow("PetWindow"));
}

TEST_F(MainScreens, AChapterWhoseNextIslandIsMissingStaysOnTheOldOne) {
    ASSERT_TRUE(LaunchWithQuestsDone(Quests(1, 9)));
    // The item is shared with the game, so the passage finds the scene of island 2 unavailable.
    // The purchase itself isn't affected.
    auto& bundle = const_cast<assets::BundleLibItem&>(*LocationLibrary::Instance().GetItem(2)->SceneBundle());
    bundle.file.binary = "gone.bundle";
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    ASSERT_TRUE(CloseChapterWindows());
    // Leaves time for a passage to begin, so that the checks below would notice one.
    RunSeconds(2);
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(Main().CurrentPage(), &Island());
    EXPECT_TRUE(Root().FindDescendant("Location_1")) << "the finished island stays";
    EXPECT_TRUE(Root().FindDescendant("CollectionTab")->FindDescendant("Reminder")->IsActiveInHierarchy());

    // With the chapter done there is no quest left to sell here, so the button offers the download
    // of the next island instead.
    ASSERT_TRUE(Press("QuestsButton"));
    EXPECT_TRUE(WaitForWindow("DownloadWindow"));
    Screenshot("chapter-download");

    // Downloaded by the next start, which opens on the new island.
    Quit();
    Launch();
    ASSERT_TRUE(WaitForIsland());
    EXPECT_TRUE(Root().FindDescendant("Location_2"));
}

TEST_F(MainScreens, TheQuestsButtonResumesThePassageOnceTheNextIslandIsThere) {
    ASSERT_TRUE(LaunchWithQuestsDone(Quests(1, 9)));
    auto& bundle = const_cast<assets::BundleLibItem&>(*LocationLibrary::Instance().GetItem(2)->SceneBundle());
    // Keeps the real name so that it can be put back later. No restart lies between, so the
    // reference still points at the item the game uses.
    const std::string shipped = std::exchange(bundle.file.binary, "gone.bundle");
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    ASSERT_TRUE(CloseChapterWindows());
    RunSeconds(2);
    ASSERT_EQ(Main().CurrentPage(), &Island());

    bundle.file.binary = shipped;
    // The chapter's windows have been seen already, so the button goes straight to the passage.
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(RunUntil([] { return Main().CurrentPage() == &Main().JourneyPage(); }));
    EXPECT_EQ(TopWindow(), "") << "no quest window";
    ASSERT_TRUE(RunUntil([] { return Island().IsReadyForInteraction(); }, 30));
    EXPECT_EQ(Main().CurrentPage(), &Island());
    EXPECT_TRUE(Root().FindDescendant("Location_2"));
    // The passage locks input, and the lock must be gone when the new island is ready.
    EXPECT_FALSE(GlobalHiderController::Instance().IsLocked());
}

TEST_F(MainScreens, AFinishedIslandCanOnlyBeVisitedOnline) {
    // Chapter 1 is complete in both lists, so nothing is left to celebrate and the game opens on
    // the next island.
    ASSERT_TRUE(LaunchWithQuestsDone(Quests(1, 10), {1}));
    EXPECT_TRUE(Root().FindDescendant("Location_2")) << "the next chapter's island";
    ASSERT_TRUE(Press("JourneyTab"));
    RunSeconds(0.5);
    // The page opens at the island being built, with the finished one above it in sight, on a tall screen and on a
    // wide one alike.
    Screenshot("journey-finished-island");
    ASSERT_TRUE(Press("WatchButton"));
    // The visit is refused with a window, and the main screen must remain the current one.
    EXPECT_TRUE(WaitForWindow("NoInternetWindow"));
    EXPECT_EQ(ScreenManager::Instance().CurrentScreen()->Name(), ScreenNames::MAIN);
}

TEST_F(MainScreens, TheLastChapterEndsWithNothingMoreToBuild) {
    // 10 + 10 + 9 = 29 quests, which leaves 310 as the only one to buy. Chapter 3 isn't among the
    // finished chapters, because the test finishes it in play.
    std::vector<int> done = Quests(1, 10);
    std::ranges::copy(Quests(2, 10), std::back_inserter(done));
    std::ranges::copy(Quests(3, 9), std::back_inserter(done));
    ASSERT_TRUE(LaunchWithQuestsDone(done, {1, 2}));
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    ASSERT_TRUE(CloseChapterWindows());
    ASSERT_TRUE(WaitForWindow("NoContentWindow"));
    // The island takes no input while this window is up. The press on its button gives control
    // back.
    EXPECT_FALSE(Island().IsReadyForInteraction());
    ASSERT_TRUE(Press("NoContentWindow/PlayButton"));
    ASSERT_TRUE(RunUntil([] { return Island().IsReadyForInteraction(); }));
    EXPECT_EQ(Main().CurrentPage(), &Island());
    // With no next island to sail to, the last one stays loaded.
    EXPECT_TRUE(Root().FindDescendant("Location_3"));

    // From now on the button leads to the same window, not to an empty list of quests.
    ASSERT_TRUE(Press("QuestsButton"));
    EXPECT_TRUE(WaitForWindow("NoContentWindow"));
}

} // namespace
} // namespace tallowby::test
