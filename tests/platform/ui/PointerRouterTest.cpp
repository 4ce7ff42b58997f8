/*
 * Sends presses, drags and swipes at small scenes and checks which node is hit and which events it
 * gets. HitAt() names the node found at a canvas point, and Record() logs a node's events as
 * words, so a whole gesture reads as one string. Other tests count button clicks or press nodes by
 * name, which works just where a player could reach them.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiTest.h"

namespace tallowby::test {
namespace {

class PointerRouterTest : public UiTest {
protected:
    std::string HitAt(Vec2 point) {
        // An empty string stands for no hit.
        const Hit hit = HitTest(At(point.x, point.y));
        return hit ? hit.node->name : "";
    }

    void Record(std::string_view name) {
        // The recorded nodes have no image; this component is what lets them be hit.
        PointerEvents& events = *Named(name).Add<PointerEvents>();
        events.pressed.Subscribe(&events, [this](auto&) { log += "down "; });
        events.released.Subscribe(&events, [this](auto&) { log += "up "; });
        events.clicked.Subscribe(&events, [this](auto&) { log += "click "; });
        events.longPressed.Subscribe(&events, [this](auto&) { log += "long "; });
    }

    std::string log;
};

TEST_F(PointerRouterTest, HitsWhatIsDrawnInFront) {
    // Later siblings lie in front unless a canvas has a sorting order of its own: Raised comes
    // first and still wins, while Lowered is found just outside the panel. Glow, Flat and Ghost
    // cover everything, and each has a different reason to be passed over.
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
    // This point is outside the button, which ends at 50, but on its badge, which spans 50 to 110.
    // A hit on a child without a handler goes to the parent that has one.
    EXPECT_EQ(HitAt({90, 0}), "Button");
    EXPECT_EQ(HitAt({0, 600}), "Clipped");
    // The image reaches 200 units from its centre, but the clip stops at 50.
    EXPECT_EQ(HitAt({100, 600}), "");
}

TEST_F(PointerRouterTest, TellsTapsFromOtherPresses) {
    Build(R"([{"name": "Pad", "size": [900, 60]}])");
    Record("Pad");

    // A finger that slips by 30 units still taps.
    Swipe(At(0, 0), At(30, 0));
    EXPECT_EQ(std::exchange(log, ""), "down up click ");

    // The pad is 60 high, so 50 is beyond its edge at 30.
    Drag(At(0, 0), At(0, 50));
    EXPECT_TRUE(router.IsPointerOverUi());
    PointerUp();
    EXPECT_FALSE(router.IsPointerOverUi());
    EXPECT_EQ(std::exchange(log, ""), "down up ") << "released beside it";

    // The pad reaches to 450 and the finger is still on it at the end; the distance alone rules
    // out the click.
    Swipe(At(0, 0), At(400, 0));
    EXPECT_EQ(std::exchange(log, ""), "down up ") << "a swipe along it";

    PointerDown(At(0, 0));
    RunSeconds(2.5);
    // A node hidden during a press still gets its release, so that nothing stays pressed, but no
    // click.
    Named("Pad").SetActive(false);
    PointerUp();
    EXPECT_EQ(log, "down long up ") << "hidden while held";
}

TEST_F(PointerRouterTest, AButtonThatShrinksUnderTheFingerIsStillClickedAtItsEdge) {
    Build(R"([{"name": "Pad", "size": 400}])");
    Record("Pad");
    PointerDown(At(195, 0));
    // The edge moves from 200 to 190 and leaves the finger at 195 outside. The click must count
    // all the same, since buttons often shrink when pressed.
    Named("Pad").SetLocalScale(0.95f);
    PointerUp();
    EXPECT_EQ(log, "down up click ");
}

TEST_F(PointerRouterTest, AScrollTakesThePressFromAButtonInside) {
    Build(R"([{"size": 400, "components": {"ScrollArea": {"content": "List"}},
               "children": [{"name": "List", "size": [400, 2000], "children": [{"name": "Row", "size": 300}]}]}])");
    Record("Row");
    Drag(At(0, 0), At(0, 40));
    // The row gets its release as soon as the scroll takes over, while the finger is still down.
    // Lifting the finger must not send a second one.
    EXPECT_EQ(log, "down up ");
    PointerUp();
    EXPECT_EQ(log, "down up ");
}

TEST_F(PointerRouterTest, FilteredAndDisabledButtonsStaySilent) {
    Build(R"([{"name": "Group", "components": {"CanvasGroup": {}},
               "children": [{"name": "Button", "size": 100, "components": {"Button": {}},
                             "children": [{"size": 100, "components": {"Image": {}}}]}]}])");
    int clicks = 0;
    const Subscription counting = The<Button>("Button").clicked.Subscribe([&] { ++clicks; });

    router.pressFilter = [](const Node&) { return false; };
    // The press does arrive, so Press() succeeds; the filter merely keeps the button from being
    // clicked.
    EXPECT_TRUE(Press("Button"));
    EXPECT_EQ(clicks, 0);
    // The image inside covers the button, yet the filter is given the button, the node that
    // handles the press.
    router.pressFilter = [](const Node& hit) { return hit.name == "Button"; };
    EXPECT_TRUE(Press("Button"));
    EXPECT_EQ(clicks, 1);
    // The filter still lets the button through here, so the group alone blocks the click.
    The<CanvasGroup>("Group").interactable = false;
    EXPECT_TRUE(Press("Button"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, PressingByNameFailsForWhatAPlayerCouldNotReach) {
    Build(R"([{"name": "Covered", "size": 100, "components": {"Button": {}}},
              {"name": "Lid", "size": 200, "components": {"Image": {}}},
              {"name": "OffScreen", "position": [900, 0], "size": 100, "components": {"Button": {}}}])");
    // The lid comes later and is larger, so it would take the press. The same name works once the
    // lid is hidden, also with its parent in front.
    EXPECT_FALSE(Press("Covered", 0.1));
    EXPECT_FALSE(Press("OffScreen", 0.1));
    Named("Lid").SetActive(false);
    EXPECT_TRUE(Press("Canvas/Covered"));
}

TEST_F(PointerRouterTest, SurvivesHandlersThatDestroyOrThrow) {
    Build(R"([{"name": "Below", "size": 100, "components": {"PointerEvents": {}}},
              {"name": "Above", "size": 100, "components": {"Button": {}}}])");
    Button& above = The<Button>("Above");
    // The handler destroys the very button that is calling it and then throws. The router has to
    // log the error once and carry on.
    above.clicked.Subscribe(&above, [&] {
        above.GetNode().Destroy();
        throw std::runtime_error("sunk");
    });
    Tap(At(0, 0));
    EXPECT_EQ(errors.Take().size(), 1u);

    PointerEvents& below = The<PointerEvents>("Below");
    below.dragged.Subscribe(&below, [&](auto&) { below.GetNode().Destroy(); });
    // The button above is gone, so the swipe reaches the node below, which destroys itself at the
    // first drag. The rest of the swipe then has no target.
    Swipe(At(0, 0), At(200, 0));
    EXPECT_EQ(HitAt({0, 0}), "");
}

} // namespace
} // namespace tallowby::test
