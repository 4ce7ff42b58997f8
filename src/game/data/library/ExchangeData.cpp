/*
 * Binds the stored keys of reward and price blocks to their fields.
 */
#include "game/data/library/ExchangeData.h"

#include "services/utils/JsonMapper.h"

namespace tallowby::game {

void CurrencyEntry::Map(JsonMapper& json) {
    json("currencyId", currencyId)("count", count);
}

void BoostEntry::Map(JsonMapper& json) {
    json("boostId", boostId)("count", count);
}

// Maps all of `data` whatever the id; Drop::ReadBlock later picks the member that counts.
void DropData::Map(JsonMapper& json) {
    json("id", id)("data.currency", data.currency)("data.boosts", data.boosts);
    json("data.unlBoosts", data.unlBoosts)("data.lives", data.lives);
}

void PriceData::Map(JsonMapper& json) {
    json("id", id)("data.currency", data.currency);
}

} // namespace tallowby::game
