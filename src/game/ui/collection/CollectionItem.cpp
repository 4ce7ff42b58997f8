/*
 * Fills a pet's card, switches it between its dark and bright looks, and plays its opening. The
 * animator is enabled only while the opening plays, so that otherwise SetLocked decides how the
 * card looks.
 */
#include "game/ui/collection/CollectionItem.h"

#include "game/app/buttons/GameButton.h"
#include "platform/animation/Animator.h"
#include "platform/core/ScopeGuard.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(CollectionItem);

void CollectionItem::Init(const InitData& initData) {
    for (const Ref<Text>& title : _titles)
        title->SetText(initData.name);
    for (const Ref<Image>& pet : _petImages)
        pet->sprite = initData.petSprite;
    _backgroundImageBright->sprite = initData.backgroundSprite;
    _animator->SetEnabled(false);
    _button->AddClickListener(this, [this] { onClicked.Invoke(); });
}

// Sets the whole resting look, not just the lock: it also hides the opening's nodes and resets
// sorting and the bright look's alpha, whatever state the animation left them in.
void CollectionItem::SetLocked(bool locked) {
    for (const Ref<Node>& node : _openingOnly)
        node->SetActive(false);
    _canvas->overrideSorting = false;
    _darkLook->SetActive(locked);
    _brightLook->SetActive(!locked);
    _brightLook->Get<CanvasGroup>()->alpha = 1;
    if (locked)
        _button->Lock();
    else
        _button->Unlock();
}

Task<> CollectionItem::PlayOpen(std::shared_ptr<Sprite> glow, CancellationToken token) {
    _glowSprite->sprite = std::move(glow);
    _animator->SetEnabled(true);
    // Runs when the opening ends, is cancelled or throws. The card may have been destroyed during
    // the wait, and then its parts must not be touched.
    const ScopeGuard rest([this] {
        if (!IsDestroyed()) {
            _glowSprite->sprite = nullptr;
            _animator->SetEnabled(false);
        }
    });
    co_await _animator->WhenPlayed(token);
}

void CollectionItem::Bind(Fields& fields) {
    fields("darkLook", _darkLook)("brightLook", _brightLook)("openingOnly", _openingOnly);
    fields("petImages", _petImages)("titles", _titles)("backgroundImageBright", _backgroundImageBright);
    fields("glowSprite", _glowSprite)("canvas", _canvas)("animator", _animator)("button", _button);
}

} // namespace tallowby::game
