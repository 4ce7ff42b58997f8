/*
 * Plays timelines on a small tree of nodes and checks how their objects and info tracks are found.
 * The info track pairs a binding name with a node path, and PlayOnce uses such pairs to bind what
 * has no binding yet. The timelines are put together from JSON pieces, so the order of the pieces
 * is the order of the tracks.
 */
#include "game/meta/island/SceneTimelineController.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/bundles/DataReader.h"
#include "services/timelines/TimelineInfoTrack.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using Controller = game::SceneTimelineController;

class SceneTimelines : public LoopTest {
protected:
    static std::shared_ptr<Timeline> WithTracks(const std::string& tracks) {
        return Timeline::Load(DataReader(Json::parse(R"({"tracks": [)" + tracks + "]}")));
    }
    static std::string Info(const std::string& path) {
        return R"({"type": "TimelineInfoTrack", "info": [{"bindingName": "Flag", "bingingObject": ")" + path + "\"}]}";
    }
    static std::string Group(const std::string& tracks) {
        return R"({"type": "GroupTrack", "tracks": [)" + tracks + "]}";
    }

    const std::string raise = R"({"name": "Flag", ".y": [[0, 1], [1, 5]]})";
    Ref<Node> tower = world.Root().CreateChild("Island")->CreateChild("Tower");
    Ref<Node> flag = tower->CreateChild("Flag");
    Ref<TimelineDirector> director = tower->Add<TimelineDirector>();
};

TEST_F(SceneTimelines, APathStartsAtAnActiveNode) {
    // Only the first name of a path needs an active node: the inactive flag is found below "Tower"
    // but not by "Flag" alone. "Island/Flag" fails because each further name must be a direct
    // child.
    flag->SetActive(false);
    EXPECT_EQ(Controller::FindBindingObject("Tower/Flag"), flag);
    for (const char* path : {"Flag", "/Tower/Flag", "Island/Flag", "Tower/Pole", ""})
        EXPECT_FALSE(Controller::FindBindingObject(path)) << path;
}

TEST_F(SceneTimelines, TheInfoTrackIsLookedForAtTheRootAndOneGroupDeep) {
    // Tracks are taken in order, so a group ahead of a root info track wins. In the last case the
    // second group replaces the find of the first, and the plain track after it ends the search
    // before "c".
    const std::pair<std::string, std::string> cases[] = {
        {raise + "," + Info("a") + "," + Info("b"), "a"},
        {Group(Info("a")) + "," + Info("b"), "a"},
        {Group(Info("a")) + "," + Group(Info("b")) + "," + raise + "," + Group(Info("c")), "b"},
    };
    for (const auto& [tracks, path] : cases)
        EXPECT_EQ(Controller::FindInfoTrack(*WithTracks(tracks))->info.at(0).bingingObject, path) << tracks;

    EXPECT_FALSE(Controller::FindInfoTrack(*WithTracks(Group(Group(Info("a"))))));
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::EndsWith("has no TimelineInfoTrack!")));
}

TEST_F(SceneTimelines, ATimelineShowsItsFirstFrameAtOnceAndKeepsAnEarlierBinding) {
    const auto timeline = WithTracks(raise + "," + Info("Tower/Flag"));
    const Task<> first = Controller::PlayOnce(director, timeline, {});
    // No frame has run yet, so PlayOnce itself must have applied the key at time 0.
    EXPECT_EQ(flag->LocalPosition().y, 1);
    RunSeconds(1.1);
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(flag->LocalPosition().y, 5);

    // Output 0 is the "Flag" track, which now drives the tower although the info track still names
    // the flag.
    director->SetBinding(timeline->Outputs()[0], tower);
    CancellationSource source;
    const Task<> second = Controller::PlayOnce(director, timeline, source.Token());
    EXPECT_EQ(tower->LocalPosition().y, 1);
    source.Cancel();
    RunFrames();
    // Cancelling ends the task normally, without an exception, and takes the timeline off the
    // director.
    EXPECT_NO_THROW(second.Result());
    EXPECT_FALSE(director->GetTimeline());
}

} // namespace
} // namespace tallowby::test
