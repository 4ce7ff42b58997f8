/*
 * Builds a shuffled list of prizes up front, so that looking one up by id involves no further
 * chance and gives the same answer each time.
 */
#include "game/meta/mini/MetaScreenRewardRandomizer.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace tallowby::game {

MetaScreenRewardRandomizer MetaScreenRewardRandomizer::CreateMinMaxRandom(int minCoins, int maxCoins, int decorsCount) {
    constexpr int HIT_COUNT = 3;
    MetaScreenRewardRandomizer result;
    // Five items start as three hits and two misses; with three items or fewer, all are hits.
    for (int i = 0; i < decorsCount; ++i)
        result._data.push_back(i < HIT_COUNT ? DecorData{maxCoins, true} : DecorData{minCoins, false});
    Random::Shared().Shuffle(result._data);
    return result;
}

MetaScreenRewardRandomizer MetaScreenRewardRandomizer::CreateInRatioRandom(int minCoins, int maxCoins,
                                                                           std::span<const float> shares,
                                                                           int decorsCount) {
    const auto total = static_cast<float>(Random::Shared().Range(minCoins, maxCoins));
    MetaScreenRewardRandomizer result;
    // `shares` needs at least one entry. A total of 100 with shares 0.5, 0.3 and 0.2 gives five
    // items 50, 30, 20, 20 and 20, which together exceed the total.
    for (int i = 0; i < decorsCount; ++i)
        result._data.push_back({static_cast<int>(shares[std::min<size_t>(i, shares.size() - 1)] * total), true});
    Random::Shared().Shuffle(result._data);
    return result;
}

MetaScreenRewardRandomizer::DecorData MetaScreenRewardRandomizer::Get(int id) const {
    return id >= 0 && id < std::ssize(_data) ? _data[id] : DecorData{};
}

} // namespace tallowby::game
