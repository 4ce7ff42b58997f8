/*
 * Loads a timeline by reading its whole data as one AnimationTrack with extra "tracks", then
 * flattens the track tree into the outputs that a director runs.
 */
#include "platform/animation/Timeline.h"

#include "platform/animation/StandardTracks.h"

namespace tallowby::platform {

REGISTER_ASSET(Timeline);

std::shared_ptr<Timeline> Timeline::Load(const DataReader& data) {
    const auto timeline = std::make_shared<Timeline>();
    const auto ownTrack = std::make_shared<AnimationTrack>();
    ownTrack->Read(data, Fields()("tracks", timeline->_rootTracks));
    // Added last, so the director processes it after the others. Without channels it is left out,
    // and its duration does not count.
    if (!ownTrack->clip.channels.empty())
        timeline->_rootTracks.push_back(ownTrack);

    for (const TrackPtr& track : timeline->_rootTracks)
        timeline->CollectOutputs(track);
    // Replaces the collected duration: ends at 2 and 3.5 give 3.5, but a "duration" of 3 gives 3.
    if (const auto duration = data.Find("duration"))
        timeline->_duration = std::max(duration->AsNumber(), 0.0);
    return timeline;
}

void Timeline::CollectOutputs(const TrackPtr& track) {
    _duration = std::max(_duration, track->End());
    if (!dynamic_cast<GroupTrack*>(track.get()))
        _outputs.push_back(track);
    for (const TrackPtr& child : track->Children())
        CollectOutputs(child);
}

} // namespace tallowby::platform
