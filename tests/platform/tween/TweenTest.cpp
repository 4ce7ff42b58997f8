/*
 * Drives tweens with a clock that the test moves by hand, and checks positions and the order of
 * callbacks. Step() advances the clock and runs a single frame, so one long step can cross several
 * parts of a sequence at once. Note() appends a letter to a shared string, which makes the order
 * of callbacks readable as a word. Most tests slide one node along x at an even pace, so that the
 * expected value follows from the elapsed share of the duration.
 */
#include <gmock/gmock.h>

#include "platform/tween/Tweens.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TweenTest : public LoopTest {
protected:
    /// One frame of that length.
    void Step(double seconds) {
        // Most steps and durations here are sums of powers of two, such as 0.3125, so they add up
        // without rounding and land exactly on the boundaries between parts.
        clock.Advance(seconds);
        loop.RunFrame();
    }
    Tween Slide(float end, float duration) { return tween::LocalMoveX(node, end, duration).SetEase(Ease::Linear); }
    std::function<void()> Note(char mark) {
        return [this, mark] { notes += mark; };
    }
    float X() const { return node->LocalPosition().x; }

    Ref<Node> node = world.Root().CreateChild("Node");
    std::string notes;
};

TEST(EaseTest, EveryEaseButStepRunsFromZeroToOneWithoutAJump) {
    constexpr int SAMPLES = 1000;
    // The loop covers the enumerators before Step, whose jump would fail the check. Between
    // neighbouring samples, a thousandth apart, a curve may move by 0.02 at most.
    for (int i = 0; i < static_cast<int>(Ease::Step); ++i)
        for (int sample = 0; sample < SAMPLES; ++sample)
            ASSERT_NEAR(ApplyEase(Ease(i), float(sample) / SAMPLES), ApplyEase(Ease(i), float(sample + 1) / SAMPLES),
                        0.02f)
                << EnumNames(Ease{})[i] << " at " << sample;
    // OutBack overshoots its end before it settles, hence a value above 1. The default ease is at
    // 0.75 half-way, as 1 - (1 - t)² would be.
    EXPECT_NEAR(ApplyEase(Ease::OutBack, 0.58f), 1.1f, 1e-3f);
    EXPECT_FLOAT_EQ(ApplyEase(DEFAULT_EASE, 0.5f), 0.75f);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndLeavesOtherAxesFree) {
    const Tween slide = Slide(10, 0.5f).SetDelay(0.25f).OnComplete(Note('c'));
    Step(0.125);
    // Moved during the delay, so the slide must start from 2. After 0.375 seconds it has run for
    // 0.125 of its 0.5, a quarter of the way from 2 to 10, which is 4.
    node->SetLocalPosition({2, 0, 0});
    Step(0.25);
    EXPECT_FLOAT_EQ(X(), 4);
    // The tween overwrites x in the next frame but never touches y, so the 7 stays.
    node->SetLocalPosition({0, 7, 0});
    RunSeconds(1);
    EXPECT_EQ(node->LocalPosition(), Vec3(10, 7, 0));
    EXPECT_EQ(notes, "c");
    EXPECT_FALSE(slide.IsActive());
}

TEST_F(TweenTest, SequencePlacesItsPartsAndRunsThemInOrderWithinOneLongFrame) {
    // The first slide fills 0 to 0.125. The joined scale starts with it but, with its delay, ends
    // at 0.1875, where the nested sequence begins; that ends at 0.4375, and the interval brings
    // the total to 0.5.
    const Sequence sequence = tween::NewSequence()
                                  .AppendCallback(Note('a'))
                                  .Append(Slide(8, 0.125f).OnComplete(Note('b')))
                                  .Join(tween::Scale(node, 2, 0.125f).SetDelay(0.0625f).OnComplete(Note('c')))
                                  .Append(tween::NewSequence().Append(Slide(0, 0.25f)).AppendCallback(Note('e')))
                                  .InsertCallback(0.125f, Note('d'))
                                  .AppendInterval(0.0625f)
                                  .OnComplete(Note('f'));
    EXPECT_FLOAT_EQ(sequence.TotalDuration(), 0.5f);
    Step(0.3125);
    // Parts run in the order of their starts, not of their ends: within this one frame "c", from a
    // part that starts at 0, comes before "d", placed at 0.125, although the scale ends at 0.1875.
    EXPECT_EQ(notes, "abcd");
    EXPECT_FLOAT_EQ(X(), 4) << "the second slide starts from where the first ended";
    // A sequence that has started takes no more parts.
    EXPECT_THROW(sequence.AppendInterval(1), std::logic_error);
    Step(0.25);
    EXPECT_EQ(notes, "abcdef");
}

