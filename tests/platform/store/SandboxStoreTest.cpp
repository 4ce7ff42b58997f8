/*
 * Runs the sandbox store against a listener that turns each callback into a short string, so that
 * a test can compare whole sequences of answers. Initialize() and InitiatePurchase() answer
 * nothing themselves; the answers arrive in order during a later Update(). The fixture owns one
 * temporary folder and one listener, and Open() builds each store over the same subfolder, so a
 * test can close a store and meet its unconfirmed purchase again in the next one.
 */
#include "platform/store/SandboxStore.h"

#include <gmock/gmock.h>

#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// Writes down every answer, and leaves a purchase open when told to.
struct Listener final : StoreListener {
    void OnInitialized() override { answers.emplace_back("ready"); }
    void OnInitializeFailed(const std::string& reason) override { answers.push_back("failed: " + reason); }
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        answers.push_back("bought " + product.definition.id);
        receipts.push_back(product.receipt);
        return keepOpen ? PurchaseProcessingResult::Pending : PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override {
        answers.push_back(fmt::format("no {} ({})", productId, static_cast<int>(reason)));
    }

    // Empties the log as it returns it, so that the next check sees newer answers alone. The
    // receipts stay, and their indexes count from the start of the test.
    std::vector<std::string> Take() { return std::exchange(answers, {}); }

    bool keepOpen = false;
    std::vector<std::string> answers;
    std::vector<Receipt> receipts;
};

class SandboxStoreTest : public testing::Test {
protected:
    /// A store as a new run of the game finds it.
    std::unique_ptr<SandboxStore> Open() {
        auto store = std::make_unique<SandboxStore>(folder.path / "store", "com.example.game");
        store->Initialize({{"gems"}, {"chest"}}, listener);
        return store;
    }

    TempFolder folder;
    Listener listener;
};

TEST_F(SandboxStoreTest, AnswersSetUpAndPurchasesOnceEachOnALaterUpdate) {
    const auto store = Open();
    store->InitiatePurchase("gems", "order 1");
    EXPECT_THAT(listener.answers, ElementsAre()) << "nothing is answered inside the call";
    store->Update();
    store->Update();
    EXPECT_THAT(listener.Take(), ElementsAre("ready", "bought gems"));

    const Receipt& receipt = listener.receipts.at(0);
    EXPECT_EQ(receipt.productID, "gems");
    EXPECT_EQ(receipt.packageName, "com.example.game");
    EXPECT_THAT(receipt.purchaseToken, StartsWith("sandbox."));
    EXPECT_FALSE(store->IsPending("gems"));

    // The failure is used up by one purchase: the first order for gems fails and the second goes
    // through. Open() does not list rum among the products, so that order fails for a reason of
    // its own. The numbers in brackets are the enum's values, 4 for UserCancelled.
    store->nextFailure = PurchaseFailureReason::UserCancelled;
    store->InitiatePurchase("gems", "");
    store->InitiatePurchase("gems", "");
    store->InitiatePurchase("rum", "");
    store->Update();
    EXPECT_THAT(listener.Take(), ElementsAre("no gems (4)", "bought gems", "no rum (2)"));
}

TEST_F(SandboxStoreTest, AnOpenPurchaseIsReportedAgainUntilItIsConfirmed) {
    listener.keepOpen = true;
    {
        const auto store = Open();
        store->InitiatePurchase("chest", "");
        store->Update();
        // Buying the chest again while it is still open starts no second purchase; the first is
        // reported anew, with the same token.
        store->InitiatePurchase("chest", "");
        store->Update();
        EXPECT_TRUE(store->IsPending("chest"));
    }
    EXPECT_THAT(listener.Take(), ElementsAre("ready", "bought chest", "bought chest"));
    EXPECT_EQ(listener.receipts.at(0).purchaseToken, listener.receipts.at(1).purchaseToken) << "the same purchase";

    const auto store = Open();
    store->Update();
    store->Update();
    EXPECT_THAT(listener.Take(), ElementsAre("ready", "bought chest"));
    store->ConfirmPendingPurchase("chest");
    EXPECT_FALSE(store->IsPending("chest"));
    // The confirmation has to outlive the store that took it, or this new one would report the
    // chest again.
    Open()->Update();
    EXPECT_THAT(listener.Take(), ElementsAre("ready"));
}

TEST_F(SandboxStoreTest, AnUnavailableStoreStillAnswersItsSetUp) {
    SandboxStore store(folder.path / "store", "com.example.game");
    store.isAvailable = false;
    store.Initialize({{"gems"}}, listener);
    store.Update();
    EXPECT_THAT(listener.Take(), ElementsAre("failed: The store is unavailable"));
}

} // namespace
} // namespace tallowby::test
