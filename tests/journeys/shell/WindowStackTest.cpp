/*
 * Opens windows through the window manager, presses on or beside them, and checks what is left
 * open. The hider is looked up afresh by Hider, so a test sees where it stands after a window
 * opens or closes, or gets null when none is on the canvas. The system dialog gives its answer as
 * a task, whose result is read once running frames has finished it.
 */
#include "game/app/windows/AppSysWindowManager.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/LocaleLibrary.h"
#include "journeys/WindowJourney.h"
#include "platform/ui/Image.h"

namespace tallowby::test {
namespace {

using namespace game;

class WindowStack : public WindowJourney {
protected:
    static Ref<Node> Hider() {
        const auto found = FindOnCanvas("WindowHider");
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(WindowStack, OneHiderDimsWhatLiesUnderTheTopWindowAndAPressBesideItClosesOnlyThatOne) {
    Windows().OpenAlertWindow("First", "Under");
    Windows().OpenNoContentWindow(NoContentParams::TextMode::Level, {});
    // Kept so that this very window can be closed a second time further down, after the press
    // beside it has closed it.
    const Ref<Window> top = Windows().TopWindow();
    ASSERT_EQ(TopWindow(), "NoContentWindow");

    const Ref<Node> hider = Hider();
    ASSERT_TRUE(hider) << "the hider is shown under an open window";
    EXPECT_EQ(FindOnCanvas("WindowHider").size(), 1U);
    EXPECT_EQ(hider->SiblingIndex() + 1, top->GetNode().SiblingIndex()) << "the hider lies right under the top";
    EXPECT_FLOAT_EQ(hider->Get<Image>()->color.a, 0.75f);

    Picture("window-no-content");
    TapOutside();
    ASSERT_TRUE(WaitForWindow("AlertWindow"));
    // The hider has to move with the stack: it now lies right under the alert, which it covered
    // before.
    EXPECT_EQ(Hider()->SiblingIndex() + 1, Windows().TopWindow()->GetNode().SiblingIndex());

    // A second close of a window already gone changes nothing for the one still open.
    Windows().CloseWindow(top);
    EXPECT_EQ(TopWindow(), "AlertWindow");
    ASSERT_TRUE(Hider());

    RunSeconds(0.5);
    TapOutside();
    ASSERT_TRUE(WaitForWindow(""));
    EXPECT_FALSE(Hider());
}

TEST_F(WindowStack, APlayerPastTheLastLevelIsToldThereIsNoMoreContent) {
    LevelController& levels = Player().Level();
    levels.SetCurrentLevelOrderForDebug(ControlLibrary::Client().lastLevel);
    // Steps on from the last level until no level item is left. The bound of ten keeps the loop
    // from running on for good; the assertion below then fails instead.
    for (int step = 0; step < 10 && levels.CurrentLevelLibItem(); ++step)
        levels.GoToNextLevel();
    ASSERT_FALSE(levels.CurrentLevelLibItem());
    Windows().OpenStartCurrentLevelWindow();
    EXPECT_EQ(TopWindow(), "NoContentWindow");
}

TEST_F(WindowStack, ASystemDialogAnswersWithThePressedButtonAndCloses) {
    for (const auto& [button, left] : {std::pair("LeftButton", true), std::pair("RightButton", false)}) {
        // The texts of the saved-game choice, so that the picture shows them in the player's language.
        Task<bool> answer = AppSysWindowManager::ShowTwoButtonDialog(
            {Localize("windows.syncConflict.title"), Localize("windows.syncConflict.description"),
             Localize("windows.syncConflict.localButton"), Localize("windows.syncConflict.remoteButton")});
        // Both rounds show the same texts, so the round for the left button takes the picture for
        // both.
        if (left)
            Picture("window-two-buttons");
        ASSERT_TRUE(Press(std::string("SysTwoButtonWindow/") + button));
        ASSERT_TRUE(RunUntil([&] { return answer.IsDone(); }));
        EXPECT_EQ(answer.Result(), left);
        EXPECT_TRUE(FindOnCanvas("SysTwoButtonWindow").empty());
    }
}

} // namespace
} // namespace tallowby::test
