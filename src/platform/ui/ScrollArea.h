#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace tallowby::platform {

class Scrollbar;

/// Shows a larger `content` node through the rectangle of that node's parent, to be dragged, flung or wheeled.
/// Content that is smaller rests at the side that its pivot names.
///
/// Fields: `content`, `vertical`, `horizontal`, `elastic`, `inertia`, `clip`, `scrollbar`.
class ScrollArea : public Component, public DragHandler {
public:
    const Ref<Node>& Content() const { return _content; }

    /// From (0, 0) with the content's bottom left corner in view to (1, 1) with its top right.
    Vec2 NormalizedPosition() const;
    /// Clamped. Settles the content's layout first, and ends a fling.
    void SetNormalizedPosition(Vec2 position);
    void SetVerticalPosition(float position) { SetNormalizedPosition({NormalizedPosition().x, position}); }

    void Bind(Fields& fields) override;
    void ModifyDrawState(DrawState& state) const override;

    /// The directions in which the player can scroll.
    bool vertical = true;
    bool horizontal = false;
    /// Whether the content can be pulled past its ends, to spring back.
    bool elastic = true;
    bool inertia = true;
    bool clip = true;

private:
    void OnWake() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnGrab() override { _velocity = Vec2(0); }
    bool OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override;
    bool OnWheel(float notches) override;

    /// The anchored positions of the content at which it leaves no gap.
    Rect Range() const;
    Vec2 FreeAxes() const { return {horizontal, vertical}; }
    void Coast(float seconds);

    Ref<Node> _content;
    Ref<Scrollbar> _scrollbar;
    bool _dragging = false;
    /// Where the content would be if it followed the pointer past its ends.
    Vec2 _pulledTo{0};
    Vec2 _lastPosition{0};
    Vec2 _velocity{0};
};

} // namespace tallowby::platform
