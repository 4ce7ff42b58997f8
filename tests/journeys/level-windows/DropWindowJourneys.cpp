/*
 * Checks how the drop window pays out coins: icons fly from the window to a counter registered
 * with HudDropController, while callbacks report their progress. The fixture supplies that counter
 * and a shared list, `calls`, to which the callbacks append words, so a comparison with the list
 * covers both their order and their number. The tests move the game's clock on between steps and
 * look at the icons under uiExchangeContent, and they also cover early closing, replacement,
 * cancellation and a lost receiver.
 */
#include <numeric>

#include "game/app/AppContent.h"
#include "game/ui/drop/DropWindowItem.h"
#include "game/ui/flights/HudExchangeControllers.h"
#include "journeys/WindowJourney.h"

namespace tallowby::test {
namespace {

using namespace game;

constexpr GroupKey COINS = GroupKey::Of(CurrencyType::Coin);

Drop Coins(int count) {
    Drop drop;
    drop.AddMoney(CurrencyType::Coin, count);
    return drop;
}

class Rewards : public WindowJourney {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowJourney::SetUp());
        counter = AppContent::Instance().uiMainContent->CreateChild("Counter");
        counter->SetAnchoredPosition({-300, 900});
        // The coins need a receiver to fly to; the last test destroys this node to see flights
        // being skipped.
        HudDropController::Instance().RegisterReceiver(COINS, counter);
    }

    static int IconCount() { return AppContent::Instance().uiExchangeContent->ChildCount(); }
    GroupCallback Note(const std::string& what) {
        // The word is captured by value because the callback runs after Note has returned.
        return [this, what](const GroupKey&) { calls.push_back(what); };
    }
    ExchangeParams Noted() { return {.onGroupReached = Note("reached"), .onGroupDone = Note("done")}; }

