/*
 * Fills and moves the widgets of the two meta screen interfaces: the nickname and portrait that
 * both have, and the sliding panels and explosion of the attack screen. `Bind` connects fields by
 * name, and the derived classes call the base version first so that the common ones are connected
 * too. The bottom panel travels between two positions that `OnWake` works out once, so that has to
 * run before the first slide.
 */
#include "game/meta/mini/MetaScreenUi.h"

#include "game/app/buttons/GameButton.h"
#include "game/app/pirate/PirateAvatarController.h"
#include "game/data/common/Text.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/meta/mini/MetaCurrencyPanel.h"
#include "game/ui/mini/IslandMarker.h"
#include "platform/async/Wait.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RawImage.h"

namespace tallowby::game {

REGISTER_COMPONENT(TreasureSearchScreenUi);
REGISTER_COMPONENT(AttackIslandScreenUi);

void MetaScreenUi::Load(std::string nickname) {
    _nicknameText->SetText(std::move(nickname));
    PirateAvatarController::Instance().Attach(_portraitImage);
}

void MetaScreenUi::Unload() {
    PirateAvatarController::Instance().Detach();
}

void MetaScreenUi::Bind(Fields& fields) {
    fields("currencyPanel", currencyPanel)("itemContainer", itemContainer);
    fields("islandViewTutorialRect", islandViewTutorialRect)("bottomTutorialRect", bottomTutorialRect);
    fields("nicknameText", _nicknameText)("portraitImage", _portraitImage);
}

void TreasureSearchScreenUi::Bind(Fields& fields) {
    MetaScreenUi::Bind(fields);
    fields("keysContainer", keysContainer);
}

// The panel is activated and its text filled in before it moves. The nickname is read back from
// the label that `Load` set, so `Load` has to come first.
Task<> AttackIslandScreenUi::ShowBottomPanel(int coins, CancellationToken token) {
    _bottomPanel->SetActive(true);
    _shieldDescription->SetText(FormatText(LocaleLibrary::Locale().screens.attackIsland.shieldDescription,
                                           {_nicknameText->GetText(), std::to_string(coins)}));
    co_await SlideBottomPanel(_bottomPanelHiddenPosition, _bottomPanelInitPosition, token);
    // `SlideBottomPanel` locked the button before moving, so it opens only now that the slide has
    // been awaited.
    okButton->Unlock();
}

// The button is locked by the slide and not unlocked here; the next `ShowBottomPanel` does that.
Task<> AttackIslandScreenUi::HideBottomPanel(CancellationToken token) {
    co_await SlideBottomPanel(_bottomPanelInitPosition, _bottomPanelHiddenPosition, token);
    _bottomPanel->SetActive(false);
}

Task<> AttackIslandScreenUi::HideTopPanel(CancellationToken token) {
    return tween::AnchoredY(_topPanelContent, 250, 1).SetEase(Ease::OutBack).Await(token, OnCancel::Complete);
}

Task<> AttackIslandScreenUi::ShowExplosion(Vec3 target, CancellationToken token) {
    _explosionParticles->SetAnchoredPosition(IslandMarker::GetAnchoredPosition(target));
    _explosionParticles->SetActive(true);
    co_await Delay(1000, token);
    _explosionParticles->SetActive(false);
}

void AttackIslandScreenUi::Bind(Fields& fields) {
    MetaScreenUi::Bind(fields);
    fields("topPanelContent", _topPanelContent)("explosionParticles", _explosionParticles);
    fields("bottomPanel", _bottomPanel)("shieldDescription", _shieldDescription)("okButton", okButton);
}

void AttackIslandScreenUi::OnWake() {
    _bottomPanelInitPosition = _bottomPanel->AnchoredPosition();
    // One panel height less in y: a panel placed at y 0 with a height of 200 hides at y -200.
    _bottomPanelHiddenPosition = _bottomPanelInitPosition - Vec2(0, _bottomPanel->Size().y);
}

// Not a coroutine, so the lock and the jump to `from` happen at the call itself, before the
// returned move is awaited.
Task<> AttackIslandScreenUi::SlideBottomPanel(Vec2 from, Vec2 to, CancellationToken token) {
    okButton->Lock();
    _bottomPanel->SetAnchoredPosition(from);
    return tween::AnchoredMove(_bottomPanel, to, 0.16f).Await(token, OnCancel::Complete);
}

} // namespace tallowby::game
