/*
 * Tests the scene tree: the order of component hooks, anchored layout, reparenting, and loading
 * and copying templates. Probe serves as the component under test, logging its hooks and binding
 * an enum, a colour and references to other probes. Tests of templates go through Parse, which
 * loads without creating nodes.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/async/Wait.h"
#include "platform/scene/Template.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mood { Calm, Stormy };
// Texts pair with the enumerators in order, so "stormy" loads as Mood::Stormy.
FIELD_ENUM(Mood, "calm", "stormy");

struct Probe : Component {
    struct Link {
        Ref<Probe> other;
        void Bind(Fields& fields) { fields("other", other); }
    };

    // These names are the keys a template uses. All three may be left out, as the Flag's empty
    // Probe shows, while a link without "other" is an error.
    void Bind(Fields& fields) override { fields("mood", mood)("tint", tint)("links", links); }
    void OnWake() override { *calls += "wake "; }
    void OnEnable() override { *calls += "enable "; }
    void OnStart() override { *calls += "start "; }
    void OnUpdate() override { *calls += "update "; }
    void OnDisable() override { *calls += "disable "; }
    void OnDestroy() override { *calls += "destroy "; }

    // Asks for destruction and then waits two frames, so "resumed" lands in the log after the
    // hooks that the destruction causes.
    Task<> DestroyOwnNode() {
        GetNode().Destroy();
        co_await DelayFrames(2);
        *calls += "resumed";
    }

    Mood mood = Mood::Calm;
    Color tint{0};
    std::vector<Link> links;
    // Shared, so a test can keep its own pointer and read the log once the component is destroyed.
    std::shared_ptr<std::string> calls = std::make_shared<std::string>();
};
// Lets templates name the component "Probe"; a name that is not known is reported as an unknown
// component.
REGISTER_COMPONENT(Probe);

TemplatePtr Parse(const char* text) {
    return Template::Load(DataReader(Json::parse(text)));
}

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

using SceneTest = LoopTest;

TEST_F(SceneTest, HooksFollowActivityAndDestructionWaitsForTheEndOfTheFrame) {
    const Ref<Node> parent = world.Root().CreateChild("Parent");
    parent->SetActive(false);
    const Ref<Probe> probe = parent->CreateChild("Child")->Add<Probe>();
    const auto calls = probe->calls;
    // Under an inactive parent not even the wake hook may run.
    RunFrames();
    EXPECT_EQ(*calls, "");

    parent->SetActive(true);
    probe->DestroyOwnNode().Forget();
    EXPECT_TRUE(probe);
    RunFrames(2);
    // Start and update come before disable and destroy: a node due for destruction still takes
    // part in the rest of its frame.
    EXPECT_EQ(*calls, "wake enable start update disable destroy resumed");
    EXPECT_EQ(parent->ChildCount(), 0);
    // The Ref notices that its target is gone and throws on access.
    EXPECT_THROW(probe->IsEnabled(), std::logic_error);
}

TEST_F(SceneTest, AnchoredRectanglesFollowTheirParent) {
    const Ref<Node> panel = world.Root().CreateChild("Panel");
    const Ref<Node> bar = panel->CreateChild("Bar");
    // Anchored to the full top edge of the panel, so the offsets are insets from that edge's ends.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetOffsets({10, -50}, {-10, 0});
    for (const float width : {200.0f, 600.0f}) {
        panel->SetSizeDelta({width, 400});
        // The panel is centred on the origin. At width 200 its left edge is -100 and its top 200,
        // so the bar's lower left corner is (-90, 150) and its upper right one (90, 200).
        EXPECT_THAT(bar->WorldCorners()[0], IsNear(Vec3(10 - width / 2, 150, 0)));
        EXPECT_THAT(bar->WorldCorners()[2], IsNear(Vec3(width / 2 - 10, 200, 0)));
    }
}

TEST_F(SceneTest, ReparentingCanKeepTheWorldPlacement) {
    const Ref<Node> deck = world.Root().CreateChild("Deck");
    deck->SetLocalPosition({5, 0, 0});
    deck->SetLocalEuler({20, -30, 90});
    deck->SetLocalScale(2);
    const Ref<Node> crate = world.Root().CreateChild("Crate");
    crate->SetPosition({1, 2, 3});
    crate->SetEuler({30, 0, -45});

    crate->SetParentKeepingWorld(deck);
    EXPECT_THAT(crate->Position(), IsNear(Vec3(1, 2, 3)));
    // Compares a direction, since one rotation can be written with different angles: 315 here is
    // the -45 set above.
    EXPECT_THAT(crate->Up(), IsNear(FromEuler({30, 0, 315}) * Vec3(0, 1, 0)));
    EXPECT_THAT(crate->WorldScale(), IsNear(Vec3(1)));
    // The crate is already below the deck, so this would close a loop in the tree.
    EXPECT_THROW(deck->SetParent(crate), std::logic_error);
}

TEST_F(SceneTest, EachCopyOfATemplateRefersToItsOwnNodes) {
    const TemplatePtr ship = Parse(R"({"name": "Ship", "layer": 3,
        "components": {"Probe": {"mood": "stormy", "tint": "#FF000000", "links": [{"other": "Flag"}]}},
        "children": [{"name": "Mast", "children": [{"name": "Flag", "components": {"Probe": {}}}]}]})");
    const Ref<Probe> first = ship->Instantiate<Probe>();
    // The second copy is cloned from a live instance, not from the template. Its link has to lead
    // to the Flag below itself, not to the one it was cloned from.
    for (const Ref<Probe>& copy : {first, Template::Clone(*first, {})}) {
        EXPECT_EQ(copy->mood, Mood::Stormy);
        // The last pair of digits is alpha, so "#FF000000" is red with alpha 0.
        EXPECT_EQ(copy->tint, Color(1, 0, 0, 0));
        EXPECT_EQ(copy->links.at(0).other, copy->GetNode().Find("Mast/Flag")->Get<Probe>());
        // The Flag sets no layer and takes the 3 from the Ship at the top.
        EXPECT_EQ(copy->links.at(0).other->GetNode().layer, 3);
    }
}

TEST_F(SceneTest, AMistakeInATemplateNamesItsPlace) {
    // Items are counted from 1 in messages. The ".." leads from Mast to its parent Ship, which
    // exists but carries no Probe.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Prob": {}})", "Ship/Mast: unknown component \"Prob\""},
        {R"({"Probe": {"mod": 1}})", "Ship/Mast: Probe: unknown field \"mod\""},
        {R"({"Probe": {"mood": "sad"}})", "mood: expected one of calm, stormy"},
        {R"({"Probe": {"links": [{}]}})", "links: item 1: field \"other\" is missing"},
        {R"({"Probe": {"links": [{"other": "Sail"}]}})", "other: no node \"Sail\""},
        {R"({"Probe": {"links": [{"other": ".."}]}})", "node \"Ship\" has no Probe"},
    };
    for (const auto& [components, message] : cases) {
        const std::string text =
            std::string(R"({"name": "Ship", "children": [{"name": "Mast", "components": )") + components + "}]}";
        // Parse never instantiates, so even a broken reference has to be found while loading.
        EXPECT_THAT([&] { Parse(text.c_str()); }, ThrowsMessage<DataError>(HasSubstr(message)));
    }
}

} // namespace
} // namespace tallowby::test
