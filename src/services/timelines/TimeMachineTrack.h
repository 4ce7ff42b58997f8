#pragma once

#include <string>

#include "platform/animation/TimelineTrack.h"

namespace tallowby::timelines {

/// A marker, or a jump that is taken in every frame in which the clip is active.
struct TimeMachineClip : TimelineClip {
    enum class Action { Marker, JumpToTime, JumpToMarker };
    enum class Condition { Always, Never };

    void Bind(Fields& fields);
    bool ConditionMet() const { return condition == Condition::Always; }

    Action action = Action::Marker;
    Condition condition = Condition::Always;
    std::string markerToJumpTo;
    std::string markerLabel;
    /// In seconds.
    float timeToJumpTo = 0;
};

/// Moves its director's time; a jump backward loops a stretch. Of two markers with one label, the first counts.
class TimeMachineTrack : public ClipTrack<TimeMachineClip> {
public:
    std::unique_ptr<TrackMixer> CreateTrackMixer() override;
};

} // namespace tallowby::timelines
