#pragma once

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class CanvasGroup;
}

namespace tallowby::game {

/// A bar that waits beyond the screen's edge and slides in when the level begins. Its node needs a `CanvasGroup`.
/// Fields: `content`, the node that slides.
class SlidingPanel : public Component {
public:
    /// Fades and blocks the whole bar, as while a booster is being aimed.
    Ref<CanvasGroup> FadeGroup() const;

    void Bind(Fields& fields) override;

protected:
    /// How far below their place the bottom bars wait.
    static constexpr float BOTTOM_OFFSET = 300;

    void WaitAt(float y);
    Tween SlideIn();
    void StopSliding();

private:
    Ref<Node> _content;
};

} // namespace tallowby::game
