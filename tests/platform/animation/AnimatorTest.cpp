/*
 * Checks the animator by spawning small node trees from JSON, letting states drive them and
 * comparing the pose with values worked out from the keys. Load fills root, animator and body,
 * which the tests that call it then share. Show poses a state at a chosen moment without running a
 * frame, whereas RunFrames and RunSeconds move the clock and leave the posing to the animator. The
 * last test treats IdleMotion, which moves a node without states, in the same way.
 */
#include "platform/animation/Animator.h"

#include <gmock/gmock.h>

#include "platform/animation/StateBehaviour.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "support/Content.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Gives the channels a text field to drive; "rest" is the value that must come back once no state
// drives it.
struct Signpost : Component {
    void Bind(Fields& fields) override { fields("label", label); }

    std::string label = "rest";
};
REGISTER_COMPONENT(Signpost);

// Counts its visits and asks to leave its state by trigger, so a test can see when behaviours are
// entered and updated.
struct VisitCounter : StateBehaviour {
    void Bind(Fields& fields) override { fields("leaveAfter", leaveAfter); }
    void OnEnter(Animator&) override {
        ++visits;
        frames = 0;
    }
    void OnUpdate(Animator& animator) override {
        // Equality sets the trigger once per visit, at the update numbered leaveAfter. Since
        // frames is at least 1 here, a leaveAfter of 0 never sets it.
        if (++frames == leaveAfter)
            animator.SetTrigger("NextState");
    }

    int leaveAfter = 0;
    int visits = 0;
    int frames = 0;
};
REGISTER_STATE_BEHAVIOUR(VisitCounter);

class AnimatorTest : public LoopTest {
protected:
    // Takes the JSON object of states. Body lies two levels below the animator, so channels can
    // reach it by its name alone or by the path Shell/Body.
    void Load(const std::string& states) {
        root = Spawn(R"({"name": "Crab", "components": {"Animator": {"states": )" + states + R"(}}, "children": [
            {"name": "Shell", "children": [{"name": "Body", "position": [1, 2], "scale": 2, "components": {
                "SpriteRenderer": {"color": "#ff0000"}, "Signpost": {}}}]}]})");
        animator = root->Get<Animator>();
        body = root->FindDescendant("Body");
    }
    // Evaluate writes the pose at once, so the checks that follow see exactly this moment with no
    // frame time added.
    void Show(std::string_view state, float normalizedTime) {
        animator->Play(state, normalizedTime);
        animator->Evaluate();
    }
    float X() const { return body->LocalPosition().x; }

    Ref<Node> root;
    Ref<Animator> animator;
    Ref<Node> body;
};

TEST_F(AnimatorTest, ChannelsDriveNodesFieldsAndMaterialsAndGiveThemBack) {
    Load(R"({"still": {}, "all": {"duration": 2, "ease": "linear",
        "Body.y+": [0, 8], "Shell/Body.scale*": [[0, 1], [2, [3, 5]]], ".rotation": [0, -180],
        "Body.alpha": [1, 0], "Body.SpriteRenderer/sortingOrder": 7, "Body._Flash": [0, 1], "Body.sprite": null,
        "Body.label": ["a", "b", "c"], "Shell.active": [[0, true], [0.9, false]], "Hat?.x": 1}})");
    const auto renderer = body->Get<SpriteRenderer>();
    // Set after the load and expected back further down, so the rest value cannot be the one the
    // node was loaded with.
    const auto sprite = renderer->sprite = std::make_shared<Sprite>();

    // Half of the duration of 2 is time 1. There y+ adds 4 to the resting 2, giving 6; scale*
    // multiplies 2 by 2 and 3, giving 4 and 6 and leaving z alone; and the rotation of -90 reads
    // as 270. The question mark in "Hat?.x" lets the load pass although there is no such node.
    Show("all", 0.5f);
    EXPECT_EQ(body->LocalPosition(), Vec3(1, 6, 0));
    EXPECT_EQ(body->LocalScale(), Vec3(4, 6, 2));
    EXPECT_EQ(root->LocalEuler().z, 270);
    EXPECT_EQ(renderer->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(renderer->sortingOrder, 7);
    EXPECT_EQ(renderer->material->GetFloat("_Flash"), 0.5f);
    EXPECT_EQ(renderer->sprite, nullptr);
    EXPECT_EQ(body->Get<Signpost>()->label, "b");
    EXPECT_FALSE(body->IsActiveInHierarchy());

    // Writes x, which no channel drove, and y, which one did. The next state has no channels, so y
    // goes back to its rest of 2 while x keeps the 5.
    body->SetAnchoredPosition({5, 6});
    Show("still", 0);
    EXPECT_EQ(body->LocalPosition(), Vec3(5, 2, 0)) << "x was never driven";
    EXPECT_EQ(body->LocalScale(), Vec3(2));
    EXPECT_EQ(renderer->color, Color(1, 0, 0, 1));
    EXPECT_EQ(renderer->sprite, sprite);
    EXPECT_EQ(body->Get<Signpost>()->label, "rest");
    EXPECT_TRUE(body->IsActiveInHierarchy());

    // A value given back is not written again, so a scale set by other code must outlast the
    // following frames.
    body->SetLocalScale(9);
    RunFrames(2);
    EXPECT_EQ(body->LocalScale(), Vec3(9));
}

