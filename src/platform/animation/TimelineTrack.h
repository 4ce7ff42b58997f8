#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/animation/TypeRegistry.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

class TimelineDirector;

/// A stretch of a track. A kind of track derives its own clip from this to add data.
struct TimelineClip {
    void Bind(Fields& fields) { fields("start", start)("duration", duration); }
    double End() const { return start + duration.value_or(0); }

    double start = 0;
    /// Without one, it lasts to the end of the timeline.
    std::optional<double> duration;
};

/// What a mixer is told at each evaluation.
struct TimelineFrame {
    /// 1 while the clip is active, else 0. One that ends with the timeline stays active while that end is held.
    float Weight(const TimelineClip& clip) const;

    TimelineDirector& director;
    double time;
    /// The node that the track is bound to, if any.
    Ref<Node> bound;
};

/// Plays one track for one run of a director, and holds whatever must be remembered during that run.
class TrackMixer {
public:
    virtual ~TrackMixer() = default;

    virtual void ProcessFrame(const TimelineFrame& frame) = 0;
    /// The run is over: the director was stopped, restarted or destroyed.
    virtual void OnDirectorStopped() {}
};

/// One line of a timeline. Content names a kind of track by its class name, given `REGISTER_TRACK(Type);` in its
/// source file.
class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;

    /// Reads the track from a map. `common` lists the keys that every track has.
    virtual void Read(const DataReader& data, Fields common) { data.Read(common); }
    /// When the last thing on it ends.
    virtual double End() const { return 0; }
    /// Null for a track that does nothing while playing. The track outlives its mixers.
    virtual std::unique_ptr<TrackMixer> CreateTrackMixer() { return nullptr; }
    virtual std::span<const std::shared_ptr<TimelineTrack>> Children() const { return {}; }

    std::string name;
    /// The path, from the director's node, of the node to drive while the director holds no binding for this track.
    /// A track with neither a name nor a target drives the director's own node.
    std::optional<std::string> target;
};

using TrackPtr = std::shared_ptr<TimelineTrack>;

/// A track that is a list of "clips".
template <std::derived_from<TimelineClip> Clip>
class ClipTrack : public TimelineTrack {
public:
    void Read(const DataReader& data, Fields common) override { data.Read(common("clips", clips)); }

    double End() const override {
        double end = 0;
        for (const Clip& clip : clips)
            end = std::max(end, clip.End());
        return end;
    }

    std::vector<Clip> clips;
};

#define REGISTER_TRACK(Type)                                                                                           \
    [[maybe_unused]] static const bool registeredTrack##Type =                                                         \
        ::tallowby::platform::TypeRegistry<::tallowby::platform::TimelineTrack>::Add<Type>(#Type)

/// A track is written in place, as a map whose "type" defaults to "AnimationTrack".
template <>
struct FieldCodec<TrackPtr> {
    static void Read(TrackPtr& track, const DataReader& data);
    static void Relink(TrackPtr&, const CloneMap&) {}
};

} // namespace tallowby::platform
