/*
 * Plays the windows that come up during a round through taps, keys and simulated time, and checks
 * what they leave behind in crystals, settings, lives and answers. The callback given to an
 * opening call writes into a local counter or list, the test presses more than one decision needs,
 * and the whole record is compared, so a second answer would show up as an extra entry. Balances
 * are set before the windows that show or spend them are used.
 */
#include "game/data/library/Price.h"
#include "game/level/windows/GetMoreMovesWindow.h"
#include "journeys/WindowJourney.h"

namespace tallowby::test {
namespace {

using namespace game;
using RoundWindows = WindowJourney;

TEST_F(RoundWindows, TheNoMovesNoticeCrossesTheScreenAndClosesItself) {
    int calls = 0;
    Windows().OpenNoMovesLeftWindow([&] { ++calls; });
    const double start = clock.Seconds();
    const Ref<Node> banner = FindOnCanvas("NoMovesLeftWindow/Banner").at(0);
    // Checked before any time runs, because the banner stands at this edge of its parent just at
    // the start of its way.
    EXPECT_NEAR(banner->WorldCorners()[0].y, banner->Parent()->WorldCorners()[1].y, 0.01);
    Picture("window-no-moves");
    TapOutside();
    ASSERT_TRUE(WaitForWindow(""));
    // The tap outside must not cut the notice short: anything under 1.515 seconds fails, as does
    // anything over 1.585.
    EXPECT_NEAR(clock.Seconds() - start, 1.55, 0.035);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoundWindows, TheOfferTakesOneDecisionAndAtMostOnePayment) {
    SetCrystals(500);
    std::vector<bool> decisions;
    const auto open = [&](std::vector<BoostItem> boosts) {
        Windows().OpenGetMoreMovesWindow(5, std::move(boosts), Price(CurrencyType::Crystal, 120),
                                         [&](bool bought) { decisions.push_back(bought); });
    };

    open({BoostItem(BoostType::Line, 1), BoostItem(BoostType::Bomb, 1), BoostItem(BoostType::ColorBomb, 1)});
    Picture("window-more-moves");
    EXPECT_EQ(TextOf("GetMoreMovesWindow/Moves"), "+5");
    EXPECT_EQ(TextOf("GetMoreMovesWindow/MoneyBlock"), "500");
    ASSERT_TRUE(Press("GetMoreMovesWindow/CloseButton"));
    ASSERT_TRUE(Press("GetMoreMovesWindow/BuyButton"));
    EXPECT_EQ(decisions, std::vector{false});
    EXPECT_EQ(Crystals(), 500);
    // The first offer is still the active window after its answer, so it is closed here before the
    // second one opens.
    GetMoreMovesWindow::ActiveInstance()->Close();

    open({});
    ASSERT_TRUE(Press("GetMoreMovesWindow/BuyButton"));
    ASSERT_TRUE(Press("GetMoreMovesWindow/BuyButton"));
    ASSERT_TRUE(Press("GetMoreMovesWindow/CloseButton"));
    // The list runs across both offers, so the false is the first one's. A second payment would
    // have left 260 crystals, not 500 - 120 = 380.
    EXPECT_EQ(decisions, (std::vector{false, true}));
    EXPECT_EQ(Crystals(), 380);
}

TEST_F(RoundWindows, TheLoseWindowAnswersOnceAcrossAPurchase) {
    // With none in stock, the first press on the booster leads to the purchase, and the press
    // after it makes the choice.
    SetStock(BoostType::Line, 0);
    SetCrystals(1000);
    std::vector<std::pair<bool, std::vector<BoostType>>> answers;
    Windows().OpenLoseLevelWindow(
        [&](bool retry, std::vector<BoostType> boosts) { answers.emplace_back(retry, boosts); });
    Picture("window-lose");
    EXPECT_FALSE(FindOnCanvas("LoseLevelWindow/Goal1/Mark").empty());
    TapOutside();

    ASSERT_TRUE(Press("LoseLevelWindow/Boost1"));
    ASSERT_TRUE(Press("BoostBuyWindow/BuyButton"));
    ASSERT_TRUE(Press("LoseLevelWindow/Boost1"));
    ASSERT_TRUE(Press("LoseLevelWindow/RetryButton"));
    EXPECT_EQ(answers, (decltype(answers){{true, {BoostType::Line}}}));
}

TEST_F(RoundWindows, SettingsSwitchAtOnceAndLeadToTheQuitWindow) {
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_TRUE(Press("InLevelSettingsWindow/MusicSwitch"));
    EXPECT_FALSE(Player().Settings().IsMusicEnabled());
    EXPECT_TRUE(Player().Settings().IsSoundsEnabled());
    Picture("window-level-settings");

    // The back key, in the middle of the buttons' leaving.
    ASSERT_TRUE(Press("InLevelSettingsWindow/CloseButton"));
    PressKey(Key::Back);
    RunSeconds(0.5);
    // The key is swallowed while the window leaves; with nothing open, the same key brings up the
    // quit window, as further down.
    ASSERT_EQ(TopWindow(), "");

    const int lives = Player().Lives().Count();
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_TRUE(Press("InLevelSettingsWindow/LeaveButton"));
    Picture("window-quit-level");
    TapOutside();
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(Player().Lives().Count(), lives);

    PressKey(Key::Back);
    ASSERT_TRUE(Press("QuitLevelWindow/QuitButton"));
    ASSERT_TRUE(WaitForWindow("LoseLevelWindow"));
    EXPECT_EQ(Player().Lives().Count(), lives - 1);
}

} // namespace
} // namespace tallowby::test
