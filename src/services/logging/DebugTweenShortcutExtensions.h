#pragma once

#include <string_view>
#include <vector>

#include "platform/tween/Tweens.h"

namespace tallowby {

/// The tweens of Tweens.h for callers who want to hear of a target that is destroyed under a running tween: the next
/// step then logs "KIND tween target fail! info: INFO" and kills the tween. `info` says who made it.
namespace DebugTweenShortcutExtensions {

/// Guards any tween. `kind` names it in the error.
Tween Guard(const Tween& tween, std::string_view kind, std::string_view info);

Tween LocalMove(const Ref<Node>& target, std::string_view info, Vec3 end, float duration, bool snapping = false);
Tween LocalMoveX(const Ref<Node>& target, std::string_view info, float end, float duration, bool snapping = false);
Tween LocalMoveY(const Ref<Node>& target, std::string_view info, float end, float duration, bool snapping = false);

/// For a canvas group, an image or a sprite renderer.
template <class Target>
Tween Fade(const Ref<Target>& target, std::string_view info, float end, float duration) {
    return Guard(tween::Fade(target, end, duration), "Fade", info);
}

Tween Scale(const Ref<Node>& target, std::string_view info, Vec3 end, float duration);
Tween Scale(const Ref<Node>& target, std::string_view info, float end, float duration);
Tween ScaleX(const Ref<Node>& target, std::string_view info, float end, float duration);

Tween Path(const Ref<Node>& target, std::string_view info, std::vector<Vec3> points, float duration, PathType type,
           int resolution = DEFAULT_PATH_RESOLUTION);
Tween LocalPath(const Ref<Node>& target, std::string_view info, std::vector<Vec3> points, float duration, PathType type,
                int resolution = DEFAULT_PATH_RESOLUTION);

Tween SizeDelta(const Ref<Node>& target, std::string_view info, Vec2 end, float duration, bool snapping = false);
Tween LocalRotate(const Ref<Node>& target, std::string_view info, Vec3 end, float duration,
                  RotateMode mode = RotateMode::Shortest);

} // namespace DebugTweenShortcutExtensions

/// `guarded::Scale(_icon, "GoalsPanel::Pop", 1.2f, 0.1f)`
namespace guarded = DebugTweenShortcutExtensions;

} // namespace tallowby
