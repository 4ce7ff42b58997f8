/*
 * Runs a purchase from the store's dialogue to the granted drop. InitiatePurchase notes the
 * pending payment, waits for the store's answer and hands it to FinishPurchase, while products
 * reported unasked are queued until the player is loaded. Both paths end in Deliver, which grants,
 * saves, confirms to the store and reports to the server, in that order.
 */
#include "game/data/purchasing/PurchasesService.h"

#include "game/data/library/BankLibrary.h"
#include "game/data/player/DropController.h"
#include "game/data/player/Player.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/PingController.h"
#include "game/data/server/Requests.h"
#include "services/logging/Debug.h"

namespace tallowby::game {

PurchasesService::PurchasesService() {
    _onUnawaitedPurchase = _purchaseManager.onUnawaitedPurchase.Subscribe([this](const Product& product) {
        // Queued in either case, so a product that arrives before the player is loaded waits for
        // onLoaded.
        _unawaitedProducts.push_back(product);
        if (Player::Instance().IsLoaded())
            DeliverUnawaitedPurchases();
    });
    _onPlayerLoaded = Player::Instance().onLoaded.Subscribe([this] { DeliverUnawaitedPurchases(); });
}

Task<> PurchasesService::Initialize(const std::vector<LibPtr<BankLibItem>>& bankItems) {
    std::vector<ProductDefinition> products;
    for (const auto& item : bankItems)
        if (item->identificator.empty())
            Debug::LogError("PurchasesService StoreIdentifier not exists for bank id={}", item->id);
        else
            products.push_back({item->identificator, ProductType::Consumable});
    const CompletionSource<> answered;
    // The callback holds its own copy of the completion source, because the local one is gone by
    // the time a later answer comes.
    _purchaseManager.Initialize(std::move(products), [answered] { answered.SetResult(); });
    return answered.GetTask();
}

Task<PaymentResult> PurchasesService::InitiatePurchase(LibPtr<BankLibItem> bankItem) {
    const auto refusal = [](PurchaseFailureReason reason) { return PaymentResult{.purchase{.failureReason = reason}}; };
    if (!IsInitialized())
        co_return refusal(PurchaseFailureReason::PurchasingUnavailable);
    if (bankItem->identificator.empty())
        co_return refusal(PurchaseFailureReason::ProductUnavailable);
    // Tests and sets the flag in one step. It comes after the other refusals, which would
    // otherwise leave the flag set with no purchase to clear it.
    if (std::exchange(_isPurchasing, true))
        co_return refusal(PurchaseFailureReason::ExistingPurchasePending);

    PlayerData& record = Player::Instance().GetData();
    // Written before the store is asked, so that a product reported later can be matched to it by
    // store id.
    record.billing.pendingPayment = {bankItem->id, bankItem->identificator, bankItem->usdPrice,
                                     PingController::Instance().LastReceivedServerTime(), record.sessionId};
    const CompletionSource<device::PurchaseResult> outcome;
    _purchaseManager.InitiatePurchase(bankItem->identificator, std::to_string(bankItem->id),
                                      [outcome](const device::PurchaseResult& result) { outcome.SetResult(result); });
    // The item is a by-value parameter, so it lives in the coroutine until the store has answered.
    co_return FinishPurchase(*bankItem, co_await outcome.GetTask());
}

PaymentResult PurchasesService::FinishPurchase(const BankLibItem& bankItem, const device::PurchaseResult& result) {
    // Cleared before the result is looked at, so a failed or cancelled purchase also makes room
    // for the next one.
    _isPurchasing = false;
    Player::Instance().GetData().billing.pendingPayment.reset();
    if (!result.isSuccessStatus)
        return {.purchase = result};
    const Product& product = result.purchasedProduct.value();
    Deliver(bankItem, product);
    return {true, result, product.receipt.purchaseToken};
}

void PurchasesService::Deliver(const BankLibItem& bankItem, const Product& product) {
    // Saved before the store is told, so that a crash in between cannot lose what was paid for.
    Player& player = Player::Instance();
    player.Drop().ApplyDrop(bankItem.Drop());
    player.SaveDataToStorage();
    _purchaseManager.ConfirmPendingPurchase(bankItem.identificator);

    const Receipt& receipt = product.receipt;
    const BillingCallbackRequest report(player.Settings().MobileId(), receipt.purchaseToken, receipt.packageName,
                                        receipt.productID, bankItem.id, false);
    // Not awaited: the grant is already saved and does not depend on the server's answer.
    GameRequestController::Instance().SendAsync(report).Forget();
}

void PurchasesService::DeliverUnawaitedPurchases() {
    auto& pendingPayment = Player::Instance().GetData().billing.pendingPayment;
    // Empties the queue before the loop, so a product that arrives during delivery goes to the new
    // list and does not disturb this one.
    for (const Product& product : std::exchange(_unawaitedProducts, {})) {
        const auto bankItem = BankLibrary::Instance().GetItemByStoreId(product.definition.id);
        if (!bankItem) {
            Debug::LogError("PurchasesService: no bank item has the store id {}", product.definition.id);
            // Skipped without confirming it to the store, as nothing was granted.
            continue;
        }
        // Clears the note just for the same pack; one for another pack stays. It happens before
        // Deliver so that the save there already lacks it.
        if (pendingPayment && pendingPayment->storeId == bankItem->identificator)
            pendingPayment.reset();
        Deliver(*bankItem, product);
    }
}

} // namespace tallowby::game
