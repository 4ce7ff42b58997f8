/*
 * Implements the button variants as thin layers over `GameButton`. Each `Bind` calls its base
 * first and then adds its own fields, so a template supplies the fields of the whole chain. The
 * setters write straight to the bound parts, so they need `Bind` to have run.
 */
#include "game/app/buttons/Buttons.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/Price.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"

namespace tallowby::game {

REGISTER_COMPONENT(IconButton);
REGISTER_COMPONENT(SwitchIconButton);
REGISTER_COMPONENT(TextButton);
REGISTER_COMPONENT(TextWithIconButton);
REGISTER_COMPONENT(TextWithPriceButton);
REGISTER_COMPONENT(AvatarButton);

void IconButton::SetIconSprite(std::shared_ptr<Sprite> sprite) {
    _icon->sprite = std::move(sprite);
}

void IconButton::Bind(Fields& fields) {
    GameButton::Bind(fields);
    fields("icon", _icon);
}

// Start and click both come through here, which keeps the flag, the background and the off mark in
// step. At start it applies the current flag to the freshly bound parts. It calls no listeners
// itself.
void SwitchIconButton::SetState(bool isOn) {
    _isOn = isOn;
    _bg->sprite = isOn ? _onBgSprite : _offBgSprite;
    _offMark->SetActive(!isOn);
}

void SwitchIconButton::Bind(Fields& fields) {
    IconButton::Bind(fields);
    fields("bg", _bg)("onBgSprite", _onBgSprite)("offBgSprite", _offBgSprite)("offMark", _offMark);
}

void TextButton::SetText(std::string text) {
    _text->SetText(std::move(text));
}

void TextButton::Bind(Fields& fields) {
    GameButton::Bind(fields);
    fields("text", _text);
}

void TextWithIconButton::SetIconSprite(std::shared_ptr<Sprite> sprite) {
    _icon->sprite = std::move(sprite);
}

void TextWithIconButton::Bind(Fields& fields) {
    TextButton::Bind(fields);
    fields("icon", _icon);
}

void TextWithPriceButton::SetPrice(const Price& price) {
    SetPriceIcon(price.Currency().CurrencyId());
    SetPriceCount(price.Currency().Count());
}

// The sprite comes from the cached icons, so it is null for a currency without one or before the
// base preload.
void TextWithPriceButton::SetPriceIcon(CurrencyType currency) {
    SetPriceIcon(GameAssetsController::Instance().GetCurrencySprite100X100(currency));
}

void TextWithPriceButton::SetPriceIcon(std::shared_ptr<Sprite> sprite) {
    _priceIcon->sprite = std::move(sprite);
}

void TextWithPriceButton::SetPriceCount(int count) {
    _priceCount->SetText(std::to_string(count));
    // Measured after the text is set, so that the width belongs to the new count. The layout
    // element is created on first use and reused afterwards.
    _priceCount->GetNode().GetOrAdd<LayoutElement>()->minWidth = _priceCount->PreferredSize(AXIS_X);
}

void TextWithPriceButton::Bind(Fields& fields) {
    TextButton::Bind(fields);
    fields("priceIcon", _priceIcon)("priceCount", _priceCount);
}

void AvatarButton::SetAvatar(int avatarId) {
    _avatar->sprite = GameAssetsController::Instance().GetAvatarSprite(avatarId);
}

void AvatarButton::Bind(Fields& fields) {
    GameButton::Bind(fields);
    fields("avatar", _avatar);
}

} // namespace tallowby::game
