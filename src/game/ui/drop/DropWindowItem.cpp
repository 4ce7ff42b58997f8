/*
 * Shows one item of a reward and makes its icon the start point for flights of the same kind. Both
 * public loaders pick the key, sprite and text and meet in Load, which registers the icon;
 * OnDestroy takes the registration back.
 */
#include "game/ui/drop/DropWindowItem.h"

#include <fmt/format.h>

#include "game/app/assets/GameAssetsController.h"
#include "game/ui/flights/HudExchangeControllers.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(DropWindowItem);

void DropWindowItem::LoadBoost(BoostType boostType, int count) {
    Load(GroupKey::Of(boostType), GameAssetsController::Instance().GetBoostSprite256X256(boostType),
         fmt::format("x{}", count));
}

void DropWindowItem::LoadCurrency(CurrencyType currencyType, int count) {
    Load(GroupKey::Of(currencyType), GameAssetsController::Instance().GetCurrencySprite256X256(currencyType),
         std::to_string(count));
}

void DropWindowItem::Bind(Fields& fields) {
    fields("image", _image)("count", _count);
}

// The key is emptied as it is read, so a second call does nothing. The controller may already be
// gone, hence TryInstance.
void DropWindowItem::OnDestroy() {
    // Another window's item may have taken the key over since.
    if (const auto key = std::exchange(_dropKey, std::nullopt); key && HudDropController::TryInstance())
        HudDropController::TryInstance()->UnregisterTransmitter(*key, _transmitter);
}

void DropWindowItem::Load(GroupKey key, std::shared_ptr<Sprite> icon, std::string count) {
    // Has to stay before the move below, which leaves `icon` null.
    _image->SetEnabled(icon != nullptr);
    _image->sprite = std::move(icon);
    _count->SetText(std::move(count));
    _transmitter = _image->GetNode();
    HudDropController::Instance().RegisterTransmitter(key, _transmitter);
    // Set last, so that a key is held only once the registration has succeeded.
    _dropKey = key;
}

} // namespace tallowby::game
