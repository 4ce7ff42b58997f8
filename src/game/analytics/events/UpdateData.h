#pragma once

#include <span>

#include "game/data/library/LibraryFwd.h"

namespace tallowby::game {

/// The changes to currencies and boosters that one action brings, under the names that the statistics use.
struct UpdateData {
    UpdateData() = default;
    /// Lives and unlimited boosters are not counted.
    explicit UpdateData(const Drop& drop);
    UpdateData(const Drop& drop, const Price& price);
    /// One less of each, as for the boosters taken into a level.
    explicit UpdateData(std::span<const BoostType> spentBoosts);

    /// Both ignore a kind that has no field.
    void CountBoost(BoostType boostType, int count);
    void CountCurrency(CurrencyType currencyType, int count);

    bool operator==(const UpdateData&) const = default;

    int soft = 0;    ///< Coins.
    int hard = 0;    ///< Crystals.
    int spinner = 0; ///< Colour bombs.
    int rocket = 0;  ///< Lines.
    int bomb = 0;
    int shovel = 0;
    int saber = 0;
    int anchor = 0;
    int mortar = 0;
    int lives = 0;
};

} // namespace tallowby::game
