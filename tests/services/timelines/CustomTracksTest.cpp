/*
 * Runs custom timeline tracks on a small scene whose root node carries the director. Load builds a
 * ten-second timeline from JSON tracks; a test then either sets the time and evaluates it
 * directly, or plays it and runs frames. Effects are read from the scene nodes, the director's
 * time or the tracks themselves.
 */
#include "platform/animation/Timeline.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "services/timelines/PlayableDirectorExtensions.h"
#include "services/timelines/TimelineChangeMaterialTrack.h"
#include "services/timelines/TimelineInfoTrack.h"
#include "support/Content.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using namespace timelines;

class CustomTracksTest : public LoopTest {
protected:
    // Takes the inside of the track array, so several tracks are passed separated by commas and an
    // empty string gives none. Track(index) follows the same order.
    void Load(const std::string& tracks) {
        director->SetTimeline(
            Timeline::Load(DataReader(Json::parse(R"({"duration": 10, "tracks": [)" + tracks + "]}"))));
    }
    const TrackPtr& Track(size_t index) const { return director->GetTimeline()->Outputs().at(index); }

    // Must come before sword and director, whose initialisers use it.
    Ref<Node> scene = Spawn(R"({"name": "Scene", "children": [{"name": "Sword", "components": {"SpriteRenderer": {}}},
        {"name": "Characters", "position": [5, 0], "children": [{"name": "Pirate", "children": [{"name": "Hand"}]}]}]})");
    Ref<Node> sword = scene->Find("Sword");
    Ref<TimelineDirector> director = scene->Add<TimelineDirector>();
};

TEST_F(CustomTracksTest, AMaterialIsChangedDuringItsClipAndPutBack) {
    Load(R"({"type": "TimelineChangeMaterialTrack", "target": "Sword",
             "clips": [{"start": 1, "duration": 1, "materialToSet": null}]})");
    const auto golden = std::make_shared<Material>();
    // The clip is loaded with null and gets its material here, so the test can compare the very
    // same object. The cast throws if the track has another type.
    dynamic_cast<TimelineChangeMaterialTrack&>(*Track(0)).clips[0].materialToSet = golden;

    std::shared_ptr<Material>& material = sword->Get<SpriteRenderer>()->material;
    // The clip covers 1 up to but not including 2. The times also run backwards, so the old
    // material must return on either side of the clip.
    for (const double time : {1.5, 2.5, 0.5, 1.0}) {
        director->time = time;
        director->Evaluate();
        EXPECT_EQ(material, time >= 1 && time < 2 ? golden : nullptr) << time;
    }
    // The time is still 1.0, inside the clip, so stopping has to put the material back.
    director->Stop();
    EXPECT_EQ(material, nullptr);
}

TEST_F(CustomTracksTest, JumpsMoveTheDirectorsTime) {
    // Each case starts at time 5. Two clips are labelled loop, and the jump goes to the first
    // listed, at 3. A clip starting at 6 is not reached, and an unknown marker or a missing target
    // time leaves the time alone.
    const std::pair<std::string, double> cases[] = {
        {R"({"start": 5, "action": "jumpToMarker", "markerToJumpTo": "loop"})", 3},
        {R"({"start": 5, "action": "jumpToMarker", "markerToJumpTo": "loop", "condition": "never"})", 5},
        {R"({"start": 5, "action": "jumpToTime", "timeToJumpTo": 8})", 8},
        {R"({"start": 6, "action": "jumpToTime", "timeToJumpTo": 8})", 5},
        {R"({"action": "jumpToMarker", "markerToJumpTo": "lost"}, {"action": "jumpToTime"})", 5},
    };
    for (const auto& [jumps, expected] : cases) {
        Load(R"({"type": "TimeMachineTrack", "clips": [
            {"start": 3, "markerLabel": "loop"}, {"start": 1, "markerLabel": "loop"}, )" +
             jumps + "]}");
        director->Play();
        // The second pass returns to 5 without reloading, so a jump must work more than once.
        for (int pass = 0; pass < 2; ++pass) {
            director->time = 5;
            RunFrames();
            EXPECT_NEAR(director->time, expected, 0.02) << jumps;
        }
    }
}

TEST_F(CustomTracksTest, RetargetFindsThePresentCharacterAndActsOnce) {
    // No character called Old exists, so the last clip has to find Pirate's Hand instead.
    // Characters stands at x = 5, and keeping the world position leaves the sword at 0.
    Load(R"({"type": "TimelineRetargetTrack", "clips": [
        {"targetObjPath": "Sword", "parentObjPath": "Characters/Old"},
        {"targetObjPath": "Sword", "parentObjPath": "Characters/Nobody/Hand"},
        {"start": 1, "targetObjPath": "Sword", "parentObjPath": "Scene/Characters/Old/Hand", "stayWorldPosition": true}]})");
    director->Restart();
    EXPECT_EQ(sword->Parent(), scene);
    RunSeconds(1.5);
    EXPECT_EQ(sword->Path(), "Scene/Characters/Pirate/Hand/Sword");
    EXPECT_EQ(sword->Position(), Vec3(0));
    // Moves the sword back by hand; the next frame must not apply the clip again.
    sword->SetParent(scene);
    RunFrames();
    EXPECT_EQ(sword->Parent(), scene);
}

TEST_F(CustomTracksTest, SavedInfoHasUniqueNamesAndKeepsThePathsOfUnboundTracks) {
    Load(R"({"name": "Anim"}, {"name": "Anim"}, {"name": "Anim"},
            {"type": "TimelineInfoTrack", "info": [{"bindingName": "Anim", "bingingObject": "Old/Path"}]})");
    // Saving renames the repeated tracks to Anim 1 and Anim 2. The bound one is stored with the
    // sword's path, the unbound Anim keeps Old/Path, and Anim 1, with neither, gets no entry.
    director->SetBinding(Track(2), sword);
    auto& track = dynamic_cast<TimelineInfoTrack&>(*Track(3));
    track.SaveInfo(*director);
    EXPECT_EQ(Track(1)->name, "Anim 1");
    EXPECT_EQ(track.info, (std::vector<TimelineInfoTrack::TLInfo>{{"Anim", "Old/Path"}, {"Anim 2", "Scene/Sword"}}));
}

TEST_F(CustomTracksTest, HasEndedHoldsUntilTheEndIsNear) {
    Load("");
    // Of the 10 seconds, 0.1 remains here and the result is true; with 0.03 left it is false, so
    // the switch lies between the two.
    director->time = 9.9;
    EXPECT_TRUE(PlayableDirectorExtensions::HasEnded(*director));
    director->time = 9.97;
    EXPECT_FALSE(PlayableDirectorExtensions::HasEnded(*director));
}

} // namespace
} // namespace tallowby::test
