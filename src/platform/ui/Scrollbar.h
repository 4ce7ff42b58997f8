#pragma once

#include "platform/ui/Widget.h"

namespace tallowby::platform {

/// An upright scrollbar. Fields: `handle` (a node that slides in its parent), and those of `Widget`.
class Scrollbar : public Widget, public DragHandler {
public:
    /// 0 at the bottom, 1 at the top.
    float Value() const { return _value; }
    /// Raises `moved`, which scrolls the area that it belongs to.
    void SetValue(float value);
    /// Only places the handle. `share` is how much of the content is in view; with all of it the handle is hidden.
    void Show(float value, float share);

    void Bind(Fields& fields) override;

    Event<float> moved;

private:
    void OnPointerDown(const PointerEvent& event) override;
    bool OnBeginDrag(const PointerEvent&) override { return IsInteractable(); }
    void OnDrag(const PointerEvent& event) override;
    /// The pointer's height as a fraction of the track.
    float TrackFraction(const PointerEvent& event) const;

    Ref<Node> _handle;
    float _value = 1;
    float _share = 1;
    /// Where the handle is held, from its bottom, as a fraction of the track.
    float _grip = 0;
};

} // namespace tallowby::platform
