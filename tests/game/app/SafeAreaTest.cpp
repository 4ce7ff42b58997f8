#include "game/app/SafeArea.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/render/Screen.h"
#include "platform/scene/Template.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

/// Where a rectangle that fills its parent ends up: its anchored position, and its lower-left and upper-right offsets.
struct Placement {
    Vec2 position{0};
    Vec2 offsetMin{0};
    Vec2 offsetMax{0};
};

class SafeAreaTest : public LoopTest {
protected:
    /// Starts a SafeArea with these settings, given as a template would give them.
    Placement Apply(std::string_view settings) {
        const auto shape = Template::Load(DataReader(Json::parse(fmt::format(
            R"({{"name": "Panel", "anchorMin": [0, 0], "anchorMax": [1, 1], "components": {{"SafeArea": {}}}}})",
            settings))));
        const Ref<Node> node = shape->Instantiate(world.Root());
        RunFrames();
        return {node->AnchoredPosition(), node->OffsetMin(), node->OffsetMax()};
    }

    void ExpectPlacement(std::string_view settings, Placement expected) {
        const Placement placed = Apply(settings);
        EXPECT_EQ(placed.position, expected.position) << settings;
        EXPECT_EQ(placed.offsetMin, expected.offsetMin) << settings;
        EXPECT_EQ(placed.offsetMax, expected.offsetMax) << settings;
    }
};

TEST_F(SafeAreaTest, AScreenWithoutCutOutsLeavesEveryRectangleWhereItIs) {
    const Screen screen(1000, 2000);
    for (const char* settings :
         {R"({"sides": ["top", "bottom", "left"]})", R"({"sides": ["top", "right"], "type": "fill"})"})
        ExpectPlacement(settings, {});
}

TEST_F(SafeAreaTest, MarginsMoveOrPullInOnlyTheChosenSides) {
    // Unsafe: 30 on the left and on the right, 80 at the bottom, 100 at the top.
    const Screen screen(1000, 2000, {{30, 80}, {970, 1900}});
    ExpectPlacement(R"({"sides": ["top"]})", {{0, -100}, {0, -100}, {0, -100}});
    ExpectPlacement(R"({"sides": ["top", "bottom"]})", {{0, 80}, {0, 80}, {0, 80}});
    ExpectPlacement(R"({"sides": ["left", "right"]})", {{-30, 0}, {-30, 0}, {-30, 0}});
    ExpectPlacement(R"({"sides": ["left"]})", {{30, 0}, {30, 0}, {30, 0}});
    ExpectPlacement(R"({"type": "fill"})", {});
    ExpectPlacement(R"({"sides": ["top", "bottom"], "type": "fill"})", {{0, -10}, {0, 80}, {0, -100}});
    ExpectPlacement(R"({"sides": ["top"], "type": "fill", "topFactor": 0.5})", {{0, -25}, {0, 0}, {0, -50}});
    ExpectPlacement(R"({"sides": ["left", "right"], "type": "fill"})", {{0, 0}, {30, 0}, {-30, 0}});
}

} // namespace
} // namespace tallowby::test
