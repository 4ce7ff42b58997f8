/*
 * Fills one slot of the chain offer with a step: the button's text, the lock and the icons of what
 * the step gives. Load stores its own copy of the step, which the window reads back through Step
 * when the button is tapped. It can run again on the same slot, because it sets the lock, the text
 * margin and the chest both ways and clears the old icons first.
 */
#include "game/ui/offers/CascadeOfferItem.h"

#include "game/app/buttons/Buttons.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/ui/bank/PackPurchase.h"
#include "game/ui/drop/RewardIcon.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "services/assets/IAssetFactory.h"

namespace tallowby::game {
namespace {

constexpr size_t MAX_ICONS = 3;
constexpr float ROOM_FOR_LOCK = 40;

} // namespace

REGISTER_COMPONENT(CascadeOfferItem);

void CascadeOfferItem::Load(const CascadeSpecialOffer::Step& step, assets::IAssetFactory& art, bool isLocked) {
    _step = step;
    _lock->SetActive(isLocked);
    // A step without a bank item, or with one priced 0, shows the free text.
    const bool isPaid = step.bankItem && step.bankItem->price > 0;
    buyButton->SetText(isPaid ? PriceText(*step.bankItem) : LocaleLibrary::Locale().windows.offer.freeButton);
    _buyButtonText->margins.right = isLocked ? ROOM_FOR_LOCK : 0;
    if (isLocked)
        buyButton->Lock();
    else
        buyButton->Unlock();
    LoadIcons(step.Drop(), art);
}

void CascadeOfferItem::Bind(Fields& fields) {
    fields("buyButton", buyButton)("buyButtonText", _buyButtonText)("lock", _lock)("chest", _chest)("layout", _layout);
}

void CascadeOfferItem::LoadIcons(const Drop& drop, assets::IAssetFactory& art) {
    // They last until the end of the frame, and must take no room meanwhile.
    for (const auto& icon : _layout->Children())
        icon->SetActive(false);
    _layout->DestroyChildren();

    // Counts entries, not amounts, so 500 coins are one. Two currencies and two boosts make 4,
    // which is over the limit: the chest shows and no icons are made.
    const size_t count = drop.Currency().size() + drop.Boosts().size();
    _chest->SetActive(count > MAX_ICONS);
    if (count > MAX_ICONS)
        return;
    for (const CurrencyItem& currency : drop.Currency())
        art.Instantiate<RewardIcon>(count == 1 ? "BigDropItem" : "MediumMoneyDropItem", _layout)->Load(currency);
    for (const BoostItem& boost : drop.Boosts())
        art.Instantiate<RewardIcon>(count == 1 ? "BigDropItem" : "MediumDropItem", _layout)->Load(boost);
}

} // namespace tallowby::game
