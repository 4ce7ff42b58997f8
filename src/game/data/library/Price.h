#pragma once

#include <vector>

#include "game/data/library/ExchangeData.h"
#include "game/data/library/ExchangeItems.h"

namespace tallowby::game {

/// What something costs in one of the game's own currencies.
class Price {
public:
    Price(CurrencyType currency, int count) : _currency(currency, count) {}
    /// Throws unless the blocks hold exactly one amount.
    explicit Price(const std::vector<PriceData>& blocks);

    const CurrencyItem& Currency() const { return _currency; }

private:
    CurrencyItem _currency;
};

using PriceBlocks = Blocks<Price, PriceData>;

} // namespace tallowby::game
