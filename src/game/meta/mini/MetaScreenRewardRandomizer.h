#pragma once

#include <span>
#include <vector>

namespace tallowby::game {

/// Decides, before the player taps anything, what each item of a meta screen holds. Items are numbered from 0.
class MetaScreenRewardRandomizer {
public:
    struct DecorData {
        int currency = 0;
        /// A hit, as opposed to a shield or an empty chest.
        bool success = false;
    };

    /// Three items are hits worth `maxCoins`; the others are misses worth `minCoins`.
    static MetaScreenRewardRandomizer CreateMinMaxRandom(int minCoins, int maxCoins, int decorsCount);
    /// Draws a total below `maxCoins` and gives the items, in a random order, their shares of it. The last share
    /// serves all further items.
    static MetaScreenRewardRandomizer CreateInRatioRandom(int minCoins, int maxCoins, std::span<const float> shares,
                                                          int decorsCount);

    /// A miss worth nothing for an unknown item.
    DecorData Get(int id) const;

private:
    std::vector<DecorData> _data;
};

} // namespace tallowby::game
