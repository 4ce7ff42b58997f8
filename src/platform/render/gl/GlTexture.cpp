#include "platform/render/gl/GlTexture.h"

#include <algorithm>
#include <bit>

#include "platform/core/Guarded.h"
#include "platform/render/TextureData.h"

namespace tallowby::platform {
namespace {

/// Further levels would mix neighbours in an atlas, whose margins are 4 texels wide.
constexpr GLint LAST_MIPMAP_LEVEL = 3;

void Allocate(int width, int height, bool singleChannel, const void* texels) {
    glTexImage2D(GL_TEXTURE_2D, 0, singleChannel ? GL_R8 : GL_RGBA8, width, height, 0, singleChannel ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, texels);
}

/// Tells whether every pixel was opaque.
bool Premultiply(std::span<Pixel> pixels) {
    bool isOpaque = true;
    for (Pixel *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; ++pixel) {
        const unsigned alpha = pixel->a;
        if (alpha == 255)
            continue;
        isOpaque = false;
        pixel->r = (pixel->r * alpha + 127) / 255;
        pixel->g = (pixel->g * alpha + 127) / 255;
        pixel->b = (pixel->b * alpha + 127) / 255;
    }
    return isOpaque;
}

/// Of a texture with mipmaps.
void SetLevels(int base, int max, GLint minifying) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, max);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifying);
}

} // namespace

/// Uploads a picture with its mipmaps.
void GlTexture::UploadPicture(const TextureData& data) {
    Bitmap bitmap{1, 1, {Pixel{}}};
    if (data.source == TextureData::Source::Png)
        Guarded([&] { bitmap = Bitmap::Decode(data.png, data.name); });
    else
        bitmap = {data.width, data.height, data.pixels};
    _isOpaque = Premultiply(bitmap.pixels);
    Allocate(bitmap.width, bitmap.height, false, bitmap.pixels.data());
    _pictureSize = {bitmap.width, bitmap.height};
    const auto longestSide = static_cast<unsigned>(std::max(bitmap.width, bitmap.height));
    _lastLevel = std::min(LAST_MIPMAP_LEVEL, static_cast<GLint>(std::bit_width(longestSide)) - 1);
    SetLevels(0, LAST_MIPMAP_LEVEL, GL_LINEAR_MIPMAP_NEAREST);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::SampleLevel(std::optional<int> level) {
    if (_lastLevel == 0 || level == _sampledLevel)
        return;
    _sampledLevel = level;
    if (level)
        SetLevels(*level, *level, GL_LINEAR);
    else
        SetLevels(0, LAST_MIPMAP_LEVEL, GL_LINEAR_MIPMAP_NEAREST);
}

GlTexture::GlTexture(TextureData& data) {
    glBindTexture(GL_TEXTURE_2D, Name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, data.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (data.singleChannel)
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);

    switch (data.source) {
    case TextureData::Source::Png:
    case TextureData::Source::Bitmap: UploadPicture(data); break;
    case TextureData::Source::Coverage:
        Allocate(data.width, data.height, true, data.coverage.data());
        data.firstChangedRow = data.endChangedRow = 0;
        break;
    case TextureData::Source::Camera:
        // Fresh graphics memory holds anything, and the texture may be shown before its camera has drawn.
        Allocate(data.width, data.height, data.singleChannel,
                 std::vector<std::uint32_t>(static_cast<size_t>(data.width) * data.height).data());
        break;
    }
}

void GlTexture::Refresh(TextureData& data) {
    const int first = std::exchange(data.firstChangedRow, 0);
    const int end = std::exchange(data.endChangedRow, 0);
    if (first == end)
        return;
    glBindTexture(GL_TEXTURE_2D, Name());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, data.width, end - first, GL_RED, GL_UNSIGNED_BYTE,
                    &data.coverage[static_cast<size_t>(first) * data.width]);
}

void GlTexture::BindAsTarget(const TextureData& data, bool withStencil) {
    const bool isNew = !_framebuffer;
    if (isNew)
        _framebuffer.emplace();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer->Name());
    if (isNew)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Name(), 0);
    if (withStencil && !_stencil) {
        glBindRenderbuffer(GL_RENDERBUFFER, _stencil.emplace().Name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, data.width, data.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil->Name());
    }
}

} // namespace tallowby::platform
