/*
 * Turns a paid product and its library entry into one row of the "payments" table. The constructor
 * writes the common fields in one go, asking the helpers for the rounded price and the order id,
 * and then adds a subtype if there is one.
 */
#include "game/analytics/events/PaymentEvent.h"

#include <cmath>

#include "game/analytics/events/GooglePurchaseData.h"
#include "game/data/library/BankLibrary.h"
#include "platform/store/Store.h"

namespace tallowby::game {
namespace {

constexpr std::array PLACE_NAMES{"main_location", "lives_window", "start_level", "inside_level", "fail_level"};
// "unknown" keeps the positions in step with `Subtype`; the constructor skips that value, so the
// word is not written.
constexpr std::array SUBTYPE_NAMES{"unknown", "manual", "start", "first", "auto"};

/// Halves go to the even cent.
double RoundToCents(double price) {
    // In the default rounding mode, 0.125 gives 12.5, then 12, hence 0.12, while 0.375 gives 37.5,
    // then 38, hence 0.38.
    return std::nearbyint(price * 100) / 100;
}

// Prefers the order id inside the receipt. The transaction id stands in when the receipt is empty
// or yields no order id.
std::string TryGetOrderId(const Product& product) {
    if (product.receipt.text.empty())
        return product.transactionId;
    return GooglePurchaseData(product.receipt.text).OrderId().value_or(product.transactionId);
}

} // namespace

PaymentEvent::PaymentEvent(PaymentPlace place, const Product& product, const BankLibItem& bankItem,
                           const std::string& purchaseToken, Subtype subtype)
    : AnalyticsEvent("payments") {
    Add({
        {"type", "meta"},
        {"place", NameOf(place, PLACE_NAMES)},
        {"duration_left", 0},
        {"bank_id", bankItem.id},
        {"bank_id_type", static_cast<int>(bankItem.type)},
        {"net", RoundToCents(bankItem.price)},
        {"gross", bankItem.usdPrice},
        {"product_id", bankItem.identificator},
        {"transaction_id", TryGetOrderId(product)},
        {"purchase_token", purchaseToken},
        {"purchase_id", 0},
    });
    // A payment without a known subtype has no "subtype" field at all.
    if (subtype != Subtype::Unknown)
        Add({{"subtype", NameOf(subtype, SUBTYPE_NAMES)}});
}

} // namespace tallowby::game
