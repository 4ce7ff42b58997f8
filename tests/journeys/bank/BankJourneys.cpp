/*
 * Plays the bank, lives, coin and chain-offer windows through their buttons and compares what the
 * player then holds with the libraries' prices and drops. A purchase runs from a click through the
 * sandbox store to a drop window, and the server writes what it is told to files that the fixture
 * searches. The tests share that fixture's server and read offers from the player's own
 * controller. An offer has to be running before its rows or window are looked for, and moving the
 * player's time forward ends it.
 */
#include <fstream>

#include "game/data/library/BankLibrary.h"
#include "game/data/library/MarketLibrary.h"
#include "game/data/offers/CascadeSpecialOffer.h"
#include "game/data/offers/SpecialOffersController.h"
#include "game/ui/bank/PackPurchase.h"
#include "journeys/WindowJourney.h"
#include "platform/render/Screen.h"
#include "platform/store/SandboxStore.h"
#include "platform/ui/Button.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;

int CrystalsOf(const Drop& drop) {
    return drop.GetMoneyDropByCurrencyType(CurrencyType::Crystal);
}

class Bank : public WindowJourney {
protected:
    static bool IsRunning(BankType type) {
        return std::ranges::count(Player().SpecialOffers().ActiveOfferTypes(), type) > 0;
    }
    static size_t Rows(const std::string& name) { return FindOnCanvas("BankWindow/" + name).size(); }
    /// Taps twice in one frame, before the store can answer.
    static void ClickTwice(std::string_view path) {
        // The lookup is done once and at(0) throws when the path finds nothing, so a missing
        // button fails the test before any click.
        const Ref<Button> button = FindOnCanvas(path).at(0)->Get<Button>();
        button->Click();
        button->Click();
    }
    /// How many lines of one of the server's files hold that text as a value.
    int Reported(const std::string& file, const std::string& value) const {
        // The file is read from its start on each call, so polling sees lines added since; a file
        // that does not exist yet gives 0.
        std::ifstream lines(server.dataFolder.path / file);
        int count = 0;
        // The value is matched with its quotes, so it cannot match inside a longer word. A line
        // adds one at most, however often it holds the value.
        for (std::string line; std::getline(lines, line);)
            count += line.find('"' + value + '"') != std::string::npos;
        return count;
    }

    TestServer server;
};

TEST_F(Bank, TheShortListLeadsToTheFullOneAndOffersComeAndGo) {
    ASSERT_TRUE(RunUntil([] { return IsRunning(BankType::BoostsOffer); }));
    Windows().OpenBankWindow(BankMode::Full, PaymentPlace::MainLocation);
    Picture("window-bank-offers");
    EXPECT_GT(Rows("BankBoostsOfferItem"), 0u);
    EXPECT_EQ(Rows("BankSubTitleSpecialOfferItem"), 1u);
    EXPECT_THROW(Windows().OpenBankWindow(BankMode::Full, PaymentPlace::MainLocation), std::logic_error);
    ASSERT_TRUE(Press("BankWindow/CloseButton"));

    // The whole duration plus 5 seconds passes the end however long the offer has already run.
    Player().AddTimeHack(Player().SpecialOffers().GetOffer(BankType::BoostsOffer)->CurrentMainBankItem()->duration + 5);
    ASSERT_TRUE(RunUntil([] { return !IsRunning(BankType::BoostsOffer); }, 5));
    Windows().OpenBankWindow(BankMode::Short, PaymentPlace::LivesWindow);
    Picture("window-bank-short");
    // Sizes are unsigned, so the sum is 0 only if each of the three is.
    EXPECT_EQ(Rows("BankBoostsOfferItem") + Rows("BankSubTitleSpecialOfferItem") + Rows("BankSubTitleItem"), 0u);
    EXPECT_EQ(Rows("BankBundleItem"), 2u);
    EXPECT_EQ(Rows("BankSimpleItem"), 2u);

    // No frame runs between this click and the counts, so the full list has to be built within the
    // click itself.
    FindOnCanvas("BankWindow/MoreButton").at(0)->Get<Button>()->Click();
    EXPECT_EQ(Rows("BankBundleItem"), BankLibrary::Instance().EnumerateItemsByType(BankType::Bundle).size());
    EXPECT_EQ(Rows("BankSimpleItem"), BankLibrary::Instance().EnumerateItemsByType(BankType::SimpleBank).size());
    EXPECT_EQ(Rows("BankMoreOffersItem"), 0u);
    Swipe(Screen::Size() * Vec2(0.5f, 0.1f), Screen::Size() * Vec2(0.5f, 0.85f));
    Picture("window-bank-full");
}

