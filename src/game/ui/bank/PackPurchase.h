#pragma once

#include <string>

#include "game/analytics/PaymentPlace.h"
#include "game/data/library/LibraryFwd.h"
#include "platform/async/Task.h"

namespace tallowby::game {

/// As in "$ 4.99".
std::string PriceText(const BankLibItem& pack);

/// Buys a pack in the store and logs the payment; true once the pack has been granted. Offline, it opens the
/// no-internet window instead. While one purchase runs, any other fails at once.
Task<bool> BuyPack(LibPtr<BankLibItem> pack, PaymentPlace place);

/// Shows what has just been granted.
void PresentPurchase(const Drop& drop);

} // namespace tallowby::game
