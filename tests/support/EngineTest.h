#pragma once

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/bundles/BundleCache.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/World.h"
#include "platform/ui/HitTest.h"
#include "support/CanvasSearch.h"
#include "support/ErrorLog.h"
#include "support/FakeDevice.h"
#include "support/TempFolder.h"

namespace tallowby::test {

/// A whole engine without a window, on a clock that the test moves. It draws only for a screenshot.
class EngineTest : public testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    explicit EngineTest(EngineOptions options = {}) : engine(clock, Isolated(std::move(options))) {
        // Downloads wait for the cache's sweep at start with no exchange open, so frames would not take their real
        // time and could spend a test's whole limit before its first request.
        while (!BundleCache::Instance().IsReady())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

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

    // The player's hand. Everything goes through the real input path; points are screen pixels.

    void Send(InputEvent event) {
        Input::Instance().Push(std::move(event));
        do
            RunFrame();
        while (Input::Instance().HasPendingEvents() && !engine.IsPaused());
    }
    void PointerDown(Vec2 point) { Send({.type = InputEvent::Type::PointerDown, .position = point}); }
    void PointerMove(Vec2 point) { Send({.type = InputEvent::Type::PointerMove, .position = point}); }
    void PointerUp() { Send({.type = InputEvent::Type::PointerUp, .position = Input::Instance().PointerPosition()}); }
    void Tap(Vec2 point) {
        PointerDown(point);
        PointerUp();
    }
    /// Leaves the pointer held.
    void Drag(Vec2 from, Vec2 to, int frames = 10) {
        PointerDown(from);
        for (int i = 1; i <= frames; ++i)
            PointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    void Swipe(Vec2 from, Vec2 to, int frames = 10) {
        Drag(from, to, frames);
        PointerUp();
    }
    void PressKey(Key key) { Send({.type = InputEvent::Type::KeyDown, .key = key}); }
    void Type(std::string text) { Send({.type = InputEvent::Type::Text, .text = std::move(text)}); }

    /// Waits until the widget at `path` is shown, at rest and covered by nothing, and taps it.
    testing::AssertionResult Press(std::string_view path, double limitSeconds = 10) {
        std::optional<Vec2> point;
        const auto isAtRest = [&] {
            const Ref<Node> node = FindPressable(path);
            const auto before = std::exchange(point, node ? std::optional(ScreenCenterOf(*node)) : std::nullopt);
            return point && before && glm::distance(*point, *before) < 1;
        };
        if (!RunUntil(isAtRest, limitSeconds))
            return testing::AssertionFailure() << "cannot press " << path << ": " << WhyNotPressable(path);
        Tap(*point);
        return testing::AssertionSuccess();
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
    static std::string WhyNotPressable(std::string_view path) {
        const auto nodes = FindOnCanvas(path);
        if (nodes.empty())
            return "no such node is active";
        if (FindPressable(path))
            return "it keeps moving";
        const Hit hit = HitTest(ScreenCenterOf(*nodes.back()));
        return hit ? "the tap would land on " + hit.node->Path() : "nothing there takes presses";
    }

    EngineOptions Isolated(EngineOptions options) const {
        options.headless = true;
        options.device = fakeDevice;
        if (options.persistentFolder.empty())
            options.persistentFolder = dataFolder.path;
        return options;
    }
};

} // namespace tallowby::test
