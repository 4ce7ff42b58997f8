/*
 * Checks which queued actions, updatables and tweens run, in which order, and what a clear does to
 * those still waiting. The scheduler and juggler tests pass time by hand through Update, while the
 * updater and tween tests run the frames of the loop. Activate comes before adding, since adding
 * after a clear throws.
 */
#include "game/level/clock/M3EngineUpdater.h"
#include "game/level/clock/M3Juggler.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/clock/M3TweenManager.h"
#include "match3/M3.h"
#include "match3/core/level/LevelImporterFactory.h"
#include "match3/rules/Level.h"
#include "match3/rules/LevelRound.h"
#include "match3/support/TestLevel.h"
#include "platform/tween/Tweens.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using namespace game;
using LevelClock = LoopTest;

struct Target : IM3Updatable {
    explicit Target(std::function<void()> update) : action(std::move(update)) {}
    void UpdateM3() override { action(); }

    std::function<void()> action;
};

TEST_F(LevelClock, ActionsRunByTimeAndThenInTheOrderOfAdding) {
    M3TimeLineScheduler scheduler;
    scheduler.Activate();
    std::string calls;
    const auto add = [&](float delay, char name) { scheduler.AddAction(delay, [&calls, name] { calls += name; }); };
    scheduler.Update(100);
    add(2, 'c');
    add(2.01f, 'e');
    add(2, 'd');
    scheduler.AddAction(1, [&] {
        // The delay is tiny but still positive, so 'f' must not run in the pass that adds it,
        // while 'b' with its negative delay runs ahead of 'c', which is due at 102.
        add(1e-9f, 'f');
        add(-1, 'b');
    });
    add(0, 'a');
    EXPECT_EQ(calls, "a");
    scheduler.Update(102);
    EXPECT_EQ(calls, "abcd");

    // 'e', due at 102.01, and 'f' are still pending here. The clear drops both, so the jump to 200
    // runs neither.
    scheduler.ClearAndDeactivate();
    EXPECT_THROW(add(1, 'x'), std::logic_error);
    scheduler.Activate();
    scheduler.Update(200);
    EXPECT_EQ(calls, "abcd");
}

TEST_F(LevelClock, AJugglerPassFollowsWhatItsTargetsAddRemoveAndDestroy) {
    M3Juggler juggler;
    juggler.Activate();
    std::string calls;
    Target removed([&] { calls += 'x'; });
    auto destroyed = std::make_unique<Target>([&] { calls += 'y'; });
    Target kept([&] { calls += 'b'; });
    Target added([&] { calls += 'c'; });
    // Changes the list in the middle of a pass: 'destroyed' is deleted without a Remove and must
    // still be skipped, and 'added' gets its turn in the same pass, after 'kept'.
    Target first([&] {
        calls += 'a';
        juggler.Remove(&first);
        juggler.Remove(&removed);
        destroyed.reset();
        juggler.Add(&added);
    });
    for (Target* target : {&first, &removed, destroyed.get(), &kept})
        juggler.Add(target);
    juggler.Update();
    EXPECT_EQ(calls, "abc");

    kept.action = [&] { juggler.ClearAndDeactivate(); };
    juggler.Update();
    EXPECT_EQ(calls, "abc");
}

TEST_F(LevelClock, TheModelTakesWholeMillisecondsWhileTheViewsKeepTheFraction) {
    const match3::M3 engine;
    match3::Level level;
    level.Import(*match3::LevelImporterFactory::CreateImporterFromJsonText(match3::TestLevel({"rrgr", "gbyb"}).Text()));
    match3::LevelRound round;
    ASSERT_EQ(round.Load(level), 0);
    M3TimeLineScheduler scheduler;
    scheduler.Activate();
    M3Juggler juggler;
    juggler.Activate();
    bool hasRun = false;
    scheduler.AddAction(0.0007f, [&] { hasRun = true; });

    M3EngineUpdater updater(round);
    updater.Start();
    const auto runFrameOf = [&](double seconds) {
        clock.Advance(seconds);
        loop.RunFrame();
    };
    // Frames of 0.4 ms add up to 0.4, 0.8 and 1.2 ms. The action due at 0.7 ms runs in the second
    // frame, while the round reaches 1 ms in the third, so fractions are carried over and not
    // dropped.
    runFrameOf(0.0004);
    EXPECT_EQ(round.PassedTime(), 0);
    EXPECT_FALSE(hasRun);
    runFrameOf(0.0004);
    EXPECT_EQ(round.PassedTime(), 0);
    EXPECT_TRUE(hasRun);
    runFrameOf(0.0004);
    EXPECT_EQ(round.PassedTime(), 1);

    updater.Stop();
    runFrameOf(0.1);
    EXPECT_EQ(round.PassedTime(), 1);
}

TEST_F(LevelClock, ClearingKillsTweensWithoutCompletingThem) {
    M3TweenManager manager;
    manager.Activate();
    int completions = 0;
    manager.AddTween(tween::DelayedCall(0.1f, [&] { ++completions; }));
    manager.GetNewSequence().AppendInterval(1).OnComplete([&] { ++completions; });
    RunSeconds(0.5);
    manager.ClearAndDeactivate();
    // The argument is built before AddTween throws, so the final count of 1 also shows that the
    // refused call never fires.
    EXPECT_THROW(manager.AddTween(tween::DelayedCall(0.1f, [&] { ++completions; })), std::logic_error);
    RunSeconds(1);
    EXPECT_EQ(completions, 1);
}

} // namespace
} // namespace tallowby::test
