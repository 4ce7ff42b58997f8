/*
 * Keeps a value within a range and shows it as a share of that range on a fill and a handle.
 * Pointer presses and drags are turned into values by the same path that code uses, so both clamp,
 * redraw and raise `changed` alike.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace tallowby::platform {

REGISTER_COMPONENT(Slider);

void Slider::SetValue(float value) {
    // The lower bound is applied last, so it wins if the bounds cross.
    const float previous = std::exchange(_value, std::max(_min, std::min(value, _max)));
    ShowValue();
    if (_value != previous)
        changed.Invoke(_value);
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    // Fits the old value in: 8 becomes 5 when the range shrinks to 0 to 5, which raises `changed`.
    SetValue(_value);
}

void Slider::Bind(Fields& fields) {
    Widget::Bind(fields);
    fields("value", _value)("min", _min)("max", _max).Optional("fill", _fill).Optional("handle", _handle);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Widget::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable())
        return;
    // Without a handle, the slider's own rectangle is the track.
    const Node& track = _handle ? *_handle->Parent() : GetNode();
    const Rect rect = track.LocalRect();
    SetValue(Lerp(_min, _max, InverseLerp(rect.min.x, rect.max.x, event.PositionIn(track).x)));
}

void Slider::ShowValue() {
    const float share = InverseLerp(_min, _max, _value);
    if (_handle)
        _handle->SetAnchors({share, _handle->AnchorMin().y}, {share, _handle->AnchorMax().y});
    if (!_fill)
        return;
    if (const auto image = _fill->Get<Image>(); image && image->mode == Image::Mode::Filled)
        image->fillAmount = share;
    else
        _fill->SetAnchors({0, _fill->AnchorMin().y}, {share, _fill->AnchorMax().y});
}

} // namespace tallowby::platform
