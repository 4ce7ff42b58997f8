#pragma once

#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace tallowby::platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

/// What the store says of a purchase.
struct Receipt {
    std::string productID;
    std::string packageName;
    std::string purchaseToken;
    /// The receipt as the store issued it; empty when it issues none, as the sandbox does.
    std::string text;
};

/// A product that has been bought.
struct Product {
    ProductDefinition definition;
    Receipt receipt;
    /// Empty when the store has nothing to close.
    std::string transactionId;
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

enum class PurchaseProcessingResult {
    Complete,
    /// The store keeps the purchase open, and reports it again at every set-up, until it is confirmed.
    Pending,
};

class StoreListener {
public:
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;

protected:
    ~StoreListener() = default;
};

/// An in-app purchase service. It answers every set-up and every purchase exactly once, on a later frame.
class Store : public Singleton<Store> {
public:
    virtual ~Store() = default;

    /// The listener must call `Disconnect` before it is destroyed.
    virtual void Initialize(std::vector<ProductDefinition> products, StoreListener& listener) = 0;
    virtual void Disconnect(const StoreListener& listener) = 0;

    virtual void InitiatePurchase(const std::string& productId, const std::string& payload) = 0;
    /// Closes the product's open purchase, if it has one. May be called from inside `ProcessPurchase`.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

} // namespace tallowby::platform
