/*
 * Pays out a drop entry by entry, currencies first and then boosters, through the controllers for
 * each.
 */
#include "game/data/player/DropController.h"

#include "game/data/common/Saturating.h"
#include "game/data/library/Drop.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/MoneyController.h"

namespace tallowby::game {

void DropController::ApplyDrop(const Drop& drop) {
    constexpr int SECONDS_PER_MINUTE = 60;
    for (const CurrencyItem& item : drop.Currency())
        _money.ChangeData(item.CurrencyId(), item.Count());
    for (const BoostItem& item : drop.Boosts())
        _boosts.ChangeData(item.BoostId(), item.Count());
    // The count is in minutes and the controller takes seconds, so 15 becomes 900.
    for (const BoostItem& item : drop.UnlimitedBoosts())
        _boosts.ChangeUnlimitedData(item.BoostId(), SaturatingMultiply(item.Count(), SECONDS_PER_MINUTE));
}

} // namespace tallowby::game