TEST_F(TweenTest, LoopsRepeatCallbacksOnlyWhileRunningForward) {
    const Sequence yoyo = tween::NewSequence().Append(Slide(8, 0.25f).OnComplete(Note('y')));
    yoyo.SetLoops(ENDLESS, LoopType::Yoyo);
    // At 0.3125 the way back has run for a quarter: 8 - 2 = 6. At 0.5625 the third pass, forward
    // again, has reached 2. The end of the backward pass adds no "y".
    Step(0.3125);
    EXPECT_FLOAT_EQ(X(), 6);
    Step(0.25);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_EQ(notes, "y");
    yoyo.SetTimeScale(2);
    // Twice the speed turns this into 0.25 seconds, enough to pass the end of the third run at
    // 0.75.
    Step(0.125);
    EXPECT_EQ(notes, "yy");
    yoyo.Kill();

    notes.clear();
    node->SetLocalPosition(Vec3(0));
    tween::NewSequence().AppendCallback(Note('r')).Append(Slide(8, 0.0625f)).Append(Slide(4, 0.0625f)).SetLoops(3);
    // One loop lasts 0.125, so this is two loops and 0.03125 of the third, half of its first
    // slide. A loop that started from where the last one ended, at 4, would be at 6 instead.
    Step(0.28125);
    EXPECT_EQ(notes, "rrr");
    EXPECT_FLOAT_EQ(X(), 4) << "half-way from 0 to 8 again";
}

TEST_F(TweenTest, KillStopsInPlaceAndCompleteJumpsToTheEnd) {
    const auto make = [&](float end) {
        return tween::NewSequence().Append(Slide(end, 1)).AppendCallback(Note('i')).OnComplete(Note('o'));
    };
    make(1).Complete();
    EXPECT_EQ(X(), 1);
    make(2).Complete(false);
    EXPECT_EQ(X(), 2);
    // Complete() runs the callbacks inside the sequence, giving "io"; with false it skips them and
    // adds just the final "o".
    EXPECT_EQ(notes, "ioo");

    const Tween other = tween::Scale(world.Root().CreateChild("Other"), 2, 1);
    Slide(6, 1).OnComplete(Note('k'));
    Step(0.25);
    tween::KillAll(node);
    Step(0.25);
    // The slide went from 2 to 3 in a quarter of its time and stays there, without its completion
    // callback. The tween of the other node goes on.
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(notes, "ioo");
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillCompleteOrDestroyWhatIsRunningThem) {
    Sequence killed = tween::NewSequence();
    // The handle is emptied before the kill, so the callback ends its own sequence while that is
    // running it.
    killed.AppendCallback([&] { std::exchange(killed, {}).Kill(); }).AppendCallback(Note('x')).SetLoops(ENDLESS);
    const Sequence completed = tween::NewSequence();
    // The callback holds its own handle to the sequence. Completing from inside still runs the
    // later "a" and then "b", each once.
    completed.AppendCallback([completed] { completed.Complete(); }).AppendInterval(5).AppendCallback(Note('a'));
    completed.OnComplete(Note('b'));
    tween::NewSequence().AppendCallback([&] { node->Destroy(); }).Append(Slide(1, 1)).AppendCallback(Note('x'));
    // The delayed call moves nothing, so naming a target is what ties it to the node; it stays
    // silent once the node is destroyed.
    tween::DelayedCall(1, Note('x')).SetTarget(node);
    RunSeconds(2);
    EXPECT_EQ(notes, "ab");
}

TEST_F(TweenTest, AnErrorKillsOnlyItsOwnTween) {
    const Tween faulty = Slide(1, 1).OnUpdate([] { throw std::runtime_error("snapped"); });
    tween::DelayedCall(0.5f, Note('a'));
    const Task<> waiting = faulty.Await();
    RunSeconds(1);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("snapped")));
    EXPECT_EQ(notes, "a");
    // To whoever awaits it, a tween killed by an error looks cancelled; the error itself goes to
    // the log.
    EXPECT_THROW(waiting.Result(), CancelledError);
}

