#pragma once

#include <cstdint>
#include <utility>

namespace tallowby::match3 {

/// The Park-Miller generator. Every result costs exactly one draw (a shuffle: one a step), and replays rely on that:
/// never put two draws in one argument list, whose order C++ leaves open.
class M3Randomizer {
public:
    void SetSeed(int seed);
    std::int64_t State() const { return _currentSeed; }
    void LoadState(std::int64_t state) { _currentSeed = state; }

    /// In [0, 1).
    float GetValue();
    float GetFloat(float minValue, float maxValue) { return (maxValue - minValue) * GetValue() + minValue; }
    /// From 0 to variantCount - 1.
    int GetInt(int variantCount) { return static_cast<int>(GetValue() * static_cast<float>(variantCount)); }
    /// Both bounds can come up.
    int GetInt(int minValue, int maxValue) { return minValue + GetInt(maxValue - minValue + 1); }
    bool GetBool(float trueProbability) { return GetValue() < trueProbability; }

    template <class T>
    T ChooseOneOf(T variant1, T variant2, float variant1Probability) {
        return GetBool(variant1Probability) ? variant1 : variant2;
    }

    /// Draws even from an empty list, and then throws.
    template <class List>
    auto ChooseFromList(const List& list) {
        return ChooseFromListRange(list, static_cast<int>(list.size()));
    }

    template <class List>
    auto ChooseFromListRange(const List& list, int rangeSize) {
        return list.at(GetInt(rangeSize));
    }

    template <class List>
    void ShuffleList(List& list) {
        ShuffleListRange(list, 0, static_cast<int>(list.size()));
    }

    template <class List>
    void ShuffleListRange(List& list, int rangeSize) {
        ShuffleListRange(list, 0, rangeSize);
    }

    template <class List>
    void ShuffleListRange(List& list, int rangeStartIndex, int rangeSize) {
        for (int size = rangeSize; size > 1; --size)
            std::swap(list.at(rangeStartIndex + size - 1), list.at(rangeStartIndex + GetInt(size)));
    }

private:
    std::int64_t _currentSeed = 0;
};

} // namespace tallowby::match3
