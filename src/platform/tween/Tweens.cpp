/*
 * Builds the ready-made tweens for nodes out of a few general helpers. AllAxes and OneAxis
 * interpolate from the present value to an end value through Property, while Follow lets a plan
 * compute the value from the progress, as paths, turns and shakes need. Both ways lead to Custom,
 * and Run hands the new state to the runner before the caller gets its handle. Start values are
 * read when a tween begins, not when it is made.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenState.h"

namespace tallowby::platform::tween {
namespace {

constexpr int X = 0;
constexpr int Y = 1;

/// A vector of a node.
template <class Vector>
struct Access {
    Vector (Node::*get)() const;
    void (Node::*set)(Vector);
};

constexpr Access<Vec3> POSITION{&Node::Position, &Node::SetPosition};
constexpr Access<Vec3> LOCAL_POSITION{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Access<Vec2> ANCHORED_POSITION{&Node::AnchoredPosition, &Node::SetAnchoredPosition};
constexpr Access<Vec3> SCALE{&Node::LocalScale, &Node::SetLocalScale};
constexpr Access<Vec2> SIZE_DELTA{&Node::SizeDelta, &Node::SetSizeDelta};
constexpr Access<Vec3> EULER{&Node::Euler, &Node::SetEuler};
constexpr Access<Vec3> LOCAL_EULER{&Node::LocalEuler, &Node::SetLocalEuler};

// Tweens meant for a sequence are registered here too; the runner skips them once they are nested
// and drops them from its list.
std::shared_ptr<TweenState> Run(std::shared_ptr<TweenState> state) {
    TweenRunner::Instance().Add(state);
    return state;
}

template <class Vector>
Tween AllAxes(const Ref<Node>& node, Access<Vector> access, Vector end, float duration, bool snapping = false) {
    // Only the written value is rounded. The interpolation goes on from the exact one, so rounding
    // errors do not add up.
    const auto set = [=](Node& target, Vector value) { (target.*access.set)(snapping ? glm::round(value) : value); };
    return Property(node, access.get, set, end, duration);
}

template <class Vector>
Tween OneAxis(const Ref<Node>& node, Access<Vector> access, int axis, float end, float duration,
              bool snapping = false) {
    const auto get = [=](Node& target) { return (target.*access.get)()[axis]; };
    const auto set = [=](Node& target, float value) {
        // Read afresh at every step, so that a tween of another axis can run at the same time
        // without either undoing the other.
        Vector vector = (target.*access.get)();
        vector[axis] = snapping ? std::round(value) : value;
        (target.*access.set)(vector);
    };
    return Property(node, get, set, end, duration);
}

/// `plan` is given the start value, and returns the value as a function of the progress.
template <class Plan>
Tween Follow(const Ref<Node>& node, Access<Vec3> access, float duration, Plan plan) {
    // The plan is called once, with the value the node has when the tween begins, and the function
    // it returns serves all later steps.
    const auto begin = [=] {
        return [=, valueAt = plan((*node.*access.get)())](float progress) { (*node.*access.set)(valueAt(progress)); };
    };
    return Custom(duration, begin).SetTarget(node);
}

// The path can be built only once the start is known, so points that make no whole segments throw
// when the tween begins, not when it is made. Since the path clamps its share, an ease that
// overshoots stops at the ends.
auto Along(std::vector<Vec3> points, PathType type, int resolution) {
    return [=](Vec3 start) {
        return [path = TweenPath(type, start, points, resolution)](float progress) { return path.At(progress); };
    };
}

auto Turning(Vec3 end, RotateMode mode) {
    return [=](Vec3 start) {
        Vec3 change = end - start;
        // The remainder lies between -180 and 180: from 350 to 10 the change of -340 becomes 20.
        // Beyond360 keeps the plain difference, so from 90 to -360 it turns by -450.
        for (int axis = 0; axis < Vec3::length() && mode == RotateMode::Shortest; ++axis)
            change[axis] = std::remainder(change[axis], 360.0f);
        // The last step writes the end as it was given: the turn from 350 to 10 would otherwise
        // finish at 370.
        return [=](float progress) { return progress == 1 ? end : start + change * progress; };
    };
}

} // namespace

Sequence NewSequence() {
    return Sequence(Run(std::make_shared<SequenceState>()));
}

// An empty interval whose completion is the action, so killing the tween cancels the call and
// completing it early makes the call at once. It has no target unless the caller sets one, so
// KillAll by target does not find it.
Tween DelayedCall(float seconds, std::function<void()> action) {
    return NewSequence().AppendInterval(seconds).OnComplete(std::move(action));
}

void KillAll(const Ref<Object>& target) {
    // Owners kill their tweens as they are destroyed, which at shutdown may be after the runner.
    if (TweenRunner* runner = TweenRunner::TryInstance(); runner && target)
        runner->KillAll(target.Get());
}

Tween Custom(float duration, std::function<std::function<void(float)>()> begin) {
    return Tween(Run(std::make_shared<ValueTweenState>(duration, std::move(begin))));
}

Tween Move(const Ref<Node>& node, Vec3 end, float duration) {
    return AllAxes(node, POSITION, end, duration);
}

Tween LocalMove(const Ref<Node>& node, Vec3 end, float duration, bool snapping) {
    return AllAxes(node, LOCAL_POSITION, end, duration, snapping);
}

Tween LocalMoveX(const Ref<Node>& node, float end, float duration, bool snapping) {
    return OneAxis(node, LOCAL_POSITION, X, end, duration, snapping);
}

Tween LocalMoveY(const Ref<Node>& node, float end, float duration, bool snapping) {
    return OneAxis(node, LOCAL_POSITION, Y, end, duration, snapping);
}

Tween AnchoredMove(const Ref<Node>& node, Vec2 end, float duration) {
    return AllAxes(node, ANCHORED_POSITION, end, duration);
}

Tween AnchoredX(const Ref<Node>& node, float end, float duration) {
    return OneAxis(node, ANCHORED_POSITION, X, end, duration);
}

Tween AnchoredY(const Ref<Node>& node, float end, float duration) {
    return OneAxis(node, ANCHORED_POSITION, Y, end, duration);
}

Tween Path(const Ref<Node>& node, std::vector<Vec3> points, float duration, PathType type, int resolution) {
    return Follow(node, POSITION, duration, Along(std::move(points), type, resolution));
}

Tween LocalPath(const Ref<Node>& node, std::vector<Vec3> points, float duration, PathType type, int resolution) {
    return Follow(node, LOCAL_POSITION, duration, Along(std::move(points), type, resolution));
}

Tween Shake(const Ref<Node>& node, Vec3 strength, float duration, int vibrato) {
    // At least two, because the first and last turning points are both 0 and a single swing would
    // not move the node at all.
    const float swings = std::max(std::round(static_cast<float>(vibrato) * duration), 2.0f);
    // Where it is at the turning point of each swing; number 0 is the start.
    const auto peak = [=](float swing) {
        if (swing == 0 || swing >= swings)
            return 0.0f;
        // Odd turning points lie on the side of `strength`, even ones opposite, and each is nearer
        // than the last. A vibrato of 10 over 0.5 seconds makes 5 swings with the points 0, 1,
        // -0.75, 0.5, -0.25, 0.
        return (std::fmod(swing, 2.0f) == 1 ? 1 : -1) * (1 - (swing - 1) / (swings - 1));
    };
    const auto plan = [=](Vec3 start) {
        return [=](float progress) {
            // The whole part picks the swing and the rest is the way through it: with 5 swings,
            // progress 0.3 is 1.5, half-way from 1 to -0.75, so 0.125 of the strength. At progress
            // 1 both points are 0, which lands the node where it began.
            const float swing = std::floor(progress * swings);
            const float share = ApplyEase(Ease::InOutSine, progress * swings - swing);
            return start + strength * Lerp(peak(swing), peak(swing + 1), share);
        };
    };
    // Linear overall, because every swing is already eased by itself and a second ease would make
    // the swings uneven in length.
    return Follow(node, LOCAL_POSITION, duration, plan).SetEase(Ease::Linear);
}

Tween Scale(const Ref<Node>& node, Vec3 end, float duration) {
    return AllAxes(node, SCALE, end, duration);
}

Tween Scale(const Ref<Node>& node, float end, float duration) {
    // One number fills all three axes, so a node that was scaled unevenly ends up even.
    return Scale(node, Vec3(end), duration);
}

Tween ScaleX(const Ref<Node>& node, float end, float duration) {
    return OneAxis(node, SCALE, X, end, duration);
}

Tween SizeDelta(const Ref<Node>& node, Vec2 end, float duration, bool snapping) {
    return AllAxes(node, SIZE_DELTA, end, duration, snapping);
}

Tween Rotate(const Ref<Node>& node, Vec3 end, float duration, RotateMode mode) {
    return Follow(node, EULER, duration, Turning(end, mode));
}

Tween LocalRotate(const Ref<Node>& node, Vec3 end, float duration, RotateMode mode) {
    return Follow(node, LOCAL_EULER, duration, Turning(end, mode));
}

} // namespace tallowby::platform::tween
