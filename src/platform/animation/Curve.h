#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/tween/Ease.h"

namespace tallowby::platform {

class DataReader;

/// A number that changes with time: `Curve{{0, 0}, {0.2f, 1, Ease::OutBack}, {1, 0}}`.
///
/// Where no ease is named it runs smoothly through its keys without overshooting, and is flat at its first key, its
/// last key and every peak. It keeps its end values before the first and after the last key.
class Curve {
public:
    struct Key {
        float time;
        float value;
        /// The way from the previous key to this one.
        std::optional<Ease> ease = {};
    };

    Curve() = default;
    /// The keys must be in order of time. Two at the same time make a jump.
    Curve(std::initializer_list<Key> keys) : _keys(keys) {}
    explicit Curve(std::vector<Key> keys) : _keys(std::move(keys)) {}

    /// See Keys.h. Values without times are spread from 0 to 1.
    static Curve Read(const DataReader& data);

    bool IsEmpty() const { return _keys.empty(); }
    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    /// Throws for a curve without keys.
    float LastKeyTime() const;

private:
    float SlopeAt(size_t index) const;

    std::vector<Key> _keys;
};

} // namespace tallowby::platform
