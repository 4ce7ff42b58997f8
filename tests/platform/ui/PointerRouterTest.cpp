#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiTest.h"

namespace tallowby::test {
namespace {

class PointerRouterTest : public UiTest {
protected:
    std::string HitAt(Vec2 point) {
        const Hit hit = HitTest(ToScreen(point));
        return hit ? hit.node->name : "";
    }

    void Record(std::string_view name) {
        PointerEvents& events = *Named(name).Add<PointerEvents>();
        events.pressed.Subscribe(&events, [this](auto&) { log += "down "; });
        events.released.Subscribe(&events, [this](auto&) { log += "up "; });
        events.clicked.Subscribe(&events, [this](auto&) { log += "click "; });
        events.longPressed.Subscribe(&events, [this](auto&) { log += "long "; });
    }

    std::string log;
};

TEST_F(PointerRouterTest, HitsWhatIsDrawnInFront) {
    Build(R"([
        {"name": "Raised", "position": [-300, 0], "size": 100, "components": {"Canvas": {"sortingOrder": 1}, "Image": {}}},
        {"name": "Panel", "size": [800, 200], "components": {"Image": {}}},
        {"name": "Lowered", "size": [800, 400], "components": {"Canvas": {"sortingOrder": -1}, "Image": {}}},
        {"name": "Button", "size": 100, "components": {"Button": {}},
         "children": [{"name": "Badge", "position": [80, 0], "size": 60, "components": {"Image": {}}}]},
        {"name": "Glow", "size": 2000, "components": {"Image": {"raycastTarget": false}}},
        {"name": "Flat", "size": 2000, "scale": [0, 1], "components": {"Image": {}}},
        {"components": {"CanvasGroup": {"blocksRaycasts": false}},
         "children": [{"name": "Ghost", "size": 2000, "components": {"Image": {}}}]},
        {"position": [0, 600], "size": 100, "components": {"ClipRect": {}},
         "children": [{"name": "Clipped", "size": 400, "components": {"Image": {}}}]}])");

    EXPECT_EQ(HitAt({-300, 0}), "Raised");
    EXPECT_EQ(HitAt({300, 0}), "Panel");
    EXPECT_EQ(HitAt({300, 150}), "Lowered");
    EXPECT_EQ(HitAt({0, 0}), "Button");
    EXPECT_EQ(HitAt({90, 0}), "Button");
    EXPECT_EQ(HitAt({0, 600}), "Clipped");
    EXPECT_EQ(HitAt({100, 600}), "");
}

TEST_F(PointerRouterTest, TellsTapsFromOtherPresses) {
    Build(R"([{"name": "Pad", "size": [900, 60]}])");
    Record("Pad");

    Drag({0, 0}, {30, 0});
    Up();
    EXPECT_EQ(std::exchange(log, ""), "down up click ");

    Drag({0, 0}, {0, 50});
    EXPECT_TRUE(router.IsPointerOverUi());
    Up();
    EXPECT_FALSE(router.IsPointerOverUi());
    EXPECT_EQ(std::exchange(log, ""), "down up ") << "released beside it";

    Drag({0, 0}, {400, 0});
    Up();
    EXPECT_EQ(std::exchange(log, ""), "down up ") << "a swipe along it";

    Down({0, 0});
    RunSeconds(2.5);
    Named("Pad").SetActive(false);
    Up();
    EXPECT_EQ(log, "down long up ") << "hidden while held";
}

TEST_F(PointerRouterTest, AButtonThatShrinksUnderTheFingerIsStillClickedAtItsEdge) {
    Build(R"([{"name": "Pad", "size": 400}])");
    Record("Pad");
    Down({195, 0});
    Named("Pad").SetLocalScale(0.95f);
    Up();
    EXPECT_EQ(log, "down up click ");
}

TEST_F(PointerRouterTest, AScrollTakesThePressFromAButtonInside) {
    Build(R"([{"size": 400, "components": {"ScrollArea": {"content": "List"}},
               "children": [{"name": "List", "size": [400, 2000], "children": [{"name": "Row", "size": 300}]}]}])");
    Record("Row");
    Drag({0, 0}, {0, 40});
    EXPECT_EQ(log, "down up ");
    Up();
    EXPECT_EQ(log, "down up ");
}

TEST_F(PointerRouterTest, FilteredAndDisabledButtonsStaySilent) {
    Build(R"([{"name": "Group", "components": {"CanvasGroup": {}},
               "children": [{"name": "Button", "size": 100, "components": {"Button": {}},
                             "children": [{"size": 100, "components": {"Image": {}}}]}]}])");
    int clicks = 0;
    const Subscription counting = The<Button>("Button").clicked.Subscribe([&] { ++clicks; });

    router.pressFilter = [](const Node&) { return false; };
    TapOn("Button");
    EXPECT_EQ(clicks, 0);
    router.pressFilter = [](const Node& hit) { return hit.name == "Button"; };
    TapOn("Button");
    EXPECT_EQ(clicks, 1);
    The<CanvasGroup>("Group").interactable = false;
    TapOn("Button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, SurvivesHandlersThatDestroyOrThrow) {
    Build(R"([{"name": "Below", "size": 100, "components": {"PointerEvents": {}}},
              {"name": "Above", "size": 100, "components": {"Button": {}}}])");
    Button& above = The<Button>("Above");
    above.clicked.Subscribe(&above, [&] {
        above.GetNode().Destroy();
        throw std::runtime_error("sunk");
    });
    Tap({0, 0});
    EXPECT_EQ(errors.Take().size(), 1u);

    PointerEvents& below = The<PointerEvents>("Below");
    below.dragged.Subscribe(&below, [&](auto&) { below.GetNode().Destroy(); });
    Drag({0, 0}, {200, 0});
    Up();
    EXPECT_EQ(HitAt({0, 0}), "");
}

} // namespace
} // namespace tallowby::test
