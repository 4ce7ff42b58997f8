/*
 * Picks market items by fixed ids or by bundle, so callers need not know which id sells what.
 */
#include "game/data/library/MarketLibrary.h"

#include <algorithm>

#include "services/utils/JsonMapper.h"

namespace tallowby::game {

void MarketLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("price", price.blocks)("drop", drop.blocks)("bundle", bundle);
}

// The ids are written out here, so renumbering these items in the market data means changing this
// switch too.
MarketLibrary::Item MarketLibrary::FindBoostBuyItem(BoostType type) const {
    switch (type) {
    case BoostType::Shovel: return GetItem(1);
    case BoostType::Saber: return GetItem(2);
    case BoostType::Anchor: return GetItem(3);
    case BoostType::Mortar: return GetItem(4);
    case BoostType::Line: return GetItem(5);
    case BoostType::Bomb: return GetItem(6);
    case BoostType::ColorBomb: return GetItem(7);
    default: return nullptr;
    }
}

MarketLibrary::Item MarketLibrary::GetExtraTurnsItem(int step) const {
    constexpr int STEP_COUNT = ID_EXTRA_TURNS_LAST_STEP - ID_EXTRA_TURNS_FIRST_STEP + 1;
    // The clamp keeps the id within 8 to 12: step 1 gives 8, step 5 gives 12, and step 9 also
    // gives 12. Without it, step 6 would reach 13, the refill of lives.
    return GetItem(ID_EXTRA_TURNS_FIRST_STEP + std::clamp(step, 1, STEP_COUNT) - 1);
}

MarketLibrary::Items MarketLibrary::EnumerateItemsByBundle(int bundleId) const {
    return SelectItems([&](const MarketLibItem& item) { return item.bundle == bundleId; });
}

} // namespace tallowby::game
