/*
 * Sizes a message to its text, places it by the step's layout and plays a short pop. Size comes
 * first, because alignment and clamping both depend on it. On a wide parent the place is then
 * checked against the step's targets and may move to one side of them. Positions are worked out
 * from the parent's top-left corner with y down, and turned into an anchored position only at the
 * end.
 */
#include "game/tutorial/gfx/TutorialBubble.h"

#include <array>
#include <vector>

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
    // For a parent 1600 high and a bubble 280 high, `AboveCenter` gives 520, so the bottom edge
    // lies on the middle line at 800; `UnderCenter` gives 800, so the top edge does.
    switch (vAlign) {
    case Top: return 0;
    case Bottom: return parentHeight - height;
    case AboveCenter: return parentHeight / 2 - height;
    case UnderCenter: return parentHeight / 2;
    default: return (parentHeight - height) / 2;
    }
}

// In a parent 1000 wide a bubble 700 wide may have its corner from 20 to 280. The lower bound is
// applied last, so a bubble too big for its parent keeps its top-left corner visible and runs over
// on the far side.
Vec2 KeepInside(Vec2 corner, Vec2 size, Vec2 parentSize) {
    return glm::max(glm::min(corner, parentSize - size - MARGIN), MARGIN);
}

float CoveredArea(Vec2 corner, Vec2 size, std::span<const Rect> targets) {
    float area = 0;
    for (const Rect& target : targets) {
        // Without the clamp to zero, a target apart from the bubble on both axes would give two
        // negative sides and so a positive area.
        const Vec2 overlap = glm::max(glm::min(corner + size, target.max) - glm::max(corner, target.min), 0.0f);
        area += overlap.x * overlap.y;
    }
    return area;
}

} // namespace

Task<> TutorialBubble::ShowAsync(const TutorialStepLibItem::Bubble& data, std::span<const Rect> targets) {
    GetNode().SetActive(true);
    _text->SetText(data.text);
    FitToText();
    SetPosition(data.vLayout, targets);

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
    // Tries widths from the narrowest for each height, and stops at the first size that holds the
    // text. At height 280 the widths are 700, 740 and 780, as 280 / 820 is under the least ratio;
    // then height 320 starts again from 700. If no size is enough, the last one tried stays.
    for (Vec2 size(MIN_WIDTH, MIN_HEIGHT); size.y < limit.y; size.y += SIZE_GROWTH_STEP) {
        for (size.x = MIN_WIDTH; size.x < limit.x && size.y / size.x >= MIN_ASPECT_RATIO; size.x += SIZE_GROWTH_STEP) {
            GetNode().SetSize(size);
            if (!_text->IsOverflowing())
                return;
        }
    }
}

void TutorialBubble::SetPosition(const TutorialStepLibItem::Bubble::VLayout& layout, std::span<const Rect> targets) {
    const Vec2 parentSize = GetNode().Parent()->Size();
    const Vec2 size = GetNode().Size();

    // The top-left corner, with y pointing down.
    Vec2 corner = KeepInside({(parentSize.x - size.x) / 2, GetDeltaYByVAlign(layout.vAlign, parentSize.y, size.y)},
                             size, parentSize);
    // Padding counts from the place already clamped: `Top` gives 20, and a padding of 50 makes it
    // 70. The sum may leave the parent again, hence the second clamp.
    corner = KeepInside(corner + Vec2(layout.padding.x, layout.padding.y), size, parentSize);
    if (parentSize.x > parentSize.y) {
        std::vector<Rect> placed;
        // Targets have y pointing up, so the flip swaps the edges: 0.2 to 0.3 from below becomes
        // 0.7 to 0.8 from above.
        for (const Rect& target : targets)
            placed.push_back(
                {Vec2(target.min.x, 1 - target.max.y) * parentSize, Vec2(target.max.x, 1 - target.min.y) * parentSize});
        corner = KeepClear(corner, size, parentSize, placed);
    }
    // The position is that of the bubble's centre, with y up: corner (20, 20) and size (700, 280)
    // give (370, -160).
    GetNode().SetAnchoredPosition((corner + size / 2.0f) * Vec2(1, -1));
}

Vec2 TutorialBubble::KeepClear(Vec2 corner, Vec2 size, Vec2 parentSize, std::span<const Rect> targets) {
    if (targets.empty() || CoveredArea(corner, size, targets) == 0)
        return corner;
    Rect all = targets.front();
    for (const Rect& target : targets) {
        all.min = glm::min(all.min, target.min);
        all.max = glm::max(all.max, target.max);
    }
    const std::array<Vec2, 4> candidates{{
        {all.min.x - MARGIN - size.x, corner.y},
        {all.max.x + MARGIN, corner.y},
        {corner.x, all.min.y - MARGIN - size.y},
        {corner.x, all.max.y + MARGIN},
    }};
    Vec2 best = corner;
    float bestArea = CoveredArea(corner, size, targets);
    for (const Vec2 candidate : candidates) {
        // Clamping may push a candidate back over a target, so its area is measured afterwards.
        // The original corner is the first best at distance zero, so a candidate that covers just
        // as much cannot replace it.
        const Vec2 inside = KeepInside(candidate, size, parentSize);
        const float area = CoveredArea(inside, size, targets);
        if (area < bestArea || (area == bestArea && glm::distance(inside, corner) < glm::distance(best, corner))) {
            best = inside;
            bestArea = area;
        }
    }
    return best;
}

} // namespace tallowby::game
