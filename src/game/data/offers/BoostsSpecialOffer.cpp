/*
 * Offers at once every pack of its type that passes the player's targeting and the limits.
 * Filtering comes before anything is stored, so an empty result leaves the last show as it was.
 */
#include "game/data/offers/BoostsSpecialOffer.h"

#include "game/data/library/BankLibrary.h"
#include "game/data/player/Player.h"

namespace tallowby::game {

LibPtr<BankLibItem> BoostsSpecialOffer::PerformActivate() {
    BankItems packs = BankLibrary::Instance().EnumerateItemsByType(Type());
    std::erase_if(packs, [&](const auto& pack) {
        return !Player::Instance().CheckTargeting(pack->targeting) || !CheckLimits(ItemType::Bank, pack->id, *pack);
    });
    if (packs.empty())
        return nullptr;
    ShowBankItems(packs);
    _currentBankItems = std::move(packs);
    return _currentBankItems.front();
}

} // namespace tallowby::game
