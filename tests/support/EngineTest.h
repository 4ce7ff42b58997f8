#pragma once

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/World.h"
#include "support/ErrorLog.h"
#include "support/FakeDevice.h"
#include "support/TempFolder.h"

namespace tallowby::test {

/// A whole engine without a window, on a clock that the test moves. It draws only for a screenshot.
class EngineTest : public testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    explicit EngineTest(EngineOptions options = {}) : engine(clock, Isolated(std::move(options))) {}

    static Node& Root() { return World::Instance().Root(); }

    /// A fixture that must do something between frames overrides this.
    virtual void RunFrame() {
        clock.Advance(FRAME_SECONDS);
        engine.RunFrame();
        HttpClient::Instance().WaitForNetwork(std::chrono::duration<double>(FRAME_SECONDS));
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
    /// The persistent folder, unless the options name another.
    TempFolder dataFolder;
    std::shared_ptr<FakeDevice> fakeDevice = std::make_shared<FakeDevice>();
    ManualClock clock;
    Engine engine;

private:
    EngineOptions Isolated(EngineOptions options) const {
        options.headless = true;
        options.device = fakeDevice;
        if (options.persistentFolder.empty())
            options.persistentFolder = dataFolder.path;
        return options;
    }
};

} // namespace tallowby::test
