#pragma once

#include <memory>
#include <string_view>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::platform {
class Node;
class Timeline;
class TimelineDirector;
} // namespace tallowby::platform

namespace tallowby::timelines {
class TimelineInfoTrack;
} // namespace tallowby::timelines

namespace tallowby::game {

/// Plays timelines from bundles on the nodes of a scene, which they name in their `TimelineInfoTrack`.
struct SceneTimelineController {
    /// From the start, showing the first frame at once. One that does not loop holds its last frame.
    static void PlayTimeline(TimelineDirector& director, std::shared_ptr<Timeline> timeline, bool isLoop);
    static void StopTimeline(TimelineDirector& director);
    /// Binds and plays the timeline, and waits for its end. Cancelling stops it and is no error, nor is the loss of
    /// the director.
    static Task<> PlayOnce(Ref<TimelineDirector> director, std::shared_ptr<Timeline> timeline, CancellationToken token);

    /// Binds each track that is unbound and that the info track has a path for.
    static void RepairBindings(TimelineDirector& director, const Timeline& timeline);
    /// Looks among the root tracks and one level into groups. Logs an error when there is none.
    static const timelines::TimelineInfoTrack* FindInfoTrack(const Timeline& timeline);
    /// The path starts at any active node, and goes on through children, active or not.
    static Ref<Node> FindBindingObject(std::string_view fullName);
};

} // namespace tallowby::game
