/*
 * Runs one purchase at a time against the store and hands the store's answer to the waiting
 * callback. Set-up must succeed before a purchase can start. `InitiatePurchase` then records the
 * callback and the product id, and a report for that id takes the callback out and runs it.
 */
#include "services/device/PurchaseManager.h"

#include <utility>

#include "platform/core/Log.h"

namespace tallowby::device {

PurchaseManager::~PurchaseManager() {
    // The store was handed a reference to this listener, so it must drop it before the object
    // goes. `TryInstance` covers a store that does not exist.
    if (Store* store = Store::TryInstance())
        store->Disconnect(*this);
}

void PurchaseManager::Initialize(std::vector<ProductDefinition> products, std::function<void()> callback) {
    _initializeCallback = std::move(callback);
    _moduleFactory.Create().Initialize(std::move(products), *this);
}

void PurchaseManager::InitiatePurchase(const std::string& productId, const std::string& payload,
                                       PurchaseCallback callback) {
    if (!_isInitialized) {
        callback({.failureReason = PurchaseFailureReason::PurchasingUnavailable});
    } else if (_purchaseCallback) {
        callback({.failureReason = PurchaseFailureReason::ExistingPurchasePending});
    } else {
        // Callback and id are recorded before the store is asked, so an answer that arrives within
        // the call already finds them.
        _purchaseCallback = std::move(callback);
        _awaitedProductId = productId;
        _moduleFactory.Create().InitiatePurchase(productId, payload);
    }
}

void PurchaseManager::ConfirmPendingPurchase(const std::string& storeSpecificId) {
    if (_isInitialized)
        _moduleFactory.Create().ConfirmPendingPurchase(storeSpecificId);
}

void PurchaseManager::OnInitialized() {
    _isInitialized = true;
    FinishSetUp();
}

void PurchaseManager::OnInitializeFailed(const std::string& reason) {
    Log::Info("The store is not set up: {}", reason);
    FinishSetUp();
}

PurchaseProcessingResult PurchaseManager::ProcessPurchase(const Product& product) {
    // While "a" is awaited, a purchase of "b" goes to the event and "a" keeps waiting.
    if (!FinishPurchase(product.definition.id, {.isSuccessStatus = true, .purchasedProduct = product}))
        onUnawaitedPurchase.Invoke(product);
    // A purchase with a transaction id stays pending until `ConfirmPendingPurchase`; one without
    // is complete at once.
    return product.transactionId.empty() ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

void PurchaseManager::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    // A failure of a product that nobody waits for is dropped, without an event.
    FinishPurchase(productId, {.failureReason = reason});
}

void PurchaseManager::FinishSetUp() {
    // Emptied before the call, so the callback runs once and may itself call `Initialize`.
    if (const auto callback = std::exchange(_initializeCallback, nullptr))
        callback();
}

bool PurchaseManager::FinishPurchase(const std::string& productId, const PurchaseResult& result) {
    if (!_purchaseCallback || productId != _awaitedProductId)
        return false;
    // Taken out first, since the callback may start the next purchase.
    std::exchange(_purchaseCallback, nullptr)(result);
    return true;
}

} // namespace tallowby::device
