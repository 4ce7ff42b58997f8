#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/Math.h"

namespace tallowby::platform {

class DataReader;

/// A colour that changes linearly from key to key, usually between the times 0 and 1.
class Gradient {
public:
    struct Key {
        float time;
        Color color;
    };

    Gradient() = default;
    /// The keys must be in order of time.
    Gradient(std::initializer_list<Key> keys) : _keys(keys) {}

    /// One colour, a list of colours spread from 0 to 1, or a list of [time, colour].
    static Gradient Read(const DataReader& data);

    bool IsEmpty() const { return _keys.empty(); }
    /// White for a gradient without keys.
    Color Evaluate(float time) const;

private:
    std::vector<Key> _keys;
};

} // namespace tallowby::platform
