/*
 * Decides whether a clip counts at a frame's time, and makes tracks from data by their type name.
 */
#include "platform/animation/TimelineTrack.h"

#include "platform/animation/TimelineDirector.h"

namespace tallowby::platform {

float TimelineFrame::Weight(const TimelineClip& clip) const {
    // A clip normally excludes its end, but one that reaches the director's duration includes it:
    // with a duration of 4, a clip from 3 to 4 still counts at a held 4.
    const bool lastsToTheEnd = !clip.duration || clip.End() >= director.Duration();
    return time >= clip.start && (time < clip.End() || lastsToTheEnd) ? 1 : 0;
}

void FieldCodec<TrackPtr>::Read(TrackPtr& track, const DataReader& data) {
    const auto named = data.Find("type");
    std::string type = named ? named->AsText() : "AnimationTrack";
    track = TypeRegistry<TimelineTrack>::Make(type);
    track->Read(data, Fields()("type", type)("name", track->name)("target", track->target));
}

} // namespace tallowby::platform
