#pragma once

#include <functional>
#include <vector>

#include "platform/render/DrawQueue.h"
#include "platform/render/Picture.h"

namespace tallowby::bench {

/// CPU time of the calling thread.
double ThreadCpuMs();
/// CPU time of every thread of the process: ours, and those of a software GL.
double ProcessCpuMs();
double WallMs();

/// The value below which that share of the values lie; the largest for 1.
double Percentile(std::vector<double> values, double share);

/// What the process has resident now, and the most it has had since it began.
double ResidentMb();
double PeakResidentMb();

/// What one frame cost us, up to the point where its vertices would be handed to GL.
struct OwnFrame {
    double cpuMs = 0;
    int drawCalls = 0;
};

/// Measures frames of an engine without a window: the frame itself, then every running camera's picture, made as the
/// renderer makes it before it calls GL.
class OwnFrameMeter {
public:
    OwnFrame Measure(const std::function<void()>& runFrame);

private:
    DrawQueue _queue;
    Picture _picture;
};

} // namespace tallowby::bench
