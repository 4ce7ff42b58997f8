/*
 * Places the arrow by a target, fades it in and measures the part of the screen its picture takes
 * up. The nested nodes do the geometry: the outer one sits on the target, the rotator turns and
 * the spacer pushes the picture away.
 */
#include "game/tutorial/gfx/TutorialArrow.h"

#include <limits>

#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/logging/DebugTweenShortcutExtensions.h"

namespace tallowby::game {

REGISTER_COMPONENT(TutorialArrow);

Task<> TutorialArrow::ShowAsync(Vec2 anchoredPosition, Placement placement) {
    constexpr float FADE_DURATION = 0.333f;
    GetNode().SetActive(true);
    GetNode().SetAnchoredPosition(anchoredPosition);
    // The spacer moves along the turned x axis, so angle 90 with distance 150 puts the picture 150
    // above the target, still pointing back at it.
    _rotator->SetLocalEuler({0, 0, placement.angle});
    _spacer->SetAnchoredPosition({placement.distance, 0});
    _image->color.a = 0;
    _fade = guarded::Fade(_image, "TutorialArrow::Show", 1, FADE_DURATION);
    return _fade.Await();
}

void TutorialArrow::HideInstantly() {
    _fade.Kill();
    GetNode().SetActive(false);
}

Rect TutorialArrow::ScreenRect() const {
    const Node& picture = _image->GetNode();
    const Camera& camera = *Canvas::CameraOf(picture);
    // It may be turned, which puts any corner lowest.
    Rect rect{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    // The rect starts inside out, so the first corner sets both of its bounds.
    for (const Vec3& corner : picture.WorldCorners()) {
        const Vec2 point(camera.WorldToViewportPoint(corner));
        rect.min = glm::min(rect.min, point);
        rect.max = glm::max(rect.max, point);
    }
    return rect;
}

void TutorialArrow::Bind(Fields& fields) {
    fields("rotator", _rotator)("spacer", _spacer)("image", _image);
}

} // namespace tallowby::game
