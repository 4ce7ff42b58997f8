/*
 * Cuts holes into a background image in two ways. `CutHard` lets the shapes mark the stencil and
 * draws the background only where no mark is; `CutSoft` renders the shapes into a texture and
 * gives it to the background's material as a mask. Each sets every stencil value and the keyword
 * that the other uses, so the two can be called in turn.
 */
#include "platform/ui/HoleOverlay.h"

#include "platform/core/ScopeGuard.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace tallowby::platform {

REGISTER_COMPONENT(HoleOverlay);

namespace {

constexpr float STENCIL_NOT_EQUAL = 6;
constexpr float STENCIL_ALWAYS = 8;
constexpr float STENCIL_KEEP = 0;
constexpr float STENCIL_REPLACE = 2;
constexpr float ALL_CHANNELS = 15;
constexpr std::string_view SOFT_MASK_KEYWORD = "SOFTMASK";

void TestStencil(Material& material, bool enabled) {
    // Shapes and background share this test against 1. A shape passes where the stencil is not yet
    // 1 and writes 1 there, after which the background fails at those pixels. This is why the
    // holes must be drawn first.
    material.SetFloat("_StencilComp", enabled ? STENCIL_NOT_EQUAL : STENCIL_ALWAYS);
    material.SetFloat("_Stencil", enabled ? 1 : 0);
}

/// The shapes either mark the stencil unseen, or are drawn as they are.
void SetUpShapes(const Node& holes, bool markStencil) {
    for (const Ref<Image>& image : holes.GetAllInChildren<Image>()) {
        Material& material = image->OwnMaterial();
        TestStencil(material, markStencil);
        material.SetFloat("_StencilOp", markStencil ? STENCIL_REPLACE : STENCIL_KEEP);
        material.SetFloat("_ColorMask", markStencil ? 0 : ALL_CHANNELS);
    }
}

} // namespace

void HoleOverlay::CutHard() {
    SetUpShapes(*_holes, true);
    Material& material = _background->OwnMaterial();
    TestStencil(material, true);
    material.DisableKeyword(SOFT_MASK_KEYWORD);
}

void HoleOverlay::CutSoft(int downscale) {
    SetUpShapes(*_holes, false);
    const Ref<Camera> camera = Canvas::CameraOf(GetNode());
    // Whole-number division, then at least 1 a side: a 1080 by 2400 view with a `downscale` of 4
    // gives 270 by 600. Zero or less counts as 1.
    const glm::ivec2 size = glm::max(glm::ivec2(camera->PixelRect().Size()) / std::max(downscale, 1), 1);
    if (!_softMask || _softMask->Width() != size.x || _softMask->Height() != size.y)
        _softMask = std::make_shared<RenderTexture>(size.x, size.y, RenderTexture::Format::Red);
    {
        // Keeps the background out of the picture, which should hold only the shapes. The guard
        // enables it again even if rendering throws.
        _background->SetEnabled(false);
        const ScopeGuard showAgain([this] { _background->SetEnabled(true); });
        camera->RenderOnce(*_softMask, colors::BLACK);
    }
    Material& material = _background->OwnMaterial();
    TestStencil(material, false);
    material.SetTexture("_SoftMaskTex", _softMask);
    material.EnableKeyword(SOFT_MASK_KEYWORD);
}

void HoleOverlay::Bind(Fields& fields) {
    fields("background", _background)("holes", _holes);
}

} // namespace tallowby::platform
