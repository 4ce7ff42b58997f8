#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {

class Camera;

/// The root of a piece of interface. What lies below it is drawn in hierarchy order and can be pressed.
///
/// A canvas with a `camera` covers that camera's view, in units that its `CanvasScaler` chooses (pixels without
/// one). A canvas inside another needs no camera: it only gives its subtree another sorting order.
///
/// Fields: `camera`, `planeDistance`, `sortingOrder`, `overrideSorting`.
class Canvas : public Component {
public:
    /// Fits every canvas to its camera and settles every layout now, instead of before the next drawing.
    static void UpdateAll();
    /// The camera of the nearest canvas around `node` that has one.
    static Ref<Camera> CameraOf(const Node& node);

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;

    void Bind(Fields& fields) override;
    void ModifyDrawState(DrawState& state) const override;

    Ref<Camera> camera;
    /// How far in front of the camera it stands.
    float planeDistance = 10;
    /// Among all canvases of one camera, the higher is in front; equals go by hierarchy.
    int sortingOrder = 0;
    /// When false, a canvas inside another keeps the order of that one.
    bool overrideSorting = true;

protected:
    void OnEnable() override { FitToCamera(); }
    void OnLateUpdate() override { FitToCamera(); }

private:
    struct Fit {
        Vec2 size;
        Vec3 position;
        Quat rotation;
        float scale;

        bool operator==(const Fit&) const = default;
    };

    void FitToCamera();

    std::optional<Fit> _fit;
};

/// Chooses the units of the canvas on its node. Fields: `referenceResolution`, `match`.
class CanvasScaler : public Component {
public:
    float ScaleFactor(Vec2 screenSize) const;
    void Bind(Fields& fields) override;

    Vec2 referenceResolution{1080, 2560};
    /// 0 makes the canvas as wide as the reference, 1 as high; values between mix the two scales geometrically.
    float match = 0;
};

/// Fades or disables a whole subtree. Fields: `alpha`, `interactable`, `blocksRaycasts`.
class CanvasGroup : public Component {
public:
    void Bind(Fields& fields) override;
    void ModifyDrawState(DrawState& state) const override;

    float alpha = 1;
    /// When false, the widgets below ignore presses but still stop them.
    bool interactable = true;
    /// When false, presses pass through the subtree.
    bool blocksRaycasts = true;
};

} // namespace tallowby::platform
