/*
 * Shows the sprite and count of a booster or a currency, with both Load overloads ending in Show.
 */
#include "game/ui/drop/RewardIcon.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/ExchangeItems.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(RewardIcon);

void RewardIcon::Load(const BoostItem& boost) {
    Show(GameAssetsController::Instance().GetBoostSprite256X256(boost.BoostId()), boost.Count());
}

void RewardIcon::Load(const CurrencyItem& currency) {
    Show(GameAssetsController::Instance().GetCurrencySprite256X256(currency.CurrencyId()), currency.Count());
}

void RewardIcon::Bind(Fields& fields) {
    fields("image", _image)("count", _count)("countPrefix", _countPrefix);
}

void RewardIcon::Show(std::shared_ptr<Sprite> icon, int count) {
    // Tests the icon before the next line moves it away, after which it would be null. Without a
    // sprite the image is switched off, while the count is still shown.
    _image->SetEnabled(icon != nullptr);
    _image->sprite = std::move(icon);
    _count->SetText(_countPrefix + std::to_string(count));
}

} // namespace tallowby::game
