/*
 * Plays one timeline through a director and checks where its nodes stand after restarts, wraps,
 * switching off and the loss of a node. The fixture spawns the tree; the tests differ in how they
 * start and disturb the director.
 */
#include "platform/animation/Timeline.h"

#include "platform/animation/TimelineDirector.h"
#include "support/Content.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using WrapMode = TimelineDirector::WrapMode;

class TimelineTest : public LoopTest {
protected:
    float X(std::string_view name) const { return root->Find(name)->LocalPosition().x; }

    Ref<Node> root = Spawn(R"({"children": [{"name": "Tower"}, {"name": "Flag"}, {"name": "Dust"}, {"name": "Glow"}],
        "components": {"TimelineDirector": {"timeline": {
            "Tower.x+": [[0, 0], [2, 20, "linear"]],
            "tracks": [
                {"name": "Flag", "start": 1, ".x": [[0, 3], [0.5, 7]]},
                {"type": "GroupTrack", "tracks": [
                    {"type": "ActivationTrack", "target": "Dust", "clips": [{"start": 0.5, "duration": 0.5}]},
                    {"type": "ActivationTrack", "target": "Glow", "clips": [{"start": 1, "duration": 1}]}]}]}}}})");
    // Must stay below root, since members are initialised in the order they are declared.
    Ref<TimelineDirector> director = root->Get<TimelineDirector>();
};

TEST_F(TimelineTest, PlaysItsTracksAndRestsExactlyAtItsDuration) {
    // The track named Flag drives nothing until it is bound to a node.
    director->SetBinding(director->GetTimeline()->Outputs().front(), root->Find("Flag"));
    director->Restart();
    // Its track starts at 1, yet the first key's value already holds at time 0.
    EXPECT_EQ(X("Flag"), 3);
    EXPECT_FALSE(root->Find("Dust")->IsActive());
    RunSeconds(0.75);
    EXPECT_TRUE(root->Find("Dust")->IsActive());

    // Five frames at this scale run past the end, where time must stop at exactly 2. Glow's clip
    // ends there and still counts as active.
    Time::SetScale(75);
    RunFrames(5);
    EXPECT_EQ(director->time, 2);
    EXPECT_EQ(X("Tower"), 20);
    EXPECT_EQ(X("Flag"), 7);
    EXPECT_FALSE(root->Find("Dust")->IsActive());
    EXPECT_TRUE(root->Find("Glow")->IsActive());

    director->SetTimeline(nullptr);
    RunFrames();
    EXPECT_FALSE(director->IsPlaying());
    // Tower's channel gives its value back, while the bound Flag keeps its last one.
    EXPECT_EQ(X("Tower"), 0);
    EXPECT_EQ(X("Flag"), 7);
}

TEST_F(TimelineTest, ALoopSurvivesRestartsAndBeingSwitchedOff) {
    director->Restart(WrapMode::Loop);
    RunSeconds(0.5);
    director->Restart(WrapMode::Loop);
    RunSeconds(1.5);
    root->SetActive(false);
    RunSeconds(0.3);
    root->SetActive(true);
    RunSeconds(1);
    // 1.5 + 1 s wraps to 0.5, at 10 a second. Counting the time switched off would give 8, and
    // starting over 10.
    EXPECT_NEAR(X("Tower"), 5, 1e-3f);
    EXPECT_EQ(X(".") + X("Flag"), 0) << "a named track without a binding drives nothing";
}

TEST_F(TimelineTest, CarriesOnWhenAnAnimatedNodeIsDestroyed) {
    director->Restart();
    root->Find("Tower")->Destroy();
    root->Find("Dust")->Destroy();
    RunSeconds(3);
    EXPECT_TRUE(root->Find("Glow")->IsActive());
}

} // namespace
} // namespace tallowby::test
