#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/TimelineTrack.h"

namespace tallowby::platform {

/// Plays one clip on the bound node and those below it. Before `start` it shows the clip's first pose.
class AnimationTrack : public TimelineTrack {
public:
    void Read(const DataReader& data, Fields common) override;
    double End() const override { return start + clip.duration; }
    std::unique_ptr<TrackMixer> CreateTrackMixer() override;

    double start = 0;
    AnimationClip clip;
};

/// Keeps the bound node active during its clips and inactive between them.
class ActivationTrack : public ClipTrack<TimelineClip> {
public:
    std::unique_ptr<TrackMixer> CreateTrackMixer() override;
};

/// Only gathers other "tracks".
class GroupTrack : public TimelineTrack {
public:
    void Read(const DataReader& data, Fields common) override { data.Read(common("tracks", _tracks)); }
    std::span<const TrackPtr> Children() const override { return _tracks; }

private:
    std::vector<TrackPtr> _tracks;
};

} // namespace tallowby::platform
