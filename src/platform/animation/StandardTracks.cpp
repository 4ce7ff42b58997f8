/*
 * Supplies the mixers of the standard tracks, which a director calls at each evaluation with the
 * node to drive. One poses the node through a Rig, the other switches it on and off; both refer to
 * their track, so it has to outlive them.
 */
#include "platform/animation/StandardTracks.h"

#include "platform/animation/Rig.h"

namespace tallowby::platform {
namespace {

class AnimationMixer final : public TrackMixer {
public:
    explicit AnimationMixer(const AnimationTrack& track) : _track(track) {}

    void ProcessFrame(const TimelineFrame& frame) override {
        if (!frame.bound)
            return;
        // A rig is tied to one root, so a new node needs a new rig. The old node's offsets are
        // taken back first, while its rig still exists.
        if (std::exchange(_root, frame.bound) != frame.bound) {
            OnDirectorStopped();
            _rig = std::make_unique<Rig>(*_root);
        }
        _rig->Pose(_track.clip, _track.clip.TimeWithin(frame.time - _track.start));
    }

    /// Otherwise each new run would take the offsets of the last for the rest pose, and the nodes would wander off.
    void OnDirectorStopped() override {
        if (_rig)
            _rig->DropOffsets();
    }

private:
    const AnimationTrack& _track;
    Ref<Node> _root;
    std::unique_ptr<Rig> _rig;
};

class ActivationMixer final : public TrackMixer {
public:
    explicit ActivationMixer(const ActivationTrack& track) : _track(track) {}

    void ProcessFrame(const TimelineFrame& frame) override {
        if (frame.bound)
            frame.bound->SetActive(
                std::ranges::any_of(_track.clips, [&](const TimelineClip& clip) { return frame.Weight(clip) > 0; }));
    }

private:
    const ActivationTrack& _track;
};

} // namespace

REGISTER_TRACK(AnimationTrack);
REGISTER_TRACK(ActivationTrack);
REGISTER_TRACK(GroupTrack);

void AnimationTrack::Read(const DataReader& data, Fields common) {
    clip = AnimationClip::Read(data, common("start", start));
    // A track with neither name nor target plays on the director's own node by default. Where that
    // node is known, a throwaway rig links the clip at once, so a faulty one throws while loading.
    if (Node* director = data.Origin(); director && name.empty() && !target)
        Rig(*director).Link(clip);
}

std::unique_ptr<TrackMixer> AnimationTrack::CreateTrackMixer() {
    return std::make_unique<AnimationMixer>(*this);
}

std::unique_ptr<TrackMixer> ActivationTrack::CreateTrackMixer() {
    return std::make_unique<ActivationMixer>(*this);
}

} // namespace tallowby::platform
