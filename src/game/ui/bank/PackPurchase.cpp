/*
 * Carries a purchase from the connection check through the store to the payment log, and leaves
 * showing the reward to the caller, who does so after a true result.
 */
#include "game/ui/bank/PackPurchase.h"

#include <fmt/format.h>

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/PaymentEvent.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/purchasing/PurchasesService.h"
#include "game/meta/main/MainScreen.h"

namespace tallowby::game {

std::string PriceText(const BankLibItem& pack) {
    return fmt::format("$ {:.2f}", pack.price);
}

Task<bool> BuyPack(LibPtr<BankLibItem> pack, PaymentPlace place) {
    if (!InternetChecker::IsConnectionAvailable()) {
        WindowManager::Instance().OpenNoInternetWindow();
        co_return false;
    }
    const PaymentResult result = co_await PurchasesService::Instance().InitiatePurchase(pack);
    // Only a successful payment is logged. Success must come with a purchased product, since
    // value() throws without one; a missing token is logged as an empty string.
    if (result.isSuccess)
        AnalyticsService::LogEvent(PaymentEvent(place, result.purchase.purchasedProduct.value(), *pack,
                                                result.token.value_or(""), PaymentEvent::Subtype::Manual));
    co_return result.isSuccess;
}

void PresentPurchase(const Drop& drop) {
    MainScreen::UpdateCurrencyIfCurrent();
    WindowManager::Instance().OpenDropWindow(drop, {}, {}, {});
}

} // namespace tallowby::game
