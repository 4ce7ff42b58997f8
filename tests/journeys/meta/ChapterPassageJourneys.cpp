/*
 * Plays the end of a chapter: the last quest is bought, the windows after it close in turn, and a
 * ship sails to the next island. The fixture saves a record that lacks one quest and relaunches on
 * it, and each test completes the chapter from there. The tests then time the voyage, follow the
 * new pet's card in the collection, and try to disturb the passage with taps and the back key. A
 * derived fixture repeats the ending on the last chapter, where no ship may appear.
 */
#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "journeys/Journey.h"
#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"

namespace tallowby::test {
namespace {

using namespace game;

/// Begins on the island of a chapter with one quest left to build, and coins enough for it; the first chapter unless
/// a test says otherwise.
class Passage : public Journey {
protected:
    // Starts the game twice: the record is built from the chapter library after the first start,
    // and the second start plays on that record. A derived fixture must choose chapterOrder in its
    // constructor, which runs before this.
    void SetUp() override {
        ASSERT_TRUE(LaunchAtMainScreen());
        const QuestChapterLibrary& chapters = QuestChapterLibrary::Instance();
        std::vector<int> done;
        std::deque<QuestChapterData> completed;
        for (int order = 1; order <= chapterOrder; ++order) {
            const auto chapter = chapters.GetItemByOrder(order);
            for (const auto& quest : chapter->Quest())
                done.push_back(quest->id);
            // With chapterOrder 3, chapters 1 and 2 are recorded as completed with their pets
            // already shown, which leaves the current chapter's pet as the one still to be
            // revealed.
            if (order < chapterOrder)
                completed.push_back({.id = chapter->id, .isPetAnimationShown = true});
        }
        // The current chapter's quests were added last, so this drops its final quest and leaves
        // the earlier chapters whole. The chapter must have at least one quest.
        done.pop_back();
        const auto chapter = chapters.GetItemByOrder(chapterOrder);
        questCount = static_cast<int>(chapter->Quest().size());
        SavePlayer([&, id = chapter->id](PlayerData& record) {
            record.level.currentLevelOrder = 10;
            record.privacyAccept = true;
            record.quests.currentChapterId = id;
            record.quests.completedQuests = done;
            record.quests.questChapters = completed;
        });
        Launch();
        ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
        Player::Instance().Money().ChangeData(CurrencyType::Coin, 100000);
    }

    /// Builds the last quest and taps through the windows that follow, up to the island-complete window.
    void CompleteTheChapter() {
        ASSERT_TRUE(Press("QuestsButton"));
        ASSERT_TRUE(Press("QuestWindow/BuyButton"));
        // The order is part of the check: the pet's window has to come up after the tap on the
        // drop window, and a tap on it must lead to the island-complete window.
        for (const char* window : {"DropWindow", "PetWindow"}) {
            ASSERT_TRUE(WaitForWindow(window));
            Picture(fmt::format("passage-{}", window));
            Tap(TAP_POINT);
        }
        ASSERT_TRUE(WaitForWindow("IslandCompleteWindow"));
    }

    void Picture(const std::string& name) {
        RunSeconds(1);
        Screenshot(name);
    }

    static Ref<Node> LocationItem(int index) { return FindOnCanvas("LocationItem").at(index); }
    // The tests read 0 as an island still closed and 1 as one that has opened.
    static float Saturation(const Ref<Node>& item) {
        return item->Find("Row/PreviewBlock/Preview")->Get<Image>()->material->GetFloat("_Saturation");
    }

