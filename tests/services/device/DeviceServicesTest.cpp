/*
 * Checks the device services against the fakes of SystemTest: system details, the URL of a support
 * mail, analytics back ends and store purchases. The purchase tests turn the manager's callbacks
 * into tasks and await those. A purchase runs from SetUpStore over InitiatePurchase to
 * ConfirmPendingPurchase and stays pending in the fake store until that last step.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "services/device/AnalyticsComposite.h"
#include "services/device/OperatingSystem.h"
#include "services/device/PurchaseManager.h"
#include "services/device/SupportService.h"
#include "support/SystemTest.h"

namespace tallowby::test {
namespace {

using namespace device;
using testing::ElementsAre;

using DeviceServices = SystemTest;

TEST_F(DeviceServices, DescribeTheSystem) {
    EXPECT_EQ(OperatingSystem::GameVersion(), "1.4.57");
    EXPECT_EQ(OperatingSystem::Resolution(), "1080x2560");
    EXPECT_EQ(OperatingSystem::GetAdditionalInfo<AndroidAdditionalSystemInfo>().AdvertisingIdentifier(),
              "test-advertising-id");
    EXPECT_THROW(OperatingSystem::GetAdditionalInfo<int>(), std::invalid_argument);
}

TEST_F(DeviceServices, SupportMailKeepsBlanksAndLineBreaks) {
    SupportServiceFactory::CreateMail()->Open({"corvetta", "help@example", "My game", "1 + 1\n&more", "en", "p1",
                                               OperatingSystem::ExternalPlatformName(), "1.4"});

    // Subject and body are percent-encoded, a blank as %20 and a plus as %2B. Left bare, the & in
    // the text would end the body parameter early.
    EXPECT_THAT(fakeDevice->openedUrls,
                ElementsAre("mailto:help@example?subject=My%20game&body=_____________%0A1%20%2B%201%0A%26more%0A"
                            "Locale%3Den%0APlatformId%3Dp1%0APlatform%3Dand%0ADevice%3DTest%20Model%0ABuild%3D1.4%0A"
                            "_____________%0A"));
}

TEST(AnalyticsComposite, TellsEachBackEndOnce) {
    struct Counter : IAnalytics {
        void Configure() override {}
        void LogEvent(const std::string&, const Json&, const Json&) override { ++events; }
        void Dispose() override {}

        int events = 0;
    };
    const auto first = std::make_shared<Counter>();
    const auto second = std::make_shared<Counter>();
    // first is listed twice on purpose: a composite that simply walked its list would leave it
    // with 2 events instead of 1.
    AnalyticsComposite({first, second, first}).LogEvent("won", {}, {});

    EXPECT_EQ(first->events, 1);
    EXPECT_EQ(second->events, 1);
}

// Holds the manager under test. The store belongs to the fixture's base, so a second SetUpStore
// acts like a restart of the game with its purchases still open.
struct Purchases : SystemTest {
    /// Ends in the frame of the store's answer.
    void SetUpStore() {
        // The new manager is built before the assignment destroys the old one, so for a moment
        // both exist.
        manager = std::make_unique<PurchaseManager>();
        // The lambda below takes a copy of the source, so copies must share one state: SetResult
        // on the copy completes the task taken from this one.
        const CompletionSource<> answered;
        manager->Initialize({{"chest"}, {"barrel"}}, [answered] { answered.SetResult(); });
        Await(answered.GetTask());
    }

    // Returns at once with a task for the outcome. Awaiting is left to the caller, which lets a
    // test start a second purchase while the first is open.
    Task<PurchaseResult> Buy(const std::string& productId) {
        const CompletionSource<PurchaseResult> outcome;
        manager->InitiatePurchase(productId, "7", [outcome](const auto& result) { outcome.SetResult(result); });
        return outcome.GetTask();
    }

    std::unique_ptr<PurchaseManager> manager;
};

TEST_F(Purchases, StayOpenUntilConfirmed) {
    SetUpStore();
    const Receipt receipt = Await(Buy("chest")).purchasedProduct.value().receipt;
    EXPECT_EQ(receipt.productID, "chest");
    EXPECT_EQ(receipt.packageName, "corvetta");
    EXPECT_TRUE(system.store.IsPending("chest"));

    // The next set-up reports the chest again, just before the barrel's own answer.
    SetUpStore();
    // The barrel's caller must get the barrel. A callback that took whichever product was reported
    // next would get "chest" here.
    EXPECT_EQ(Await(Buy("barrel")).purchasedProduct.value().definition.id, "barrel");
    // Buying a product that is still pending yields the purchase already open, recognisable by its
    // unchanged token.
    EXPECT_EQ(Await(Buy("chest")).purchasedProduct.value().receipt.purchaseToken, receipt.purchaseToken);

    manager->ConfirmPendingPurchase("chest");
    EXPECT_NE(Await(Buy("chest")).purchasedProduct.value().receipt.purchaseToken, receipt.purchaseToken);
}

TEST_F(Purchases, CanBeConfirmedFromTheirCallback) {
    SetUpStore();
    // Confirms while the manager is still delivering the result, so the manager has to bear being
    // called again from its own callback.
    manager->InitiatePurchase("chest", "7", [&](const PurchaseResult&) { manager->ConfirmPendingPurchase("chest"); });
    RunFrames(2);
    EXPECT_FALSE(system.store.IsPending("chest"));
}

TEST_F(Purchases, EveryFailureReachesItsCaller) {
    // With the store away, set-up still calls back, or SetUpStore would never get its answer. The
    // manager is merely left uninitialized, and a purchase then fails instead of hanging.
    system.store.isAvailable = false;
    SetUpStore();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(Await(Buy("chest")).isSuccessStatus);

    system.store.isAvailable = true;
    SetUpStore();
    EXPECT_EQ(Await(Buy("unknown")).failureReason, PurchaseFailureReason::ProductUnavailable);
    // Holds for one purchase only: the chest bought further down succeeds without a reset.
    system.store.nextFailure = PurchaseFailureReason::UserCancelled;
    EXPECT_EQ(Await(Buy("chest")).failureReason, PurchaseFailureReason::UserCancelled);

    // Left unawaited, so the chest is still under way when the barrel is asked for. The barrel's
    // refusal must not disturb it.
    const auto first = Buy("chest");
    EXPECT_EQ(Await(Buy("barrel")).failureReason, PurchaseFailureReason::ExistingPurchasePending);
    EXPECT_TRUE(Await(first).isSuccessStatus);
}

} // namespace
} // namespace tallowby::test
