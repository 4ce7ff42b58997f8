#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/store/Store.h"

namespace tallowby::device {

struct PurchaseResult {
    bool isSuccessStatus = false;
    /// None on failure.
    std::optional<Product> purchasedProduct;
    PurchaseFailureReason failureReason{};
};

struct PurchasingModuleFactory {
    /// The platform's store.
    Store& Create() const { return Store::Instance(); }
};

/// Sells the store's products one at a time. A purchase stays open at the store until the game confirms it.
class PurchaseManager final : private StoreListener {
public:
    using PurchaseCallback = std::function<void(const PurchaseResult&)>;

    explicit PurchaseManager(PurchasingModuleFactory moduleFactory = {}) : _moduleFactory(moduleFactory) {}
    PurchaseManager(const PurchaseManager&) = delete;
    PurchaseManager& operator=(const PurchaseManager&) = delete;
    ~PurchaseManager();

    /// `callback` runs on success and on failure alike; `IsInitialized` tells which.
    void Initialize(std::vector<ProductDefinition> products, std::function<void()> callback);
    bool IsInitialized() const { return _isInitialized; }

    /// `callback` runs exactly once. Before set-up, or while another purchase waits, it fails inside this call.
    void InitiatePurchase(const std::string& productId, const std::string& payload, PurchaseCallback callback);
    void ConfirmPendingPurchase(const std::string& storeSpecificId);

    /// For a purchase that no callback waits for, such as one that an earlier run left open.
    Event<const Product&> onUnawaitedPurchase;

private:
    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    PurchaseProcessingResult ProcessPurchase(const Product& product) override;
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;

    void FinishSetUp();
    /// False when nobody waits for that product.
    bool FinishPurchase(const std::string& productId, const PurchaseResult& result);

    PurchasingModuleFactory _moduleFactory;
    bool _isInitialized = false;
    std::function<void()> _initializeCallback;
    PurchaseCallback _purchaseCallback;
    std::string _awaitedProductId;
};

} // namespace tallowby::device
