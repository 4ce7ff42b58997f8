/*
 * Switches from the main screen to itself again and again, and reads from the canvas which combo
 * block the curtain shows each time. A back key pressed during each switch must have no effect,
 * while one pressed after the last switch opens the quit window.
 */
#include <gmock/gmock.h>

#include "game/app/screens/ScreenManager.h"
#include "journeys/Journey.h"

namespace tallowby::test {
namespace {

using namespace game;
class Curtains : public Journey {
protected:
    /// The combo block that the curtain shows now, if it is up.
    static std::string ComboBlockShown() {
        // An empty string means that no curtain is up or that none of its blocks is active, which
        // is how the test sees the curtain's end.
        for (const Ref<Node>& curtain : FindOnCanvas("ComboCurtainsUi"))
            for (const auto& child : curtain->Children())
                if (child->IsActive() && child->name.ends_with("ComboBlock"))
                    return child->name;
        return {};
    }
};

TEST_F(Curtains, FiveSwitchesShowFiveCombosInTurnAndTheBackKeyWaitsForTheEnd) {
    ASSERT_TRUE(LaunchAtMainScreen());
    std::vector<std::string> shown;
    for (int visit = 0; visit < 6; ++visit) {
        ScreenManager::Instance().SwitchToMainScreen();
        RunFrames(2);
        shown.push_back(ComboBlockShown());
        const double shownAt = clock.Seconds();
        PressKey(Key::Back);
        ASSERT_TRUE(RunUntil([] { return ComboBlockShown().empty(); }));
        // The curtain stays for at least a second after the key, less three frames for the
        // coarseness of frame steps.
        EXPECT_GE(clock.Seconds() - shownAt, 1 - 3 * FRAME_SECONDS) << shown.back();
        ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
        EXPECT_EQ(TopWindow(), "") << "a back key pressed behind the curtain is dropped";
    }
    // The sixth visit is left out here, since it must repeat the first.
    const std::set<std::string> different(shown.begin(), shown.begin() + 5);
    EXPECT_EQ(different.size(), 5U) << testing::PrintToString(shown);
    EXPECT_FALSE(shown.front().empty());
    EXPECT_EQ(shown[5], shown[0]);

    RunSeconds(1);
    PressKey(Key::Back);
    EXPECT_TRUE(WaitForWindow("QuitGameWindow")) << "once the screen works, the back key reaches it";
}

} // namespace
} // namespace tallowby::test
