#pragma once

#include <optional>

#include "platform/core/Math.h"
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
    /// decoded ahead, with the levels that the texture is to have: the first alone, or up to `LAST_MIPMAP_LEVEL`
    /// beyond it. Without it, a picture gets them all.
    explicit GlTexture(TextureData& data, const DecodedPicture* decoded = nullptr);

    /// Uploads the rows that were written since the last time.
    void Refresh(TextureData& data);
    /// Makes this texture what is drawn into.
    void BindAsTarget(const TextureData& data, bool withStencil);

    GLuint Name() const { return _texture.Name(); }
    /// The texture to draw with: for one drawn into, the copy that `CopyForDrawing` made, if it made one.
    GLuint DrawnName() const { return _copy ? _copy->Name() : _texture.Name(); }
    /// Copies what was drawn into this texture, once GL has finished it, into another that is drawn with instead.
    void CopyForDrawing(const TextureData& data);

    /// The coarsest mipmap level; 0 for a texture without mipmaps.
    int LastLevel() const { return _lastLevel; }
    /// Of the finest level, in texels, for a texture with mipmaps.
    Vec2 PictureSize() const { return _pictureSize; }
    /// Whether every texel is fully opaque.
    bool IsOpaque() const { return _isOpaque; }
    /// Whether every texel is opaque white, so that drawing it shows the tint alone.
    bool IsPlainWhite() const { return _isPlainWhite; }
    /// Has the bound texture read from one mipmap level alone, or from all of them, as GL chooses, without one. Reading
    /// one level spares software GL choosing a level for every pixel.
    void SampleLevel(std::optional<int> level);
    /// Whether it is read from one level alone, with one filter whether shrunk or enlarged, so that the level that GL
    /// works out for a pixel changes nothing.
    bool ReadsOneLevel() const { return _lastLevel == 0 || _sampledLevel; }

private:
    void UploadPicture(const TextureData& data, const DecodedPicture* decoded);

    int _lastLevel = 0;
    Vec2 _pictureSize{1};
    bool _isOpaque = false;
    bool _isPlainWhite = false;
    /// The level that the texture is now limited to, if it is.
    std::optional<int> _sampledLevel;
    GlTextureName _texture;
    std::optional<GlFramebuffer> _framebuffer;
    std::optional<GlRenderbuffer> _stencil;
    std::optional<GlTextureName> _copy;
};

} // namespace tallowby::platform
