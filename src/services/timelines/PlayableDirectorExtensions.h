#pragma once

#include <cmath>

#include "platform/animation/TimelineDirector.h"

namespace tallowby::timelines {

struct PlayableDirectorExtensions {
    /// In seconds.
    static constexpr double END_TOLERANCE = 0.05;

    /// Despite its name, true while the director is *not* at its end: callers wait while it holds.
    static bool HasEnded(const TimelineDirector& director) {
        return std::abs(director.Duration() - director.time) >= END_TOLERANCE;
    }
};

} // namespace tallowby::timelines
