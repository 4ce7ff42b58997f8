#pragma once

#include <memory>
#include <vector>

#include "platform/bundles/Asset.h"

namespace tallowby::platform {

class TimelineTrack;

/// Tracks that a `TimelineDirector` plays together. Its data is an animation clip, for the director's own node, that
/// may also have "tracks"; see docs/animation.md.
class Timeline : public Asset {
public:
    static constexpr std::string_view KIND = "timeline";
    static std::shared_ptr<Timeline> Load(const DataReader& data);

    /// In seconds: as given, or else up to the end of the last track.
    double Duration() const { return _duration; }
    const std::vector<std::shared_ptr<TimelineTrack>>& RootTracks() const { return _rootTracks; }
    /// Every track that is not a group, those inside groups included, in order.
    const std::vector<std::shared_ptr<TimelineTrack>>& Outputs() const { return _outputs; }

private:
    void CollectOutputs(const std::shared_ptr<TimelineTrack>& track);

    double _duration = 0;
    std::vector<std::shared_ptr<TimelineTrack>> _rootTracks;
    std::vector<std::shared_ptr<TimelineTrack>> _outputs;
};

} // namespace tallowby::platform
