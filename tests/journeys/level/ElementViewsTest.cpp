#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "game/level/Match3ScreenScene.h"
#include "journeys/LevelJourney.h"
#include "match3/elements/box/BoxMech.h"
#include "match3/elements/cauldron/CauldronMech.h"
#include "match3/elements/cloud/CloudMech.h"
#include "match3/elements/maskbox/MaskBoxMech.h"
#include "match3/elements/orangebox/OrangeBoxMech.h"
#include "match3/elements/rope/RopeMech.h"
#include "match3/elements/sandcastle/SandCastleMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "platform/files/Folders.h"
#include "sim/Simulation.h"
#include "sim/StateHash.h"

namespace tallowby::test {
namespace {

using namespace game;
using namespace match3;

/// The goal mode that asks for every element of a kind.
constexpr int ALL = static_cast<int>(GoalMode::All);

/// The first shipped level that has the element.
struct ElementLevel {
    const char* name;
    int order;
};

constexpr ElementLevel ELEMENT_LEVELS[] = {
    {"box", 6},       {"box-iron", 25}, {"sand", 8},         {"helm", 11}, {"orange-box", 13},
    {"coconut", 15},  {"cauldron", 17}, {"cloud", 21},       {"rope", 23}, {"rune", 26},
    {"mask-box", 28}, {"totem", 33},    {"sand-castle", 36},
};

/// How many copies of the template stand, shown, in a board layer.
int ShownCount(const Ref<Node>& layer, std::string_view templateName) {
    return static_cast<int>(std::ranges::count_if(layer->Children(), [&](const auto& node) {
        return node->name.starts_with(templateName) && node->IsActiveInHierarchy();
    }));
}

/// Each element that stands is shown once, and no element that has gone is still shown.
testing::AssertionResult ElementsMatchModel() {
    const MechApi& api = Match3ScreenCore::Instance().LevelRound().Api();
    const auto& layers = Match3ScreenCore::Layers();
    const auto check = [](const char* what, int shown, size_t standing) {
        return shown == static_cast<int>(standing)
                   ? testing::AssertionSuccess()
                   : testing::AssertionFailure() << shown << " " << what << " shown, of " << standing;
    };
    if (const auto* boxes = api.FindMech<BoxMech>())
        if (auto result = check("boxes", ShownCount(layers.fig2, "Box_Element"), boxes->Boxes().size()); !result)
            return result;
    if (const auto* ropes = api.FindMech<RopeMech>())
        if (auto result = check("ropes", ShownCount(layers.fig2, "Rope_Element"), ropes->Ropes().size()); !result)
            return result;
    if (const auto* clouds = api.FindMech<CloudMech>())
        if (auto result = check("clouds", ShownCount(layers.front, "Cloud_Element"), clouds->ElementCells().size());
            !result)
            return result;
    if (const auto* castles = api.FindMech<SandCastleMech>())
        if (auto result = check("castles", ShownCount(layers.fig2, "Sand_Castle_Element"), castles->Castles().size());
            !result)
            return result;
    if (const auto* crates = api.FindMech<OrangeBoxMech>())
        if (auto result = check("orange boxes", ShownCount(layers.fig2, "OrangeBox_Element"), crates->Boxes().size());
            !result)
            return result;
    if (const auto* crates = api.FindMech<MaskBoxMech>())
        if (auto result = check("mask boxes", ShownCount(layers.fig2, "MaskBox_Element"), crates->Boxes().size());
            !result)
            return result;
    if (const auto* cauldrons = api.FindMech<CauldronMech>())
        if (auto result =
                check("cauldrons", ShownCount(layers.fig1, "Cauldron_Element"), cauldrons->CauldronCells().size());
            !result)
            return result;
    return testing::AssertionSuccess();
}

class ElementViews : public LevelJourney, public testing::WithParamInterface<ElementLevel> {};

TEST_P(ElementViews, TheBoardShowsWhatTheModelHoldsThroughARound) {
    const ElementLevel& level = GetParam();
    ASSERT_TRUE(StartLevel(level.order));
    EXPECT_TRUE(TilesMatchModel());
    EXPECT_TRUE(ElementsMatchModel());
    Screenshot(fmt::format("element-{}-start", level.name));

    for (int round = 0; round < 4 && !Outcome(); ++round) {
        ASSERT_TRUE(PlayWithBot(2));
        if (Outcome() || !Api().AllowsMoves())
            break;
        // A picture in the middle of a move, while its hits show.
        ASSERT_TRUE(MakeBotMove());
        RunSeconds(0.45);
        Screenshot(fmt::format("element-{}-{}-hit", level.name, round + 1));
        ASSERT_TRUE(RunUntil([] { return Outcome() || Api().IsSystemStable(); }));
        if (!Outcome()) {
            ASSERT_TRUE(WaitForRest());
            // The model rests before the last tiles have stopped bouncing.
            RunSeconds(1);
            EXPECT_TRUE(ElementsMatchModel()) << "after " << (round + 1) * 3 << " moves";
            EXPECT_TRUE(TilesMatchModel()) << "after " << (round + 1) * 3 << " moves";
            Screenshot(fmt::format("element-{}-{}", level.name, round + 1));
        }
    }
}

using OddElements = LevelJourney;

// A level file may hold what no shipped level does: a rope of one cell, a box beyond the levels that are drawn, and
// sand of no level.
TEST_F(OddElements, StillShowAndBreak) {
    TestLevel level({"rgbyrg", "gQbyXr", "ySyBgr", "rgbyrg", "grbygb"});
    level.Block("rope", {{"ropes", {{{"s", level.Index({1, 1})}, {"e", level.Index({1, 1})}}}}})
        .Block("box", {{"boxes", {{{"p", level.Index({1, 4})}, {"l", 9}}}}})
        .Block("sand", {{"elements", {{{"p", level.Index({2, 1})}, {"l", 0}}}}})
        .Goal(MechId::ROPE, 1)
        .Goal(MechId::BOX, 1)
        .Goal(MechId::SAND, 1);
    ASSERT_TRUE(StartLevel(level));
    EXPECT_TRUE(ElementsMatchModel());
    TapCell({1, 4});
    RunSeconds(0.2);

    TapCell({2, 3});
    ASSERT_TRUE(WaitForRest());
    RunSeconds(1);
    EXPECT_TRUE(Api().FindMech<RopeMech>()->Ropes().empty());
    EXPECT_EQ(Api().FindMech<BoxMech>()->Boxes().at(0)->level, 8);
    EXPECT_TRUE(ElementsMatchModel());
}

using BotMoves = LevelJourney;

// A tap on a booster under a cloud does nothing, so the bot that plays the campaign makes the match instead of tapping
// there for ever.
TEST_F(BotMoves, PassOverABoosterUnderACloud) {
    TestLevel level({"-gbyp", "rrbry", "gypgb", "bpybg"});
    level.Block("cloud", {{"positions", {level.Index({0, 0})}}}).Goal(MechId::CLOUD, 1, 0, ALL);
    ASSERT_TRUE(StartLevel(level));
    const int turns = Api().turnMech->TurnsCountBalance().LeftCount();
    ASSERT_TRUE(MakeBotMove());
    ASSERT_TRUE(RunUntil([&] { return Api().turnMech->TurnsCountBalance().LeftCount() < turns; }, 2));
    EXPECT_TRUE(WaitForRest());
}

using ElementReplays = LevelJourney;

// The looks of clouds and the flights of oranges come from the round's generator: the model draws them, so that a round
// played on screen plays the same without one.
TEST_F(ElementReplays, ARoundWithCloudsAndCratesPlaysTheSameWithoutAScreen) {
    ASSERT_TRUE(StartLevel(34));
    ASSERT_TRUE(PlayWithBot(8));
    ASSERT_TRUE(Outcome() || WaitForRest());

    std::ifstream file(Folders::Instance().shipped / "level_main_034.json");
    std::stringstream levelText;
    levelText << file.rdbuf();
    sim::Simulation headless(levelText.str());
    const sim::Outcome replayed = headless.Replay(Round().GetEncodedReplay(), Round().PassedTime());
    EXPECT_GT(replayed.moves, 0);
    EXPECT_EQ(replayed.stateHash, sim::StateHash(Api()));
}

// Clouds, a wall's joints and the oranges' flights all draw from the round's generator, in that order at load and then
// in play; a round with all three on screen replays alike without one.
TEST_F(ElementReplays, ARoundWithCloudsAWallAndACentralCratePlaysTheSameWithoutAScreen) {
    TestLevel level(
        {"?????????", "?WW??????", "?WW???cc?", "???oo??c?", "???oo????", "?c???????", "?????????", "?????????"});
    level.Block("cloud", {{"positions", level.Indexes("c")}})
        .Block("wall", {{"walls", {{{"p", level.Indexes("W")}}}}})
        .Block("orange-box", {{"positions", {level.Index({3, 3})}}})
        .Goal(MechId::CLOUD, 4, 0, ALL)
        .Goal(MechId::WALL, 4, 0, ALL)
        .Goal(MechId::ORANGE_BOX, OrangeBox::MAX_ORANGE_COUNT, 0, ALL)
        .Generators(0);
    ASSERT_TRUE(StartLevel(level));
    EXPECT_TRUE(ElementsMatchModel());
    ASSERT_TRUE(PlayWithBot(10));
    ASSERT_TRUE(Outcome() || WaitForRest());
    const auto& crates = Api().FindMech<OrangeBoxMech>()->Boxes();
    EXPECT_TRUE(crates.empty() || crates.front()->orangeCount < OrangeBox::MAX_ORANGE_COUNT) << "no orange has flown";

    sim::Simulation headless(level.Text());
    const sim::Outcome replayed = headless.Replay(Round().GetEncodedReplay(), Round().PassedTime());
    EXPECT_GT(replayed.moves, 0);
    EXPECT_EQ(replayed.stateHash, sim::StateHash(Api()));
}

using UnviewedElements = LevelJourney;

// The cocktail has rules but nothing that draws it, so a level that holds one does not open.
TEST_F(UnviewedElements, ACocktailKeepsItsLevelFromOpening) {
    TestLevel level({"rgbyrg", "gbyrgb", "yr..gr", "rg..rg", "grbygb"});
    level.Block("cocktail", {{"positions", {level.Index({2, 2})}}}).Goal(MechId::COCKTAIL, 8, 0, ALL);
    EXPECT_FALSE(StartLevel(level));
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("Unknown mechId: 74")));
}

INSTANTIATE_TEST_SUITE_P(, ElementViews, testing::ValuesIn(ELEMENT_LEVELS), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, '-');
    return name;
});

} // namespace
} // namespace tallowby::test
