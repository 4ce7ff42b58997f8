/*
 * Drives purchases through the service, the test store and the local server, and checks coins, the
 * pending payment and the report to the server. Buying returns a task, which a test either awaits
 * or reads at once when a refusal must be immediate. The last tests restart the game to see that a
 * grant survives a crash and isn't repeated.
 */
#include "game/data/GameDataTest.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/purchasing/PurchasesService.h"
#include "platform/files/Files.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;

class PurchasesTest : public GameDataTest {
protected:
    static Task<PaymentResult> Buy(int bankId) {
        return PurchasesService::Instance().InitiatePurchase(BankLibrary::Instance().GetItem(bankId));
    }
    static const std::optional<PendingPayment>& Pending() { return Record().billing.pendingPayment; }
};

TEST_F(PurchasesTest, APackIsGrantedSavedConfirmedAndReportedOnce) {
    StartServer();
    Start();
    const auto purchase = Buy(7);
    // The first purchase is still open, so another is refused without waiting, and the pending
    // payment stays that of bank item 7.
    EXPECT_FALSE(Buy(30).Result().isSuccess);
    EXPECT_EQ(Pending()->bankId, 7);

    const PaymentResult result = Await(purchase);
    EXPECT_TRUE(result.isSuccess);
    EXPECT_FALSE(Pending());
    FinishRequests();
    // The whole file is parsed as one JSON value, so a second report line would make the parse
    // throw.
    const Json report = Json::parse(ReadFile(server->dataFolder.path / "purchases.jsonl").value());
    EXPECT_EQ(report["bankId"], "7");
    EXPECT_EQ(report["purchaseToken"], result.token.value());

    Await(Buy(7));
    // A crash skips the orderly quit, so the coins must have been saved when granted: 100 at first
    // plus 500 for each of two packs gives 1100.
    Crash();
    Start();
    EXPECT_EQ(CoinCount(), 1100);
}

TEST_F(PurchasesTest, ACancelledPurchaseChangesNothing) {
    StartServer();
    Start();
    system.store.nextFailure = PurchaseFailureReason::UserCancelled;
    const PaymentResult result = Await(Buy(7));
    FinishRequests();
    EXPECT_FALSE(result.isSuccess || result.token || Pending());
    EXPECT_EQ(CoinCount(), 100);
    EXPECT_EQ(server->traffic.Count("billing.callback"), 0);
    EXPECT_TRUE(Await(Buy(7)).isSuccess);
}

TEST_F(PurchasesTest, WhatCannotBeSoldFailsAtOnce) {
    library["bank"][3]["identificator"] = "";
    Start();
    EXPECT_FALSE(Buy(7).Result().isSuccess);

    StartServer();
    Start();
    // The emptied entry is bank item 30, which is logged during the start and can't be bought
    // afterwards.
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("PurchasesService StoreIdentifier not exists for bank id=30")));
    EXPECT_FALSE(Buy(30).Result().isSuccess);
    EXPECT_FALSE(Pending());
}

TEST_F(PurchasesTest, APurchaseLeftOpenByACrashIsGrantedAtTheNextStart) {
    StartServer();
    Start();
    Quit();
    {
        // A separate manager plays the run that crashed: it opens the payment, its callback grants
        // nothing, and it is gone at the end of the block while the store still holds the payment.
        device::PurchaseManager earlierRun;
        earlierRun.Initialize({{"pack7"}}, nullptr);
        RunFrames(2);
        earlierRun.InitiatePurchase("pack7", "7", [](const auto&) {});
        RunFrames(2);
    }
    ASSERT_TRUE(system.store.IsPending("pack7"));

    // The first pass grants the 500 coins, and the second must leave both the 600 coins and the
    // single callback as they are.
    for (int start = 0; start < 2; ++start) {
        Start();
        FinishRequests();
        EXPECT_EQ(CoinCount(), 600);
        EXPECT_EQ(server->traffic.Count("billing.callback"), 1);
    }
}

} // namespace

} // namespace tallowby::test
