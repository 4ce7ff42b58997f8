/*
 * Moves scene nodes below other parents while a timeline plays. The mixer starts each clip in the
 * first frame that gives it weight, and Retarget then looks up both paths, doing nothing unless
 * both nodes are found. What has run is remembered in the mixer, so a new mixer starts afresh.
 */
#include "services/timelines/TimelineRetargetTrack.h"

#include "platform/scene/World.h"

namespace tallowby::timelines {
namespace {

Ref<Node> FindInScene(std::string_view path) {
    return path.empty() ? nullptr : World::Instance().FindActive(path);
}

// If the first child of Characters is Mage, "Stage/Characters/Hero/Hand" becomes
// "Stage/Characters/Mage/Hand". The parent is looked up by the second name alone.
std::string WithPresentCharacter(std::string path) {
    const size_t first = path.find('/');
    // Without any slash, first + 1 wraps round to 0 and this search fails as well, so the path
    // comes back unchanged.
    const size_t second = path.find('/', first + 1);
    if (path.find("Characters") == std::string::npos || second == std::string::npos)
        return path;
    const Ref<Node> characters = FindInScene(path.substr(first + 1, second - first - 1));
    // When the third name is the last, the length computed from npos is huge, and replace cuts it
    // off at the end of the path.
    if (characters && characters->ChildCount() > 0)
        path.replace(second + 1, path.find('/', second + 1) - second - 1, characters->Child(0)->name);
    return path;
}

void Retarget(const TimelineRetargetClip& clip) {
    const Ref<Node> target = FindInScene(clip.targetObjPath);
    const Ref<Node> parent = FindInScene(WithPresentCharacter(clip.parentObjPath));
    if (target && parent)
        clip.stayWorldPosition ? target->SetParentKeepingWorld(parent) : target->SetParent(parent);
}

class TimelineRetargetMixer final : public TrackMixer {
public:
    explicit TimelineRetargetMixer(std::span<const TimelineRetargetClip> clips)
        : _clips(clips), _clipExecuted(clips.size()) {}

    void ProcessFrame(const TimelineFrame& frame) override {
        for (size_t i = 0; i < _clips.size(); ++i) {
            if (frame.Weight(_clips[i]) > 0 && !_clipExecuted[i]) {
                // Marked before the attempt, so a clip whose nodes are not found is not tried
                // again in later frames.
                _clipExecuted[i] = true;
                Retarget(_clips[i]);
            }
        }
    }

private:
    std::span<const TimelineRetargetClip> _clips;
    std::vector<bool> _clipExecuted;
};

} // namespace

REGISTER_TRACK(TimelineRetargetTrack);

void TimelineRetargetClip::Bind(Fields& fields) {
    TimelineClip::Bind(fields);
    fields.Required("targetObjPath", targetObjPath).Required("parentObjPath", parentObjPath);
    fields("stayWorldPosition", stayWorldPosition);
}

std::unique_ptr<TrackMixer> TimelineRetargetTrack::CreateTrackMixer() {
    return std::make_unique<TimelineRetargetMixer>(clips);
}

} // namespace tallowby::timelines
