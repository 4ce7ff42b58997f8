/*
 * Connects timelines with the scene nodes that they animate, and drives the director. The info
 * track pairs track names with node paths, which `RepairBindings` resolves through
 * `FindBindingObject`. `PlayOnce` binds before it starts, since starting shows the first frame at
 * once and unbound tracks would miss it; a caller of `PlayTimeline` has to see to the bindings
 * first.
 */
#include "game/meta/island/SceneTimelineController.h"

#include <algorithm>

#include "game/data/common/Text.h"
#include "platform/animation/StandardTracks.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "services/timelines/PlayableDirectorExtensions.h"
#include "services/timelines/TimelineInfoTrack.h"

namespace tallowby::game {
namespace {

using timelines::TimelineInfoTrack;

template <class Track>
const Track* Exactly(const TimelineTrack& track) {
    // `typeid` compares the exact dynamic type, so a track of a derived class is not taken.
    return typeid(track) == typeid(Track) ? static_cast<const Track*>(&track) : nullptr;
}

const TimelineInfoTrack* FirstInfoIn(const GroupTrack& group) {
    for (const TrackPtr& child : group.Children()) {
        if (const auto* info = Exactly<TimelineInfoTrack>(*child))
            return info;
    }
    return nullptr;
}

} // namespace

void SceneTimelineController::PlayTimeline(TimelineDirector& director, std::shared_ptr<Timeline> timeline,
                                           bool isLoop) {
    director.SetTimeline(std::move(timeline));
    director.Restart(isLoop ? TimelineDirector::WrapMode::Loop : TimelineDirector::WrapMode::Hold);
}

void SceneTimelineController::StopTimeline(TimelineDirector& director) {
    director.Stop();
    // Also drops the director's share in the timeline, so that a stopped one is not kept in memory
    // by it.
    director.SetTimeline(nullptr);
}

Task<> SceneTimelineController::PlayOnce(Ref<TimelineDirector> director, std::shared_ptr<Timeline> timeline,
                                         CancellationToken token) {
    RepairBindings(*director, *timeline);
    PlayTimeline(*director, std::move(timeline), false);
    const auto isUnderWay = [director] {
        return director && timelines::PlayableDirectorExtensions::HasEnded(*director);
    };
    // The director may have been destroyed during the wait, hence the second test. Without a
    // cancellation the timeline stays on it.
    if (co_await WasCancelled(WaitWhile(isUnderWay, token)) && director)
        StopTimeline(*director);
}

void SceneTimelineController::RepairBindings(TimelineDirector& director, const Timeline& timeline) {
    const TimelineInfoTrack* infoTrack = FindInfoTrack(timeline);
    if (!infoTrack)
        return;
    for (const TrackPtr& output : timeline.Outputs()) {
        const auto record = std::ranges::find(infoTrack->info, output->name, &TimelineInfoTrack::TLInfo::bindingName);
        // A binding that exists is kept. A path that leads nowhere passes an empty node on to
        // `SetBinding`, without a message.
        if (record != infoTrack->info.end() && !director.GetBinding(output))
            director.SetBinding(output, FindBindingObject(record->bingingObject));
    }
}

const TimelineInfoTrack* SceneTimelineController::FindInfoTrack(const Timeline& timeline) {
    const TimelineInfoTrack* found = nullptr;
    for (const TrackPtr& track : timeline.RootTracks()) {
        if (const auto* group = Exactly<GroupTrack>(*track)) {
            if (const auto* grouped = FirstInfoIn(*group))
                found = grouped;
            continue;
        }
        if (!found)
            found = Exactly<TimelineInfoTrack>(*track);
        if (found)
            break;
    }
    if (!found)
        Log::Error("SceneTimelineController: {} has no TimelineInfoTrack!", timeline.name);
    return found;
}

Ref<Node> SceneTimelineController::FindBindingObject(std::string_view fullName) {
    Ref<Node> node;
    for (const std::string& segment : Split(fullName, '/')) {
        // An empty segment, as in "Island//Tower", voids the whole path rather than being skipped.
        if (segment.empty())
            return {};
        // For "Island/Decors/Tower" the world supplies "Island", and each later segment is sought
        // from the node before it. `node` is empty only at the first segment, as a failed step
        // returns at once.
        node = node ? node->Find(segment) : World::Instance().FindActive(segment);
        if (!node)
            return {};
    }
    return node;
}

} // namespace tallowby::game
