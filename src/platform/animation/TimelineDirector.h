#pragma once

#include <map>
#include <memory>

#include "platform/animation/AnimationPlayer.h"

namespace tallowby::platform {

class DataReader;
class Timeline;
class TimelineTrack;

/// Plays a timeline. While its node is inactive it waits, and afterwards carries on.
///
/// Fields: `timeline` (an asset's name, or the timeline itself), `wrapMode` (hold, loop), `autoplay`.
class TimelineDirector : public AnimationPlayer {
public:
    /// With `Hold` the time comes to rest at exactly the duration, and the director still counts as playing.
    enum class WrapMode { Hold, Loop };

    /// In seconds. Anyone may set it, a track during an evaluation too.
    double time = 0;
    WrapMode wrapMode = WrapMode::Hold;

    const std::shared_ptr<Timeline>& GetTimeline() const { return _source.timeline; }
    /// Stops the director if it had another timeline.
    void SetTimeline(std::shared_ptr<Timeline> timeline);
    /// 0 without a timeline.
    double Duration() const;

    bool IsPlaying() const { return _playing; }
    /// Begins a new run from `time`.
    void Play();
    /// Plays from the start and shows the first frame at once.
    void Restart(WrapMode mode = WrapMode::Hold);
    /// Shows the timeline at `time` now.
    void Evaluate();
    /// Ends the run and sets the time to 0. What the tracks have set stays as it is.
    void Stop();

    /// Makes a track of any timeline drive `node`; an empty reference takes that back.
    void SetBinding(const std::shared_ptr<TimelineTrack>& track, Ref<Node> node);
    Ref<Node> GetBinding(const std::shared_ptr<TimelineTrack>& track) const;

    void Bind(Fields& fields) override;

private:
    struct Source {
        static Source Read(const DataReader& data);

        std::shared_ptr<Timeline> timeline;
    };
    struct Run;

    void OnWake() override;
    void OnDestroy() override { EndRun(); }
    void Advance(float seconds) override;

    void BeginRun();
    void EndRun();
    Ref<Node> DefaultTarget(const TimelineTrack& track) const;

    Source _source;
    bool _autoplay = false;
    bool _playing = false;
    std::shared_ptr<Run> _run;
    std::map<std::weak_ptr<TimelineTrack>, Ref<Node>, std::owner_less<>> _bindings;
};

} // namespace tallowby::platform