    /// On the dimmer, beside any window.
    static constexpr Vec2 TAP_POINT{4, 4};
    int chapterOrder = 1;
    int questCount = 0;
};

TEST_F(Passage, TheLastQuestLeadsThroughTheWindowsAndTheShipToTheNextIsland) {
    CompleteTheChapter();
    const double opened = clock.Seconds();
    RunSeconds(1.5);
    Screenshot("passage-island-complete");
    ASSERT_TRUE(RunUntil([] { return TopWindow().empty(); }, 6));
    // Its title stands 3 s after a 0.15 s pause, and then leaves.
    EXPECT_GT(clock.Seconds() - opened, 3.15 + 0.2);
    // The window must go between 3.35 and 4.65 s after it was found. The 1.5 s run for the picture
    // counts towards that, since the clock was read before it.
    EXPECT_LT(clock.Seconds() - opened, 3.15 + 1.5);

    // The ship waits at the finished island while its chapter is ticked off.
    const std::string ticked = fmt::format("{0}/{0}", questCount);
    ASSERT_TRUE(RunUntil([&] { return TextOf("LocationItem/Progress/Label") == ticked; }, 5));
    ASSERT_TRUE(Root().FindDescendant("TransitionShip"));
    const Ref<Node> next = LocationItem(1);
    EXPECT_EQ(Saturation(next), 0);

    const Ref<Node> ship = Root().FindDescendant("TransitionShip");
    const Ref<Node> path = Root().FindDescendant("TransitionShipPath");
    // The path's children are its points, so five points make four legs.
    const int legs = path->ChildCount() - 1;
    // The ship is expected one unit lower in z than the path's last point, so that offset is taken
    // off before positions are compared.
    const Vec3 harbour = path->Children().back()->Position() - Vec3(0, 0, 1);
    // The first island stands on the left, where the track and so the path are mirrored, and so are the headings.
    ASSERT_LT(path->WorldScale().x, 0);
    // The remainder brings an angle into -180 to 180, so a heading of 350 reads as -10 and can be
    // compared with a point's angle given either way.
    const auto heading = [&] { return std::remainder(ship->Euler().z, 360.0f); };
    const auto mirrored = [&](const Ref<Node>& point) { return -std::remainder(point->LocalEuler().y, 360.0f); };
    EXPECT_NEAR(heading(), mirrored(path->Children().front()), 1e-2f);
    // Without this, a ship that kept its first heading all the way would also pass the heading
    // check at the harbour.
    EXPECT_NE(mirrored(path->Children().front()), mirrored(path->Children().back())) << "the heading turns on the way";
    // The list may still scroll, and the ship with it.
    const Vec3 moored = ship->LocalPosition();
    // The local position is watched because scrolling moves the ship in the world together with
    // its list, which would look like a departure.
    ASSERT_TRUE(RunUntil([&] { return glm::distance(ship->LocalPosition(), moored) > 1e-4f; }, 5));
    // Then it sets off, a third of a second from point to point.
    const double setOff = clock.Seconds() - FRAME_SECONDS;
    RunSeconds(0.6);
    Screenshot("passage-ship");
    ASSERT_TRUE(RunUntil([&] { return glm::distance(ship->Position(), harbour) < 1e-3f; }, 5));
    // Four legs should take 1.32 s. The start was set one frame back, because the movement is
    // noticed only after the frame that made it.
    EXPECT_NEAR(clock.Seconds() - setOff, 0.33 * legs, 2 * FRAME_SECONDS);
    EXPECT_NEAR(heading(), mirrored(path->Children().back()), 1e-2f);

    ASSERT_TRUE(RunUntil([&] { return Saturation(next) == 1; }, 3));
    RunSeconds(0.4);
    Screenshot("passage-next-island-opens");
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    // The ship may still be there when the main screen is reached, so its removal is waited for
    // separately.
    ASSERT_TRUE(RunUntil([] { return !Root().FindDescendant("TransitionShip"); }, 10));
    EXPECT_EQ(Player::Instance().Quest().CurrentChapter()->priority, 2);

    ASSERT_TRUE(Press("JourneyTab"));
    RunSeconds(1);
    EXPECT_EQ(FindOnCanvas("LocationItem/WatchButton").size(), 1u) << "only the passed island can be visited";
    // Before the voyage this same path gave the first island's full count; now it must give the
    // second island's, starting from 0.
    EXPECT_EQ(TextOf("LocationItem/Progress/Label"),
              fmt::format("0/{}", QuestChapterLibrary::Instance().GetItemByOrder(2)->Quest().size()));
    EXPECT_EQ(Saturation(LocationItem(2)), 0);
    Screenshot("journey-after-passage");
}

TEST_F(Passage, TheNewPetsCardOpensOnceAndThenShowsItsPet) {
    CompleteTheChapter();
    // The ship has to be seen first: a wait for its absence alone would succeed at once, before it
    // had appeared.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Root().FindDescendant("TransitionShip")); }, 8));
    ASSERT_TRUE(RunUntil([] { return !Root().FindDescendant("TransitionShip"); }, 15));
    ASSERT_TRUE(Press("CollectionTab", 15));
    // Looked up afresh on every call, so the checks still find the current card after the tab has
    // been left and opened again.
    const auto card = [] { return FindOnCanvas("CollectionItem").at(0); };
    const auto isOpening = [&] { return card()->Get<Animator>()->IsEnabled(); };
    ASSERT_TRUE(RunUntil(isOpening, 3));
    EXPECT_TRUE(card()->FindDescendant("Dark")->IsActive());
    RunSeconds(1);
    Screenshot("collection-opening");
    ASSERT_TRUE(RunUntil([&] { return !isOpening(); }, 4));
    EXPECT_TRUE(card()->FindDescendant("Bright")->IsActive());
    EXPECT_FALSE(card()->FindDescendant("Dark")->IsActive());
    // The flag that SetUp presets for earlier chapters must now be set by the opening itself.
    EXPECT_TRUE(
        Player::Instance().Quest().IsChapterPetAnimationShown(QuestChapterLibrary::Instance().GetItemByOrder(1)->id));

    ASSERT_TRUE(Press("CollectionItem"));
    ASSERT_TRUE(WaitForWindow("PetWindow"));
    RunSeconds(1);
    Screenshot("window-pet-preview");
    EXPECT_EQ(TextOf("PetWindow/Title"), QuestChapterLibrary::Instance().GetItemByOrder(1)->petName);
    Tap(TAP_POINT);
    ASSERT_TRUE(WaitForWindow(""));
    // The island on show is the next one, so the first one's pet is let go.
    const auto petBundle = QuestChapterLibrary::Instance().GetItemByOrder(1)->Location()->PetBundle();
    EXPECT_FALSE(GameAssetsController::Instance().HasBundleRequested(petBundle));

    // Leaving the tab and coming back gives the opening a chance to play again, which it must not
    // take.
    ASSERT_TRUE(Press("JourneyTab"));
    ASSERT_TRUE(Press("CollectionTab"));
    RunSeconds(1);
    EXPECT_FALSE(isOpening());
    EXPECT_TRUE(card()->FindDescendant("Bright")->IsActive());
    Screenshot("collection");
}

TEST_F(Passage, ATapCutsTheIslandCompleteWindowShortAndTheBackKeyCannotStopTheShip) {
    CompleteTheChapter();
    RunSeconds(0.5);
    Tap(TAP_POINT);
    // Two frames are far less than the 3.15 s that the window would otherwise stay, so its absence
    // here is the tap's doing.
    RunFrames(2);
    EXPECT_EQ(TopWindow(), "");
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Root().FindDescendant("TransitionShip")); }, 5));
    RunSeconds(0.5);
    PressKey(Key::Back);
    Tap(ScreenCenterOf(*FindOnCanvas("IslandTab").at(0)));
    RunFrames(2);
    EXPECT_EQ(TopWindow(), "");
    ASSERT_TRUE(RunUntil([] { return !Root().FindDescendant("TransitionShip"); }, 15));
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    // Gives a window that the ignored key or tap might have queued time to come up late.
    RunSeconds(4);
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(Player::Instance().Quest().CurrentChapter()->priority, 2);
    // The passage must also leave the main screen's buttons open to presses.
    EXPECT_TRUE(FindPressable("QuestsButton"));
}

