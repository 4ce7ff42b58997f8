/*
 * Imitates a purchase service with a queue of closures and one file per open purchase. Requests
 * only queue an answer, and `Update` runs it later, so the listener is never called from inside
 * its own request. `SetUp` fills `_products`, and until then `Buy` finds no product. A purchase is
 * open for exactly as long as its file exists: `Buy` writes it and `ConfirmPendingPurchase`
 * removes it.
 */
#include "platform/store/SandboxStore.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/files/Codecs.h"
#include "platform/files/Files.h"

namespace tallowby::platform {

SandboxStore::SandboxStore(std::filesystem::path folder, std::string packageName)
    : _folder(std::move(folder)), _packageName(std::move(packageName)) {}

void SandboxStore::Initialize(std::vector<ProductDefinition> products, StoreListener& listener) {
    _listener = &listener;
    _answers.push_back([this, products = std::move(products)] { SetUp(products); });
}

void SandboxStore::Disconnect(const StoreListener& listener) {
    if (_listener == &listener) {
        _listener = nullptr;
        // Queued answers call through `_listener` without checking it, so they must go when it
        // does.
        _answers.clear();
    }
}

void SandboxStore::InitiatePurchase(const std::string& productId, const std::string& payload) {
    if (_listener) {
        _answers.push_back([this, productId, payload] { Buy(productId, payload); });
    }
}

void SandboxStore::ConfirmPendingPurchase(const std::string& productId) {
    // With an error code, removing a file that is not there does not throw, so confirming twice
    // does no harm.
    std::error_code ignored;
    std::filesystem::remove(TransactionFile(productId), ignored);
}

void SandboxStore::Update() {
    // An answer may queue others, which wait for the next frame, or disconnect the listener.
    for (size_t due = _answers.size(); due > 0 && !_answers.empty(); --due) {
        // The answer leaves the queue before it runs, since it may clear the queue and would then
        // destroy itself while running.
        const std::function<void()> answer = std::move(_answers.front());
        _answers.pop_front();
        answer();
    }
}

bool SandboxStore::IsPending(const std::string& productId) const {
    return ReadFile(TransactionFile(productId)).has_value();
}

void SandboxStore::SetUp(std::vector<ProductDefinition> products) {
    if (!isAvailable) {
        _listener->OnInitializeFailed("The store is unavailable");
        return;
    }
    _products = std::move(products);
    for (const ProductDefinition& product : _products) {
        if (const auto open = ReadFile(TransactionFile(product.id))) {
            // Queued rather than reported here, so that `OnInitialized` comes first and the open
            // purchases follow on the next frame.
            _answers.push_back([this, product, open] { Report(product, *open); });
        }
    }
    _listener->OnInitialized();
}

void SandboxStore::Buy(const std::string& productId, const std::string& payload) {
    // The order of the cases matters: an unknown product leaves `nextFailure` set for a later
    // purchase, and a purchase still open is reported with its old transaction, dropping the new
    // payload.
    const auto product = std::ranges::find(_products, productId, &ProductDefinition::id);
    if (product == _products.end()) {
        _listener->OnPurchaseFailed(productId, PurchaseFailureReason::ProductUnavailable);
    } else if (const auto failure = std::exchange(nextFailure, std::nullopt)) {
        _listener->OnPurchaseFailed(productId, *failure);
    } else if (const auto open = ReadFile(TransactionFile(productId))) {
        Report(*product, *open);
    } else if (const std::string transactionId = fmt::format("{}.{}", NewGuid(), PercentEncode(payload));
               CreateFolder(_folder) || WriteFile(TransactionFile(productId), transactionId)) {
        _listener->OnPurchaseFailed(productId, PurchaseFailureReason::Unknown);
    } else {
        Report(*product, transactionId);
    }
}

void SandboxStore::Report(const ProductDefinition& product, const std::string& transactionId) {
    const Product bought{product, {product.id, _packageName, "sandbox." + transactionId}, transactionId};
    if (_listener->ProcessPurchase(bought) == PurchaseProcessingResult::Complete) {
        ConfirmPendingPurchase(bought.definition.id);
    }
}

std::filesystem::path SandboxStore::TransactionFile(const std::string& productId) const {
    return _folder / (PercentEncode(productId) + ".pending");
}

} // namespace tallowby::platform
