/*
 * Drives the tutorial as a player would and checks which step plays, what is lit, which input gets
 * through and which chains are recorded as closed. Most tests begin with LaunchBefore, which
 * reopens a chain in the player's record and starts the game; WaitForStep then waits for a step
 * and Follow does what it shows. The playing step is read from TutorialLink, the marks on the
 * board from the level's tutorialMech, and the closed chains from the player's data. The last test
 * uses the same helpers to go through the script from a first start.
 */
#include <fstream>
#include <limits>
#include <set>

#include <gmock/gmock.h>

#include "game/app/AppContent.h"
#include "game/app/SkipHandlers.h"
#include "game/app/TutorialLink.h"
#include "game/app/input/CustomInputModule.h"
#include "game/app/input/GlobalHiderController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/level/board/TilesView.h"
#include "journeys/LevelJourney.h"
#include "match3/boosters/BoostTile.h"
#include "match3/core/board/BoardCell.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialMech.h"
#include "platform/core/Json.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/text/Text.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

class Tutorial : public LevelJourney {
protected:
    using LevelJourney::LevelJourney;

    // Gives 0 when nothing plays, so callers can compare ids without asking first whether there is
    // a current step.
    static int StepId() { return TutorialLink::IsPlaying() ? TutorialLink::CurrentStep()->id : 0; }
    static const std::vector<int>& ClosedSteps() { return Player::Instance().GetData().tutorial.closedStepIds; }
    static int TurnsLeft() { return Api().turnMech->TurnsCountBalance().LeftCount(); }
    static Ref<Node> Shown(std::string_view name) { return World::Instance().FindActive(name); }
    /// Whether two nodes cover some of the same screen.
    static bool Overlap(const Node& a, const Node& b) {
        // The box starts inside out, low at the largest float and high at the lowest, so the first
        // corner replaces both. Each node is projected with the camera of its own canvas, which
        // makes nodes of different canvases comparable on the screen. A turned node gets the
        // upright box around its corners, so the answer can be true where only the boxes meet.
        const auto bounds = [](const Node& node) {
            const Camera& camera = *Canvas::CameraOf(node);
            Vec2 low(std::numeric_limits<float>::max());
            Vec2 high(std::numeric_limits<float>::lowest());
            for (const Vec3& corner : node.WorldCorners()) {
                const Vec2 point(camera.WorldToScreenPoint(corner));
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
            return std::pair(low, high);
        };
        const auto [lowA, highA] = bounds(a);
        const auto [lowB, highB] = bounds(b);
        // The comparisons are strict, so boxes that only share an edge do not overlap: with A from
        // 0 to 10 and B from 10 to 20 across, lowB.x < highA.x is 10 < 10 and fails.
        return lowA.x < highB.x && lowB.x < highA.x && lowA.y < highB.y && lowB.y < highA.y;
    }
    // Any one of these signs is enough: a step still playing, the tutorial's hider on show, the
    // global hider locked, or an input module that lets only some objects take presses. Tests call
    // it after a chain ends, when each of them has to be gone.
    static bool IsAnythingLocked() {
        return TutorialLink::IsPlaying() || Shown("TutorialHider") || GlobalHiderController::Instance().IsLocked() ||
               !CustomInputModule::Instance().allowEveryObjects;
    }

    /// As a player at that level who has finished every chain but the one that begins with `openStepId`.
    void LaunchBefore(int openStepId, int levelOrder, int bonusLevelSubOrder = 0) {
        SavePlayer([&](PlayerData& record) {
            // Four ids are reopened, whatever the length of the chain: 10 takes out 10 to 13. A
            // short chain can take the next one with it, as 1 takes out 1 to 4 and so reopens the
            // chain that begins with 4 too.
            std::erase_if(record.tutorial.closedStepIds,
                          [&](int id) { return id >= openStepId && id < openStepId + 4; });
            record.level.currentLevelOrder = levelOrder;
            record.level.currentBonusLevelSubOrder = bonusLevelSubOrder;
            record.privacyAccept = true;
        });
        Launch();
    }

    /// Told apart from the pictures of the same steps that the other journeys take.
    std::string pictureSuffix;

    /// Until that step has shown everything and waits for the player.
    AssertionResult WaitForStep(int id) {
        // The id alone is not enough, since the bubble must be on show as well. On a timeout the
        // message names the step that plays instead, or 0 for none.
        if (!RunUntil([&] { return StepId() == id && Shown("TutorialBubble"); }, 60))
            return AssertionFailure() << "waited for step " << id << ", but step " << StepId() << " is playing";
        // The bubble can still be coming up when it is first found active. This pause comes before
        // its text is measured and before Follow takes a picture of it.
        RunSeconds(0.4);
        if (Shown("TutorialBubble")->GetInChildren<Text>()->IsOverflowing())
            return AssertionFailure() << "the text of step " << id << " does not fit";
        return AssertionSuccess();
    }

    /// Does what each of these steps shows: the lit move, a tap where the arrow points, or else a tap anywhere.
    AssertionResult Follow(std::initializer_list<int> stepIds) {
        for (const int id : stepIds) {
            if (const AssertionResult isShown = WaitForStep(id); !isShown)
                return isShown;
            Screenshot(fmt::format("tutorial-{:03}{}", id, pictureSuffix));
            // A step on the board is done by the bot's move, and its marks are checked first,
            // because the move ends the step and its data is then no longer the playing one.
            if (TutorialLink::CurrentStep()->m3Mode) {
                if (AssertionResult isLit = MarksAreLit(); !isLit)
                    return isLit << " in step " << id;
                MakeBotMove();
            } else {
                // The arrow's own node lies on the spot it points at and only its picture stands
                // off to the side, so the middle of the node is the place to tap.
                Tap(Shown("TutorialArrow") ? ScreenCenterOf(*Shown("TutorialArrow")) : Screen::Size() / 2.0f);
            }
            // Only the end of this step is awaited, not the start of a certain next one: after
            // step 10 both 11 and 0 will do. The next round, or the caller, checks what follows.
            if (!RunUntil([&] { return StepId() != id; }, 1))
                return AssertionFailure() << "step " << id << " did not end";
        }
        return AssertionSuccess();
    }

    /// The cells that the scripted step wants pressed lie under its holes.
    static AssertionResult MarksAreLit() {
        // Needs a scripted step to be playing, as the pointer is used unchecked; Follow calls this
        // only for steps in m3Mode. Kinds of marks that the step does not use are empty lists and
        // pass. If a swap marks two cells and only one of them is among the highlighted, the other
        // one is reported.
        const match3::TutorialMech::Step& step = *Api().tutorialMech->PlayingStep();
        for (const auto* marks : {&step.swapMarkPoses, &step.tapMarkPoses, &step.boostMarkPoses})
            for (const match3::GridCell cell : *marks)
                if (std::ranges::find(step.highlightMarkPoses, cell) == step.highlightMarkPoses.end())
                    return AssertionFailure() << "the mark at " << cell.row << ", " << cell.col << " is in the dark";
        return AssertionSuccess();
    }

    // Tiles without a fixed cell are passed over, so the result is null both for an empty cell and
    // for one whose tile has not come to rest there.
    static const match3::Tile* TileAt(match3::GridCell cell) {
        const auto& tiles = Api().BoardTiles();
        const auto found = std::ranges::find_if(
            tiles, [&](const match3::Tile* tile) { return tile->fixedCell && tile->fixedCell->pos == cell; });
        return found == tiles.end() ? nullptr : *found;
    }
    // A cast from null gives null, so a cell without a tile and a cell with a plain tile both end
    // as nullopt.
    static std::optional<match3::BoostTileType> BoosterAt(match3::GridCell cell) {
        const auto* booster = dynamic_cast<const match3::BoostTile*>(TileAt(cell));
        return booster ? std::optional(booster->type) : std::nullopt;
    }

    static bool IsToolFree() { return !FindOnCanvas("BoostsPanel/FreeMark").empty(); }

    // The first press opens the start window and the second starts the level from it. If the first
    // fails, its failure is returned and the second is not tried.
    AssertionResult PlayNextLevel() {
        const AssertionResult isOpen = Press(PLAY_BUTTON, 30);
        return isOpen ? Press("PlayButton") : isOpen;
    }

    /// Skips the play that the tutorial has no part in.
    AssertionResult WinAndGoAshore() {
        WaitForRest();
        // The debug action wins from a board that was first given time to rest. The rest of this
        // method counts on a drop window following the win, so it fits only levels that give a
        // drop.
        Round().TryTriggerInputAction(match3::DbgWinAction());
        if (const AssertionResult isWon = WaitForWindow("DropWindow", 60); !isWon)
            return isWon;
        RunSeconds(1.5);
        Tap(Screen::Size() / 2.0f);
        return WaitForScreen(ScreenNames::MAIN);
    }

    /// A target or chest of a meta level that a tap would reach now.
    static Ref<Node> FreeMetaItem() {
        // An inactive item gets an empty hit without a test. For an active one the hit has to land
        // on the item or something inside it; when a panel or window lies over its middle, the hit
        // belongs to that cover and the item is skipped. Null means that nothing can be tapped at
        // the moment.
        for (const Ref<Node>& items : FindOnCanvas("Items"))
            for (const auto& item : items->Children())
                if (const Hit hit = item->IsActive() ? HitTest(ScreenCenterOf(*item)) : Hit();
                    hit && hit.node->IsWithin(*item))
                    return Ref<Node>(item);
        return nullptr;
    }

    /// Plays an attack or a treasure search as a player would: a free target or chest, or what a panel or window asks
    /// for, until the island is back.
    AssertionResult PlayMetaLevelAndGoAshore() {
        // The main screen being current is not enough, it must be working too. There may be no
        // current screen at all for a while, hence the null check.
        const auto isAshore = [] {
            const BaseScreen* screen = ScreenManager::Instance().CurrentScreen();
            return screen && screen->Name() == ScreenNames::MAIN && screen->IsWorking();
        };
        // At most 30 rounds of 1.5 seconds, about 45 seconds of play. A round may find nothing to
        // press, during an animation for example, and then just lets time pass.
        for (int press = 0; press < 30 && !isAshore(); ++press) {
            RunSeconds(1.5);
            // Asked again after the pause, because the island may have come back meanwhile and a
            // tap would then press something on it.
            if (isAshore())
                break;
            // The order matters: an open window is dealt with first, then a panel's button, and an
            // item only when neither is there.
            if (!TopWindow().empty())
                Tap(Screen::Size() / 2.0f);
            else if (const Ref<Node> ok = FindPressable("OkButton"))
                Tap(ScreenCenterOf(*ok));
            else if (const Ref<Node> item = FreeMetaItem())
                Tap(ScreenCenterOf(*item));
        }
        return isAshore() ? AssertionSuccess() : AssertionFailure() << "the meta level did not end";
    }

    static constexpr const char* PLAY_BUTTON = "BottomPanel/PlayButton";
};

/// The steps' layouts are made for a tall screen; a wide one has its room beside the board and the windows.
class WideTutorial : public Tutorial {
protected:
    WideTutorial() : Tutorial(glm::ivec2(1280, 720)) { pictureSuffix = "-wide"; }

