#include <gmock/gmock.h>

#include "game/app/SkipHandlers.h"
#include "game/app/TutorialLink.h"
#include "game/app/input/CustomInputModule.h"
#include "game/app/input/GlobalHiderController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/Player.h"
#include "journeys/LevelJourney.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialMech.h"
#include "platform/render/Screen.h"
#include "platform/text/Text.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

class Tutorial : public LevelJourney {
protected:
    static int StepId() { return TutorialLink::IsPlaying() ? TutorialLink::CurrentStep()->id : 0; }
    static const std::vector<int>& ClosedSteps() { return Player::Instance().GetData().tutorial.closedStepIds; }
    static int TurnsLeft() { return Api().turnMech->TurnsCountBalance().LeftCount(); }
    static Ref<Node> Shown(std::string_view name) { return World::Instance().FindActive(name); }
    static bool IsAnythingLocked() {
        return TutorialLink::IsPlaying() || Shown("TutorialHider") || GlobalHiderController::Instance().IsLocked() ||
               !CustomInputModule::Instance().allowEveryObjects;
    }

    /// As a player at that level who has finished every chain but the one that begins with `openStepId`.
    void LaunchBefore(int openStepId, int levelOrder, int bonusLevelSubOrder = 0) {
        SavePlayer([&](PlayerData& record) {
            std::erase_if(record.tutorial.closedStepIds,
                          [&](int id) { return id >= openStepId && id < openStepId + 4; });
            record.level.currentLevelOrder = levelOrder;
            record.level.currentBonusLevelSubOrder = bonusLevelSubOrder;
            record.privacyAccept = true;
        });
        Launch();
    }

    /// Until that step has shown everything and waits for the player.
    AssertionResult WaitForStep(int id) {
        if (!RunUntil([&] { return StepId() == id && Shown("TutorialBubble"); }, 60))
            return AssertionFailure() << "waited for step " << id << ", but step " << StepId() << " is playing";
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
            Screenshot(fmt::format("tutorial-{:03}", id));
            if (TutorialLink::CurrentStep()->m3Mode)
                MakeBotMove();
            else
                Tap(Shown("TutorialArrow") ? ScreenCenterOf(*Shown("TutorialArrow")) : Screen::Size() / 2.0f);
            if (!RunUntil([&] { return StepId() != id; }, 1))
                return AssertionFailure() << "step " << id << " did not end";
        }
        return AssertionSuccess();
    }

    AssertionResult PlayNextLevel() {
        const AssertionResult isOpen = Press(PLAY_BUTTON, 30);
        return isOpen ? Press("PlayButton") : isOpen;
    }

    /// Skips the play that the tutorial has no part in.
    AssertionResult WinAndGoAshore() {
        WaitForRest();
        Round().TryTriggerInputAction(match3::DbgWinAction());
        if (const AssertionResult isWon = WaitForWindow("DropWindow", 60); !isWon)
            return isWon;
        RunSeconds(1.5);
        Tap(Screen::Size() / 2.0f);
        return WaitForScreen(ScreenNames::MAIN);
    }

    static constexpr const char* PLAY_BUTTON = "BottomPanel/PlayButton";
};

TEST_F(Tutorial, OnTheFirstLevelOnlyTheShownSwapWorks) {
    LaunchBefore(10, 1);
    ASSERT_TRUE(WaitForStep(10));
    EXPECT_EQ(Shown("TutorialBubble")->Size(), Vec2(700, 280));
    const int turns = TurnsLeft();

    PressKey(Key::Back);
    SwipeCell({3, 3}, match3::GridDir::DOWN);
    EXPECT_TRUE(Api().IsSystemStable());
    ASSERT_TRUE(Press("SettingsPanel/SettingsButton"));
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(StepId(), 10);

    ASSERT_TRUE(Follow({10, 11}));
    EXPECT_EQ(TurnsLeft(), turns - 1);
    EXPECT_FALSE(IsAnythingLocked());
    EXPECT_THAT(ClosedSteps(), testing::Not(testing::Contains(10)));
}

TEST_F(Tutorial, TheFirstVisitAshoreIsOneChainRecordedAtItsEnd) {
    LaunchBefore(1, 2);
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    ASSERT_TRUE(Follow({1, 2}));
    EXPECT_THAT(ClosedSteps(), testing::Not(testing::Contains(1)));
    ASSERT_TRUE(Follow({3}));
    RunSeconds(1);
    EXPECT_FALSE(TutorialLink::IsPlaying());
    EXPECT_EQ(std::ranges::count(ClosedSteps(), 1), 1);
    EXPECT_THAT(ClosedSteps(), testing::Not(testing::AnyOf(testing::Contains(2), testing::Contains(3))));

    Quit();
    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    RunSeconds(2);
    EXPECT_FALSE(TutorialLink::IsPlaying());
}

TEST_F(Tutorial, AfterTheSecondWinOnlyThePlayButtonReacts) {
    LaunchBefore(4, 3);
    ASSERT_TRUE(WaitForStep(4));
    ASSERT_TRUE(Press("QuestsButton"));
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(StepId(), 4);
    ASSERT_TRUE(Follow({4}));
    EXPECT_TRUE(WaitForWindow("StartLevelWindow"));
    EXPECT_THAT(ClosedSteps(), testing::Contains(4));
}

TEST_F(Tutorial, ThePortraitStepOpensTheProfileWindow) {
    LaunchBefore(6, 5);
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
    RunFrames(2);
    EXPECT_FALSE(IsAnythingLocked());
    EXPECT_FALSE(Api().tutorialMech->IsPlaying());
}

} // namespace
} // namespace tallowby::test
