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

namespace tallowby::test {
namespace {

using namespace game;
using namespace match3;

/// The first shipped level that has the element.
struct ElementLevel {
    const char* name;
    int order;
};

constexpr ElementLevel ELEMENT_LEVELS[] = {
    {"box", 6},      {"sand", 8},     {"helm", 11},    {"orange-box", 13}, {"coconut", 15}, {"cauldron", 17},
    {"cloud", 21},   {"rope", 23},    {"rune", 26},    {"mask-box", 28},   {"totem", 33},   {"sand-castle", 36},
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
        if (auto result = check("cauldrons", ShownCount(layers.fig1, "Cauldron_Element"), cauldrons->CauldronCells().size());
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
        ASSERT_TRUE(PlayWithBot(3));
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

INSTANTIATE_TEST_SUITE_P(, ElementViews, testing::ValuesIn(ELEMENT_LEVELS),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace tallowby::test
