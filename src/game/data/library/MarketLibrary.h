#pragma once

#include "game/data/library/Drop.h"
#include "game/data/library/Price.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// Something bought for coins or crystals, or a free step of a chain offer.
struct MarketLibItem : library::BaseLibItem {
    PriceBlocks price;
    DropBlocks drop;
    int bundle = 0; ///< Ties a free step to its chain.

    const game::Price& Price() const { return price.Get(); }
    const game::Drop& Drop() const { return drop.Get(); }

    void Map(JsonMapper& json);
};

class MarketLibrary final : public library::BaseItemListLibrary<MarketLibrary, MarketLibItem> {
public:
    static constexpr int ID_EXTRA_TURNS_FIRST_STEP = 8;
    static constexpr int ID_EXTRA_TURNS_LAST_STEP = 12;
    static constexpr int ID_REFILL_LIVES = 13;

    MarketLibrary() : BaseItemListLibrary("market") {}

    /// Null for a booster that is not sold by itself.
    Item FindBoostBuyItem(BoostType type) const;
    /// The offer for a round's `step`-th prolongation, counted from 1. The last offer repeats.
    Item GetExtraTurnsItem(int step) const;
    Items EnumerateItemsByBundle(int bundleId) const;
};

} // namespace tallowby::game
