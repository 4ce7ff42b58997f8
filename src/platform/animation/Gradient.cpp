/*
 * Blends keyed colours: Read gets them through ReadKeys in order of time, which the binary search
 * in Evaluate relies on.
 */
#include "platform/animation/Gradient.h"

#include <algorithm>

#include "platform/animation/Keys.h"

namespace tallowby::platform {

Gradient Gradient::Read(const DataReader& data) {
    Gradient gradient;
    for (const KeyData& key : ReadKeys(data, 1.0f)) {
        if (key.ease)
            throw DataError("the keys of a gradient take no ease");
        gradient._keys.push_back({key.time, key.value.AsVec4()});
    }
    return gradient;
}

Color Gradient::Evaluate(float time) const {
    if (_keys.empty())
        return colors::WHITE;
    // Finds the first key strictly later than the time, so the two keys blended below never share
    // a time, and of two keys at 0.5 the second counts from 0.5 on.
    const auto to = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (to == _keys.begin())
        return to->color;
    const auto from = std::prev(to);
    if (to == _keys.end())
        return from->color;
    return Lerp(from->color, to->color, InverseLerp(from->time, to->time, time));
}

} // namespace tallowby::platform
