#pragma once

#include <string>

#include "platform/animation/TimelineTrack.h"

namespace tallowby::timelines {

struct TimelineRetargetClip : TimelineClip {
    void Bind(Fields& fields);

    std::string targetObjPath;
    /// In a path that contains "Characters", the third name stands for the first child of the second, so that the
    /// character can change without the timeline changing.
    std::string parentObjPath;
    bool stayWorldPosition = false;
};

/// Each clip moves one active node of the scene below another, once in a run.
class TimelineRetargetTrack : public ClipTrack<TimelineRetargetClip> {
public:
    std::unique_ptr<TrackMixer> CreateTrackMixer() override;
};

} // namespace tallowby::timelines
