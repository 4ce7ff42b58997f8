/*
 * Rebuilds the list that pairs track names with node paths from the director's current bindings.
 * Names are made unique on the way, because a record is found by its name alone. The new list is
 * built aside, since the old one is still searched for unbound tracks.
 */
#include "services/timelines/TimelineInfoTrack.h"

#include <set>

#include <fmt/format.h>

#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineDirector.h"

namespace tallowby::timelines {

REGISTER_TRACK(TimelineInfoTrack);

void TimelineInfoTrack::SaveInfo(const TimelineDirector& director) {
    if (!director.GetTimeline())
        return;
    std::vector<TLInfo> saved;
    std::set<std::string> names;
    int counter = 0;
    for (const TrackPtr& track : director.GetTimeline()->Outputs()) {
        const std::string original = track->name;
        // A nameless track drives the director's own node, and naming it would cut it loose.
        if (original.empty())
            continue;
        // The counter runs on across all names: A, A, B, B become A, A 1, B, B 2.
        while (!names.insert(track->name).second)
            track->name = fmt::format("{} {}", original, ++counter);

        if (const Ref<Node> bound = director.GetBinding(track))
            saved.push_back({track->name, bound->Path()});
        else if (const auto old = std::ranges::find(info, track->name, &TLInfo::bindingName); old != info.end())
            saved.push_back(*old);
    }
    info = std::move(saved);
}

} // namespace tallowby::timelines
