/*
 * Moves a boat and changes material values in a small scene, driven by the triggers that the rig's
 * states fire. Prepare loads the definitions, sets up the controller under test and starts the
 * clock. Entering a state fires its start or end triggers, and the controller then advances the
 * matching changes while the clock runs. A change that has ended or been stopped ignores its start
 * trigger until Reset, which also puts the starting values back.
 */
#include <gmock/gmock.h>

#include "game/movies/MaterialPropertyController.h"
#include "game/movies/MovieFixture.h"
#include "game/movies/ObjectMoveController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;

// Shared by both fixtures: "Sail" fires the start triggers of a move and a material change
// together, and "Stop" fires their end triggers. "Arrived" is entered by "AfterMove", so reaching
// it shows that a finished move has triggered the rig.
constexpr const char* RIG = R"({
    "Idle": {},
    "Sail": {"behaviours": [{"type": "ObjectMoveTriggerBehaviour", "trigger": "Go"},
                            {"type": "MaterialPropertyTriggerBehaviour", "trigger": "Glow"}]},
    "Drift": {"behaviours": [{"type": "ObjectMoveTriggerBehaviour", "trigger": "Drift"}]},
    "Stop": {"behaviours": [{"type": "ObjectMoveTriggerBehaviour", "trigger": "Halt"},
                            {"type": "MaterialPropertyTriggerBehaviour", "trigger": "Dim"}]},
    "Arrived": {"trigger": "AfterMove"}})";

class Moves : public MovieFixture {
protected:
    void Prepare(const std::string& directions) {
        // Broken directions are logged by the time Prepare returns, so a test can read the
        // messages before it triggers anything.
        Load(RIG, R"("objectsMoveDirections": [)" + directions + "]");
        moves = std::make_shared<ObjectMoveController>(*scene, *root->FindDescendant("Camera")->Get<Camera>(), clock);
        moves->Setup();
        subscription = moves->OnObjectMoved.Subscribe([this](const std::string& trigger) { moved.push_back(trigger); });
        clock->Play();
    }
    // The directions name the rig as their object, yet it is the boat above it that travels, from
    // x = -2.
    float X() const { return boat->Position().x; }

    std::shared_ptr<ObjectMoveController> moves;
    std::vector<std::string> moved;
    Subscription subscription;
};

TEST_F(Moves, ATargetMoveArrivesExactlyFiresAfterMoveAndReportsOnce) {
    // The way from -2 to 2 takes 4 / 35, or about 0.11 seconds, so the move is long over when the
    // test looks.
    Prepare(R"({"startTrigger": "Go", "moveType": "toPosition", "toTransform": "Buoy", "toPositionSpeed": 35,
                "object": "Boat/Rig", "afterMoveTrigger": true})");
    Trigger("Sail");
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(X(), 2) << "a step longer than the way left stops at the target";
    EXPECT_THAT(moved, ElementsAre("Go"));
    EXPECT_EQ(rig->StateName(), "Arrived");

    Trigger("Sail");
    RunSeconds(0.5);
    EXPECT_THAT(moved, ElementsAre("Go")) << "an ended move waits for a reset";
    moves->Reset();
    EXPECT_FLOAT_EQ(X(), -2);
    Trigger("Sail");
    RunSeconds(0.5);
    EXPECT_THAT(moved, ElementsAre("Go", "Go"));
}

TEST_F(Moves, ACurveMoveFollowsItsCurvesWhileTheClockRunsAndEndsWhenItLeavesTheView) {
    // The curve gives the position itself and not an offset from the start: 10 units a second make
    // x = 5 after half a second. The view ends at x = 10 and the box is 1 wide, so it is out of
    // sight at 10.5, where the move ends well short of the 15 that the time would allow.
    Prepare(R"({"startTrigger": "Drift", "object": "Boat/Rig",
                "moveCurveX": [[0, 0], [4, 40, "linear"]], "moveCurveY": [[0, 1], [4, 1]]})");
    Trigger("Drift");
    RunSeconds(0.5);
    EXPECT_NEAR(X(), 5, 0.3);
    clock->Pause();
    const float paused = X();
    RunSeconds(1);
    EXPECT_EQ(X(), paused);
    EXPECT_THAT(moved, ElementsAre());

    clock->Play();
    RunSeconds(1);
    EXPECT_THAT(moved, ElementsAre("Drift")) << "the box has left the camera's view";
    EXPECT_LT(X(), 11);
}

