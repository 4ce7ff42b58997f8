#pragma once

#include "platform/ui/Widget.h"

namespace tallowby::platform {

/// A value shown from left to right. With `interactable: false` it is a progress bar.
///
/// Fields: `value`, `min`, `max`, `fill`, `handle`, and those of `Widget`. The `fill` node is stretched over that
/// share of its parent (a filled image on it gets the amount instead), and the `handle` node is anchored at that
/// point of its parent. Either may be left out.
class Slider : public Widget, public DragHandler {
public:
    float Value() const { return _value; }
    /// Clamped to the range. Raises `changed` if that is a change.
    void SetValue(float value);
    void SetRange(float min, float max);

    void Bind(Fields& fields) override;
    void OnFieldsChanged() override { ShowValue(); }

    Event<float> changed;

private:
    void OnEnable() override { ShowValue(); }
    void OnPointerDown(const PointerEvent& event) override;
    bool OnBeginDrag(const PointerEvent&) override { return IsInteractable(); }
    void OnDrag(const PointerEvent& event) override;
    void ShowValue();

    float _value = 0;
    float _min = 0;
    float _max = 1;
    Ref<Node> _fill;
    Ref<Node> _handle;
};

} // namespace tallowby::platform
