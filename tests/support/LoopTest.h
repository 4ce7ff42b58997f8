#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "platform/async/FrameLoop.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "support/ErrorLog.h"

namespace tallowby::test {

/// A frame loop and a world on a clock that the test moves, with no window.
class LoopTest : public testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    void RunFrames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(FRAME_SECONDS);
            loop.RunFrame();
        }
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / FRAME_SECONDS))); }

    ErrorLog errors;
    ManualClock clock;
    FrameLoop loop{clock};
    TweenRunner tweens{loop};
    World world{loop};
};

} // namespace tallowby::test
