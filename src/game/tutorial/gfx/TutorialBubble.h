#pragma once

#include <span>

#include "game/data/library/TutorialStepLibrary.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class Text;
}

namespace tallowby::game {

/// A step's message. It is anchored to its parent's top-left corner, and grows until the text fits.
/// Fields: `text`, which must not shrink.
class TutorialBubble final : public Component {
public:
    /// Ends when it has popped up. `targets` are what the step points at, in fractions of the screen from the lower
    /// left; on a screen wider than high the bubble moves off them (see `KeepClear`).
    Task<> ShowAsync(const TutorialStepLibItem::Bubble& data, std::span<const Rect> targets = {});
    void HideInstantly();

    void Bind(Fields& fields) override;

    /// The steps' layouts are made for a tall screen, where the board and the windows leave room above and below
    /// them. A wide screen has that room beside them instead, so there a bubble that would cover a target goes to
    /// whichever side of all the targets (left, right, above or below) covers least of them, the nearest of equals.
    /// Everything is in the parent's units, from its top-left corner with y pointing down; `corner` is the bubble's
    /// top-left corner, and so is the result.
    static Vec2 KeepClear(Vec2 corner, Vec2 size, Vec2 parentSize, std::span<const Rect> targets);

private:
    /// A pop that is under way goes with the bubble, rather than report its lost target as a fault.
    void OnDestroy() override { _sequence.Kill(); }
    void FitToText();
    void SetPosition(const TutorialStepLibItem::Bubble::VLayout& layout, std::span<const Rect> targets);

    Ref<Text> _text;
    Sequence _sequence;
};

} // namespace tallowby::game
