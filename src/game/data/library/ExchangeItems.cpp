/*
 * Does the arithmetic on amounts and finds their icons. Counts saturate rather than overflow, in
 * both adding and multiplying.
 */
#include "game/data/library/ExchangeItems.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/data/common/Saturating.h"
#include "game/data/hosts/IAssetHost.h"
#include "game/data/library/BoostLibrary.h"

namespace tallowby::game {

void IExchangeItem::AddCount(int delta) {
    _count = SaturatingAdd(_count, delta);
}

// The check comes before the change, so a refused multiplier leaves the count as it was. `kind`
// only words the message.
void IExchangeItem::Multiply(int value, std::string_view kind) {
    if (value <= 0)
        throw std::out_of_range(fmt::format("{} multiplier must be greater than zero", kind));
    _count = SaturatingMultiply(_count, value);
}

std::shared_ptr<Sprite> CurrencyItem::GetPreview() const {
    switch (_currencyId) {
    case CurrencyType::Coin: return IAssetHost::Instance().GetMainUiSprite("ico-coin-100", false);
    case CurrencyType::Crystal: return IAssetHost::Instance().GetMainUiSprite("ico-gem-100", false);
    }
    throw std::out_of_range(fmt::format("unknown currency: {}", static_cast<int>(_currencyId)));
}

LibPtr<BoostLibItem> BoostItem::LibItem() const {
    return BoostLibrary::Instance().GetItem(_boostId);
}

// The icon's name ends in the booster's number: 7 gives "ico-boost-7". The final argument is true
// here and false for currencies, matching null against a throw for a missing icon.
std::shared_ptr<Sprite> BoostItem::GetPreview() const {
    return IAssetHost::Instance().GetMainUiSprite(fmt::format("ico-boost-{}", static_cast<int>(_boostId)), true);
}

} // namespace tallowby::game
