/*
 * Pushes raw pointer and key events into an Input and checks what it reports frame by frame.
 * Events wait until the loop runs a frame, and a press, its moves and its release are spread over
 * successive frames, so that code which polls once a frame sees each of them.
 */
#include "platform/input/Input.h"

#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using Type = InputEvent::Type;

class InputTest : public LoopTest {
protected:
    Input input{loop};
};

TEST_F(InputTest, ASwipeWithinOneFrameIsSeenStepByStep) {
    input.Push({.type = Type::PointerDown, .position = {10, 10}});
    input.Push({.type = Type::PointerMove, .position = {40, 10}});
    input.Push({.type = Type::PointerMove, .position = {90, 10}});
    input.Push({.type = Type::PointerUp, .position = {90, 10}});

    RunFrames();
    EXPECT_TRUE(input.PointerWentDown() && input.AnyWentDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 10));
    RunFrames();
    EXPECT_TRUE(input.IsPointerHeld() && !input.PointerWentDown() && !input.PointerWentUp());
    // Both moves land in this one frame, 30 + 50 = 80, while the release waits for the next.
    EXPECT_EQ(input.PointerDelta(), Vec2(80, 0));
    RunFrames();
    EXPECT_TRUE(input.PointerWentUp() && !input.IsPointerHeld());
    RunFrames();
    EXPECT_FALSE(input.PointerWentUp());
}

TEST_F(InputTest, RepeatsAndStrayReleasesAreNotPresses) {
    input.Push({.type = Type::KeyDown, .key = Key::Back});
    RunFrames();
    EXPECT_TRUE(input.KeyWentDown(Key::Back));

    input.Push({.type = Type::KeyDown, .key = Key::Back, .isRepeat = true});
    // No press came before this release, so it must not be reported.
    input.Push({.type = Type::PointerUp});
    RunFrames();
    EXPECT_FALSE(input.KeyWentDown(Key::Back) || input.AnyWentDown() || input.PointerWentUp());
}

} // namespace
} // namespace tallowby::test
