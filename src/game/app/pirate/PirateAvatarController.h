#pragma once

#include <memory>

#include "game/app/pirate/PiratePortraitAnimator.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {
class Camera;
class RawImage;
class RenderTexture;
} // namespace tallowby::platform

namespace tallowby::game {

/// The game's one pirate, drawn by a camera of his own into a texture that one image at a time shows.
///
/// The picture is a square bust on a transparent ground, cut off at its lower edge. Attach at load and detach at
/// unload; activate while on display.
class PirateAvatarController final : public Singleton<PirateAvatarController> {
public:
    /// Needs the start scene and the main interface bundle.
    PirateAvatarController();
    ~PirateAvatarController();

    /// Throws if an image is attached already. The first image decides the texture's size for good.
    void Attach(const Ref<RawImage>& targetRawImage);
    /// Throws if none is attached.
    void Detach();
    /// Starts drawing. Throws if no image is attached.
    void Activate();
    void Deactivate();

    void PlayEmotion(PirateEmotion emotion) { _animator->PlayEmotion(emotion); }

private:
    void CreateRenderTexture(const Node& image);

    Ref<Node> _renderingRoot;
    Ref<Camera> _renderingCamera;
    Ref<PiratePortraitAnimator> _animator;
    std::shared_ptr<RenderTexture> _renderTexture;
    Ref<RawImage> _targetRawImage;
};

} // namespace tallowby::game
