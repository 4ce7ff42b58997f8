/*
 * Fans analytics calls out to a list of shared back ends, one after another on the caller's
 * thread.
 */
#include "services/device/AnalyticsComposite.h"

#include <algorithm>

namespace tallowby::device {

void AnalyticsComposite::Add(const BackEnds& backEnds) {
    // Back ends are compared by pointer, so one listed twice in the same call is also added once.
    for (const auto& backEnd : backEnds)
        if (std::ranges::find(_analytics, backEnd) == _analytics.end())
            _analytics.push_back(backEnd);
}

void AnalyticsComposite::Configure() {
    for (const auto& backEnd : _analytics)
        backEnd->Configure();
}

void AnalyticsComposite::LogEvent(const std::string& name, const Json& context, const Json& payload) {
    for (const auto& backEnd : _analytics)
        backEnd->LogEvent(name, context, payload);
}

void AnalyticsComposite::Dispose() {
    for (const auto& backEnd : _analytics)
        backEnd->Dispose();
}

} // namespace tallowby::device
