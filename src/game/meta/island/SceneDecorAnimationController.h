#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {
class Node;
} // namespace tallowby::platform

namespace tallowby::game {

class SceneDecor;

/// Plays what a decor of the current location does when it reaches a grade, and while it rests. See docs/islands.md
/// for the names of the assets. Whatever is running ends quietly when its token is cancelled or its decor is unloaded.
class SceneDecorAnimationController final : public Singleton<SceneDecorAnimationController> {
public:
    /// Throws if the shared art lacks the building smoke or the hammer.
    SceneDecorAnimationController();

    /// Plays the grade's upgrade timeline to its end. The grade's variants must have been made.
    static Task<> PlayUpgrade(Ref<SceneDecor> decor, int gradeLevel, CancellationToken token);
    /// Sets the clickable parts idling and loops the grade's idle timeline, if it has one. Errors are only logged.
    static void PlayIdle(SceneDecor& decor, int gradeLevel);
    /// Fades the contact shadows in, one material after the other.
    static Task<> AnimateMaterialAO(Ref<SceneDecor> decor, CancellationToken token);
    /// Shows the grade's glow for a few seconds.
    static Task<> InstantiateGradeGlow(Ref<SceneDecor> decor, int gradeLevel, CancellationToken token);

private:
    /// Hidden copies, which keep the pictures that every upgrade shows in memory between islands.
    Ref<Node> _smokeFx;
    Ref<Node> _hammerFx;
};

} // namespace tallowby::game
