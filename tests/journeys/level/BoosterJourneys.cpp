#include "game/app/screens/ScreenManager.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "journeys/LevelJourney.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::test {
namespace {

using match3::GridCell;
using match3::GridDir;
using match3::TestLevel;

class Boosters : public LevelJourney {
protected:
    /// A board of 7 by 7 with one or two boosters in its middle row.
    static TestLevel BoardWith(std::string_view boosters) {
        std::vector<std::string> rows(7, "???????");
        rows[3].replace(3, boosters.size(), boosters);
        return std::move(TestLevel(rows).Generators());
    }

    /// Pictures of the effect as it plays, then the board at rest.
    void Watch(const std::string& name) {
        constexpr double TIMES[] = {0.08, 0.2, 0.4, 0.7, 1.0, 1.5, 2.2, 3.0};
        double passed = 0;
        for (const double time : TIMES) {
            RunSeconds(time - passed);
            passed = time;
            Screenshot(fmt::format("Booster-{}-{:04}ms", name, static_cast<int>(time * 1000)));
        }
        ASSERT_TRUE(WaitForRest());
        // The last shake and the last landing of a tile outlast the model's work.
        RunSeconds(1);
        EXPECT_TRUE(TilesMatchModel()) << name;
    }
};

struct Case {
    std::string name;
    std::string_view boosters;
};

class EachBooster : public Boosters, public testing::WithParamInterface<Case> {};

// A booster fired by a tap, or a combo of two swiped together, leaves every tile in its place once the board is still
// again.
TEST_P(EachBooster, PlaysOutAndLeavesTheBoardAsTheModelHasIt) {
    const Case& test = GetParam();
    ASSERT_TRUE(StartLevel(BoardWith(test.boosters)));
    if (test.boosters.size() == 1)
        TapCell({3, 3});
    else
        SwipeCell({3, 3}, GridDir::RIGHT);
    Watch(test.name);
}

INSTANTIATE_TEST_SUITE_P(, EachBooster,
                         testing::Values(Case{"Line", "-"}, Case{"Bomb", "B"}, Case{"Jet", "J"}, Case{"ColorBomb", "C"},
                                         Case{"DoubleLine", "-|"}, Case{"DoubleBomb", "BB"}, Case{"DoubleJet", "JJ"},
                                         Case{"DoubleColorBomb", "CC"}, Case{"LineAndBomb", "-B"},
                                         Case{"JetAndBoost", "J|"}, Case{"ColorBombAndBoost", "CB"}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Quitting while an effect is in the air takes all of it away, and the next board plays as it should.
TEST_F(Boosters, AQuitInMidEffectLeavesNothingBehind) {
    struct Case {
        std::string_view boosters;
        double quitAfter;
    };
    // The colour bomb aims, the line and the bomb dance, the pair flies, the two colour bombs wind up.
    for (const Case& test : {Case{"C", 0.4}, Case{"-B", 0.5}, Case{"J|", 0.7}, Case{"CC", 1.0}, Case{"JJ", 0.6}}) {
        SCOPED_TRACE(test.boosters);
        ASSERT_TRUE(StartLevel(BoardWith(test.boosters)));
        if (test.boosters.size() == 1)
            TapCell({3, 3});
        else
            SwipeCell({3, 3}, GridDir::RIGHT);
        RunSeconds(test.quitAfter);
        ASSERT_FALSE(Api().IsSystemStable());
        game::Player::Instance().Level().FinishStandardLevel(false);
        game::ScreenManager::Instance().SwitchToMainScreen();
        ASSERT_TRUE(WaitForScreen(game::ScreenNames::MAIN));
    }
    ASSERT_TRUE(StartLevel(BoardWith("-BJC")));
    ASSERT_TRUE(PlayWithBot(5));
    RunSeconds(1);
    EXPECT_TRUE(TilesMatchModel());
}

class Shovel : public Boosters {
protected:
    void SetUp() override {
        ASSERT_TRUE(LaunchAtMainScreen(20));
        game::Player::Instance().Boosts().ChangeData(game::BoostType::Shovel, 3 - Stock());
        ASSERT_TRUE(StartLevel(BoardWith("")));
    }

    static int Stock() { return game::Player::Instance().Boosts().GetCount(game::BoostType::Shovel); }
    static float Dimming() { return game::Match3ScreenCore::Scene().hider->color.a; }

    /// Opens the choice from the boosts bar, and waits until the level is dimmed.
    void Choose() {
        ASSERT_TRUE(Press("Boost1"));
        RunSeconds(0.3);
        EXPECT_FLOAT_EQ(Dimming(), 0.6f);
    }
};

TEST_F(Shovel, IsPaidForAtItsStrikeAndATapOffTheBoardCostsNothing) {
    Choose();
    TapCell({3, 3});
    RunSeconds(0.7);
    EXPECT_EQ(Stock(), 3) << "not before the strike";
    RunSeconds(0.2);
    EXPECT_EQ(Stock(), 2);
    EXPECT_TRUE(Round().boostSpendOccured);
    ASSERT_TRUE(WaitForRest());
    RunSeconds(1);
    EXPECT_TRUE(TilesMatchModel());

    Choose();
    Tap(PointOf({-3, 3}));
    RunSeconds(1);
    EXPECT_EQ(Stock(), 2);
    EXPECT_FLOAT_EQ(Dimming(), 0);
}

TEST_F(Shovel, AChoiceLeftOpenByQuittingLeavesTheNextBoardToThePlayer) {
    Choose();
    // As the settings panel's quit does.
    game::Player::Instance().Level().FinishStandardLevel(false);
    game::ScreenManager::Instance().SwitchToMainScreen();
    ASSERT_TRUE(WaitForScreen(game::ScreenNames::MAIN));
    ASSERT_TRUE(StartLevel(BoardWith("")));
    EXPECT_EQ(Dimming(), 0);

    ASSERT_TRUE(MakeBotMove());
    EXPECT_FALSE(Api().IsSystemStable()) << "the move was taken";
    EXPECT_EQ(Stock(), 3);
}

} // namespace
} // namespace tallowby::test
