#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"
#include "services/device/PurchaseManager.h"

namespace tallowby::game {

struct PaymentResult {
    bool isSuccess = false;
    device::PurchaseResult purchase;
    std::optional<std::string> token;
};

/// Sells the bank's packs through the store, one at a time.
///
/// A paid pack is granted without waiting for the server. One that the store reports unasked, as after a crash in the
/// middle of a purchase, is granted as soon as the player has finished loading.
class PurchasesService : public Singleton<PurchasesService> {
public:
    /// Needs the player.
    PurchasesService();

    /// Ends when the store has answered, whether or not it is available.
    Task<> Initialize(const std::vector<LibPtr<BankLibItem>>& bankItems);
    bool IsInitialized() const { return _purchaseManager.IsInitialized(); }

    /// On success the pack has been granted and saved by the time the task ends. Fails at once when the store is not
    /// initialised, when the pack has no store id, and during another purchase.
    Task<PaymentResult> InitiatePurchase(LibPtr<BankLibItem> bankItem);

private:
    PaymentResult FinishPurchase(const BankLibItem& bankItem, const device::PurchaseResult& result);
    void Deliver(const BankLibItem& bankItem, const Product& product);
    void DeliverUnawaitedPurchases();

    device::PurchaseManager _purchaseManager;
    bool _isPurchasing = false;
    std::vector<Product> _unawaitedProducts;
    Subscription _onUnawaitedPurchase;
    Subscription _onPlayerLoaded;
};

} // namespace tallowby::game
