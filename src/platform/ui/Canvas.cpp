/*
 * Fits canvases to their cameras and passes camera, sorting order and fading down the hierarchy
 * through the draw state. `FitToCamera` runs on enabling, on late updates and from `UpdateAll`; it
 * asks `ScaleFactor` for the size of a unit and touches the node only when the fit has changed.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/Layout.h"

namespace tallowby::platform {

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasScaler);
REGISTER_COMPONENT(CanvasGroup);

void Canvas::UpdateAll() {
    Node& root = World::Instance().Root();
    for (const Ref<Canvas>& canvas : root.GetAllInChildren<Canvas>())
        canvas->FitToCamera();
    // Comes after the fitting, because that sets the sizes on which the layouts build.
    RebuildLayout(root);
}

Ref<Camera> Canvas::CameraOf(const Node& node) {
    if (const auto canvas = node.Get<Canvas>(); canvas && canvas->camera)
        return canvas->camera;
    return node.Parent() ? CameraOf(*node.Parent()) : nullptr;
}

float Canvas::ScaleFactor() const {
    if (!camera) {
        // The search starts at the parent, so that a canvas without a camera cannot find itself
        // and recurse for ever.
        const Ref<Node> parent = GetNode().Parent();
        const Ref<Canvas> outer = parent ? parent->GetInParents<Canvas>() : nullptr;
        return outer ? outer->ScaleFactor() : 1;
    }
    const auto scaler = GetNode().Get<CanvasScaler>();
    return scaler ? scaler->ScaleFactor(camera->PixelRect().Size()) : 1;
}

void Canvas::Bind(Fields& fields) {
    fields.Optional("camera", camera);
    fields("planeDistance", planeDistance)("sortingOrder", sortingOrder)("overrideSorting", overrideSorting);
}

void Canvas::ModifyDrawState(DrawState& state) const {
    if (camera)
        state.camera = camera.Get();
    // The outermost canvas sets an order even without `overrideSorting`, since the state holds
    // none yet.
    if (overrideSorting || !state.flatOrder)
        state.flatOrder = sortingOrder;
}

void Canvas::FitToCamera() {
    if (!camera)
        return;
    const Vec2 size = camera->PixelRect().Size() / ScaleFactor();
    const Vec3 center = camera->ViewportToWorldPoint({0.5f, 0.5f, planeDistance});
    const Vec3 top = camera->ViewportToWorldPoint({0.5f, 1, planeDistance});
    // From centre to top is half the view's height in world units. Twice that over the height in
    // canvas units gives the node's scale: a distance of 5 and a height of 1000 give 0.01.
    const Fit fit{size, center, camera->GetNode().Rotation(), 2 * glm::distance(center, top) / size.y};
    // Moving the node makes the whole interface work its matrices out again.
    if (std::exchange(_fit, fit) == fit)
        return;
    Node& node = GetNode();
    node.SetSize(fit.size);
    node.SetPosition(fit.position);
    node.SetRotation(fit.rotation);
    node.SetLocalScale(fit.scale);
}

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
    const Vec2 scales = screenSize / referenceResolution;
    // On a 2160 by 2560 screen with a 1080 by 2560 reference the scales are 2 and 1: a `match` of
    // 0 gives 2, 1 gives 1, and 0.5 gives about 1.41.
    return std::pow(scales.x, 1 - match) * std::pow(scales.y, match);
}

void CanvasScaler::Bind(Fields& fields) {
    fields("referenceResolution", referenceResolution)("match", match);
}

void CanvasGroup::Bind(Fields& fields) {
    fields("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
}

void CanvasGroup::ModifyDrawState(DrawState& state) const {
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
    state.alpha *= Clamp01(alpha);
}

} // namespace tallowby::platform
