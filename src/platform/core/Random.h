#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// A small seedable random source. The match-3 model has its own and never uses this one.
class Random {
public:
    explicit Random(uint64_t seed = 1) : _state(seed) {}

    /// The source for looks and for the meta game. The frame loop seeds it.
    static Random& Shared();

    /// In [0, 1).
    float Value();
    /// In [min, max).
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// From `min` up to but not including `max`; `min` if that range is empty.
    int Range(int min, int max);

    template <class List>
    void Shuffle(List& list) {
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i)
            std::swap(list[i], list[Range(0, i + 1)]);
    }

    /// Throws if the list is empty.
    template <class List>
    auto& Pick(List& list) {
        return list.at(Range(0, static_cast<int>(list.size())));
    }

private:
    uint64_t Next();

    uint64_t _state;
};

} // namespace tallowby::platform
