/*
 * Reads and evaluates a curve through keys sorted by time. The key being approached decides the
 * way there: its ease if it has one, otherwise a smooth cubic. Times outside the keys give the
 * first or last value.
 */
#include "platform/animation/Curve.h"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/Keys.h"

namespace tallowby::platform {
namespace {

// Keys at the same time give 0 instead of a division by 0.
float SlopeBetween(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

/// The cubic with the given values and slopes at 0 and 1.
float Hermite(float from, float fromSlope, float to, float toSlope, float t) {
    const float rest = 1 - t;
    return Lerp(from, to, t * t * (3 - 2 * t)) + t * rest * (fromSlope * rest - toSlope * t);
}

} // namespace

Curve Curve::Read(const DataReader& data) {
    Curve curve;
    for (const KeyData& key : ReadKeys(data, 1.0f))
        curve._keys.push_back({key.time, static_cast<float>(key.value.AsNumber()), key.ease});
    return curve;
}

float Curve::Evaluate(float time) const {
    if (_keys.empty())
        return 0;
    // `upper_bound` puts `time` at or after `from` and before `to`, so `length` is above 0 even
    // where two keys share a time.
    const size_t next = std::ranges::upper_bound(_keys, time, {}, &Key::time) - _keys.begin();
    if (next == 0)
        return _keys.front().value;
    if (next == _keys.size())
        return _keys.back().value;

    const Key& from = _keys[next - 1];
    const Key& to = _keys[next];
    const float length = to.time - from.time;
    const float progress = (time - from.time) / length;
    if (to.ease)
        return Lerp(from.value, to.value, ApplyEase(*to.ease, progress));
    // Slopes are per second; `length` scales them to a segment that runs from 0 to 1.
    return Hermite(from.value, SlopeAt(next - 1) * length, to.value, SlopeAt(next) * length, progress);
}

float Curve::LastKeyTime() const {
    if (_keys.empty())
        throw std::logic_error("the curve has no keys");
    return _keys.back().time;
}

// End keys are flat, as are peaks and dips, where the slopes differ in sign. Slopes of 1 and 3
// give 2 * 1 * 3 / 4 = 1.5.
float Curve::SlopeAt(size_t index) const {
    if (index == 0 || index + 1 == _keys.size())
        return 0;
    const float before = SlopeBetween(_keys[index - 1], _keys[index]);
    const float after = SlopeBetween(_keys[index], _keys[index + 1]);
    // The harmonic mean is never so steep that a neighbouring key is overshot.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

} // namespace tallowby::platform
