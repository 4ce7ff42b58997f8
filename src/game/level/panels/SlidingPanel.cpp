/*
 * Parks a bar's content at a vertical offset and tweens it back to y = 0, so its resting place has
 * to be the zero anchored position.
 */
#include "game/level/panels/SlidingPanel.h"

#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace tallowby::game {

namespace {

constexpr float SLIDE_DELAY = 0.2f;
constexpr float SLIDE_DURATION = 0.35f;

} // namespace

Ref<CanvasGroup> SlidingPanel::FadeGroup() const {
    return GetNode().Get<CanvasGroup>();
}

void SlidingPanel::Bind(Fields& fields) {
    fields("content", _content);
}

void SlidingPanel::WaitAt(float y) {
    _content->SetAnchoredPosition({0, y});
    FadeGroup()->alpha = 1;
}

Tween SlidingPanel::SlideIn() {
    // The slide ends 0.55 after the call: 0.2 of delay, then 0.35 of movement.
    return tween::AnchoredY(_content, 0, SLIDE_DURATION).SetEase(Ease::OutBack).SetDelay(SLIDE_DELAY);
}

void SlidingPanel::StopSliding() {
    tween::KillAll(_content);
}

} // namespace tallowby::game
