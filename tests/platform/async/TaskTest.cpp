/*
 * Checks how tasks wait, fail, are cancelled and are abandoned, and how events treat their
 * handlers. Tests hold a task, run frames by hand and look at its state between them. Worker and
 * FailAfter supply bodies whose end can be observed, through a guard's count or a thrown error.
 */
#include <gmock/gmock.h>

#include "platform/async/Wait.h"
#include "platform/core/ScopeGuard.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using TaskTest = LoopTest;

// Work reads a member after its wait, so the object must live until then. The guard counts how
// often the body ends, by whatever way; the counter belongs to the caller and must outlive the
// task.
struct Worker : Object {
    Task<int> Work(Task<> wait, int* guardRuns) {
        const ScopeGuard guard([guardRuns] { ++*guardRuns; });
        co_await wait;
        co_return answer;
    }
    int answer = 42;
};

Task<> FailAfter(Task<> wait) {
    // Waiting first makes the error rise in a later frame and not inside the call.
    co_await wait;
    throw std::runtime_error("sunk");
}

TEST_F(TaskTest, WaitsEndOnTheirFrameInScaledOrRealTime) {
    Time::SetScale(2);
    // At scale 2, 500 ms pass in 15 frames of a sixtieth, and in 30 by real time. A delay of 0
    // still takes a frame.
    const std::vector<std::pair<Task<>, int>> waits{
        {NextFrame(), 1}, {Delay(0), 1}, {DelayFrames(5), 5}, {Delay(500), 15}, {RealDelay(500), 30}};
    for (int frame = 0; frame <= 30; ++frame, RunFrames())
        for (const auto& [task, endFrame] : waits)
            EXPECT_EQ(task.IsDone(), frame >= endFrame) << "frame " << frame << " of " << endFrame;
}

TEST_F(TaskTest, AClearedWorldLeavesNoWaitForTheLoopToLookAt) {
    auto asked = std::make_shared<int>(0);
    // The condition is asked once a frame, and its limit is far out of reach, so the count shows
    // whether the loop still asks.
    const Task<> wait = WaitUntil([asked] { return ++*asked > 100; });
    RunFrames(2);
    ASSERT_EQ(*asked, 2);
    world.Clear();
    RunFrames(2);
    EXPECT_EQ(*asked, 2);
}

TEST_F(TaskTest, ALongPauseCountsAsOneShortFrame) {
    clock.Advance(60);
    loop.RunFrame();
    // The scaled step is capped at a third of a second, while real time keeps the whole minute.
    EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 3);
    EXPECT_DOUBLE_EQ(Time::Real(), 60);
}

TEST_F(TaskTest, ATaskKeepsItsObjectAlive) {
    int guardRuns = 0;
    auto worker = std::make_shared<Worker>();
    const Ref<Worker> watch = worker;
    // The exchange empties the last strong pointer, so from here the task alone holds the worker.
    const Task<int> task = std::exchange(worker, nullptr)->Work(NextFrame(), &guardRuns);
    EXPECT_TRUE(watch);
    RunFrames();
    EXPECT_EQ(task.Result(), 42);
    // The finished task is still held, yet it has let go of the object.
    EXPECT_FALSE(watch);
}

TEST_F(TaskTest, CancellationReachesLinkedSourcesAndIsNotLogged) {
    int guardRuns = 0;
    CancellationSource outer;
    // The empty token beside the real one must do no harm.
    const auto linked = CancellationSource::Linked({outer.Token(), {}});
    std::make_shared<Worker>()->Work(Delay(9000, linked.Token()), &guardRuns).Forget();
    // This delay knows no token itself; the wrapper ends the wait for it.
    const Task<bool> raced = WasCancelled(WithCancellation(Delay(9000), linked.Token()));
    outer.CancelAfter(100);

    RunSeconds(0.2);
    EXPECT_EQ(guardRuns, 1);
    EXPECT_TRUE(raced.Result());
    EXPECT_THROW(NextFrame(linked.Token()).Result(), CancelledError);
}

TEST_F(TaskTest, OnlyErrorsThatNobodyAwaitedAreLogged) {
    FailAfter(NextFrame()).Forget();
    const Task<> all = WhenAll({FailAfter(NextFrame()), DelayFrames(3)});
    RunFrames(2);
    // One part failed in the first frame, but WhenAll waits for the other, which takes three.
    EXPECT_FALSE(all.IsDone());
    RunFrames();
    EXPECT_THROW(all.Result(), std::runtime_error);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("sunk")));
}

TEST_F(TaskTest, AbandonedTasksUnwindAndAreNeverResumed) {
    int guardRuns = 0;
    const CompletionSource<> source;
    const Task<int> task = std::make_shared<Worker>()->Work(source.GetTask(), &guardRuns);
    AbandonAllTasks();
    // Completing the source after the abandonment must not resume the body: the guard has run once
    // and the task never finishes.
    source.SetResult();
    EXPECT_EQ(guardRuns, 1);
    EXPECT_FALSE(task.IsDone());
}

TEST_F(TaskTest, EventHandlersMayThrowUnsubscribeAndDestroyTheEvent) {
    auto event = std::make_unique<Event<int>>();
    auto owner = std::make_shared<Worker>();
    int sum = 0;
    // This handler ends the second one's owner and the event in the midst of the call, then
    // throws. The last handler must still get its 3, and the second must not add 300.
    const Subscription first = event->Subscribe([&](int) {
        owner.reset();
        event.reset();
        throw std::runtime_error("sunk");
    });
    event->Subscribe(owner.get(), [&](int value) { sum += 100 * value; });
    const Subscription last = event->Subscribe([&](int value) { sum += value; });

    event->Invoke(3);
    EXPECT_EQ(sum, 3);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("sunk")));
}

} // namespace
} // namespace tallowby::test
