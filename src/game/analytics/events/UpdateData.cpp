/*
 * Sums up what one action changes in currencies and boosters. The constructors walk through a
 * drop, a price or a list of spent boosters and pass each entry to `CountBoost` or
 * `CountCurrency`, which add it to the matching member. Gains are positive and costs negative, so
 * both can meet in one object.
 */
#include "game/analytics/events/UpdateData.h"

#include "game/data/common/Saturating.h"
#include "game/data/library/Drop.h"
#include "game/data/library/Price.h"

namespace tallowby::game {
namespace {

// Maps a booster type to the member that counts it. A type missing here is ignored by
// `CountBoost`.
constexpr std::pair<BoostType, int UpdateData::*> BOOST_FIELDS[] = {
    {BoostType::Line, &UpdateData::rocket},       {BoostType::Bomb, &UpdateData::bomb},
    {BoostType::ColorBomb, &UpdateData::spinner}, {BoostType::Shovel, &UpdateData::shovel},
    {BoostType::Saber, &UpdateData::saber},       {BoostType::Anchor, &UpdateData::anchor},
    {BoostType::Mortar, &UpdateData::mortar},
};

} // namespace

UpdateData::UpdateData(const Drop& drop) {
    for (const BoostItem& item : drop.Boosts())
        CountBoost(item.BoostId(), item.Count());
    for (const CurrencyItem& item : drop.Currency())
        CountCurrency(item.CurrencyId(), item.Count());
}

// The drop is counted first, then the price is taken off. A drop of 100 coins for 30 crystals
// gives `soft` 100 and `hard` -30; if both use one currency, the member holds the net change.
UpdateData::UpdateData(const Drop& drop, const Price& price) : UpdateData(drop) {
    CountCurrency(price.Currency().CurrencyId(), SaturatingMultiply(price.Currency().Count(), -1));
}

// A type that occurs twice in the span is counted twice, giving -2.
UpdateData::UpdateData(std::span<const BoostType> spentBoosts) {
    for (const BoostType type : spentBoosts)
        CountBoost(type, -1);
}

void UpdateData::CountBoost(BoostType boostType, int count) {
    for (const auto& [type, field] : BOOST_FIELDS)
        if (type == boostType)
            this->*field = SaturatingAdd(this->*field, count);
}

void UpdateData::CountCurrency(CurrencyType currencyType, int count) {
    if (currencyType == CurrencyType::Coin)
        soft = SaturatingAdd(soft, count);
    else if (currencyType == CurrencyType::Crystal)
        hard = SaturatingAdd(hard, count);
}

} // namespace tallowby::game