TEST_F(TweenTest, CancellingAnAwaitEndsItNormallyUnlessItWasCancelledBefore) {
    CancellationSource source;
    // By default a cancelled await stops the tween where it is, here at 1, a quarter of the way to
    // 4. OnCancel::Complete jumps to the end instead. Both tasks finish without an exception.
    const Task<> stopped = Slide(4, 1).Await(source.Token());
    const Task<> finished = tween::Scale(node, 3, 1).Await(source.Token(), OnCancel::Complete);
    const Task<> empty = tween::NewSequence().Await();
    Step(0.25);
    EXPECT_TRUE(empty.IsDone());
    EXPECT_FALSE(stopped.IsDone());

    source.Cancel();
    ASSERT_TRUE(stopped.IsDone() && finished.IsDone());
    EXPECT_NO_THROW(stopped.Result());
    EXPECT_NO_THROW(finished.Result());
    // A token that is already cancelled makes the await throw, and the new slide must not move the
    // node in the step that follows.
    EXPECT_THROW(Slide(9, 1).Await(source.Token()).Result(), CancelledError);
    Step(0.25);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(node->LocalScale(), Vec3(3));
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    Time::SetScale(0);
    tween::DelayedCall(0.1f, Note('s'));
    tween::DelayedCall(0.1f, Note('r')).SetRealTime();
    RunSeconds(1);
    EXPECT_EQ(notes, "r");
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    const Ref<Node> wheel = node->CreateChild("Wheel");
    tween::LocalRotate(node, {0, 0, 340}, 0.5f).SetEase(Ease::Linear);
    tween::LocalRotate(wheel, {0, 0, -360}, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
    // From 0 to 340 the short way is 20 degrees backwards, so half of it gives 350. The wheel
    // turns the full -360 in a second, and a quarter of that is -90, read back as 270.
    Step(0.25);
    EXPECT_FLOAT_EQ(node->LocalEuler().z, 350);
    EXPECT_FLOAT_EQ(wheel->LocalEuler().z, 270);
}

TEST_F(TweenTest, ShakeSwingsToBothSidesAndComesBack) {
    node->SetLocalPosition({1, 5, 0});
    tween::Shake(node, {0, 2, 0}, 1, 8);
    // Eight swings in a second make one last 0.125. The first reaches the full 2 above 5, and the
    // next goes below 5 by less, since the shake fades.
    Step(0.125);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 7);
    Step(0.125);
    EXPECT_THAT(node->LocalPosition().y, testing::AllOf(testing::Gt(3), testing::Lt(4)));
    RunSeconds(1);
    EXPECT_EQ(node->LocalPosition(), Vec3(1, 5, 0));
}

TEST(TweenPathTest, EveryKindIsTravelledAtEvenSpeedFromStartToEnd) {
    constexpr int STEPS = 20;
    const std::vector<Vec3> points{{0, 0, 0}, {0, 4, 0}, {9, 6, 1}};
    for (const PathType type : {PathType::Linear, PathType::CatmullRom, PathType::CubicBezier}) {
        const TweenPath path(type, Vec3(0), points);
        EXPECT_EQ(path.At(0), Vec3(0));
        EXPECT_EQ(path.At(1), points.back());
        // The last step is the yardstick, and every other step may differ from it by a quarter. A
        // curve followed by its raw parameter would bunch up its steps.
        const float lastStep = glm::distance(path.At(1), path.At(1 - 1.0f / STEPS));
        for (int i = 0; i < STEPS; ++i)
            EXPECT_NEAR(glm::distance(path.At(float(i) / STEPS), path.At(float(i + 1) / STEPS)) / lastStep, 1, 0.25f);
    }
    // Start and end coincide, so the path has no length; the result must still be a number.
    EXPECT_FLOAT_EQ(TweenPath(PathType::CatmullRom, Vec3(1), {Vec3(1)}).At(0.5f).x, 1);
    EXPECT_THROW(TweenPath(PathType::CubicBezier, Vec3(0), {Vec3(1)}), std::invalid_argument);
}

} // namespace
} // namespace tallowby::test
