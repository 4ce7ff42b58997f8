#pragma once

#include <memory>

#include "platform/animation/TimelineTrack.h"

namespace tallowby::platform {
class Material;
}

namespace tallowby::timelines {

struct TimelineChangeMaterialClip : TimelineClip {
    void Bind(Fields& fields);

    std::shared_ptr<Material> materialToSet;
};

/// Gives the bound node's drawable the material of the first active clip. Between clips, and once the director
/// stops, it has the material again that the track first found on it.
class TimelineChangeMaterialTrack : public ClipTrack<TimelineChangeMaterialClip> {
public:
    std::unique_ptr<TrackMixer> CreateTrackMixer() override;

private:
    class Mixer;

    /// Once known it may well be null, the plain material.
    std::optional<std::shared_ptr<Material>> _originalMaterial;
};

} // namespace tallowby::timelines
