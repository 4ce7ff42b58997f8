/*
 * Builds small trees of nodes from JSON and checks where the layout components put them. Centers()
 * writes the children's positions as one string, so a whole arrangement is compared at once and
 * independently of pivots. Layout runs when a scene is built, during a frame or through
 * RebuildLayout(), and the tests use all three ways.
 */
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiTest.h"

namespace tallowby::test {
namespace {

class LayoutTest : public UiTest {
protected:
    /// The centre of each active child, in whole units.
    std::string Centers(std::string_view group) {
        std::string centers;
        for (const auto& child : Named(group).Children()) {
            // The position is that of the pivot, so the centre of the rectangle is added: a child
            // of 100 units with the pivot [0, 1] has its centre at (50, -50) from there.
            const Vec2 center = Vec2(child->LocalPosition()) + child->LocalRect().Center();
            if (child->IsActive())
                centers += fmt::format("({} {})", std::lround(center.x), std::lround(center.y));
        }
        return centers;
    }
};

TEST_F(LayoutTest, CanvasCoversItsCameraInScaledUnits) {
    CanvasScaler& scaler = *canvas->Get<CanvasScaler>();
    scaler.referenceResolution = {1000, 8000};
    scaler.match = 0.5f;
    camera->GetNode().SetPosition({3, 4, -10});
    Canvas::UpdateAll();
    // On a screen of 500 by 1000 the ratios to the reference are 0.5 and 0.125. An even match
    // takes their geometric mean, 0.25, and the canvas measures 2000 by 4000.
    EXPECT_LT(glm::distance(canvas->Size(), Vec2(2000, 4000)), 0.1);
    EXPECT_LT(glm::distance(Vec2(camera->WorldToScreenPoint(canvas->WorldCorners()[2])), Screen::Size()), 0.1);
}

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    // In the second case the group reaches to 300, so the first child sits at 300 - 10 - 50 = 240
    // across and 300 - 30 - 50 = 220 up, with the others to its left. In the grid two cells and
    // their gap fill the 600 exactly, and the third is centred in a row of its own.
    const std::pair<std::string, std::string> cases[] = {
        {R"("HorizontalLayout": {"spacing": 20})", "(-120 0)(0 0)(120 0)"},
        {R"("HorizontalLayout": {"align": "topRight", "padding": [10, 30], "reverse": true})",
         "(240 220)(140 220)(40 220)"},
        {R"("VerticalLayout": {"align": "bottomLeft", "padding": {"bottom": 50}})", "(-250 0)(-250 -100)(-250 -200)"},
        {R"("GridLayout": {"cellSize": [250, 80], "spacing": [100, 20]})", "(-175 50)(175 50)(0 -50)"},
    };
    for (const auto& [group, centers] : cases) {
        // The inactive child of 900 units must take no room.
        Build(R"([{"name": "Group", "size": 600, "components": {)" + group + R"(}, "children": [
            {"size": 100}, {"size": 900, "active": false}, {"size": 100, "pivot": [0, 1]}, {"size": 100}]}])");
        EXPECT_EQ(Centers("Group"), centers) << group;
        Named("Group").Destroy();
    }
}

TEST_F(LayoutTest, ElementsShareTheSpareRoom) {
    Build(R"([{"name": "Row", "size": [700, 100], "components": {"HorizontalLayout": {}}, "children": [
        {"name": "Count", "components": {"LayoutElement": {"minWidth": 100}}},
        {"components": {"LayoutElement": {"flexible": 1}}},
        {"position": [5, 5], "components": {"LayoutElement": {"ignore": true}}},
        {"components": {"LayoutElement": {"flexible": 2}}}]}])");
    // Of 700 units the first child needs 100, and the other 600 are shared 1 to 2, as 200 and 400.
    // With a minimum of 400 the spare 300 becomes 100 and 200. The ignored child keeps its place
    // both times.
    EXPECT_EQ(Centers("Row"), "(-300 0)(-150 0)(5 5)(150 0)");
    The<LayoutElement>("Count").minWidth = 400;
    RebuildLayout(Named("Row"));
    EXPECT_EQ(Centers("Row"), "(-150 0)(100 0)(5 5)(250 0)");
}

TEST_F(LayoutTest, NestedFittersSettleInOneFrame) {
    Build(R"([{"name": "List", "size": [300, 0],
        "components": {"VerticalLayout": {"stretch": true, "padding": 10}, "SizeFitter": {"height": true}},
        "children": [{"size": 40}, {"components": {"VerticalLayout": {"stretch": true}, "SizeFitter": {"height": true}},
            "children": [{"name": "Note", "components": {"SizeFitter": {"height": true},
                "Text": {"text": "one two three", "size": 50, "lineSpacing": 1}}}]}]}])");
    // Padding takes 20, the first child 40 and the two lines of the note 50 each: 160. A single
    // line leaves 110, and the change has to climb through both fitters in one frame.
    EXPECT_EQ(Named("List").Size(), Vec2(300, 160));
    The<Text>("Note").SetText("one");
    RunFrames();
    EXPECT_EQ(Named("List").Size(), Vec2(300, 110));
}

TEST_F(LayoutTest, AnAnimatedChildIsLeftAloneUntilTheGroupChanges) {
    Build(R"([{"name": "Column", "components": {"VerticalLayout": {}},
               "children": [{"name": "A", "size": 100}, {"name": "B", "size": 100}]}])");
    // Moves a child as an animation would. The group must not pull it back in later frames, but
    // losing B makes it place A afresh.
    Named("A").SetLocalPosition({400, 70, 0});
    RunFrames(3);
    EXPECT_EQ(Centers("Column"), "(400 70)(0 -50)");
    Named("B").Destroy();
    RunFrames(2);
    EXPECT_EQ(Centers("Column"), "(0 0)");
}

} // namespace
} // namespace tallowby::test
