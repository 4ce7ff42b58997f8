#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/store/Store.h"

namespace tallowby::platform {

/// A store that takes no money. Open purchases are files in a folder, so they outlive the run as real ones do.
/// Buying a product whose purchase is still open reports that purchase again.
class SandboxStore : public Store {
public:
    SandboxStore(std::filesystem::path folder, std::string packageName);

    void Initialize(std::vector<ProductDefinition> products, StoreListener& listener) override;
    void Disconnect(const StoreListener& listener) override;
    void InitiatePurchase(const std::string& productId, const std::string& payload) override;
    void ConfirmPendingPurchase(const std::string& productId) override;

    /// Gives the listener the answers that are due. Called once a frame.
    void Update();

    bool IsPending(const std::string& productId) const;

    /// When false, set-up fails.
    bool isAvailable = true;
    /// Makes the next purchase fail for this reason.
    std::optional<PurchaseFailureReason> nextFailure;

private:
    void SetUp(std::vector<ProductDefinition> products);
    void Buy(const std::string& productId, const std::string& payload);
    void Report(const ProductDefinition& product, const std::string& transactionId);
    std::filesystem::path TransactionFile(const std::string& productId) const;

    std::filesystem::path _folder;
    std::string _packageName;
    StoreListener* _listener = nullptr;
    std::vector<ProductDefinition> _products;
    std::deque<std::function<void()>> _answers;
};

} // namespace tallowby::platform
