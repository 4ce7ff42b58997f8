/*
 * Runs a movie's clock and checks the states and endings that depend on it. A rig's state
 * behaviours start moves or endings, ObjectMoveController carries out the moves by the clock, and
 * EndConditionController turns endings and finished moves into the events win, fail and done. Once
 * an ending or a move is over, it takes a Reset before it can happen again, and moves and endings
 * are reset separately.
 */
#include <gmock/gmock.h>

#include "game/movies/EndConditionController.h"
#include "game/movies/MovieBehaviours.h"
#include "game/movies/MovieFixture.h"
#include "game/movies/ObjectMoveController.h"
#include "platform/render/Camera.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(MovieFixture, TheClockCountsMovieTimeThenTimeSinceTheEndingAndStandsStillWhilePaused) {
    RunSeconds(1);
    EXPECT_EQ(clock->movieTime, 0) << "never played";

    clock->Play();
    RunSeconds(1);
    EXPECT_NEAR(clock->movieTime, 1, 1e-3);
    clock->EnterEndCondition();
    RunSeconds(0.5);
    EXPECT_NEAR(clock->movieTime, 1, 1e-3);
    EXPECT_NEAR(clock->timeFromEndConditionEntered, 0.5, 1e-3);
    EXPECT_THROW(clock->EnterEndCondition(), std::logic_error);

    clock->Pause();
    RunSeconds(1);
    EXPECT_NEAR(clock->timeFromEndConditionEntered, 0.5, 1e-3);
    // Both counters go back to 0, but the clock stays paused as it was.
    clock->Reset();
    EXPECT_EQ(clock->movieTime + clock->timeFromEndConditionEntered, 0);
    EXPECT_FALSE(clock->IsPlaying()) << "a reset leaves playing alone";

    lifetime.Cancel();
    clock->Play();
    RunSeconds(1);
    EXPECT_EQ(clock->movieTime, 0) << "the clock's token ends it";
}

TEST_F(MovieFixture, APlaybackTimeStateMovesOnAfterItsTimeOfARunningClockAndCountsAfreshEachVisit) {
    // The scene field may not be left out: the fixture writes a comma ahead of it, and without a
    // field the JSON would not parse.
    Load(R"({"Idle": {}, "Sail": {"loop": true, "when": {"NextState": "Idle"},
                                  "behaviours": [{"type": "PlaybackTimeBehaviour", "time": 0.5}]},
             "Now": {"loop": true, "when": {"NextState": "Idle"},
                     "behaviours": [{"type": "PlaybackTimeBehaviour", "time": 0}]}})",
         R"("cameraShakeTimes": [])");
    const auto timers = rig->Behaviours<PlaybackTimeBehaviour>();
    ASSERT_EQ(timers.size(), 2u);

    Trigger("Sail");
    RunSeconds(2);
    EXPECT_EQ(rig->StateName(), "Sail") << "without a clock it does nothing";
    for (const auto& timer : timers)
        timer->Setup(clock);
    // The clock has not been started since the test began, so these 2 seconds must not count
    // towards the 0.5.
    RunSeconds(2);
    EXPECT_EQ(rig->StateName(), "Sail") << "the clock is paused";

    clock->Play();
    RunSeconds(0.4);
    EXPECT_EQ(rig->StateName(), "Sail");
    RunSeconds(0.2);
    EXPECT_EQ(rig->StateName(), "Idle");

    // The first visit used up about 0.6 seconds. If that were kept, the state would be left at
    // once instead of after another 0.5.
    Trigger("Sail");
    RunSeconds(0.4);
    EXPECT_EQ(rig->StateName(), "Sail") << "a new visit counts from 0";
    RunSeconds(0.2);
    EXPECT_EQ(rig->StateName(), "Idle");

    Trigger("Now");
    RunFrames();
    EXPECT_EQ(rig->StateName(), "Idle") << "a time of 0 moves on at the first update";
}

