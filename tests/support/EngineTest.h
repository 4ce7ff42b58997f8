#pragma once

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/scene/World.h"
#include "support/ErrorLog.h"

namespace tallowby::test {

/// A whole engine without a window, on a clock that the test moves. It draws only for a screenshot.
class EngineTest : public testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    explicit EngineTest(EngineOptions options = {}) : engine(clock, Headless(std::move(options))) {}

    static Node& Root() { return World::Instance().Root(); }

    /// A fixture that must do something between frames overrides this.
    virtual void RunFrame() {
        clock.Advance(FRAME_SECONDS);
        engine.RunFrame();
    }
    void RunFrames(int count = 1) {
        for (int i = 0; i < count; ++i)
            RunFrame();
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / FRAME_SECONDS))); }

    /// Returns whether the condition came true within that much of the test's own time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 30) {
        for (const double end = clock.Seconds() + limitSeconds; !condition(); RunFrame())
            if (clock.Seconds() >= end)
                return false;
        return true;
    }

    /// Writes screenshots/NAME.png in the build folder.
    Bitmap SaveScreenshot(const std::string& name, float scale = 1) {
        Bitmap shot = engine.Screenshot(scale);
        shot.Save(std::filesystem::path(CORVETTA_BUILD_DIR) / "screenshots" / (name + ".png"));
        return shot;
    }

    ErrorLog errors;
    ManualClock clock;
    Engine engine;

private:
    static EngineOptions Headless(EngineOptions options) {
        options.headless = true;
        return options;
    }
};

} // namespace tallowby::test
