/*
 * Maps the packs sold for real money and finds them by store product id or by type. Mapping fills
 * only the raw reward blocks; the drop is built from them when PostLoad runs, so a broken reward
 * is refused there and not at the first purchase.
 */
#include "game/data/library/BankLibrary.h"

#include "services/assets/BundleLibrary.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {

LibPtr<assets::BundleLibItem> BankLibItem::Bundle() const {
    return assets::BundleLibrary::Instance().GetItem(bundle);
}

void BankLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("price", price)("usdPrice", usdPrice)("identificator", identificator)("targeting", targeting);
    json("type", type)("bundle", bundle)("limitShop", limitShop)("limitShow", limitShow);
    json("duration", duration)("cdShop", cdShop)("cdTimeout", cdTimeout);
    json("drop", drop.blocks)("textLocales", textLocales);
}

BankLibrary::Item BankLibrary::GetItemByStoreId(std::string_view storeId) const {
    // The match is exact, letter case included.
    return FindItem([&](const BankLibItem& item) { return item.identificator == storeId; });
}

BankLibrary::Items BankLibrary::EnumerateItemsByType(BankType type) const {
    return SelectItems([&](const BankLibItem& item) { return item.type == type; });
}

} // namespace tallowby::game
