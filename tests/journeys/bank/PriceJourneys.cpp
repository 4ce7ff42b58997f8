#include "game/data/library/MarketLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "journeys/Journey.h"

namespace tallowby::test {
namespace {

using namespace game;

const int FIRST_QUEST = 101;

/// A purchase that the island page offers, made through its own buttons.
struct Purchase {
    const char* name;
    CurrencyType currency;
    int (*price)();
    /// The page's button that opens the window, and the window's button that buys.
    const char* opener;
    const char* window;
    const char* buyButton;
    /// Where a player short of the price is sent instead.
    const char* shortWindow;
    bool (*isBought)();
};

void PrintTo(const Purchase& purchase, std::ostream* out) {
    *out << purchase.name;
}

const Purchase PURCHASES[] = {
    {"Refill", CurrencyType::Crystal,
     [] { return MarketLibrary::Instance().GetItem(MarketLibrary::ID_REFILL_LIVES)->Price().Currency().Count(); },
     "TopPanel/Lives", "GetMoreLivesWindow", "GetMoreLivesWindow/RefillButton", "BankWindow",
     [] { return Player::Instance().Lives().IsFull(); }},
    {"Quest", CurrencyType::Coin,
     [] { return QuestLibrary::Instance().GetItem(FIRST_QUEST)->Price().Currency().Count(); }, "QuestsButton",
     "QuestWindow", "QuestWindow/Quest1/BuyButton", "GetMoreCoinsWindow",
     [] { return Player::Instance().Quest().IsQuestCompleted(FIRST_QUEST); }},
};

/// On the island page without a life and with no quest done, holding exactly the price or one less.
class Prices : public Journey, public testing::WithParamInterface<std::tuple<Purchase, int>> {
protected:
    static const Purchase& Bought() { return std::get<0>(GetParam()); }
    static int ShortBy() { return std::get<1>(GetParam()); }
    static int Held() { return Player::Instance().Money().GetCount(Bought().currency); }
};

// The edge of a price, which a purchase with more than enough never reaches.
TEST_P(Prices, ExactlyThePriceBuysAndOneLessGoesForMore) {
    SavePlayer([&](PlayerData& record) {
        record.level.currentLevelOrder = 12;
        record.privacyAccept = true;
        record.lives = {0, clock.UtcMilliseconds() / 1000, 5};
    });
    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("TopPanel/Lives").empty(); }));
    RunSeconds(1);
    const int price = Bought().price();
    ASSERT_GT(price, 1);
    Player::Instance().Money().ChangeData(Bought().currency, price - ShortBy() - Held());

    ASSERT_TRUE(Press(Bought().opener));
    ASSERT_TRUE(WaitForWindow(Bought().window));
    RunSeconds(0.9);
    ASSERT_TRUE(Press(Bought().buyButton));
    if (ShortBy() == 0) {
        EXPECT_TRUE(WaitForWindow(""));
        EXPECT_TRUE(Bought().isBought());
        EXPECT_EQ(Held(), 0);
    } else {
        EXPECT_TRUE(WaitForWindow(Bought().shortWindow));
        EXPECT_FALSE(Bought().isBought());
        EXPECT_EQ(Held(), price - ShortBy());
    }
}

INSTANTIATE_TEST_SUITE_P(, Prices, testing::Combine(testing::ValuesIn(PURCHASES), testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 0 ? "WithThePrice" : "OneShort");
                         });

} // namespace
} // namespace tallowby::test
