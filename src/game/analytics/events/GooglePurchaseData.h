#pragma once

#include <optional>
#include <string>

namespace tallowby::game {

/// The signed part of a store receipt, which is JSON inside JSON inside JSON.
struct GooglePurchaseData {
    /// An unreadable receipt leaves both fields empty. It is logged without its text, which holds secrets.
    explicit GooglePurchaseData(const std::string& receipt);

    /// None when the purchase data is unreadable or names no order.
    std::optional<std::string> OrderId() const;

    std::string inAppPurchaseData;
    std::string inAppDataSignature;
};

} // namespace tallowby::game