TEST_F(Moves, AnEndTriggerStopsItsOwnMoveAndAMoveWithABrokenEntryIsSkipped) {
    // The second direction would bring the boat to the buoy at once if it ran, so x = -1 after a
    // second shows that an unknown end trigger rules out the whole direction. The broken entries
    // are logged in the order of the list.
    Prepare(R"({"startTrigger": "Go", "endTrigger": "Halt", "moveType": "toPosition", "toTransform": "Buoy",
                "toPositionSpeed": 1, "object": "Boat/Rig", "afterMoveTrigger": true},
               {"startTrigger": "Go", "endTrigger": "Missing", "moveType": "toPosition", "toTransform": "Buoy",
                "toPositionSpeed": 100, "object": "Boat/Rig"},
               {"startTrigger": "", "object": "Boat/Rig"},
               {"startTrigger": "Drift", "object": "Boat/Rig", "moveCurveY": [1]})");
    EXPECT_THAT(errors.Take(),
                ElementsAre(HasSubstr("END trigger 'Missing' in object 'Rig'"),
                            HasSubstr("Start trigger is empty in object 'Rig'"), HasSubstr("move curve without keys")));
    Trigger("Sail");
    RunSeconds(1);
    EXPECT_NEAR(X(), -1, 0.05) << "only the first direction moves";
    Trigger("Stop");
    const float stopped = X();
    RunSeconds(1);
    EXPECT_EQ(X(), stopped);
    // A stopped move counts as finished: it is reported under its start trigger and fires
    // "AfterMove", although the boat never reached the buoy.
    EXPECT_THAT(moved, ElementsAre("Go"));
    EXPECT_EQ(rig->StateName(), "Arrived");
    Trigger("Stop");
    EXPECT_THAT(moved, ElementsAre("Go")) << "a second stop does nothing";
}

class Materials : public MovieFixture {
protected:
    void Prepare(const std::string& definitions) {
        Load(RIG, R"("materialPropertyDefinitions": [)" + definitions + "]");
        sail = root->FindDescendant("Sail")->Get<SpriteRenderer>();
        // Set before the controller is created, so that 0.5 is the value it starts from and the
        // one that Reset must bring back.
        sail->OwnMaterial().SetFloat("_Brightness", 0.5f);
        changes = std::make_shared<MaterialPropertyController>(*scene, clock);
        changes->Setup();
        clock->Play();
    }
    float Value(std::string_view name) const { return sail->material->GetFloat(name); }

    Ref<SpriteRenderer> sail;
    std::shared_ptr<MaterialPropertyController> changes;
};

TEST_F(Materials, AValueMovesToItsTargetWithoutPassingItAndAResetPutsEachPropertyBack) {
    // Brightness needs 1 / 7, or about 0.14 seconds, for its way from 0.5 to 1.5 and must then
    // hold. The flash rises by 0.5 a second from 0 and is half way when the test looks.
    Prepare(R"({"startTrigger": "Glow", "shaderVariable": "_Brightness", "changeType": "toValue", "toValue": 1.5,
                "toValueSpeed": 7, "references": [{"object": "Sail"}]},
               {"startTrigger": "Glow", "shaderVariable": "_Flash", "changeType": "toValue", "toValue": 1,
                "toValueSpeed": 0.5, "references": [{"object": "Sail"}]})");
    Trigger("Sail");
    RunSeconds(1);
    EXPECT_EQ(Value("_Brightness"), 1.5f) << "it stops at the target";
    EXPECT_NEAR(Value("_Flash"), 0.5f, 0.02f) << "both definitions of one trigger run";

    changes->Reset();
    EXPECT_EQ(Value("_Brightness"), 0.5f);
    EXPECT_EQ(Value("_Flash"), 0) << "each property keeps its own first value";
}

TEST_F(Materials, AnEndTriggerFreezesACurveAndInactiveOrBrokenDefinitionsAreIgnored) {
    // The inactive definition would take "_Alpha" to 0 almost at once if it ran. In the second
    // one, the bad material id costs only that reference, and the other still follows the curve
    // from 1 to 0 over 2 seconds.
    Prepare(R"({"isActive": false, "startTrigger": "Glow", "shaderVariable": "_Alpha", "changeType": "toValue",
                "toValue": 0, "toValueSpeed": 100, "references": [{"object": "Sail"}]},
               {"startTrigger": "Glow", "endTrigger": "Dim", "shaderVariable": "_Saturation",
                "changeCurve": [[0, 1], [2, 0, "linear"]], "references": [{"object": "Sail"}, {"object": "Sail", "materialId": 3}]},
               {"startTrigger": "Glow", "shaderVariable": "_Saturation", "references": []})");
    EXPECT_THAT(errors.Take(),
                ElementsAre(HasSubstr("names a material that does not exist"), HasSubstr("objects list is empty")));
    Trigger("Sail");
    RunSeconds(1);
    clock->Pause();
    RunSeconds(1);
    EXPECT_NEAR(Value("_Saturation"), 0.5f, 0.02f) << "a paused movie holds the value";
    EXPECT_EQ(Value("_Alpha"), 1) << "the inactive definition never runs";
    clock->Play();
    Trigger("Stop");
    const float frozen = Value("_Saturation");
    // Left running, the curve would come down to 0 within this second.
    RunSeconds(1);
    EXPECT_EQ(Value("_Saturation"), frozen);
    // Fires "Glow" again, which would start the curve anew from 1 if the stop did not hold.
    Trigger("Sail");
    RunSeconds(1);
    EXPECT_EQ(Value("_Saturation"), frozen) << "a stopped change waits for a reset";
}

} // namespace
} // namespace tallowby::test