TEST_F(Bank, APackIsGrantedOnceEvenIfTheWindowClosesFirst) {
    const auto pack = BankLibrary::Instance().EnumerateItemsByType(BankType::SimpleBank).front();
    SetCrystals(10);
    Windows().OpenBankWindow(BankMode::Short, PaymentPlace::FailLevel, {}, LevelLibrary::Instance().GetItemByOrder(1));
    EXPECT_EQ(TextOf("BankSimpleItem/BuyButton"), fmt::format("$ {:.2f}", pack->price));

    // The failure is spent on one purchase: the later clicks succeed without clearing it. A second
    // purchase begun by the double click would not meet it and could push the crystals above 10.
    dynamic_cast<SandboxStore&>(Store::Instance()).nextFailure = PurchaseFailureReason::UserCancelled;
    ClickTwice("BankSimpleItem/BuyButton");
    RunFrames(5);
    EXPECT_EQ(TopWindow(), "BankWindow");
    EXPECT_EQ(Crystals(), 10);

    ClickTwice("BankSimpleItem/BuyButton");
    // The window goes before the store has answered, and the drop window still has to come.
    Windows().CloseActiveWindow();
    ASSERT_TRUE(WaitForWindow("DropWindow"));
    ASSERT_TRUE(Press("DropWindow/GetButton"));
    ASSERT_TRUE(WaitForWindow(""));
    EXPECT_EQ(Crystals(), 10 + CrystalsOf(pack->Drop()));
    // The report reaches the server some time later, so it is awaited first; the exact count after
    // it catches a payment reported twice.
    EXPECT_TRUE(RunUntil([&] { return Reported("statistics.jsonl", "payments") > 0; }));
    EXPECT_EQ(Reported("statistics.jsonl", "payments"), 1);
    EXPECT_EQ(Reported("purchases.jsonl", pack->identificator), 1);
}

TEST_F(Bank, WithoutALifePlayGoesThroughTheLivesWindowAndTheBankAndComesBack) {
    const int price = MarketLibrary::Instance().GetItem(MarketLibrary::ID_REFILL_LIVES)->Price().Currency().Count();
    Player().Lives().ChangeData(-5);
    SetCrystals(0);
    Windows().OpenStartM3LevelWindow(LevelLibrary::Instance().GetItemByOrder(1), false, {});
    ASSERT_TRUE(Press("StartLevelWindow/PlayButton"));
    Picture("window-more-lives");
    EXPECT_EQ(TextOf("GetMoreLivesWindow/Lives"), "0");

    ASSERT_TRUE(Press("GetMoreLivesWindow/RefillButton"));
    ASSERT_EQ(TopWindow(), "BankWindow");
    // One crystal over the price tells a single refill from none: with a price of 100 the panel
    // shows 101 and 1 is left at the end.
    SetCrystals(price + 1);
    EXPECT_EQ(TextOf("BankWindow/CurrencyPanel"), std::to_string(price + 1));
    ASSERT_TRUE(Press("BankWindow/CloseButton"));
    EXPECT_TRUE(FindOnCanvas("StartLevelWindow").empty());

    ASSERT_TRUE(Press("GetMoreLivesWindow/RefillButton"));
    EXPECT_EQ(Player().Lives().Count(), 5);
    EXPECT_EQ(Crystals(), 1);
    EXPECT_EQ(FindOnCanvas("StartLevelWindow").size(), 1u);
}

TEST_F(Bank, FullLivesCloseTheLivesWindowOnce) {
    int closings = 0;
    // Lives are full here, so the window closes by itself within two frames and runs its callback.
    Windows().OpenGetMoreLivesWindow(GetMoreLivesParams::TitleType::GetMoreLives, [&] { ++closings; });
    RunFrames(2);
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(closings, 1);

    Windows().OpenFullLivesWindow();
    Picture("window-full-lives");
    TapOutside();
    Windows().OpenGetMoreCoinsWindow(false);
    Picture("window-more-coins");
    ASSERT_TRUE(Press("GetMoreCoinsWindow/ContinueButton"));
    EXPECT_EQ(TopWindow(), "StartLevelWindow");
}

TEST_F(Bank, TheChainAdvancesWrapsAndClosesWhenItEnds) {
    ASSERT_TRUE(RunUntil([] { return IsRunning(BankType::Cascade); }));
    auto& offer = dynamic_cast<CascadeSpecialOffer&>(*Player().SpecialOffers().GetOffer(BankType::Cascade));
    int closings = 0;
    offer.ShowUiWindow(BankType::Cascade, [&] { ++closings; });
    Picture("window-chain-offer");
    // The second step cannot be taken before the first: the press goes through, but the offset
    // stays at 0.
    ASSERT_TRUE(Press("CascadeSpecialOfferWindow/Step2/BuyButton"));
    EXPECT_EQ(offer.GetOrderOffset(), 0);

    const auto steps = offer.OrderedItems();
    // Buys all but the last step. The window moves up by one each time, so the button is Step1
    // while the drop is that of steps[i].
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const int before = Crystals();
        ASSERT_TRUE(Press("CascadeSpecialOfferWindow/Step1/BuyButton"));
        ASSERT_TRUE(WaitForWindow("DropWindow"));
        EXPECT_EQ(Crystals() - before, CrystalsOf(steps[i].Drop()));
        Windows().CloseActiveWindow();
    }
    // The last step, and after it the chain's start: three free steps and a paid one.
    EXPECT_EQ(TextOf("Step1/BuyButton"), PriceText(*steps.back().bankItem));
    // Slot 1 holds the last step, so slot 2 is steps[0] and slot 5 is steps[3].
    EXPECT_EQ(TextOf("Step5/BuyButton"), PriceText(*steps[3].bankItem));

    Player().AddTimeHack(offer.CurrentMainBankItem()->duration + 5);
    ASSERT_TRUE(WaitForWindow(""));
    EXPECT_EQ(closings, 1);
}

} // namespace
} // namespace tallowby::test
