/*
 * Darkens the screen and leaves holes over the places a step wants seen. Interface nodes and board
 * cells are first brought to one measure, fractions of the screen, each through its own camera.
 * `Show` makes a node for each hole in the masks group and has the overlay cut them, either hard
 * or soft by the library's settings. The hole nodes outlive the cut only in the hard case, and
 * `Hide` removes whatever is left.
 */
#include "game/tutorial/gfx/TutorialHider.h"

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/ControlLibrary.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "platform/core/ScopeGuard.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoleOverlay.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(TutorialHider);

namespace {

Rect ViewportRect(const Camera& camera, Vec3 lowerLeft, Vec3 upperRight) {
    return {camera.WorldToViewportPoint(lowerLeft), camera.WorldToViewportPoint(upperRight)};
}

} // namespace

TutorialHiderHoleData TutorialHiderHoleData::Create(const Node& element, std::string maskName) {
    // Opposite corners, lower left and upper right, are enough for an upright rectangle.
    const auto corners = element.WorldCorners();
    return {ViewportRect(*AppContent::Instance().cameras.ui, corners[0], corners[2]), std::move(maskName)};
}

TutorialHiderHoleData TutorialHiderHoleData::Create(match3::GridRectF m3GridRect) {
    return {ViewportRect(*Match3ScreenCore::Scene().boardCamera,
                         BoardView::GetLocalPosition(m3GridRect.BottomLeftPoint()),
                         BoardView::GetLocalPosition(m3GridRect.TopRightPoint())),
            "RectHole"};
}

// Positions count from the hider's centre: on a hider of 1000 by 1600, the point (0.75, 0.5)
// becomes (250, 0). Points off the screen are first moved to its edge.
Vec2 TutorialHider::PlaceOf(Vec2 viewportPoint) const {
    return (glm::clamp(viewportPoint, 0.0f, 1.0f) - 0.5f) * GetNode().Size();
}

void TutorialHider::Show(bool showBackground, const std::vector<TutorialHiderHoleData>& holes) {
    GetNode().SetActive(true);
    _background->GetNode().SetActive(showBackground);
    // Holes mean nothing without the dark background, so any that were passed are not made.
    if (!showBackground)
        return;
    for (const TutorialHiderHoleData& hole : holes)
        AddHole(hole);
    CutHoles();
}

void TutorialHider::Hide() {
    ClearHoles();
    GetNode().SetActive(false);
}

void TutorialHider::Bind(Fields& fields) {
    fields("overlay", _overlay)("background", _background)("masksGroup", _masksGroup);
}

void TutorialHider::AddHole(const TutorialHiderHoleData& holeData) {
    const Ref<Node> hole = GameAssetsController::Instance().MainUi().Instantiate(holeData.prefabName, _masksGroup);
    hole->SetAnchoredPosition(PlaceOf(holeData.vpRect.Center()));
    hole->SetSize(holeData.vpRect.Size() * GetNode().Size());
}

void TutorialHider::ClearHoles() {
    // They would last until the frame has been drawn, and the next step may begin before that.
    for (const auto& hole : _masksGroup->Children())
        hole->SetActive(false);
    _masksGroup->DestroyChildren();
}

void TutorialHider::CutHoles() {
    const auto& settings = ControlLibrary::Client().tutorial;
    // A hard cut keeps the hole nodes in the masks group until `Hide`; a soft one is done with
    // them as soon as it returns.
    if (!settings.softMask) {
        _overlay->CutHard();
        return;
    }
    // The developer HUD shares the camera that photographs the holes.
    const Ref<CanvasGroup> hud = AppContent::Instance().developerHud->GetOrAdd<CanvasGroup>();
    // The HUD turns transparent at once, and the guard gives back its former alpha on leaving the
    // function, even by an exception.
    const ScopeGuard showHud([hud, alpha = std::exchange(hud->alpha, 0.0f)] { hud->alpha = alpha; });
    _overlay->CutSoft(settings.maskDownscale);
    ClearHoles();
}

} // namespace tallowby::game