    // Corners 0 and 2 are taken as opposite ones, which is enough for a bubble that is not turned.
    // Only the given point is tested, so a cell counts as in sight when its own point is free,
    // even if the bubble touches its edge.
    static bool BubbleCovers(Vec2 screenPoint) {
        const Node& bubble = *Shown("TutorialBubble");
        const Camera& camera = *Canvas::CameraOf(bubble);
        const auto corners = bubble.WorldCorners();
        const Rect rect{Vec2(camera.WorldToScreenPoint(corners[0])), Vec2(camera.WorldToScreenPoint(corners[2]))};
        return rect.Contains(screenPoint);
    }
};

TEST_F(WideTutorial, TheBubbleLeavesTheArrowAndTheMarkedCellsInSight) {
    LaunchBefore(150, 15);
    ASSERT_TRUE(PlayNextLevel());
    ASSERT_TRUE(WaitForStep(150));
    // The picture is compared and not the whole arrow, whose node lies on the target itself.
    EXPECT_FALSE(Overlap(*Shown("TutorialBubble"), *Shown("TutorialArrow/Rotator/Spacer/Picture")));
    // The bar stands in two rows there, with another tool above the anchor: the arrow comes from a free side.
    for (const char* other : {"Boosts/Boost1", "Boosts/Boost2", "Boosts/Boost4"})
        EXPECT_FALSE(Overlap(*Shown("TutorialArrow/Rotator/Spacer/Picture"), *FindOnCanvas(other).at(0))) << other;
    ASSERT_TRUE(Follow({150}));

    // A whole column is lit, from the top of the board to the bottom.
    ASSERT_TRUE(WaitForStep(151));
    // A reference into the playing step, so it is read to the end before Follow finishes that
    // step.
    const std::vector<match3::GridCell>& marks = Api().tutorialMech->PlayingStep()->highlightMarkPoses;
    // With no marks the loop below would pass without having checked anything.
    ASSERT_FALSE(marks.empty());
    for (const match3::GridCell cell : marks)
        EXPECT_FALSE(BubbleCovers(PointOf(cell)))
            << "the bubble covers the lit cell at " << cell.row << ", " << cell.col;
    ASSERT_TRUE(Follow({151}));
}

// The start window fills most of a wide screen, so the bubble goes over it, but not over its title.
TEST_F(WideTutorial, TheBubbleOverTheStartWindowLeavesItsTitleAndTheBoostersInSight) {
    LaunchBefore(90, 9);
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    ASSERT_TRUE(Press(PLAY_BUTTON, 30));
    ASSERT_TRUE(WaitForStep(90));
    const Node& bubble = *Shown("TutorialBubble");
    EXPECT_FALSE(Overlap(bubble, *FindOnCanvas("StartLevelWindow/Ribbon").at(0)));
    EXPECT_FALSE(Overlap(bubble, *FindOnCanvas("StartLevelWindow/BoostsBlock").at(0)));
    ASSERT_TRUE(Follow({90}));
}

TEST_F(Tutorial, OnTheFirstLevelOnlyTheShownSwapWorks) {
    LaunchBefore(10, 1);
    ASSERT_TRUE(WaitForStep(10));
    EXPECT_EQ(Shown("TutorialBubble")->Size(), Vec2(700, 280));
    const int turns = TurnsLeft();

    // The back key, a swipe of another pair and a button outside the step must each do nothing. A
    // board that is still stable right after the swipe shows that no swap has begun.
    PressKey(Key::Back);
    SwipeCell({3, 3}, match3::GridDir::DOWN);
    EXPECT_TRUE(Api().IsSystemStable());
    ASSERT_TRUE(Press("SettingsPanel/SettingsButton"));
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(StepId(), 10);

    ASSERT_TRUE(Follow({10, 11}));
    // The two steps together cost a single turn.
    EXPECT_EQ(TurnsLeft(), turns - 1);
    EXPECT_FALSE(IsAnythingLocked());
    // The chains on the board do not enter the record of closed steps; the last test finds only
    // chains from outside the match-3 levels there.
    EXPECT_THAT(ClosedSteps(), testing::Not(testing::Contains(10)));
}

TEST_F(Tutorial, WhileAStepWaitsTheMoveHintRaisesNoTileButThoseOfItsSwap) {
    LaunchBefore(10, 1);
    ASSERT_TRUE(WaitForStep(10));
    const Ref<Node> raised = Match3ScreenCore::Layers().explosion.fig1->Find("HintedTiles");
    ASSERT_TRUE(raised);
    // The views of the tiles in the step's swap. Two different nodes are required, so that the
    // check below allows exactly that pair.
    std::set<const Node*> marked;
    for (const match3::GridCell cell : Api().tutorialMech->PlayingStep()->swapMarkPoses)
        marked.insert(&TilesView::Instance().GetTileViewByModel(*Api().boardMech->GetCell(cell).fixedTile)->Display());
    ASSERT_EQ(marked.size(), 2);

    // Long past the wait before the first hint and through the next ones.
    const double start = clock.Seconds();
    // The children are looked at after every frame, so a wrong tile raised for a moment between
    // two hints is caught too.
    while (clock.Seconds() - start < 15) {
        RunFrame();
        for (const auto& child : raised->Children())
            ASSERT_TRUE(marked.contains(child.get())) << "a hint raised " << child->Path();
    }
    EXPECT_EQ(StepId(), 10);
}

TEST_F(Tutorial, TheFirstVisitAshoreIsOneChainRecordedAtItsEnd) {
    LaunchBefore(1, 2);
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    ASSERT_TRUE(Follow({1, 2}));
    // A chain is recorded under its first id, and only once its last step is done: after steps 1
    // and 2 nothing is there yet, and after 3 the list holds 1, but neither 2 nor 3.
    EXPECT_THAT(ClosedSteps(), testing::Not(testing::Contains(1)));
    ASSERT_TRUE(WaitForStep(3));
    const std::vector<Ref<Node>> title = FindOnCanvas("QuestWindow/Quest1/Description");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_FALSE(Overlap(*Shown("TutorialArrow/Rotator/Spacer/Picture"), *title.front()))
        << "the arrow leaves the title in sight";
    ASSERT_TRUE(Follow({3}));
    RunSeconds(1);
    EXPECT_FALSE(TutorialLink::IsPlaying());
    EXPECT_EQ(std::ranges::count(ClosedSteps(), 1), 1);
    EXPECT_THAT(ClosedSteps(), testing::Not(testing::AnyOf(testing::Contains(2), testing::Contains(3))));

    // A new start from the saved record shows that the closed chain was stored and does not play
    // again.
    Quit();
    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    RunSeconds(2);
    EXPECT_FALSE(TutorialLink::IsPlaying());
}

// The play button takes presses while the bottom panel slides in, so the first visit's chain can begin over the
// start window, which hides the quests button that its second step points at.
TEST_F(Tutorial, AStepWaitsForAWindowThatHidesItsButtonToClose) {
    LaunchBefore(1, 2);
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    // The button may be on the canvas and still be out of reach, so what counts is whether a press
    // at its middle would land on it.
    const auto reachesPlay = [] {
        const std::vector<Ref<Node>> found = FindOnCanvas(PLAY_BUTTON);
        const Hit hit = found.empty() ? Hit() : HitTest(ScreenCenterOf(*found.front()));
        return hit && hit.node->IsWithin(*found.front());
    };
    ASSERT_TRUE(RunUntil(reachesPlay, 10));
    // The press has to come before the chain begins; otherwise the start window would not be open
    // under step 1.
    ASSERT_FALSE(TutorialLink::IsPlaying());
    Tap(ScreenCenterOf(*FindOnCanvas(PLAY_BUTTON).front()));
    ASSERT_TRUE(WaitForWindow("StartLevelWindow"));
    ASSERT_TRUE(WaitForStep(1));
    Tap(Screen::Size() / 2.0f);
    RunSeconds(2);
    // Nothing is pointed at, or held, that the player cannot reach.
    EXPECT_FALSE(Shown("TutorialArrow"));
    // Were input already narrowed to the hidden quests button, the close button pressed next could
    // not react and the player would be stuck.
    EXPECT_TRUE(CustomInputModule::Instance().allowEveryObjects);
    ASSERT_TRUE(Press("StartLevelWindow/CloseButton"));
    ASSERT_TRUE(WaitForWindow(""));
    ASSERT_TRUE(Follow({2, 3}));
}

TEST_F(Tutorial, AfterTheSecondWinOnlyThePlayButtonReactsAndTheStepIsLogged) {
    // Created before the game starts and alive until the end of the test, where the events are
    // read from its data folder.
    const TestServer server;
    LaunchBefore(4, 3);
    ASSERT_TRUE(WaitForStep(4));
    // The arrow stands 180 above the middle of the button, pointing down at it.
    const float scale = AppContent::Instance().tutorialCanvas->ScaleFactor();
    const Vec2 button = ScreenCenterOf(*FindOnCanvas(PLAY_BUTTON).front());
    EXPECT_LT(glm::distance(ScreenCenterOf(*Shown("TutorialArrow")), button), 1);
    // Dividing by the canvas scale turns screen pixels into canvas units: at a scale of 2, a
    // distance of 360 pixels is the expected 180.
    const Vec2 arrowOffset = (ScreenCenterOf(*Shown("TutorialArrow/Rotator/Spacer")) - button) / scale;
    EXPECT_NEAR(arrowOffset.x, 0, 0.5);
    EXPECT_NEAR(arrowOffset.y, 180, 0.5);
    EXPECT_NEAR(Shown("TutorialArrow/Rotator/Spacer/Picture")->Euler().z, 90, 0.1);

    ASSERT_TRUE(Press("QuestsButton"));
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(StepId(), 4);
    ASSERT_TRUE(Follow({4}));
    EXPECT_TRUE(WaitForWindow("StartLevelWindow"));
    EXPECT_THAT(ClosedSteps(), testing::Contains(4));

    RunSeconds(6);
    std::vector<std::string> statuses;
    std::ifstream file(server.dataFolder.path / "statistics.jsonl");
    // Each line is one JSON document, and events of other tables are skipped. The matcher below
    // wants exactly one start followed by one complete, so a repeated or swapped event fails.
    for (std::string line; std::getline(file, line);)
        if (const Json event = Json::parse(line)["event"]; event["table"] == "tutorial") {
            EXPECT_EQ(event["data"]["type"], "tutorial");
            EXPECT_EQ(event["data"]["step"], 4);
            statuses.push_back(event["data"]["status"]);
        }
    EXPECT_THAT(statuses, testing::ElementsAre("start", "complete"));
}

TEST_F(Tutorial, AQuestBoughtWithoutTheTutorialEndsTheChainThatLeadsToIt) {
    // Opening at 5 leaves the chain that begins with 1 closed, so it stays out of the way while
    // the quest is bought by hand.
    LaunchBefore(5, 2);
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    ASSERT_TRUE(Press("QuestsButton"));
    ASSERT_TRUE(WaitForWindow("QuestWindow"));
    RunSeconds(1);
    ASSERT_TRUE(Press("QuestWindow/Quest1/BuyButton"));
    ASSERT_TRUE(RunUntil([] { return Player::Instance().Quest().IsQuestCompleted(101); }, 5));
    // Now the record is that of a player who owns the quest but has not finished the chain leading
    // to it. It is saved at once, as the launch below has to read it. The chain must then be
    // recorded as closed without playing.
    std::erase(Player::Instance().GetData().tutorial.closedStepIds, 1);
    Player::Instance().SaveNow();

    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    RunSeconds(3);
    EXPECT_FALSE(TutorialLink::IsPlaying());
    EXPECT_FALSE(IsAnythingLocked());
    EXPECT_THAT(ClosedSteps(), testing::Contains(1));
}

TEST_F(Tutorial, EachToolIsFreeOnceAndWorksOnlyOnItsMarkedCells) {
    struct Case {
        int levelOrder;
        int stepId;
        BoostType tool;
        match3::GridCell unmarked;
    };
    for (const auto& [levelOrder, stepId, tool, unmarked] :
         {Case{7, 70, BoostType::Shovel, {8, 0}}, Case{12, 120, BoostType::Saber, {1, 1}},
          Case{15, 150, BoostType::Anchor, {3, 1}}}) {
        // Names the level in a failure, since the same checks run for each case.
        SCOPED_TRACE(levelOrder);
        LaunchBefore(stepId, levelOrder);
        ASSERT_TRUE(PlayNextLevel());
        ASSERT_TRUE(WaitForStep(stepId));
        // The count is taken before the tool is used and must be the same afterwards, which shows
        // that the use was free and not paid from the player's own stock.
        const int owned = Player::Instance().Boosts().GetCount(tool);
        ASSERT_TRUE(Follow({stepId}));

        ASSERT_TRUE(WaitForStep(stepId + 1));
        EXPECT_TRUE(IsToolFree());
        TapCell(unmarked);
        RunSeconds(1);
        EXPECT_EQ(StepId(), stepId + 1);
        // Had the press off the marks used the tool, this one would find it spent.
        ASSERT_TRUE(Follow({stepId + 1}));
        ASSERT_TRUE(WaitForRest());

        EXPECT_FALSE(IsToolFree());
        EXPECT_EQ(Player::Instance().Boosts().GetCount(tool), owned);
        EXPECT_FALSE(IsAnythingLocked());
        EXPECT_THAT(ClosedSteps(), testing::Not(testing::Contains(stepId)));
    }
}

TEST_F(Tutorial, ThePortraitStepOpensTheProfileWindow) {
    LaunchBefore(6, 5);
    // Step 6 plays on the island and its tap opens the profile window, where 7 to 9 follow. The
    // whole chain is recorded under 6.
    ASSERT_TRUE(Follow({6}));
    ASSERT_TRUE(WaitForWindow("EditProfileWindow"));
    ASSERT_TRUE(Follow({7, 8, 9}));
    EXPECT_FALSE(IsAnythingLocked());
    EXPECT_THAT(ClosedSteps(), testing::Contains(6));
}

TEST_F(Tutorial, ASkipEndsTheChainAndFreesTheBoard) {
    LaunchBefore(10, 1);
    ASSERT_TRUE(WaitForStep(10));
    SkipHandlers::Skip();
    // Gives the skip a few frames to take effect. Both sides have to stop: the tutorial with its
    // locks, and the level's own script.
    RunFrames(2);
    EXPECT_FALSE(IsAnythingLocked());
    EXPECT_FALSE(Api().tutorialMech->IsPlaying());
}

TEST_F(Tutorial, QuittingDuringAStepLeavesNothingLockedAndTheChainStartsAfresh) {
    LaunchBefore(1, 2);
    ASSERT_TRUE(Follow({1, 2}));
    ASSERT_TRUE(WaitForStep(3));
    // Starts the game anew in the middle of step 3. As the chain was not recorded yet, it plays
    // from step 1 again and not from where it stopped.
    Launch();
    ASSERT_TRUE(Follow({1, 2, 3}));
    EXPECT_TRUE(RunUntil([] { return !IsAnythingLocked(); }, 5));

    LaunchBefore(70, 7);
    ASSERT_TRUE(PlayNextLevel());
    ASSERT_TRUE(Follow({70}));
    ASSERT_TRUE(WaitForStep(71));
    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    EXPECT_TRUE(RunUntil([] { return !IsAnythingLocked(); }, 5));
    // The new start leads to the island and not back to the board, so the level is entered again
    // and its chain begins with 70.
    ASSERT_TRUE(PlayNextLevel());
    ASSERT_TRUE(Follow({70, 71}));
}

// A bubble or an arrow that is still coming up when the game quits goes with it, and tells of no lost tween.
TEST_F(Tutorial, QuittingWhileABubbleOrAnArrowComesUpLogsNoError) {
    // Returns as soon as the node is active, without the pause that WaitForStep adds, so the next
    // launch falls into the moment when it is still coming up.
    const auto waitForShown = [&](const char* name) {
        return RunUntil([&] { return World::Instance().FindActive(name) != nullptr; }, 60);
    };
    LaunchBefore(1, 2);
    ASSERT_TRUE(waitForShown("TutorialBubble"));
    Launch();
    ASSERT_TRUE(Follow({1}));
    ASSERT_TRUE(waitForShown("TutorialArrow"));
    Launch();
    ASSERT_TRUE(WaitForStep(1));
}

/// A new player who does only what each step shows, and in between wins every level, gets through the whole script.
TEST_F(Tutorial, TheWholeTutorialFromAFirstStart) {
    // The first scripted move of these levels makes the booster that the next step names.
    const std::map<int, match3::BoostTileType> madeBoosters{{20, match3::BoostTileType::Line},
                                                            {30, match3::BoostTileType::Bomb},
                                                            {40, match3::BoostTileType::Jet},
                                                            {50, match3::BoostTileType::ColorBomb}};
    // The gem that the first step of a level asks to drag: the ruby, the star, the ruby, the drop and the emerald.
    const std::map<int, int> draggedColours{{10, 1}, {20, 2}, {30, 1}, {40, 4}, {50, 3}};
    // Plays the given steps on a board that is opening, wins the level and returns to the island.
    // The first failure ends it and is handed back with its message.
    const auto playLevel = [&](std::initializer_list<int> stepIds) {
        if (const AssertionResult isThere = WaitForBoard(); !isThere)
            return isThere;
        for (const int id : stepIds) {
            if (const auto colour = draggedColours.find(id); colour != draggedColours.end()) {
                if (const AssertionResult isShown = WaitForStep(id); !isShown)
                    return isShown;
                // Looked up before Follow makes the move, because the tile leaves this cell with
                // it. The first swap mark is the gem to be dragged.
                const match3::Tile* dragged = TileAt(Api().tutorialMech->PlayingStep()->swapMarkPoses.front());
                if (!dragged || dragged->colorId != colour->second)
                    return AssertionFailure() << "step " << id << " asks to drag a gem of another colour";
            }
            if (const AssertionResult isFollowed = Follow({id}); !isFollowed)
                return isFollowed;
            if (const auto made = madeBoosters.find(id); made != madeBoosters.end()) {
                if (const AssertionResult isShown = WaitForStep(id + 1); !isShown)
                    return isShown;
                const match3::TutorialMech::Step& next = *Api().tutorialMech->PlayingStep();
                // The new booster is looked for where the next step wants its press: on the first
                // tap mark, or on the first swap mark if there are no taps. After step 20, the
                // first mark of step 21 must hold a Line booster; a plain tile gives nullopt and
                // fails.
                const auto& marks = next.tapMarkPoses.empty() ? next.swapMarkPoses : next.tapMarkPoses;
                if (BoosterAt(marks.front()) != made->second)
                    return AssertionFailure()
                           << "step " << id << " made no booster of the kind that step " << id + 1 << " names";
            }
        }
        // The level's own steps and the script's go one for one.
        if (const AssertionResult isAtRest = WaitForRest(); !isAtRest)
            return isAtRest;
        // This also runs for an empty list of steps, so a level that has a script of its own
        // although the tutorial shows nothing there is found as well. A level without the mech
        // passes.
        if (const auto* mech = Api().tutorialMech; mech && (mech->IsPlaying() || !mech->IsDone()))
            return AssertionFailure() << "the level has scripted steps that the tutorial does not show";
        return WinAndGoAshore();
    };
    const auto playNextLevel = [&](std::initializer_list<int> stepIds) {
        const AssertionResult isStarted = PlayNextLevel();
        return isStarted ? playLevel(stepIds) : isStarted;
    };

    Launch();
    ASSERT_TRUE(Press("TermsAgreementWindow/AgreeButton", 40));
    ASSERT_TRUE(WaitForScreen(ScreenNames::MATCH3));
    ASSERT_TRUE(playLevel({10, 11}));
    ASSERT_TRUE(Follow({1, 2, 3}));

    ASSERT_TRUE(playNextLevel({20, 21}));
    ASSERT_TRUE(Follow({4}));
    // The tap of step 4 has already opened the start window, so only its own button is left to
    // press; playNextLevel would begin with the one on the bottom panel.
    ASSERT_TRUE(Press("StartLevelWindow/PlayButton"));
    ASSERT_TRUE(playLevel({30, 31}));
    ASSERT_TRUE(playNextLevel({40, 41}));
    ASSERT_TRUE(Follow({6, 7, 8, 9}));
    // The steps leave the profile window open, and it has to go before the next level can be
    // started from the island.
    ASSERT_TRUE(Press("EditProfileWindow/CloseButton"));
    ASSERT_TRUE(WaitForWindow(""));

    ASSERT_TRUE(playNextLevel({50, 51, 52}));
    ASSERT_TRUE(playNextLevel({}));
    ASSERT_TRUE(playNextLevel({70, 71}));
    ASSERT_TRUE(playNextLevel({}));

    // The first attack.
    ASSERT_TRUE(PlayNextLevel());
    ASSERT_TRUE(Follow({160, 161, 162}));
    ASSERT_TRUE(PlayMetaLevelAndGoAshore());

    // The two presses of PlayNextLevel are made apart here, because step 90 plays over the start
    // window between them.
    ASSERT_TRUE(Press(PLAY_BUTTON, 30));
    ASSERT_TRUE(Follow({90}));
    ASSERT_TRUE(Press("StartLevelWindow/PlayButton"));
    ASSERT_TRUE(playLevel({}));
    ASSERT_TRUE(playNextLevel({}));
    ASSERT_TRUE(playNextLevel({}));

    // The first time level: its win waits for a tap and gives no drop.
    ASSERT_TRUE(PlayNextLevel());
    ASSERT_TRUE(WaitForScreen(ScreenNames::MATCH3_TIME));
    ASSERT_TRUE(WaitForRest());
    // The level is won by hand, since WinAndGoAshore would wait for a drop window that does not
    // come.
    Round().TryTriggerInputAction(match3::DbgWinAction());
    ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("Match3TimeScreenUi/PreVictoryOverlay").empty(); }, 10));
    RunSeconds(3);
    Tap(Screen::Size() / 2.0f);
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));

    ASSERT_TRUE(playNextLevel({120, 121}));
    ASSERT_TRUE(playNextLevel({}));
    ASSERT_TRUE(playNextLevel({}));

    // The first treasure search.
    ASSERT_TRUE(PlayNextLevel());
    ASSERT_TRUE(Follow({170, 171, 172}));
    ASSERT_TRUE(PlayMetaLevelAndGoAshore());

    ASSERT_TRUE(playNextLevel({150, 151}));
    // Fifteen ordinary levels lead from 1 to 16; the attack, the time level and the treasure
    // search do not move this number.
    EXPECT_EQ(Player::Instance().GetData().level.currentLevelOrder, 16);
    // The match is exact: one id for each chain played outside the match-3 levels, and none for
    // the chains on the boards.
    EXPECT_THAT(ClosedSteps(), testing::UnorderedElementsAre(1, 4, 6, 90, 160, 170));
    EXPECT_TRUE(RunUntil([] { return !IsAnythingLocked(); }, 10));
}

} // namespace
} // namespace tallowby::test
