/*
 * Drives the special offers through whole shows and rests by setting the server's time and letting
 * the offers' timer run. StartAt boots the game against the server and finishes loading, and
 * MoveTo then jumps to a later second in the same session. The helpers read and take steps of the
 * cascade chain through the live player, so the state they see carries over a second StartAt in
 * the same test. Changes to the library come before StartAt, which boots the game on them.
 */
#include "game/data/GameDataTest.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/offers/BoostsSpecialOffer.h"
#include "game/data/offers/CascadeSpecialOffer.h"
#include "game/data/offers/SpecialOffersController.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SpecialOffersTest : public GameDataTest {
protected:
    void StartAt(std::int64_t serverTime) {
        // The server starts once, so a second StartAt reboots the game against the same one.
        if (!server)
            StartServer();
        Boot();
        SetServerTime(serverTime);
        Await(ThePlayer().FinalizeLoading());
    }

    /// Lets the offers' timer see this second.
    void MoveTo(std::int64_t serverTime) {
        SetServerTime(serverTime);
        // Each poll shifts utcAtStart back by what the clock has gained, so UTC stays at the
        // second under test while 1.1 seconds of loop time pass for the timer. The subscription
        // ends with the function, and UTC runs on from there.
        const auto frozen = loop.On(Phase::Poll).Subscribe([this, utc = clock.UtcMilliseconds()] {
            clock.utcAtStart += utc - clock.UtcMilliseconds();
        });
        RunSeconds(1.1);
    }

    void AddPack(int id, int bundle) {
        library["bank"].push_back(
            {{"id", id}, {"type", 3}, {"bundle", bundle}, {"identificator", std::to_string(id)}, {"duration", 60}});
    }

    static const std::vector<BankType>& Active() { return ThePlayer().SpecialOffers().ActiveOfferTypes(); }
    static CascadeSpecialOffer& Chain() {
        return dynamic_cast<CascadeSpecialOffer&>(*ThePlayer().SpecialOffers().GetOffer(BankType::Cascade));
    }
    static std::vector<int> StepIds() {
        std::vector<int> ids;
        for (const auto& step : Chain().OrderedItems())
            ids.push_back(step.Id());
        return ids;
    }
    static void TakeSteps(int count) {
        // The offset is read again on each round because taking a step moves it.
        for (int i = 0; i < count; ++i) {
            const auto step = Chain().OrderedItems().at(Chain().GetOrderOffset());
            Chain().BuyItem(step.Type(), step.Id());
        }
    }
};

TEST_F(SpecialOffersTest, AnOfferShowsRestsAndReturnsFromItsFirstStep) {
    StartAt(1000);
    EXPECT_THAT(Active(), ElementsAre(BankType::Cascade, BankType::BoostsOffer));
    EXPECT_THAT(StepIds(), ElementsAre(101, 102, 103, 20, 104, 105, 106, 107, 108, 21));
    // The show began at 1000 and lasts 3600 seconds, so 1600 leaves 3000.
    EXPECT_EQ(Chain().GetLeftTime(1600), 3000);
    TakeSteps(2);

    std::vector<bool> states;
    const auto subscription = ThePlayer().SpecialOffers().onStateChanged.Subscribe([&](const auto state) {
        if (state.type == BankType::Cascade)
            states.push_back(state.isActive);
    });
    // The show ends at 1000 + 3600 = 4600, and the rest of 600 seconds ends at 5200. Each edge is
    // tried one second before and on the second itself.
    for (const auto [time, isActive] : {std::pair{4599, true}, {4600, false}, {5199, false}, {5200, true}}) {
        MoveTo(time);
        EXPECT_EQ(!Active().empty(), isActive) << time;
        EXPECT_EQ(hosts.openOfferArt, isActive ? 1 : 0) << time;
    }
    // The subscription was made after the first show had begun, so only its end and the return are
    // heard.
    EXPECT_THAT(states, ElementsAre(false, true));
    EXPECT_EQ(Chain().GetOrderOffset(), 0);
}

TEST_F(SpecialOffersTest, AShowAndItsRestCountAcrossTheEndOf32Bits) {
    constexpr std::int64_t START = 2'147'480'648; // An hour's show from here ends past 2^31 seconds.
    StartAt(START);
    EXPECT_EQ(Chain().Data().beginShowTime, START);
    // START + 3000 is exactly 2^31, the first second that a signed 32-bit number can't hold.
    EXPECT_EQ(Chain().GetLeftTime(START + 3000), 600);
    TakeSteps(2);
    for (const auto [time, isActive] :
         {std::pair{START + 3599, true}, {START + 3600, false}, {START + 4199, false}, {START + 4200, true}}) {
        MoveTo(time);
        EXPECT_EQ(!Active().empty(), isActive) << time;
    }
    // The new show counts from the end of the rest, 3600 + 600 seconds after the first began.
    EXPECT_EQ(Chain().Data().beginShowTime, START + 4200);
}

