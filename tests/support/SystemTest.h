#pragma once

#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/SystemServices.h"
#include "support/FakeDevice.h"
#include "support/LoopTest.h"
#include "support/TempFolder.h"

namespace tallowby::test {

/// A frame loop with files, network, store and a fake device. The persistent folder is `folder`'s "persistent".
/// While an exchange waits for the network, frames take their real time. The test begins once the bundle cache is
/// ready.
class SystemTest : public LoopTest {
protected:
    /// By default the shipped folder is `folder`'s "shipped", for the test to fill.
    explicit SystemTest(const std::filesystem::path& shipped = {})
        : system(loop, folder.path / "persistent", shipped.empty() ? folder.path / "shipped" : shipped, fakeDevice) {
        // Downloads wait for the cache's sweep at start with no exchange open, so frames would not take their real
        // time and could spend a test's whole limit before its first request.
        while (!system.bundleCache.IsReady())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    /// Returns whether the condition came true within that much of the test's own time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 30) {
        for (const double end = clock.Seconds() + limitSeconds; !condition(); RunFrames())
            if (clock.Seconds() >= end)
                return false;
        return true;
    }

    /// Runs frames until the task has ended; answers its value or rethrows its error.
    template <class T>
    T Await(const Task<T>& task) {
        if (!RunUntil([&] { return task.IsDone(); }))
            throw std::runtime_error("The task never ended");
        return task.Result();
    }

    TempFolder folder;
    std::shared_ptr<FakeDevice> fakeDevice = std::make_shared<FakeDevice>();
    SystemServices system;

private:
    Subscription _pacing = loop.On(Phase::Cleanup).Subscribe([this] {
        system.http.WaitForNetwork(std::chrono::duration<double>(FRAME_SECONDS));
    });
};

} // namespace tallowby::test
