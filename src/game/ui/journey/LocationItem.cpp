/*
 * Shows one island of the journey by switching nodes, materials and sizes. Init comes first,
 * because SetState and PlayOpen read the materials and the sprite factory that it stores. After
 * that a setter puts the item into one of three states. The two animations change the visible
 * pieces themselves without going through SetState, so each builds on what an earlier setter left:
 * PlayPassed on the progress bar, PlayOpen on the lock and the grey preview.
 */
#include "game/ui/journey/LocationItem.h"

#include <fmt/format.h>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/GameButton.h"
#include "platform/animation/Animator.h"
#include "platform/async/Wait.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"

namespace tallowby::game {

REGISTER_COMPONENT(LocationItem);

void LocationItem::Init(InitData initData) {
    _initData = std::move(initData);
    _name->SetText(_initData.name);
    _previewSprite->sprite = _initData.preview;
    // The lock holds still until PlayOpen switches its animator on.
    _lockAnimator->SetEnabled(false);
    Reorder();
    _watchButton->AddClickListener(this, [this] { onClicked.Invoke(); });
}

void LocationItem::SetInProgress(int done, int total) {
    SetState(State::InProgress);
    _progressSlider->SetRange(0, static_cast<float>(total));
    _progressSlider->SetValue(static_cast<float>(done));
    _progressText->SetText(fmt::format("{}/{}", done, total));
}

// Expects the bar as SetInProgress left it, with `total` at the upper end of its range. For a
// total of 8 the bar takes one second to reach 8, and only then does the text change to "8/8".
Task<> LocationItem::PlayPassed(int total, CancellationToken token) {
    co_await tween::Property(_progressSlider, &Slider::Value, &Slider::SetValue, static_cast<float>(total), 1)
        .Await(token);
    _progressText->SetText(fmt::format("{0}/{0}", total));
    co_await Delay(100, token);
    _watchButton->GetNode().SetActive(true);
    co_await tween::Fade(_progressSliderCanvasGroup, 0, 0.33f).Await(token);

    constexpr float BEAT = 0.16f;
    Node& icon = _doneIcon->GetNode();
    icon.SetActive(true);
    icon.SetLocalScale({0.9f, 0.9f, 1});
    // Size and opacity are set before the next suspension, so no frame shows the mark at full
    // strength.
    _doneIcon->color.a = 0;
    // Three beats of 0.16 s, 0.48 s in all. The fade joins the first beat, while the mark grows
    // from 0.9 to 1.2; it then dips to 0.9 and settles at 1.
    co_await tween::NewSequence()
        .Append(tween::Scale(icon, {1.2f, 1.2f, 1}, BEAT))
        .Join(tween::Fade(_doneIcon, 1, BEAT))
        .Append(tween::Scale(icon, {0.9f, 0.9f, 1}, BEAT))
        .Append(tween::Scale(icon, 1, BEAT))
        .Await(token);
}

// The name is taken by value because the controller passes a temporary, which would be gone once
// this coroutine is suspended.
Task<> LocationItem::PlayOpen(std::string glowSpriteName, CancellationToken token) {
    const auto playEffect = [this](std::string_view name) {
        return GameAssetsController::Instance().MainUi().Instantiate(name, _previewBlock);
    };

    _lockAnimator->SetEnabled(true);
    co_await Delay(500, token);
    const Ref<Node> lockEffect = playEffect("TransitionLockFx");
    co_await Delay(160, token);
    const Ref<Node> confetti = playEffect("TransitionConfettiFx");

    _glowSprite->sprite = _initData.locationPreviewsFactory->Get<Sprite>(glowSpriteName);
    _glowSprite->color.a = 0;
    _glowSprite->GetNode().SetActive(true);
    co_await tween::Fade(_glowSprite, 0.85f, 0.45f).Await(token);
    // The material changes while the glow is at its strongest, which covers the jump from grey to
    // colour. The block's height and the lock's node are left for the next setter.
    _previewSprite->material = _initData.fullSaturationMaterial;
    co_await tween::Fade(_glowSprite, 0, 1.66f).Await(token);

    _glowSprite->GetNode().SetActive(false);
    _glowSprite->sprite = nullptr;
    lockEffect->Destroy();
    confetti->Destroy();
}

void LocationItem::Bind(Fields& fields) {
    fields("previewSprite", _previewSprite)("glowSprite", _glowSprite)("previewBlock", _previewBlock);
    fields("lockedHeight", _lockedHeight)("unlockedHeight", _unlockedHeight)("layout", _layout)("track", _track);
    fields("lock", _lockAnimator)("watchButton", _watchButton)("name", _name)("doneIcon", _doneIcon);
    fields("progressSlider", _progressSlider)("progressSliderCanvasGroup", _progressSliderCanvasGroup);
    fields("progressText", _progressText);
}

// Side decides three things together: the preview's place among its siblings, the alignment, and
// the sign of the track's x scale. The track is built for the right side, so -1 mirrors it for the
// left.
void LocationItem::Reorder() {
    const bool isRight = _initData.side == Side::Right;
    _previewBlock->SetSiblingIndex(isRight ? 1 : 0);
    _layout->align = isRight ? Alignment::Right : Alignment::Left;
    _track->SetLocalScale({isRight ? 1 : -1, 1, 1});
    _track->SetActive(!_initData.isLast);
}

// Every piece that depends on the state is set here, including the ones to hide. The glow is off
// in all three states, since only PlayOpen shows it.
void LocationItem::SetState(State state) {
    const bool isLocked = state == State::Locked;
    _lockAnimator->GetNode().SetActive(isLocked);
    _progressSlider->GetNode().SetActive(state == State::InProgress);
    _watchButton->GetNode().SetActive(state == State::Passed);
    _doneIcon->GetNode().SetActive(state == State::Passed);
    _glowSprite->GetNode().SetActive(false);
    _previewSprite->material = isLocked ? _initData.zeroSaturationMaterial : _initData.fullSaturationMaterial;
    _previewBlock->SetSizeDelta({_previewBlock->SizeDelta().x, isLocked ? _lockedHeight : _unlockedHeight});
}

} // namespace tallowby::game