TEST_F(SpecialOffersTest, AChainGrantsOnlyItsFreeStepsAndStartsOverWhenAllAreTaken) {
    StartAt(1000);
    TakeSteps(4);
    // Steps 101, 102, 103 and 20 together add 3 coins to the starting 100.
    EXPECT_EQ(CoinCount(), 103);

    StartAt(2000);
    EXPECT_EQ(Chain().GetOrderOffset(), 4);
    // A reboot neither restarts the show nor loses the steps taken: it still ends at 4600.
    EXPECT_EQ(Chain().GetLeftTime(2000), 2600);
    TakeSteps(6);
    EXPECT_EQ(CoinCount(), 108);
    // The tenth step ended the chain and put the offset back to 0, so this takes the first step
    // again.
    TakeSteps(1);
    EXPECT_EQ(Chain().GetOrderOffset(), 1);
}

TEST_F(SpecialOffersTest, SlotsTargetingAndShowLimitsDecideWhatIsOffered) {
    // With one slot the cascade keeps the boosts offer out until its own show ends.
    library["control"]["client"]["maxSlotsOffer"] = 1;
    library["bank"][3]["limitShow"] = 1;
    library["bank"][4]["targeting"] = Json::parse(R"([{"data": {"level": {"min": 2, "max": 9}}}])");
    StartAt(1000);
    EXPECT_THAT(Active(), ElementsAre(BankType::Cascade));
    const auto& boosts =
        dynamic_cast<BoostsSpecialOffer&>(*ThePlayer().SpecialOffers().GetOffer(BankType::BoostsOffer));

    MoveTo(4600);
    EXPECT_THAT(Active(), ElementsAre(BankType::BoostsOffer));
    EXPECT_THAT(IdsOf(boosts.CurrentBankItems()), ElementsAre(30));

    // Pack 30 has used up its single show, and level 2 falls into the range of 2 to 9 that the
    // other pack asks for.
    Record().level.currentLevelOrder = 2;
    MoveTo(10000);
    MoveTo(20000);
    EXPECT_THAT(IdsOf(boosts.CurrentBankItems()), ElementsAre(31));
}

TEST_F(SpecialOffersTest, TheSearchSkipsBrokenChainsAndKeepsTheFirstWholeOne) {
    AddPack(40, 30);
    AddPack(41, 40);
    AddPack(60, 60);
    AddPack(61, 60);
    library["market"].push_back({{"id", 140}, {"bundle", 40}});
    library["market"].push_back({{"id", 160}, {"bundle", 60}});
    // The original chain may show only once, so the search has to turn to the added packs after
    // it. Pack 40 has no market item in bundle 30, pack 41 is alone in bundle 40, and 60 and 61
    // share bundle 60 with market item 160.
    library["bank"][1]["limitShow"] = library["bank"][2]["limitShow"] = 1;
    StartAt(1000);
    EXPECT_EQ(StepIds().size(), 10);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("didn't find marketItem for bankLibItem id: 40"),
                                           HasSubstr("didn't find pair for bankLibItem id: 41")));

    // 6000 lies past the first show and its rest, which end at 5200.
    MoveTo(6000);
    EXPECT_THAT(StepIds(), ElementsAre(160, 60, 61));
    errors.Take();
}

TEST_F(SpecialOffersTest, StoredShowsAreWipedOnlyByATrustedClock) {
    StartAt(1000);
    TakeSteps(1);

    // With these calls failing the game gets no server time, so it offers nothing and leaves the
    // stored show as it was.
    for (const char* method : {"initV3", "authorize", "ping"})
        server->traffic.SetFault(method, {.status = 500});
    Start();
    RunSeconds(2);
    errors.Take();
    EXPECT_THAT(Active(), IsEmpty());
    EXPECT_EQ(Chain().Data().beginShowTime, 1000);
    EXPECT_EQ(Chain().GetOrderOffset(), 1);

    server->traffic.ClearFaults();
    // The server now says 500, before the stored beginning of 1000, so the stored show is dropped.
    // Its showCount starts again at 1 instead of going on to 2.
    StartAt(500);
    EXPECT_EQ(Chain().Data().beginShowTime, 500);
    EXPECT_EQ(Chain().Data().boughtMarketItems.at(0).showCount, 1);
}

TEST_F(SpecialOffersTest, AnOfferWithoutItsArtStaysInactiveWhileTheOthersGoOn) {
    hosts.offerArtLoads = false;
    for (const int time : {1000, 2000}) {
        StartAt(time);
        RunSeconds(3);
        EXPECT_THAT(Active(), ElementsAre(BankType::BoostsOffer));
        // Three seconds give the timer several turns, yet the failure is told once in each
        // session.
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("can't load the art of bankLibItem id: 20")));
    }
}

} // namespace

} // namespace tallowby::test