TEST_F(AnimatorTest, TimeCountsOnPastTheEndAndStandsStillWhileDisabled) {
    // The state called "default" starts although it is not the first. At speed 2, 0.75 s makes
    // 1.5, which its loop wraps to 0.5 and so to x = 5; "once" would already rest at 10.
    Load(R"({"once": {"Body.x": [[0, 0], [1, 10, "linear"]]},
             "default": {"loop": true, "Body.x": [[0, 0], [1, 10, "linear"]]}})");
    animator->speed = 2;
    RunSeconds(0.75);
    EXPECT_NEAR(X(), 5, 1e-3f);

    // A disabled animator still obeys Show, but a second of frames neither moves its pose nor
    // completes the task.
    animator->SetEnabled(false);
    Show("once", 0.25f);
    const Task<> played = animator->WhenPlayed();
    RunSeconds(1);
    EXPECT_FLOAT_EQ(X(), 2.5f);
    EXPECT_FALSE(played.IsDone());

    animator->SetEnabled(true);
    // An unknown state leaves the present one running: 0.25 plus one second at speed 2 is 2.25,
    // while x holds its last key.
    animator->Play("unknown");
    RunSeconds(1);
    EXPECT_EQ(X(), 10);
    EXPECT_NEAR(animator->NormalizedTime(), 2.25f, 1e-3f);
    EXPECT_TRUE(played.IsDone());
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePresentPoseAndCanBeInterrupted) {
    Load(R"({"left": {"Body.x": -9, "Body.rotation": -20}, "right": {"Body.x": 11}, "rest": {}})");
    // Without a "default" the first state starts. One frame puts it in its pose, from which the
    // fade then sets out.
    RunFrames();
    animator->CrossFade("right", 1);
    EXPECT_EQ(animator->StateName(), "right");
    RunSeconds(0.75);
    // -9 plus three quarters of the way to 11 is 6. "right" has no rotation, so that fades towards
    // its rest of 0: a quarter of -20 is left, which reads as 355.
    EXPECT_NEAR(X(), 6, 1e-3f);
    EXPECT_NEAR(body->LocalEuler().z, 355, 1e-2f);
    // Interrupts at x = 6 and not at either state's value. Halfway from there to the resting 1 is
    // 3.5.
    animator->CrossFade("rest", 1);
    RunSeconds(0.5);
    EXPECT_NEAR(X(), 3.5f, 1e-3f);
    RunSeconds(1);
    EXPECT_EQ(X(), 1);
}

TEST_F(AnimatorTest, TriggersAndBehavioursMoveBetweenStates) {
    Load(R"({"Wait": {"when": {"NextState": "Walk"}, "behaviours": [{"type": "VisitCounter", "leaveAfter": 3}]},
             "Walk": {"duration": 0.5, "next": "Wait"}, "Win": {}, "Sink": {"trigger": "Fail"}})");
    // Cloned before a frame has run and then switched off. Its counter must stay at 0 while the
    // original's reaches 2, which shows that the two do not share a behaviour.
    const Ref<Node> twin = Template::Clone(*root, {});
    twin->SetActive(false);
    const Ref<VisitCounter> counter = animator->Behaviours<VisitCounter>().at(0);

    // The third update sets the trigger; the state is still Wait after three frames and Walk after
    // the fourth.
    RunFrames(3);
    EXPECT_EQ(animator->StateName(), "Wait");
    RunFrames();
    EXPECT_EQ(animator->StateName(), "Walk");
    const Task<> walked = animator->WhenPlayed();
    // Walk lasts 0.5 s, or 30 frames of a sixtieth; one more sees it back in Wait, entered for the
    // second time.
    RunFrames(31);
    EXPECT_EQ(animator->StateName(), "Wait");
    EXPECT_TRUE(walked.IsDone());
    EXPECT_EQ(counter->visits, 2);
    EXPECT_EQ(twin->Get<Animator>()->Behaviours<VisitCounter>().at(0)->visits, 0);

    // All three calls come before the next frame, so Fail is the one trigger left of the two.
    animator->SetTrigger("Win");
    animator->SetTrigger("Fail");
    animator->ResetTrigger("Win");
    RunFrames(2);
    EXPECT_EQ(animator->StateName(), "Sink");
}

