#pragma once

#include "game/analytics/PaymentPlace.h"
#include "game/analytics/events/AnalyticsEvent.h"

namespace tallowby::platform {
struct Product;
}

namespace tallowby::game {

struct BankLibItem;

/// A pack has been paid for. No receipt, however broken, makes this throw.
struct PaymentEvent : AnalyticsEvent {
    enum class Subtype { Unknown, Manual, Start, First, Auto };

    PaymentEvent(PaymentPlace place, const Product& product, const BankLibItem& bankItem,
                 const std::string& purchaseToken, Subtype subtype);
};

} // namespace tallowby::game
