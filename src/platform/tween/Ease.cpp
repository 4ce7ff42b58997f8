/*
 * Computes how much of a change is done at a given progress. Most curves are written once, in
 * their "in" form, and `Out` and `InOut` derive the others by mirroring it; elastic and bounce are
 * written directly as "out". `ApplyEase` settles both ends before any curve runs, so the curves
 * matter only between 0 and 1.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tallowby::platform {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

/// Each half of an in-out back ease covers half the distance, so it needs more pull for the same overshoot.
constexpr float IN_OUT_OVERSHOOT_FACTOR = 1.525f;

/// In the order of the enumeration.
constexpr std::array<std::string_view, 16> NAMES = {
    "linear",   "inSine",     "outSine", "inOutSine", "inQuad",    "outQuad",    "inOutQuad", "inCubic",
    "outCubic", "inOutCubic", "inBack",  "outBack",   "inOutBack", "outElastic", "outBounce", "step"};
// Catches a value without a name as long as `Step` stays last; it cannot notice a wrong order.
static_assert(NAMES.size() == static_cast<size_t>(Ease::Step) + 1);

float Sine(float t) {
    return 1 - std::cos(t * PI / 2);
}

float Quad(float t) {
    return t * t;
}

float Cubic(float t) {
    return t * t * t;
}

// Negative while t is below overshoot / (overshoot + 1), about 0.63 by default; that is the pull
// backwards.
auto Back(float overshoot) {
    return [overshoot](float t) { return t * t * ((overshoot + 1) * t - overshoot); };
}

float Out(auto in, float t) {
    return 1 - in(1 - t);
}

// The halves meet at 0.5 because every `in` passed here gives 1 at 1.
float InOut(auto in, float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// At 1 the swing is still about 0.0005 off, which the exact end in `ApplyEase` hides.
float Elastic(float t) {
    constexpr float PERIOD = 0.3f;
    constexpr float HALVINGS = 10;
    return 1 - std::exp2(-HALVINGS * t) * std::cos(t * 2 * PI / PERIOD);
}

/// A fall, then three bounces, each half as long as the one before.
float Bounce(float t) {
    // The fall takes 1 and the bounces 1, 0.5 and 0.25.
    constexpr float FALLS_PER_WHOLE = 2.75f;
    float time = t * FALLS_PER_WHOLE;
    float halfWidth = 1;
    // Makes `time` relative to the middle of the current bounce. For t = 0.5, 1.375 becomes -0.125
    // with a half width of 0.5, giving 1 - 0.25 + 0.0156 = 0.7656.
    for (int bounce = 0; bounce < 3 && time > halfWidth; ++bounce) {
        time -= halfWidth * 1.5f;
        halfWidth /= 2;
    }
    return 1 - Quad(halfWidth) + Quad(time);
}

} // namespace

float ApplyEase(Ease ease, float progress, float overshoot) {
    if (progress <= 0 || progress >= 1)
        return std::clamp(progress, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return progress;
    case Ease::InSine: return Sine(progress);
    case Ease::OutSine: return Out(Sine, progress);
    case Ease::InOutSine: return InOut(Sine, progress);
    case Ease::InQuad: return Quad(progress);
    case Ease::OutQuad: return Out(Quad, progress);
    case Ease::InOutQuad: return InOut(Quad, progress);
    case Ease::InCubic: return Cubic(progress);
    case Ease::OutCubic: return Out(Cubic, progress);
    case Ease::InOutCubic: return InOut(Cubic, progress);
    case Ease::InBack: return Back(overshoot)(progress);
    case Ease::OutBack: return Out(Back(overshoot), progress);
    case Ease::InOutBack: return InOut(Back(overshoot * IN_OUT_OVERSHOOT_FACTOR), progress);
    case Ease::OutElastic: return Elastic(progress);
    case Ease::OutBounce: return Bounce(progress);
    // The jump to 1 comes from the check at the top.
    case Ease::Step: return 0;
    }
    return progress;
}

std::span<const std::string_view> EnumNames(Ease) {
    return NAMES;
}

} // namespace tallowby::platform
