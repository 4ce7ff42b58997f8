#pragma once

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::game {

class IslandScene;

/// Plays what a location does as a whole.
struct LocationAnimationController {
    /// Plays the current location's preview timeline once, under its star effect. Cancelling stops the timeline.
    static Task<> PlayIslandPreview(Ref<IslandScene> scene, LibPtr<LocationLibItem> location, CancellationToken token);
};

} // namespace tallowby::game
