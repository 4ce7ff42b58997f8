/*
 * Swings a node by sines and cosines of one shared angle, around a rest value kept for each number
 * it moves. A frame takes the rest value with Follow, adds drift or spin to it for good, and
 * passes it with the swing on top to Write and the node.
 */
#include "platform/animation/IdleMotion.h"

#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {
namespace {

// Rounding down brings back values below the range too: in -10 to 10, 12 becomes -8 and -13
// becomes 7. An empty or reversed range changes nothing.
float WrapInto(float value, Vec2 range) {
    const float length = range.y - range.x;
    return length > 0 ? value - std::floor((value - range.x) / length) * length : value;
}

} // namespace

REGISTER_COMPONENT(IdleMotion);

// Nothing has been written before the first call, so that one adopts the present value.
float& IdleMotion::Rest::Follow(float present) {
    if (_written != present)
        _value = present;
    return _value;
}

void IdleMotion::Bind(Fields& fields) {
    fields("bob", bob)("slide", slide)("sway", sway)("pulse", pulse)("period", period)("phase", phase);
    fields("spin", spin)("drift", drift)("wrap", wrap);
}

void IdleMotion::Advance(float seconds) {
    if (!phase)
        phase = Random::Shared().Value();
    if (period > 0)
        _cycle = std::fmod(_cycle + seconds / period, 1.0f);
    const float angle = (_cycle + *phase) * 2 * std::numbers::pi_v<float>;
    Node& node = GetNode();

    if (bob != 0 || slide != 0 || drift != Vec2(0))
        Move(seconds, angle);
    if (sway != 0 || spin != 0) {
        // A quarter of a swing ahead of the bob, as a boat leans most while it rises fastest.
        const Vec3 euler = node.LocalEuler();
        float& rotation = _rotation.Follow(euler.z);
        rotation = WrapDegrees(rotation + spin * seconds);
        node.SetLocalEuler({euler.x, euler.y, _rotation.Write(WrapDegrees(rotation + sway * std::cos(angle)))});
    }
    if (pulse != Vec2(0)) {
        const Vec3 scale = node.LocalScale();
        const Vec2 factor = 1.0f + pulse * std::sin(angle);
        // With a rest scale of 2 and a pulse of 0.1 the peak is 2.2. If the node still has 2.2 in
        // the next frame, Follow gives 2 again, so the swing does not build up.
        node.SetLocalScale({_scaleX.Write(_scaleX.Follow(scale.x) * factor.x),
                            _scaleY.Write(_scaleY.Follow(scale.y) * factor.y), scale.z});
    }
}

void IdleMotion::Move(float seconds, float angle) {
    Node& node = GetNode();
    float& x = _x.Follow(node.AnchoredPosition().x);
    float& y = _y.Follow(node.AnchoredPosition().y);
    x += drift.x * seconds;
    y += drift.y * seconds;
    if (wrap) {
        float& along = std::abs(drift.x) >= std::abs(drift.y) ? x : y;
        along = WrapInto(along, *wrap);
    }
    node.SetAnchoredPosition({_x.Write(x + slide * std::cos(angle)), _y.Write(y + bob * std::sin(angle))});
}

} // namespace tallowby::platform
