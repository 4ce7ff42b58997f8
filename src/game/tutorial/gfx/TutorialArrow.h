#pragma once

#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

/// Points at a step's target. Fields: `rotator`; `spacer`, inside it; `image`, inside that and pointing left.
class TutorialArrow final : public Component {
public:
    struct Placement {
        /// The direction from the target to the arrow: 90 puts it above.
        float angle;
        float distance;
    };

    /// Ends when it has faded in.
    Task<> ShowAsync(Vec2 anchoredPosition, Placement placement);
    void HideInstantly();
    /// Where its picture is, in fractions of the screen from the lower left.
    Rect ScreenRect() const;

    void Bind(Fields& fields) override;

private:
    /// A fade that is under way goes with the arrow, rather than report its lost target as a fault.
    void OnDestroy() override { _fade.Kill(); }

    Ref<Node> _rotator;
    Ref<Node> _spacer;
    Ref<Image> _image;
    Tween _fade;
};

} // namespace tallowby::game
