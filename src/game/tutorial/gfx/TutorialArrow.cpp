#include "game/tutorial/gfx/TutorialArrow.h"

#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "services/logging/DebugTweenShortcutExtensions.h"

namespace tallowby::game {

REGISTER_COMPONENT(TutorialArrow);

Task<> TutorialArrow::ShowAsync(Vec2 anchoredPosition, Placement placement) {
    constexpr float FADE_DURATION = 0.333f;
    GetNode().SetActive(true);
    GetNode().SetAnchoredPosition(anchoredPosition);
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

void TutorialArrow::Bind(Fields& fields) {
    fields("rotator", _rotator)("spacer", _spacer)("image", _image);
}

} // namespace tallowby::game
