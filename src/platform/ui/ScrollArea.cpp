/*
 * Moves a content node within its parent in answer to drags, the wheel and a scrollbar. `Range`
 * gives the anchored positions between which the content covers the view, and the movements are
 * clamped to it, resisted beyond it or sprung back to it. During a drag `OnDrag` sets the position
 * while `OnLateUpdate` measures the speed; after the release `OnLateUpdate` lets `Coast` use up
 * that speed.
 */
#include "platform/ui/ScrollArea.h"

#include <cmath>

#include "platform/async/FrameLoop.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Scrollbar.h"

namespace tallowby::platform {

REGISTER_COMPONENT(ScrollArea);

namespace {

// Rates are per second: a quantity falls to 1/e of itself in 1/rate seconds.
constexpr float FRICTION_RATE = 2.2f;
constexpr float SPRING_RATE = 14;
constexpr float SPEED_SMOOTHING_RATE = 20;
constexpr float REST_SPEED = 4;
constexpr float REST_DISTANCE = 0.25f;
/// How far the content follows a pull past its end, at first.
constexpr float GIVE = 0.55f;
constexpr float WHEEL_NOTCH_DISTANCE = 220;

/// The further the pull, the less the content follows; it never leaves the view.
float Resist(float pull, float viewLength) {
    // A pull of 200 in a view of 400 moves the content by 110 / 1.275, about 86. A view without
    // length gives 0 instead of a division by zero.
    return viewLength > 0 ? pull * GIVE / (1 + std::abs(pull) * GIVE / viewLength) : 0;
}

/// One step of a critically damped spring, exact for any step length.
void SpringBack(float& offset, float& velocity, float seconds) {
    // `offset` is the distance past the end, so the spring rests at 0.
    const float decay = std::exp(-SPRING_RATE * seconds);
    const float drift = (velocity + SPRING_RATE * offset) * seconds;
    offset = (offset + drift) * decay;
    velocity = (velocity - SPRING_RATE * drift) * decay;
    // The decay alone never reaches 0. Both values must be small, or content that passes the end
    // at speed would stop dead there.
    if (std::abs(offset) < REST_DISTANCE && std::abs(velocity) < REST_SPEED)
        offset = velocity = 0;
}

} // namespace

Vec2 ScrollArea::NormalizedPosition() const {
    const Rect range = Range();
    const Vec2 position = _content->AnchoredPosition();
    // The ends are swapped because content at its highest position shows its left or bottom edge:
    // 0 is left and bottom, 1 is right and top.
    return {InverseLerp(range.max.x, range.min.x, position.x), InverseLerp(range.max.y, range.min.y, position.y)};
}

void ScrollArea::SetNormalizedPosition(Vec2 position) {
    // The range depends on the content's size, which may be out of date if children have just been
    // added.
    RebuildLayout(GetNode());
    _content->SetAnchoredPosition(Range().At(1.0f - glm::clamp(position, 0.0f, 1.0f)));
    _velocity = Vec2(0);
}

void ScrollArea::Bind(Fields& fields) {
    fields("content", _content)("vertical", vertical)("horizontal", horizontal)("elastic", elastic);
    fields("inertia", inertia)("clip", clip).Optional("scrollbar", _scrollbar);
}

void ScrollArea::ModifyDrawState(DrawState& state) const {
    if (clip)
        state.ClipTo(GetNode(), GetNode().LocalRect());
}

void ScrollArea::OnWake() {
    if (_scrollbar)
        _scrollbar->moved.Subscribe(this, &ScrollArea::SetVerticalPosition);
}

void ScrollArea::OnLateUpdate() {
    const float seconds = Time::UnscaledDelta();
    if (!_dragging) {
        Coast(seconds);
    } else if (seconds > 0) {
        const Vec2 moved = _content->AnchoredPosition() - std::exchange(_lastPosition, _content->AnchoredPosition());
        // Blends the new speed into the old one by elapsed time: at 60 frames a second about 72%
        // of the old value stays. Holding still before letting go therefore wears the speed down.
        // A frame of no length is skipped above, as it would divide by zero.
        _velocity = Lerp(moved / seconds, _velocity, std::exp(-SPEED_SMOOTHING_RATE * seconds));
    }
    if (_scrollbar) {
        const float viewHeight = _content->Parent()->Size().y;
        const float travel = Range().Height();
        // The handle shows the visible share: a view of 300 with 600 of travel gives 300 / 900, a
        // third. It fills the bar when there is nothing to scroll.
        _scrollbar->Show(NormalizedPosition().y, travel > 0 ? viewHeight / (viewHeight + travel) : 1);
    }
}

void ScrollArea::OnDisable() {
    _dragging = false;
    _velocity = Vec2(0);
}

bool ScrollArea::OnBeginDrag(const PointerEvent& event) {
    // The stronger direction decides, and a tie counts as vertical. Refusing leaves the drag to an
    // area further up, so a vertical list can sit inside a horizontal one.
    const bool isSideways = std::abs(event.delta.x) > std::abs(event.delta.y);
    _dragging = isSideways ? horizontal : vertical;
    if (_dragging)
        _pulledTo = _lastPosition = _content->AnchoredPosition();
    return _dragging;
}

void ScrollArea::OnDrag(const PointerEvent& event) {
    // `_pulledTo` follows the pointer without limits, and the position is worked out from it anew
    // each time, so resistance does not pile up from event to event. The movement is measured in
    // the parent, since the content itself moves.
    _pulledTo += event.DeltaIn(*_content->Parent()) * FreeAxes();
    const Rect range = Range();
    Vec2 position = glm::clamp(_pulledTo, range.min, range.max);
    if (elastic)
        for (const Axis axis : {AXIS_X, AXIS_Y})
            position[axis] += Resist(_pulledTo[axis] - position[axis], GetNode().Size()[axis]);
    _content->SetAnchoredPosition(glm::mix(_content->AnchoredPosition(), position, FreeAxes()));
}

void ScrollArea::OnEndDrag(const PointerEvent&) {
    _dragging = false;
    // Only the coasting is dropped; content pulled past an elastic end still springs back.
    if (!inertia)
        _velocity = Vec2(0);
}

bool ScrollArea::OnWheel(float notches) {
    if (!vertical)
        return false;
    const Rect range = Range();
    const Vec2 position = _content->AnchoredPosition();
    // A positive turn lowers the content and so shows what is above. The wheel stops at the ends
    // without any give, and it is still used up there, so an area further up does not start to
    // scroll.
    _content->SetAnchoredPosition(
        {position.x, std::clamp(position.y - notches * WHEEL_NOTCH_DISTANCE, range.min.y, range.max.y)});
    _velocity = Vec2(0);
    return true;
}

Rect ScrollArea::Range() const {
    const Node& parent = *_content->Parent();
    const Rect view = parent.LocalRect();
    // The difference between local and anchored position, needed to express the limits as anchored
    // positions.
    const Vec2 origin = Vec2(_content->LocalPosition()) - _content->AnchoredPosition();
    // Content smaller than the view is treated as if it filled it, which leaves no travel. Its
    // pivot then decides where it rests: at 1 along Y it sits at the top.
    const Vec2 size = glm::max(_content->Size(), view.Size());
    const Vec2 highest = view.min + size * _content->Pivot() - origin;
    // Content 900 high in a view of 300 can travel 600.
    return {highest - (size - view.Size()), highest};
}

void ScrollArea::Coast(float seconds) {
    const Rect range = Range();
    Vec2 position = _content->AnchoredPosition();
    for (const Axis axis : {AXIS_X, AXIS_Y}) {
        // A list may be slid sideways by an animation.
        if (axis == AXIS_X && !horizontal)
            continue;
        float& velocity = _velocity[axis];
        const float inside = std::clamp(position[axis], range.min[axis], range.max[axis]);
        // Past an elastic end the spring takes over this axis together with the speed that the
        // content arrived with, and friction is left out.
        if (float offset = position[axis] - inside; offset != 0 && elastic) {
            SpringBack(offset, velocity, seconds);
            position[axis] = inside + offset;
            continue;
        }
        // After a second about 11% of the speed is left, whatever the frame rate. Very slow
        // movement is stopped, since the decay would never end it.
        velocity = std::abs(velocity) < REST_SPEED ? 0 : velocity * std::exp(-FRICTION_RATE * seconds);
        position[axis] += velocity * seconds;
        if (!elastic)
            position[axis] = std::clamp(position[axis], range.min[axis], range.max[axis]);
    }
    if (position != _content->AnchoredPosition())
        _content->SetAnchoredPosition(position);
}

} // namespace tallowby::platform
