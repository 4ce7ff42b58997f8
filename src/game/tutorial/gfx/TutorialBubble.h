#pragma once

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
    /// Ends when it has popped up.
    Task<> ShowAsync(const TutorialStepLibItem::Bubble& data);
    void HideInstantly();

    void Bind(Fields& fields) override;

private:
    void FitToText();
    void SetPosition(const TutorialStepLibItem::Bubble::VLayout& layout);

    Ref<Text> _text;
    Sequence _sequence;
};

} // namespace tallowby::game
