/*
 * Checks how coins and hits are dealt out to targets and chests. Which item gets which prize is
 * random, so Read collects the prizes by id and sorts the coins before they are compared. Ranges
 * with a single possible total make the sums exact, and the tests of the randomness itself repeat
 * the draw many times.
 */
#include "game/meta/mini/MetaScreenRewardRandomizer.h"

#include <algorithm>
#include <array>
#include <set>

#include <gmock/gmock.h>

namespace tallowby::test {
namespace {

using game::MetaScreenRewardRandomizer;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr std::array CHEST_SHARES{0.5f, 0.3f, 0.2f};

struct Prizes {
    std::vector<int> coins;
    int hits = 0;
};

/// What the items hold, largest first.
Prizes Read(const MetaScreenRewardRandomizer& randomizer, int count) {
    Prizes prizes;
    for (int id = 0; id < count; ++id) {
        const auto prize = randomizer.Get(id);
        prizes.coins.push_back(prize.currency);
        prizes.hits += prize.success ? 1 : 0;
    }
    std::ranges::sort(prizes.coins, std::greater{});
    return prizes;
}

TEST(MetaScreenRewardRandomizer, ThreeTargetsAreHitsAndTheRestShielded) {
    struct Case {
        int targets;
        std::vector<int> coins;
        int hits;
    };
    for (const auto& [targets, coins, hits] : {
             // Up to three targets are hits worth the maximum. Further ones are misses that still
             // pay the minimum, so five targets give 80 three times and 40 twice.
             Case{5, {80, 80, 80, 40, 40}, 3},
             Case{3, {80, 80, 80}, 3},
             Case{2, {80, 80}, 2},
             Case{0, {}, 0},
         }) {
        SCOPED_TRACE(targets);
        const auto prizes = Read(MetaScreenRewardRandomizer::CreateMinMaxRandom(40, 80, targets), targets);
        EXPECT_THAT(prizes.coins, ElementsAreArray(coins));
        EXPECT_EQ(prizes.hits, hits);
    }
}

TEST(MetaScreenRewardRandomizer, TheHitsFallOnDifferentTargetsFromVisitToVisit) {
    std::array<int, 5> hitsOf{};
    for (int visit = 0; visit < 200; ++visit) {
        const auto randomizer = MetaScreenRewardRandomizer::CreateMinMaxRandom(40, 80, 5);
        for (int id = 0; id < 5; ++id)
            hitsOf[id] += randomizer.Get(id).success ? 1 : 0;
    }
    // Three hits among five targets make 200 * 3 / 5 = 120 expected for each. The bounds lie
    // almost six standard deviations away, while a fixed choice would give 0 or 200.
    for (const int hits : hitsOf)
        EXPECT_THAT(hits, testing::AllOf(testing::Gt(80), testing::Lt(160)));
}

TEST(MetaScreenRewardRandomizer, ChestsShareADrawnTotal) {
    struct Case {
        int minCoins, maxCoins, chests;
        std::vector<int> coins;
    };
    for (const auto& [minCoins, maxCoins, chests, coins] : {
             // The maximum is excluded, so the total is exactly 1000. Chests past the third repeat
             // the last share, which hands out more than the total. Shares are cut to whole coins:
             // 7 gives 3.5, 2.1 and 1.4, hence 3, 2 and 1.
             Case{1000, 1001, 6, {500, 300, 200, 200, 200, 200}},
             Case{7, 8, 3, {3, 2, 1}},
             Case{4, 5, 4, {2, 1, 0, 0}},
             // An empty range yields its lower end.
             Case{100, 100, 3, {50, 30, 20}},
             Case{100, 60, 2, {50, 30}},
             Case{1000, 1001, 0, {}},
         }) {
        SCOPED_TRACE(testing::Message() << minCoins << ".." << maxCoins << " over " << chests);
        const auto prizes =
            Read(MetaScreenRewardRandomizer::CreateInRatioRandom(minCoins, maxCoins, CHEST_SHARES, chests), chests);
        EXPECT_THAT(prizes.coins, ElementsAreArray(coins));
        // The success flag does not depend on the coins: with a total of 4, the two chests with 0
        // coins count too.
        EXPECT_EQ(prizes.hits, chests) << "every chest holds something";
    }
}

TEST(MetaScreenRewardRandomizer, TheTotalIsDrawnBelowTheMaximum) {
    std::set<int> halves;
    for (int visit = 0; visit < 100; ++visit)
        halves.insert(Read(MetaScreenRewardRandomizer::CreateInRatioRandom(100, 104, CHEST_SHARES, 3), 3).coins[0]);
    // Totals of 100 to 103 have halves of 50 or 51 after cutting. A drawn 104 would show up as 52.
    EXPECT_THAT(halves, ElementsAre(50, 51));
}

TEST(MetaScreenRewardRandomizer, AnUnknownItemIsAMissWorthNothing) {
    const auto randomizer = MetaScreenRewardRandomizer::CreateMinMaxRandom(40, 80, 3);
    // Valid ids are 0 to 2, so 3 is the first one past the end.
    for (const int id : {-1, 3, 100}) {
        EXPECT_EQ(randomizer.Get(id).currency, 0) << id;
        EXPECT_FALSE(randomizer.Get(id).success) << id;
    }
}

} // namespace
} // namespace tallowby::test