class EndConditions : public MovieFixture {
protected:
    // Takes the "Win" and "Fail" states as JSON members, and they must not be empty because a
    // comma precedes them. The moves are set up before the controller that listens to them, and
    // the clock starts last. "Go" sails 4 units at speed 2, which takes 2 seconds.
    void Prepare(const std::string& endStates) {
        Load(R"({"Idle": {}, "Sail": {"behaviours": [{"type": "ObjectMoveTriggerBehaviour", "trigger": "Go"}]},
                 "Stop": {"behaviours": [{"type": "ObjectMoveTriggerBehaviour", "trigger": "Halt"}]},)" +
                 endStates + "}",
             R"("objectsMoveDirections": [{"startTrigger": "Go", "endTrigger": "Halt", "moveType": "toPosition",
                 "toTransform": "Buoy", "toPositionSpeed": 2, "object": "Boat/Rig"}])");
        moves = std::make_shared<ObjectMoveController>(*scene, *root->FindDescendant("Camera")->Get<Camera>(), clock);
        moves->Setup();
        ends.emplace(*moves, *scene);
        ends->Setup();
        subscriptions.push_back(ends->OnConditionEntered.Subscribe(
            [this](EndCondition condition) { events.push_back(condition == EndCondition::Win ? "win" : "fail"); }));
        subscriptions.push_back(ends->OnDone.Subscribe([this] { events.push_back("done"); }));
        clock->Play();
    }

    // Members are destroyed in reverse order, so the subscriptions go before the events that they
    // write to, and the end controller before the moves that it was built on.
    std::shared_ptr<ObjectMoveController> moves;
    std::optional<EndConditionController> ends;
    std::vector<std::string> events;
    std::vector<Subscription> subscriptions;
};

TEST_F(EndConditions, AnEndStateReportsItsEndingThenDoneOnEntryOrAfterOneFullPlay) {
    Prepare(R"("Win": {"behaviours": [{"type": "EndLevelTriggerBehaviour", "condition": "win"}]},
               "Fail": {"duration": 1, "loop": true, "behaviours": [
                   {"type": "EndLevelTriggerBehaviour", "condition": "fail", "await": "stateEnded"}]})");
    rig->SetTrigger("Win");
    RunFrames();
    EXPECT_THAT(events, ElementsAre("win", "done")) << "in the frame of entering";

    // The win has not been reset, so this second ending is only logged and adds no event.
    Trigger("Fail");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("End condition controller is already triggered")));
    ends->Reset();
    events.clear();
    // Leaves "Fail" first, so that the next trigger is a new visit with its play time counted from
    // the start.
    Trigger("Idle");
    Trigger("Fail");
    RunSeconds(0.9);
    EXPECT_THAT(events, ElementsAre("fail"));
    RunSeconds(3);
    EXPECT_THAT(events, ElementsAre("fail", "done")) << "once a visit, however long it loops";
}

TEST_F(EndConditions, AnAwaitedMoveEndsTheMovieOnceAndAgainAfterAReset) {
    // Both end states lead on to "Sail" after 0.1 seconds, which fires "Go". The move then needs 2
    // seconds, so 3 are enough for the whole way.
    Prepare(R"("Win": {"next": "Sail", "duration": 0.1, "behaviours": [
                   {"type": "EndLevelTriggerBehaviour", "condition": "win", "await": "afterObjectMoved", "moveTrigger": "Go"}]},
               "Fail": {"next": "Sail", "duration": 0.1, "behaviours": [
                   {"type": "EndLevelTriggerBehaviour", "condition": "fail", "await": "afterObjectMoved", "moveTrigger": "Go"}]})");
    Trigger("Win");
    RunSeconds(3);
    EXPECT_THAT(events, ElementsAre("win", "done")) << "two end states await that move";

    // Both resets are needed: an ended move does not start again, and an ending that was reported
    // blocks the next one.
    moves->Reset();
    ends->Reset();
    events.clear();
    Trigger("Sail");
    RunSeconds(3);
    EXPECT_THAT(events, ElementsAre("done")) << "an awaited move ends the movie even before an ending";
}

TEST_F(EndConditions, AnAwaitedMoveThatIsNotNamedIsLoggedAndTheLoadGoesOn) {
    // The first state leaves out the move's trigger and the second gives an empty one, so there
    // are two different messages, both logged before a state is entered.
    Prepare(R"("Win": {"behaviours": [{"type": "EndLevelTriggerBehaviour", "await": "afterObjectMoved"}]},
               "Fail": {"behaviours": [{"type": "EndLevelTriggerBehaviour", "condition": "fail",
                                        "await": "afterObjectMoved", "moveTrigger": ""}]})");
    EXPECT_THAT(errors.Take(),
                ElementsAre(HasSubstr("must be used along with ObjectMoveTriggerBehaviour in object 'Rig'"),
                            HasSubstr("of object 'Rig' is empty")));
    Trigger("Fail");
    // The ending is still reported, but "done" is not, since no move was named that could bring
    // it.
    EXPECT_THAT(events, ElementsAre("fail"));
}

} // namespace
} // namespace tallowby::test
