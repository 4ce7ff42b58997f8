/*
 * Fills and resets the panel shown while a booster is aimed, and leaves the animation to the
 * caller. `LoadBoost` removes the former picture, creates the one for the new booster, fills in
 * the texts and the twin button, and then puts all of them in their starting state. `Clear`
 * destroys the picture and switches the panel off, while the button and the texts are kept and
 * reused by the next load.
 */
#include "game/level/panels/ChooseBoostPanel.h"

#include <fmt/format.h>

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/BoostLibrary.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/Player.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(ChooseBoostPanelItem);
REGISTER_COMPONENT(ChooseBoostPanelButtonItem);
REGISTER_COMPONENT(ChooseBoostPanel);

void ChooseBoostPanelItem::PrepareForAnim() {
    GetNode().SetActive(false);
    boost->SetLocalScale(0);
    particles->SetActive(true);
}

void ChooseBoostPanelItem::Bind(Fields& fields) {
    fields("boost", boost)("shadow", shadow)("particles", particles)("normalScale", normalScale);
}

void ChooseBoostPanelButtonItem::Load(BoostType boostType, bool freeMode) {
    _boostIcon->sprite = GameAssetsController::Instance().GetBoostSprite256X256(boostType);
    _counter->SetText(std::to_string(Player::Instance().Boosts().GetCount(boostType)));
    // Switches the counter's parent, so whatever surrounds the number goes with it. The free mark
    // shows exactly when the counter does not.
    _counter->GetNode().Parent()->SetActive(!freeMode);
    _freeMark->SetActive(freeMode);
}

void ChooseBoostPanelButtonItem::Bind(Fields& fields) {
    fields("boostIcon", _boostIcon)("counter", _counter)("freeMark", _freeMark);
    fields("bg", _bg).Required("usualSprite", _usualSprite).Required("chooseSprite", _chooseSprite);
    fields("glow", _glow)("particleAnimations", _particleAnimations);
}

void ChooseBoostPanelButtonItem::SetChosen(bool chosen) {
    _bg->sprite = chosen ? _chooseSprite : _usualSprite;
    _glow->SetActive(chosen);
    for (const auto& particles : _particleAnimations)
        particles->SetActive(chosen);
}

void ChooseBoostPanel::Init() {
    Publish();
    GetNode().SetActive(false);
}

void ChooseBoostPanel::LoadBoost(BoostType boostType, Vec3 buttonPos, bool freeMode) {
    // Without this a second load would leave the former picture under `_boostPlace`.
    Clear();
    const auto boost = BoostLibrary::Instance().GetItem(boostType);
    // The booster's id picks the template: id 3 gives "ChoosenBoost_3".
    _boostItem = GameAssetsController::Instance().MainUi().Instantiate<ChooseBoostPanelItem>(
        fmt::format("ChoosenBoost_{}", boost->id), _boostPlace);
    _boostName->SetText(boost->title);
    _boostDescription->SetText(boost->description);
    _chooseButton->Load(boostType, freeMode);
    _chooseButton->GetNode().SetPosition(buttonPos);
    // Comes last, as it needs the new `_boostItem` and switches the panel on with its contents
    // already filled in.
    PrepareForAnim();
}

void ChooseBoostPanel::Clear() {
    // `_boostItem` is empty before the node is destroyed, so `BoostItem()` does not hand out a
    // dying picture. With nothing loaded, just the panel is switched off.
    if (const auto item = std::exchange(_boostItem, nullptr))
        item->GetNode().Destroy();
    GetNode().SetActive(false);
}

Ref<Node> ChooseBoostPanel::BoostName() const {
    return _boostName->GetNode();
}

Ref<Node> ChooseBoostPanel::Description() const {
    return _boostDescription->GetNode();
}

void ChooseBoostPanel::Bind(Fields& fields) {
    fields("chooseButton", _chooseButton)("boostPlace", _boostPlace);
    fields("boostName", _boostName)("boostDescription", _boostDescription);
}

void ChooseBoostPanel::PrepareForAnim() {
    _boostItem->PrepareForAnim();
    BoostName()->SetLocalScale(0);
    Description()->SetLocalScale(0);
    // The button outlives a load and may still be in the chosen state from the last one.
    _chooseButton->SetNormalState();
    GetNode().SetActive(true);
}

} // namespace tallowby::game
