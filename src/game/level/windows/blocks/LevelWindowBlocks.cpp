/*
 * Fills the small display parts of the level windows with sprites and texts. Sprite names for
 * headers and flags are built from a fixed prefix and a short name given by the caller, then
 * looked up in the main UI assets, so a short name must match an existing sprite. Bind has to
 * connect the fields before Setup, Load or PlayIn run, since these write to them directly.
 */
#include "game/level/windows/blocks/LevelWindowBlocks.h"

#include <fmt/format.h>

#include "game/app/OffScreen.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/Buttons.h"
#include "game/data/library/ExchangeItems.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

std::shared_ptr<Sprite> UiSprite(const std::string& name) {
    return GameAssetsController::Instance().MainUi().Get<Sprite>(name);
}

} // namespace

REGISTER_COMPONENT(StartLevelHeader);
REGISTER_COMPONENT(LevelWindowOpponentBlock);
REGISTER_COMPONENT(LevelWindowRewardFlag);
REGISTER_COMPONENT(OfferMoneyBlock);

void StartLevelHeader::Setup(const Look& look) {
    // A background of "red" gives the sprite "bg_window_red".
    _background->sprite = UiSprite("bg_window_" + look.background);
    _header->sprite = UiSprite("window_header_" + look.header);
    _windowTop->GetNode().SetActive(!look.topImage.empty());
    // An empty name would otherwise be looked up as the bare prefix.
    if (!look.topImage.empty())
        _windowTop->sprite = UiSprite("level_window_top_" + look.topImage);
    _innerTitle->GetNode().SetActive(!look.innerTitle.empty());
    _innerTitle->SetText(look.innerTitle);
}

void StartLevelHeader::Bind(Fields& fields) {
    fields("windowTop", _windowTop)("header", _header)("background", _background)("innerTitle", _innerTitle);
}

void LevelWindowOpponentBlock::Load(const AvatarNicknameManager::PairData& opponent, int level) {
    _avatar->SetAvatar(opponent.avatarId);
    _name->SetText(opponent.nickname);
    _level->SetText(std::to_string(level));
}

void LevelWindowOpponentBlock::Bind(Fields& fields) {
    fields("name", _name)("level", _level)("avatar", _avatar);
}

void LevelWindowRewardFlag::Load(const std::string& bgImageName, const CurrencyItem& currency) {
    // False picks the currency block and hides the multiplier; a count of 50 then reads "+50".
    Show(bgImageName, false);
    _currencyImage->sprite = GameAssetsController::Instance().GetCurrencySprite100X100(currency.CurrencyId());
    // A currency without a sprite switches the image off, while the amount is still shown.
    _currencyImage->SetEnabled(_currencyImage->sprite != nullptr);
    _currencyValue->SetText(fmt::format("+{}", currency.Count()));
}

void LevelWindowRewardFlag::Load(const std::string& bgImageName, int multiplier) {
    Show(bgImageName, true);
    _multiplierValue->SetText(fmt::format("x{}", multiplier));
}

void LevelWindowRewardFlag::Bind(Fields& fields) {
    fields("background", _background)("multiplierValue", _multiplierValue)("currencyBlock", _currencyBlock);
    fields("currencyImage", _currencyImage)("currencyValue", _currencyValue);
}

// Sets both sides on each call, so a flag can be loaded again with the other kind of reward and
// show no leftovers.
void LevelWindowRewardFlag::Show(const std::string& bgImageName, bool isMultiplier) {
    _background->sprite = UiSprite("flag_" + bgImageName);
    _multiplierValue->GetNode().SetActive(isMultiplier);
    _currencyBlock->SetActive(!isMultiplier);
}

void OfferMoneyBlock::PlayIn() {
    // The amount is read once here; a later change of the balance shows only after another PlayIn.
    _coinsAmount->SetText(std::to_string(Player::Instance().Money().GetCount(CurrencyType::Crystal)));

    Node& block = GetNode();
    // The current position is taken as the resting place, so it must be read before the block is
    // moved, and PlayIn must start while the block is at rest.
    const Vec2 home = block.AnchoredPosition();
    block.SetAnchoredPosition({OffScreenLeftX(block), home.y});
    // The block waits off screen for 0.2 seconds, then slides home in 0.4.
    tween::AnchoredX(block, home.x, 0.4f).SetDelay(0.2f).SetEase(Ease::OutBack);
}

void OfferMoneyBlock::Bind(Fields& fields) {
    fields("coinsAmount", _coinsAmount);
}

} // namespace tallowby::game
