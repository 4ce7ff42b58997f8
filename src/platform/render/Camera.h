#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {

class DataReader;
class RenderTexture;
struct DrawState;

/// A set of layers; all of them unless told otherwise.
struct LayerMask {
    static constexpr int LAYER_COUNT = 32;

    static LayerMask Only(int layer) { return {1u << layer}; }
    /// From a list of layer numbers.
    static LayerMask Read(const DataReader& data);

    bool Contains(int layer) const { return layer >= 0 && layer < LAYER_COUNT && (bits >> layer & 1u); }

    std::uint32_t bits = ~0u;
};

/// Draws the nodes of its layers, looking along its node's +z axis with +y up.
///
/// Viewport points run from (0, 0) at the bottom left of the camera's own area to (1, 1). Screen points are pixels
/// from the bottom left of the screen. The z of both is the distance in front of the camera, in world units.
///
/// Fields: `orthographic`, `orthographicSize`, `fieldOfView`, `nearClip`, `farClip`, `order`, `layers` (a list of
/// numbers), `viewportMin`, `viewportMax`, `clearColor`.
class Camera : public Component {
public:
    /// The cameras that are running, in the order in which they draw: those with a target texture come first.
    static std::vector<const Camera*> Running();

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    Ray ScreenPointToRay(Vec2 point) const;
    Frustum GetFrustum() const;

    /// The camera's area of the screen or of its target texture, in pixels.
    Rect PixelRect() const;
    float Aspect() const;
    Mat4 WorldToClip() const;

    /// Whether it draws what has this state.
    bool Sees(const DrawState& state) const;

    /// Clears `texture` and draws into it what the camera sees at this moment.
    void RenderOnce(RenderTexture& texture, Color clearTo) const;

    void Bind(Fields& fields) override;

    bool orthographic = true;
    /// Half the height of the view, in world units.
    float orthographicSize = 5;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// For a perspective view only: an orthographic one sees as far behind itself as in front.
    float nearClip = 0.1f;
    float farClip = 1000;
    /// Cameras draw in rising order, each over the ones before.
    int order = 0;
    LayerMask layers;
    /// In fractions of the screen.
    Rect viewport{{0, 0}, {1, 1}};
    /// Fills the camera's area first. Without it, what earlier cameras drew shows through.
    std::optional<Color> clearColor;
    /// Drawn into instead of the screen, starting out transparent each frame.
    std::shared_ptr<RenderTexture> targetTexture;

    /// Asked for by the game's settings. Sprites have soft edges and are sorted, so the renderer needs neither.
    struct Quality {
        int antiAliasing = 0;
        bool depthTexture = false;
    };
    Quality quality;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// Half the width and height of the view at a distance in front of the camera.
    Vec2 HalfExtent(float distance) const;
};

} // namespace tallowby::platform
