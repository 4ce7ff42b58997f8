#pragma once

#include <optional>

#include "platform/render/gl/GlObject.h"

namespace tallowby::platform {

struct TextureData;

/// The copy of a texture in graphics memory, with premultiplied colours.
class GlTexture {
public:
    /// A picture that cannot be decoded is logged, and drawn as nothing.
    explicit GlTexture(TextureData& data);

    /// Uploads the rows that were written since the last time.
    void Refresh(TextureData& data);
    /// Makes this texture what is drawn into.
    void BindAsTarget(const TextureData& data, bool withStencil);

    GLuint Name() const { return _texture.Name(); }

private:
    GlTextureName _texture;
    std::optional<GlFramebuffer> _framebuffer;
    std::optional<GlRenderbuffer> _stencil;
};

} // namespace tallowby::platform
