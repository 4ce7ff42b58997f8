/*
 * Builds a price from its stored blocks, taking just one currency amount.
 */
#include "game/data/library/Price.h"

#include <stdexcept>

namespace tallowby::game {

Price::Price(const std::vector<PriceData>& blocks) {
    // The size test comes first, because `blocks[0]` must not be read from an empty list.
    if (blocks.size() != 1 || blocks[0].id != PriceData::BlockType::Currency || blocks[0].data.currency.size() != 1)
        throw std::runtime_error("invalid price!");
    const CurrencyEntry& entry = blocks[0].data.currency[0];
    _currency = CurrencyItem(entry.currencyId, entry.count);
}

} // namespace tallowby::game
