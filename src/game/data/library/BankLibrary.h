#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/library/Drop.h"
#include "game/data/library/ResponseTargeting.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// A pack sold for real money, in the bank or in a special offer.
struct BankLibItem : library::BaseLibItem {
    float price = 0;
    float usdPrice = 0;
    std::string identificator; ///< The store's product id.
    std::vector<ResponseTargeting> targeting;
    BankType type = BankType::None;
    int bundle = 0;    ///< Names the offer's art, and groups the steps of a chain.
    int limitShop = 0; ///< Purchases allowed; 0 or less for any number.
    int limitShow = 0; ///< Showings allowed; 0 or less for any number.
    int duration = 0;  ///< Seconds that the offer stays active.
    int cdShop = 0;    ///< Seconds of rest after a purchase.
    int cdTimeout = 0; ///< Seconds of rest after a showing.
    DropBlocks drop;
    std::vector<std::string> textLocales; ///< The offer window's title and description.

    const game::Drop& Drop() const { return drop.Get(); }
    LibPtr<assets::BundleLibItem> Bundle() const;

    static bool CompareByBundleId(const BankLibItem& a, const BankLibItem& b) { return a.bundle < b.bundle; }

    void PostLoad() override { drop.Get(); }
    void Map(JsonMapper& json);
};

class BankLibrary final : public library::BaseItemListLibrary<BankLibrary, BankLibItem> {
public:
    BankLibrary() : BaseItemListLibrary("bank") {}

    Item GetItemByStoreId(std::string_view storeId) const;
    Items EnumerateItemsByType(BankType type) const;
};

} // namespace tallowby::game