    Ref<Node> counter;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(Rewards, ATapFliesEightCoinsAndTheWindowClosesASecondLater) {
    Windows().OpenDropWindow(Coins(150), Note("reached"), Note("done"), [&] { calls.emplace_back("closed"); });
    Picture("window-drop");
    EXPECT_EQ(TextOf("DropWindow/BigMoneyDropItem/Count"), "150");

    ASSERT_TRUE(Press("DropWindow/GetButton"));
    const double start = clock.Seconds();
    const auto icons = AppContent::Instance().uiExchangeContent->GetAllInChildren<ExchangeObject>();
    ASSERT_EQ(icons.size(), 8u);
    // All eight icons exist at once but are switched on a tenth of a second apart, so the last is
    // due at 0.7 seconds. By then the first has landed, hence "reached" without "done".
    for (size_t i = 0; i < icons.size(); ++i) {
        ASSERT_TRUE(RunUntil([&] { return icons[i]->GetNode().IsActive(); }, 1));
        EXPECT_NEAR(clock.Seconds() - start, 0.1 * static_cast<double>(i), 0.035);
        if (i == 4)
            Screenshot("reward-flights");
    }
    EXPECT_EQ(calls, Calls{"reached"});
    EXPECT_LT(glm::distance(icons[0]->GetNode().Position(), counter->Position()), 0.01f);

    TapOutside();
    ASSERT_TRUE(WaitForWindow(""));
    EXPECT_NEAR(clock.Seconds() - start, 1, 0.035);
    EXPECT_EQ(calls, (Calls{"reached", "done", "closed"}));
    // The icons are counted after further frames, not at the moment the window closes.
    RunFrames();
    EXPECT_EQ(IconCount(), 0);
}

TEST_F(Rewards, AWindowClosedDuringItsFlightsReportsOnce) {
    Windows().OpenDropWindow(Coins(150), {}, Note("done"), [&] { calls.emplace_back("closed"); });
    ASSERT_TRUE(Press("DropWindow/GetButton"));
    Windows().CloseActiveWindow();
    // The flights outlive their window. They take about a second, so after 1.1 seconds "done" must
    // have come, once and after "closed".
    RunSeconds(1.1);
    EXPECT_EQ(calls, (Calls{"closed", "done"}));
}

TEST_F(Rewards, AClosedWindowLeavesItsSuccessorsStartPoints) {
    Windows().OpenDropWindow(Coins(5), {}, {}, {});
    Windows().CloseActiveWindow();
    Windows().OpenDropWindow(Coins(7), {}, {}, {});
    // The frames let the first window's closing and the second one's layout take effect before the
    // icon's position is read.
    RunFrames();
    const Vec3 icon = FindOnCanvas("DropWindow/BigMoneyDropItem/Icon").at(0)->Position();

    const Task<> flights = HudDropController::Instance().Show(Coins(1));
    const auto flying = AppContent::Instance().uiExchangeContent->GetAllInChildren<ExchangeObject>();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_LT(glm::distance(flying[0]->GetNode().Position(), icon), 0.01f);

    Windows().CloseActiveWindow();
    // The earlier flight has to be over, so that the icon found at index 0 below belongs to the
    // new one. With no window left to start from, that one begins at the origin.
    RunSeconds(1.1);
    ASSERT_TRUE(flights.IsDone());
    (void)HudDropController::Instance().Show(Coins(1));
    EXPECT_EQ(AppContent::Instance().uiExchangeContent->GetAllInChildren<ExchangeObject>().at(0)->GetNode().Position(),
              Vec3(0));
}

TEST_F(Rewards, ItemsAreLaidOutByTheirNumber) {
    const auto open = [](int boostCount) {
        Drop drop = Coins(500);
        for (int id = 1; id <= boostCount; ++id)
            drop.AddBoost(static_cast<BoostType>(id), 3);
        Windows().OpenDropWindow(drop, {}, {}, {});
    };
    const std::vector<std::vector<size_t>> layouts{{2}, {3}, {2, 2}, {3, 2}, {3, 3, 3}};
    for (const std::vector<size_t>& expected : layouts) {
        const int itemCount = std::accumulate(expected.begin(), expected.end(), 0);
        // The coins take one place themselves: the layout {3, 2} holds five items, so four boosts
        // are added, with ids 1 to 4.
        open(itemCount - 1);
        std::vector<size_t> rows;
        for (const auto& row : FindOnCanvas("DropWindow/Rows").at(0)->Children())
            if (row->IsActive())
                rows.push_back(row->GetAllInChildren<DropWindowItem>().size());
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(TextOf("DropWindow/Count"), "x3");
        if (itemCount == 5)
            Picture("window-drop-many");
        Windows().CloseActiveWindow();
    }
    // Nine boosts and the coins make ten items, one more than the largest layout above, and the
    // failed attempt must leave no window open.
    EXPECT_THROW(open(9), std::out_of_range);
    EXPECT_EQ(TopWindow(), "");
}

TEST_F(Rewards, InterruptedFlightsEndQuietlyAndSpareTheNextOnes) {
    HudDropController& flights = HudDropController::Instance();
    const Task<> replaced = flights.Show(Coins(20), Noted());
    RunSeconds(0.1);
    CancellationSource source;
    // A second Show for the same receiver ends the first one early, so just the five new icons
    // remain below.
    const Task<> cancelled = flights.Show(Coins(5), Noted(), source.Token());
    RunSeconds(0.7);
    EXPECT_TRUE(replaced.IsDone());
    EXPECT_EQ(IconCount(), 5);

    source.Cancel();
    RunSeconds(0.5);
    ASSERT_TRUE(cancelled.IsDone());
    // Cancelling completes the task normally instead of surfacing as an exception, and "done" is
    // not reported.
    EXPECT_NO_THROW(cancelled.Result());
    EXPECT_EQ(IconCount(), 0);
    EXPECT_EQ(calls, Calls{"reached"});

    counter->Destroy();
    // The counter's destruction gets frames to take effect before the next Show, which then
    // finishes without calling back.
    RunFrames();
    const Task<> skipped = flights.Show(Coins(5), Noted());
    RunFrames(2);
    EXPECT_TRUE(skipped.IsDone());
    EXPECT_EQ(calls, Calls{"reached"});
}

} // namespace
} // namespace tallowby::test
