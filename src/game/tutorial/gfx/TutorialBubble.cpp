#include "game/tutorial/gfx/TutorialBubble.h"

#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "services/logging/DebugTweenShortcutExtensions.h"

namespace tallowby::game {

REGISTER_COMPONENT(TutorialBubble);

namespace {

constexpr float MARGIN = 20;
constexpr int MIN_WIDTH = 700;
constexpr int MIN_HEIGHT = 280;
constexpr int SIZE_GROWTH_STEP = 40;
constexpr float MIN_ASPECT_RATIO = 0.35f;

/// How far the bubble's top edge is below its parent's.
float GetDeltaYByVAlign(TutorialStepLibItem::VAlign vAlign, float parentHeight, float height) {
    using enum TutorialStepLibItem::VAlign;
    switch (vAlign) {
    case Top: return 0;
    case Bottom: return parentHeight - height;
    case AboveCenter: return parentHeight / 2 - height;
    case UnderCenter: return parentHeight / 2;
    default: return (parentHeight - height) / 2;
    }
}

} // namespace

Task<> TutorialBubble::ShowAsync(const TutorialStepLibItem::Bubble& data) {
    GetNode().SetActive(true);
    _text->SetText(data.text);
    FitToText();
    SetPosition(data.vLayout);

    GetNode().SetLocalScale(0.85f);
    _sequence.Kill();
    _sequence = tween::NewSequence()
                    .Append(guarded::Scale(GetNode(), "TutorialBubble::Show1", 1.05f, 0.1f).SetEase(Ease::OutCubic))
                    .Append(guarded::Scale(GetNode(), "TutorialBubble::Show2", 1, 0.2f).SetEase(Ease::InOutCubic));
    return _sequence.Await();
}

void TutorialBubble::HideInstantly() {
    _sequence.Kill();
    GetNode().SetActive(false);
}

void TutorialBubble::Bind(Fields& fields) {
    fields("text", _text);
}

void TutorialBubble::FitToText() {
    const Vec2 limit = GetNode().Parent()->Size() - 2 * MARGIN;
    for (Vec2 size(MIN_WIDTH, MIN_HEIGHT); size.y < limit.y; size.y += SIZE_GROWTH_STEP) {
        for (size.x = MIN_WIDTH; size.x < limit.x && size.y / size.x >= MIN_ASPECT_RATIO; size.x += SIZE_GROWTH_STEP) {
            GetNode().SetSize(size);
            if (!_text->IsOverflowing())
                return;
        }
    }
}

void TutorialBubble::SetPosition(const TutorialStepLibItem::Bubble::VLayout& layout) {
    const Vec2 parentSize = GetNode().Parent()->Size();
    const Vec2 size = GetNode().Size();
    const auto keepInside = [&](Vec2 corner) { return glm::max(glm::min(corner, parentSize - size - MARGIN), MARGIN); };

    // The top-left corner, with y pointing down.
    Vec2 corner = keepInside({(parentSize.x - size.x) / 2, GetDeltaYByVAlign(layout.vAlign, parentSize.y, size.y)});
    corner = keepInside(corner + Vec2(layout.padding.x, layout.padding.y));
    GetNode().SetAnchoredPosition((corner + size / 2.0f) * Vec2(1, -1));
}

} // namespace tallowby::game
