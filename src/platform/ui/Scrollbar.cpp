/*
 * Maps a scroll position and the share in view to the handle's anchors, and pointer positions on
 * the track back to a scroll position. Presses and drags end in `SetValue`, which raises `moved`,
 * while `Show` places the handle silently.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_COMPONENT(Scrollbar);

namespace {

/// Keeps the handle of a very long list large enough to hold.
constexpr float MIN_HANDLE_SHARE = 0.08f;

} // namespace

void Scrollbar::SetValue(float value) {
    Show(value, _share);
    moved.Invoke(_value);
}

void Scrollbar::Show(float value, float share) {
    _value = Clamp01(value);
    _share = std::clamp(share, MIN_HANDLE_SHARE, 1.0f);
    // The bottom moves through what the handle leaves free: value 0.5 with share 0.2 spans 0.4 to
    // 0.6.
    const float bottom = _value * (1 - _share);
    _handle->SetAnchors({_handle->AnchorMin().x, bottom}, {_handle->AnchorMax().x, bottom + _share});
    _handle->SetActive(_share < 1);
}

void Scrollbar::Bind(Fields& fields) {
    Widget::Bind(fields);
    fields("handle", _handle);
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
    Widget::OnPointerDown(event);
    _grip = TrackFraction(event) - _handle->AnchorMin().y;
    // A press off the handle grips it by its middle and brings it there at once.
    if (_grip < 0 || _grip > _share) {
        _grip = _share / 2;
        OnDrag(event);
    }
}

void Scrollbar::OnDrag(const PointerEvent& event) {
    // A share of 1 leaves no travel, and would divide by zero.
    if (IsInteractable() && _share < 1)
        SetValue((TrackFraction(event) - _grip) / (1 - _share));
}

float Scrollbar::TrackFraction(const PointerEvent& event) const {
    const Node& track = *_handle->Parent();
    return InverseLerp(track.LocalRect().min.y, track.LocalRect().max.y, event.PositionIn(track).y);
}

} // namespace tallowby::platform