TEST_F(AnimatorTest, ReactivationStartsAfreshWithoutDriftUnlessTheStateIsKept) {
    Load(R"({"pop": {"Body.x+": [[0, 0], [1, 10, "linear"]]}})");
    // Switches the whole tree off for a second, then plays a quarter of a second.
    const auto blinkThenRun = [&] {
        root->SetActive(false);
        RunSeconds(1);
        root->SetActive(true);
        RunSeconds(0.25);
    };
    RunSeconds(0.5);
    blinkThenRun();
    // Starting afresh gives the resting 1 plus 2.5. Had the 6 reached before the blink been taken
    // as the new rest, x would drift to 8.5.
    EXPECT_NEAR(X(), 3.5f, 1e-3f);
    animator->keepStateWhenInactive = true;
    blinkThenRun();
    // The kept state goes on from 0.25 to 0.5, giving 1 plus 5; the second spent inactive does not
    // count.
    EXPECT_NEAR(X(), 6, 1e-3f);
}

TEST_F(AnimatorTest, AnAnimatorSwitchedOnByAnotherIsPosedInTheSameFrame) {
    const Ref<Node> parent = Spawn(R"({"components": {"Animator": {"states": {"a": {"Fx.active": true}}}},
        "children": [{"name": "Fx", "active": false, "components": {"Animator": {"states": {"a": {
            ".scale": [[0, 0], [1, 1]], ".active": [[0, true], [1, false]]}}}}}]})");
    RunFrames();
    // A scale of 0 after a single frame means the child was posed by its own first key in the
    // frame its parent switched it on.
    EXPECT_EQ(parent->Child(0)->LocalScale(), Vec3(0));
    RunSeconds(2);
    // The child's last key switches it off, and the parent's constant true does not switch it on
    // again.
    EXPECT_FALSE(parent->Child(0)->IsActive());
}

TEST_F(AnimatorTest, MistakesAreNamedAtLoad) {
    // Pairs states with a part of the expected message. A plain list such as [0, 1] has no times
    // of its own and so needs a duration, while a key holding two numbers cannot drive the single
    // number x.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": {"Claw.x": 1}})", "no node \"Claw\""},
        {R"({"a": {"Body.mood": 1}})", "has no \"mood\""},
        {R"({"a": {"Body.x": [[0, [1, 2]]]}})", "do not suit"},
        {R"({"a": {"Body.label": 1}})", "do not suit"},
        {R"({"a": {"Body.x": [0, 1]}})", "need a \"duration\""},
        {R"({"a": {"Body.sprite": "ghost"}})", "unknown sprite"},
        {R"({"a": {"scale": 1}})", "neither a setting nor a channel"},
        {R"({"a": {"next": "b"}})", "no state \"b\""},
        {R"({"a": {"behaviours": [{"type": "Ghost"}]}})", "unknown type"},
    };
    for (const auto& [states, message] : cases)
        EXPECT_THAT([&] { Load(states); }, ThrowsMessage<DataError>(HasSubstr(message))) << states;
}

using IdleMotionTest = LoopTest;

TEST_F(IdleMotionTest, SwingsAroundWhereverItsNodeIsPutAndWrapsItsDrift) {
    const Ref<Node> boat = Spawn(R"({"position": [0, 5], "scale": 2,
        "components": {"IdleMotion": {"bob": 1, "pulse": 0.5, "spin": 40, "period": 1, "phase": 0}}})");
    const Ref<Node> cloud = Spawn(R"({"components": {"IdleMotion": {"drift": [-4, 0], "wrap": [-3, 3]}}})");
    tween::AnchoredX(boat, 8, 1);
    // A quarter past a whole period is the peak of the swing: y is 5 + 1, the scale 2 * 1.5 and
    // the spin 40 * 1.25 = 50. The cloud's drift of -5 wraps by the width of 6 to 1.
    RunSeconds(1.25);
    EXPECT_NEAR(glm::distance(boat->AnchoredPosition(), Vec2(8, 6)), 0, 1e-3f);
    EXPECT_NEAR(boat->LocalScale().x, 3, 1e-3f);
    EXPECT_NEAR(boat->LocalEuler().z, 50, 1e-2f);
    EXPECT_NEAR(cloud->AnchoredPosition().x, 1, 1e-3f);
    // The new place becomes the middle of the swing. Half a period after the peak comes the
    // trough, so y is 20 - 1.
    boat->SetAnchoredPosition({0, 20});
    RunSeconds(0.5);
    EXPECT_NEAR(boat->AnchoredPosition().y, 19, 1e-3f);
}

} // namespace
} // namespace tallowby::test
