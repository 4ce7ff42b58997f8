#pragma once

#include <compare>

#include "game/data/library/LibraryFwd.h"

namespace tallowby::game {

/// Names one group of flying icons, and the points that it flies between.
struct GroupKey {
    enum class Type { Currency = 1, Boost = 3, Lives = 4 };

    static constexpr GroupKey Of(CurrencyType currency) { return {Type::Currency, static_cast<int>(currency)}; }
    static constexpr GroupKey Of(BoostType boost) { return {Type::Boost, static_cast<int>(boost)}; }
    static constexpr GroupKey Lives() { return {Type::Lives, 0}; }

    auto operator<=>(const GroupKey&) const = default;

    Type type{};
    int id = 0;
};

} // namespace tallowby::game