class LastPassage : public Passage {
protected:
    LastPassage() { chapterOrder = 3; }
};

TEST_F(LastPassage, TheLastChapterHasNoShipToSailAndLeavesEveryIslandPassed) {
    // The test depends on chapter 3 being the last; a fourth one in the library would give the
    // ship somewhere to go.
    ASSERT_EQ(QuestChapterLibrary::Instance().GetItemByOrder(chapterOrder + 1), nullptr);
    CompleteTheChapter();
    bool sailed = false;
    const auto watch = [&](std::string_view window) {
        return RunUntil([&] {
            // Checked at each poll and kept once true, so a ship that comes and goes during either
            // wait is still noticed at the end.
            sailed = sailed || Root().FindDescendant("TransitionShip");
            return TopWindow() == window;
        });
    };
    ASSERT_TRUE(watch("NoContentWindow"));
    ASSERT_TRUE(Press("NoContentWindow/PlayButton"));
    ASSERT_TRUE(watch(""));
    EXPECT_FALSE(sailed);

    ASSERT_TRUE(Press("JourneyTab"));
    RunSeconds(1);
    EXPECT_EQ(FindOnCanvas("LocationItem/WatchButton").size(), 3u);
    EXPECT_TRUE(FindOnCanvas("LocationItem/Progress").empty());
    // The islands stand left, right, left, and the last one has no track leading on.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LocationItem(i)->Find("Row/PreviewBlock")->SiblingIndex(), i % 2) << i;
    // Three islands have two gaps between them, and so two tracks.
    EXPECT_EQ(FindOnCanvas("LocationItem/Track").size(), 2u);
    Screenshot("journey-all-passed");
}

} // namespace
} // namespace tallowby::test
