/*
 * Lets clips on a timeline set the time of the director that plays it. The mixer gathers the
 * marker clips by label when it is built, then looks through the clips in each frame and writes
 * the director's time for active jumps. It only views the track's clips, so that list must outlive
 * it and not be resized meanwhile.
 */
#include "services/timelines/TimeMachineTrack.h"

#include "platform/animation/TimelineDirector.h"

namespace tallowby::timelines {
namespace {

using Action = TimeMachineClip::Action;

class TimeMachineMixer final : public TrackMixer {
public:
    explicit TimeMachineMixer(std::span<const TimeMachineClip> clips) : _clips(clips) {
        // emplace keeps the entry already there: with markers of one label at 2 and 5 seconds,
        // jumps go to 2.
        for (const TimeMachineClip& clip : clips)
            if (clip.action == Action::Marker)
                _markerClips.emplace(clip.markerLabel, clip.start);
    }

    void ProcessFrame(const TimelineFrame& frame) override {
        // Clips are taken in list order, so when two jumps are active in one frame, the later one
        // sets the final time.
        for (const TimeMachineClip& clip : _clips) {
            if (frame.Weight(clip) == 0 || !clip.ConditionMet())
                continue;
            if (clip.action == Action::JumpToTime) {
                frame.director.time = clip.timeToJumpTo;
            } else if (clip.action == Action::JumpToMarker) {
                const auto marker = _markerClips.find(clip.markerToJumpTo);
                if (marker == _markerClips.end())
                    return;
                frame.director.time = marker->second;
            }
        }
    }

private:
    std::span<const TimeMachineClip> _clips;
    std::map<std::string, double> _markerClips;
};

} // namespace

REGISTER_TRACK(TimeMachineTrack);
FIELD_ENUM(TimeMachineClip::Action, "marker", "jumpToTime", "jumpToMarker");
FIELD_ENUM(TimeMachineClip::Condition, "always", "never");

void TimeMachineClip::Bind(Fields& fields) {
    TimelineClip::Bind(fields);
    fields("action", action)("condition", condition)("timeToJumpTo", timeToJumpTo);
    fields("markerToJumpTo", markerToJumpTo)("markerLabel", markerLabel);
}

std::unique_ptr<TrackMixer> TimeMachineTrack::CreateTrackMixer() {
    return std::make_unique<TimeMachineMixer>(clips);
}

} // namespace tallowby::timelines
