/*
 * Reads CPU time, wall time and memory from the system, and uses the thread's CPU time to cost a
 * whole frame, including the pictures of its cameras.
 */
#include "bench/support/Measures.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include <time.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

namespace tallowby::bench {
namespace {

double CpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// A line of /proc/self/status such as "VmRSS:  123456 kB".
double StatusMb(std::string_view key) {
    std::ifstream status("/proc/self/status");
    // The colon must follow the key directly, so a longer name does not match. stod stops at "kB",
    // and 2048 kB gives 2; a missing line gives 0.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
            return std::stod(line.substr(key.size() + 1)) / 1024;
    return 0;
}

} // namespace

double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

// Only differences between two readings mean anything.
double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    // Rounds to the nearest rank: of five values, a share of 0.5 gives index 2 and 1 gives index
    // 4.
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double ResidentMb() {
    return StatusMb("VmRSS");
}

double PeakResidentMb() {
    return StatusMb("VmHWM");
}

// Work that runFrame leaves to other threads is not counted. The picture is reused, so its batches
// are added up before the next camera paints.
OwnFrame OwnFrameMeter::Measure(const std::function<void()>& runFrame) {
    OwnFrame frame;
    const double start = ThreadCpuMs();
    runFrame();
    _queue.Collect();
    for (const Camera* camera : Camera::Running()) {
        const Vec2 size = camera->targetTexture ? camera->targetTexture->Size() : Screen::Size();
        _queue.Paint(*camera, {Vec2(0), size}, _picture);
        frame.drawCalls += static_cast<int>(_picture.batches.size());
    }
    frame.cpuMs = ThreadCpuMs() - start;
    return frame;
}

} // namespace tallowby::bench
