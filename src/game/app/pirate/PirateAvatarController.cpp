/*
 * Draws the pirate portrait off screen and lends the picture to one image at a time. Attach hands
 * the image a render texture, Activate points the camera at that texture and shows the rendering
 * root, and Deactivate and Detach undo the two in reverse. The texture is made on the first Attach
 * and kept, so images attached later get one of the same size.
 */
#include "game/app/pirate/PirateAvatarController.h"

#include <algorithm>
#include <stdexcept>

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"

namespace tallowby::game {

PirateAvatarController::PirateAvatarController()
    : _renderingRoot(AppContent::Instance().pirateRendering.root),
      _renderingCamera(AppContent::Instance().pirateRendering.camera) {
    _renderingRoot->SetActive(false);
    _animator = GameAssetsController::Instance().MainUi().Instantiate<PiratePortraitAnimator>("pirate_portrait_prefab",
                                                                                              _renderingRoot);
    // A scale of -1 on x mirrors the portrait left to right.
    _animator->GetNode().SetLocalScale({-1, 1, 1});
}

PirateAvatarController::~PirateAvatarController() {
    // Detach also switches the root off, so it is left out once the root is gone.
    if (_targetRawImage && _renderingRoot)
        Detach();
    if (_animator)
        _animator->GetNode().Destroy();
}

void PirateAvatarController::Attach(const Ref<RawImage>& targetRawImage) {
    if (_targetRawImage)
        throw std::logic_error("Already attached!");
    if (!_renderTexture)
        CreateRenderTexture(targetRawImage->GetNode());
    _targetRawImage = targetRawImage;
    _targetRawImage->texture = _renderTexture;
}

void PirateAvatarController::Detach() {
    if (!_targetRawImage)
        throw std::logic_error("Already detached!");
    // Needs no earlier Activate, so an image that was never on display can be detached too.
    Deactivate();
    std::exchange(_targetRawImage, nullptr)->texture = nullptr;
}

void PirateAvatarController::Activate() {
    if (!_targetRawImage)
        throw std::logic_error("Not attached!");
    _renderingCamera->targetTexture = _renderTexture;
    _renderingRoot->SetActive(true);
}

void PirateAvatarController::Deactivate() {
    _renderingCamera->targetTexture = nullptr;
    _renderingRoot->SetActive(false);
}

void PirateAvatarController::CreateRenderTexture(const Node& image) {
    // Corners at (100, 50) and (356, 306) on screen give a texture of 256 by 256; fractions are
    // cut off.
    const auto corners = image.WorldCorners();
    const Vec3 size =
        glm::abs(_renderingCamera->WorldToScreenPoint(corners[2]) - _renderingCamera->WorldToScreenPoint(corners[0]));
    // An image that is off screen or not yet laid out still needs a texture to draw into.
    _renderTexture =
        std::make_shared<RenderTexture>(std::max(static_cast<int>(size.x), 1), std::max(static_cast<int>(size.y), 1));
}

} // namespace tallowby::game
