#pragma once

#include <optional>

#include "platform/render/gl/GlObject.h"

namespace tallowby::platform {

struct TextureData;
class DecodedPicture;

/// The copy of a texture in graphics memory, with premultiplied colours.
class GlTexture {
public:
    /// Further levels would mix neighbours in an atlas, whose margins are 4 texels wide.
    static constexpr int LAST_MIPMAP_LEVEL = 3;

    /// A picture that cannot be decoded is logged, and drawn as nothing. `decoded`, if given, is the texture's picture
    /// decoded ahead, with `LAST_MIPMAP_LEVEL` levels beyond the first.
    explicit GlTexture(TextureData& data, const DecodedPicture* decoded = nullptr);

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
