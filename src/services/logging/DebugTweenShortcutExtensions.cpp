/*
 * Wraps the platform's tween functions so that a lost target is reported with the name of the
 * caller. Each wrapper creates the plain tween, passes it through `Guard` with its own kind, and
 * returns the guarded result. The `tween::` prefix matters, because the wrappers bear the same
 * names as the functions they call.
 */
#include "services/logging/DebugTweenShortcutExtensions.h"

#include <fmt/format.h>

namespace tallowby::DebugTweenShortcutExtensions {

Tween Guard(const Tween& tween, std::string_view kind, std::string_view info) {
    // The message is put together when the tween is made, so the text behind `info` need not
    // outlive this call. Kind "Scale" and info "GoalsPanel::Pop" give "Scale tween target fail!
    // info: GoalsPanel::Pop".
    return tween.RequireTarget(fmt::format("{} tween target fail! info: {}", kind, info));
}

Tween LocalMove(const Ref<Node>& target, std::string_view info, Vec3 end, float duration, bool snapping) {
    return Guard(tween::LocalMove(target, end, duration, snapping), "LocalMove", info);
}

Tween LocalMoveX(const Ref<Node>& target, std::string_view info, float end, float duration, bool snapping) {
    // The kind is a plain literal, so it has to be changed by hand along with the function's name.
    return Guard(tween::LocalMoveX(target, end, duration, snapping), "LocalMoveX", info);
}

Tween LocalMoveY(const Ref<Node>& target, std::string_view info, float end, float duration, bool snapping) {
    return Guard(tween::LocalMoveY(target, end, duration, snapping), "LocalMoveY", info);
}

Tween Scale(const Ref<Node>& target, std::string_view info, Vec3 end, float duration) {
    return Guard(tween::Scale(target, end, duration), "Scale", info);
}

Tween Scale(const Ref<Node>& target, std::string_view info, float end, float duration) {
    // Reports the same kind as the `Vec3` overload, so only `info` can tell the two apart in the
    // log.
    return Guard(tween::Scale(target, end, duration), "Scale", info);
}

Tween ScaleX(const Ref<Node>& target, std::string_view info, float end, float duration) {
    return Guard(tween::ScaleX(target, end, duration), "ScaleX", info);
}

Tween Path(const Ref<Node>& target, std::string_view info, std::vector<Vec3> points, float duration, PathType type,
           int resolution) {
    // `points` is this function's own copy and is moved on, so it must not be read after this
    // call.
    return Guard(tween::Path(target, std::move(points), duration, type, resolution), "Path", info);
}

Tween LocalPath(const Ref<Node>& target, std::string_view info, std::vector<Vec3> points, float duration, PathType type,
                int resolution) {
    return Guard(tween::LocalPath(target, std::move(points), duration, type, resolution), "LocalPath", info);
}

Tween SizeDelta(const Ref<Node>& target, std::string_view info, Vec2 end, float duration, bool snapping) {
    return Guard(tween::SizeDelta(target, end, duration, snapping), "SizeDelta", info);
}

Tween LocalRotate(const Ref<Node>& target, std::string_view info, Vec3 end, float duration, RotateMode mode) {
    return Guard(tween::LocalRotate(target, end, duration, mode), "LocalRotate", info);
}

} // namespace tallowby::DebugTweenShortcutExtensions
