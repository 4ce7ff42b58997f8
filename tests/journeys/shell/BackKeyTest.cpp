/*
 * Drives the main screen with the back key and checks where each press leads: to the quit question
 * on the island, back to the island from the market and team pages. The page checks go by the type
 * of the current page object, and each step waits for its page or window before the next key is
 * pressed. After the game has quit, the recorded events must tell the same route.
 */
#include <nlohmann/json.hpp>

#include "game/app/windows/WindowManager.h"
#include "game/meta/main/MainScreen.h"
#include "game/meta/main/pages/IslandMainScreenPage.h"
#include "game/meta/main/pages/MarketMainScreenPage.h"
#include "game/meta/main/pages/PlainPages.h"
#include "journeys/Journey.h"
#include "platform/Engine.h"

namespace tallowby::test {
namespace {

using namespace game;

/// Whether that page is the current one, and working.
template <class Page>
bool IsOn() {
    // With no current page the cast gives null and the answer is false, but the main screen itself
    // must already exist.
    const MainScreenPage* page = MainScreen::CurrentInstance()->CurrentPage();
    return dynamic_cast<const Page*>(page) && page->IsWorking();
}

class BackKey : public Journey {
protected:
    /// Goes to a page by its tab, and back to the island by the back key.
    template <class Page>
    testing::AssertionResult GoBackFrom(const std::string& tab) {
        if (!Press(tab))
            return testing::AssertionFailure() << "no " << tab;
        if (!RunUntil(IsOn<Page>))
            return testing::AssertionFailure() << tab << " leads to no page";
        PressKey(Key::Back);
        if (!RunUntil(IsOn<IslandMainScreenPage>))
            return testing::AssertionFailure() << "back from " << tab << " stays there";
        return testing::AssertionSuccess();
    }
};

TEST_F(BackKey, OnTheIslandItAsksBeforeQuittingAndOnAnotherPageItLeadsBack) {
    ASSERT_TRUE(LaunchAtMainScreen(5));
    ASSERT_TRUE(RunUntil(IsOn<IslandMainScreenPage>));

    PressKey(Key::Back);
    ASSERT_TRUE(WaitForWindow("QuitGameWindow"));
    // On the open quit window the back key closes it and does not confirm the quit.
    PressKey(Key::Back);
    ASSERT_TRUE(WaitForWindow(""));

    ASSERT_TRUE(GoBackFrom<MarketMainScreenPage>("MarketTab"));
    ASSERT_TRUE(GoBackFrom<TeamMainScreenPage>("TeamTab"));
    EXPECT_EQ(TopWindow(), "");
    EXPECT_FALSE(engine.IsQuitRequested());

    PressKey(Key::Back);
    ASSERT_TRUE(WaitForWindow("QuitGameWindow"));
    ASSERT_TRUE(Press("QuitGameWindow/QuitButton"));
    EXPECT_TRUE(engine.IsQuitRequested());
    Quit();

    std::vector<std::string> pages;
    // Opening the quit window twice adds nothing of this type, so the list holds pages alone: the
    // island first, then each tab followed by the return.
    for (const Json& event : UnsentEvents())
        if (event["type"] == "window_open")
            pages.push_back(event["place"]);
    EXPECT_THAT(pages, testing::ElementsAre("IslandMainScreenPage", "MarketMainScreenPage", "IslandMainScreenPage",
                                            "TeamMainScreenPage", "IslandMainScreenPage"));
}

} // namespace
} // namespace tallowby::test
