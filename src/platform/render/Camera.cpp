/*
 * Keeps the list of enabled cameras and does each one's geometry: points from world to viewport to
 * screen and back, the clip matrix, and the choice of what it draws. The conversions build on one
 * another: PixelRect gives Aspect, Aspect gives HalfExtent, and HalfExtent scales both viewport
 * conversions, on which the screen ones rest. OnEnable and OnDisable maintain `runningCameras`,
 * which Running sorts anew at each call.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DrawQueue.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureData.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {
namespace {

/// In the order of enabling.
std::vector<const Camera*> runningCameras;

} // namespace

REGISTER_COMPONENT(Camera);

LayerMask LayerMask::Read(const DataReader& data) {
    // Starts empty, unlike a default mask, so an empty list means no layers.
    LayerMask mask{0};
    for (const int layer : data.As<std::vector<int>>()) {
        if (layer < 0 || layer >= LAYER_COUNT)
            throw DataError(fmt::format("there is no layer {}", layer));
        mask.bits |= Only(layer).bits;
    }
    return mask;
}

std::vector<const Camera*> Camera::Running() {
    // false sorts before true, so cameras with a target texture lead; upper_bound then keeps equal
    // ranks in the order of enabling.
    const auto rank = [](const Camera* camera) { return std::pair(!camera->targetTexture, camera->order); };
    std::vector<const Camera*> cameras;
    for (const Camera* camera : runningCameras)
        cameras.insert(std::ranges::upper_bound(cameras, rank(camera), {}, rank), camera);
    return cameras;
}

void Camera::Bind(Fields& fields) {
    fields("orthographic", orthographic)("orthographicSize", orthographicSize)("fieldOfView", fieldOfView);
    fields("nearClip", nearClip)("farClip", farClip)("order", order)("layers", layers);
    fields("viewportMin", viewport.min)("viewportMax", viewport.max)("clearColor", clearColor);
}

void Camera::OnEnable() {
    runningCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(runningCameras, this);
}

Vec2 Camera::HalfExtent(float distance) const {
    // At 60 degrees and distance 10 the half height is 10 * tan(30 degrees), about 5.77; an
    // orthographic view ignores the distance.
    const float height = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
    return {height * Aspect(), height};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 seen = glm::inverse(GetNode().Rotation()) * (world - GetNode().Position());
    const Vec2 half = HalfExtent(seen.z);
    // A perspective view has no extent at distance 0, and dividing by it would give infinities or
    // NaN; the centre stands in.
    if (half.x == 0 || half.y == 0)
        return {0.5f, 0.5f, seen.z};
    return {Vec2(seen) / half * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
    const Vec3 seen((Vec2(point) * 2.0f - 1.0f) * HalfExtent(point.z), point.z);
    return GetNode().Position() + GetNode().Rotation() * seen;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 point = WorldToViewportPoint(world);
    return {PixelRect().At(point), point.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    const Rect area = PixelRect();
    // At least one pixel a side, so that an empty area does not divide by zero.
    return ViewportToWorldPoint({(Vec2(point) - area.min) / glm::max(area.Size(), 1.0f), point.z});
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    // At distance 0 a perspective view shrinks to the camera's position, so its rays start there;
    // orthographic rays start spread over the view and run parallel.
    const Vec3 origin = ScreenToWorldPoint({point, 0});
    return {origin, glm::normalize(ScreenToWorldPoint({point, farClip}) - origin)};
}

Frustum Camera::GetFrustum() const {
    return Frustum(WorldToClip());
}

Rect Camera::PixelRect() const {
    const Vec2 size = targetTexture ? targetTexture->Size() : Screen::Size();
    return {viewport.min * size, viewport.max * size};
}

float Camera::Aspect() const {
    const Vec2 size = glm::max(PixelRect().Size(), 1.0f);
    return size.x / size.y;
}

Mat4 Camera::WorldToClip() const {
    // glm::translate multiplies on the right, so a point is first moved by the negated position,
    // then turned. The node's scale plays no part.
    const Mat4 view = glm::translate(glm::mat4_cast(glm::inverse(GetNode().Rotation())), -GetNode().Position());
    if (!orthographic)
        return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip) * view;
    const Vec2 half = HalfExtent(0);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, -farClip, farClip) * view;
}

bool Camera::Sees(const DrawState& state) const {
    // A state that names a camera is drawn by that one alone, whatever its layer.
    return state.camera ? state.camera == this : layers.Contains(state.layer);
}

void Camera::RenderOnce(RenderTexture& texture, Color clearTo) const {
    DrawQueue queue;
    queue.Collect();
    auto picture = std::make_unique<Picture>();
    queue.Paint(*this, {Vec2(0), texture.Size()}, *picture);
    picture->clearColor = clearTo;
    texture.Data()->pendingPicture = std::move(picture);
}

} // namespace tallowby::platform
