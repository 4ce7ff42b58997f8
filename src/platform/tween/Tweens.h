#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

namespace tallowby::platform {

enum class RotateMode {
    /// At most half a turn about each axis.
    Shortest,
    /// From the present angles, each in [0, 360), to the given ones as they stand: -360 is a whole turn clockwise.
    Beyond360,
};

/// The makers of tweens. Each takes what it changes, the end value and the duration in seconds:
///
///     tween::AnchoredY(_panel, 0, 0.35f).SetEase(Ease::OutBack).SetDelay(0.1f);
///     _opening = tween::NewSequence().Append(tween::Scale(node, 0.95f, 0.05f)).Append(tween::Scale(node, 1, 0.1f));
///     co_await tween::Fade(_hider, 0, 0.3f).Await(token);
///
/// What a tween changes is its target: `KillAll` finds it by that, and it ends when that is destroyed.
namespace tween {

Sequence NewSequence();
Tween DelayedCall(float seconds, std::function<void()> action);

/// Kills every tween of that target that is not part of a sequence.
void KillAll(const Ref<Object>& target);

/// The most general tween: `begin` runs at its start and returns the function that is given the eased progress.
Tween Custom(float duration, std::function<std::function<void(float)>()> begin);

/// From whatever `get` answers at the start. For floats, vectors and colours.
template <class T, class Getter, class Setter>
Tween To(Getter get, Setter set, T end, float duration) {
    return Custom(duration, [=] {
        return [=, start = T(get())](float progress) { set(progress == 1 ? end : Lerp(start, end, progress)); };
    });
}

inline Tween FromTo(float start, float end, float duration, std::function<void(float)> set) {
    return To([start] { return start; }, std::move(set), end, duration);
}

/// A getter and setter pair of an object: `Property(slider, &Slider::Value, &Slider::SetValue, 1.0f, 0.5f)`.
template <class Target, class Getter, class Setter, class T>
Tween Property(const Ref<Target>& target, Getter get, Setter set, T end, float duration) {
    return To([=] { return std::invoke(get, *target); }, [=](T value) { std::invoke(set, *target, value); }, end,
              duration)
        .SetTarget(target);
}

/// A public field of a component: `Member(bar, &Image::fillAmount, 1.0f, 0.5f)`.
template <class Target, class Owner, class T>
Tween Member(const Ref<Target>& target, T Owner::* member, std::type_identity_t<T> end, float duration) {
    return Property(target, member, [member](Target& object, T value) { object.*member = value; }, end, duration);
}

/// The `alpha` of a group, or the alpha of anything with a `color`.
template <class Target>
Tween Fade(const Ref<Target>& target, float end, float duration) {
    if constexpr (requires { target->color; })
        return Property(
            target, [](Target& object) { return object.color.a; },
            [](Target& object, float alpha) { object.color.a = alpha; }, end, duration);
    else
        return Member(target, &Target::alpha, end, duration);
}

// Moves. Those along one axis leave the others free. `snapping` rounds to whole units.

/// In the world.
Tween Move(const Ref<Node>& node, Vec3 end, float duration);
Tween LocalMove(const Ref<Node>& node, Vec3 end, float duration, bool snapping = false);
Tween LocalMoveX(const Ref<Node>& node, float end, float duration, bool snapping = false);
Tween LocalMoveY(const Ref<Node>& node, float end, float duration, bool snapping = false);
Tween AnchoredMove(const Ref<Node>& node, Vec2 end, float duration);
Tween AnchoredX(const Ref<Node>& node, float end, float duration);
Tween AnchoredY(const Ref<Node>& node, float end, float duration);

/// From where the node is at the start along `points`, at even speed, without turning it.
Tween Path(const Ref<Node>& node, std::vector<Vec3> points, float duration, PathType type,
           int resolution = DEFAULT_PATH_RESOLUTION);
Tween LocalPath(const Ref<Node>& node, std::vector<Vec3> points, float duration, PathType type,
                int resolution = DEFAULT_PATH_RESOLUTION);

/// Swings the local position to either side, `vibrato` swings a second, fading from `strength` to where it began.
Tween Shake(const Ref<Node>& node, Vec3 strength, float duration, int vibrato);

Tween Scale(const Ref<Node>& node, Vec3 end, float duration);
Tween Scale(const Ref<Node>& node, float end, float duration);
Tween ScaleX(const Ref<Node>& node, float end, float duration);
Tween SizeDelta(const Ref<Node>& node, Vec2 end, float duration, bool snapping = false);

/// To Euler angles in degrees, in the world.
Tween Rotate(const Ref<Node>& node, Vec3 end, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(const Ref<Node>& node, Vec3 end, float duration, RotateMode mode = RotateMode::Shortest);

} // namespace tween
} // namespace tallowby::platform
