/*
 * Creates a GL texture from a `TextureData`, keeps its contents current, and lets it be drawn into
 * and then drawn with. The constructor sets wrapping and channels, then fills the storage
 * according to the source: pictures go through `UploadPicture` with their mipmap levels, while
 * coverage and camera textures get a single level. Later changes to coverage arrive through
 * `Refresh`. A camera's drawing goes through `BindAsTarget`, which must come before
 * `CopyForDrawing`, since the copy is read from the framebuffer made there. These methods change
 * GL's bindings and do not restore them.
 */
#include "platform/render/gl/GlTexture.h"

#include <algorithm>

#include "platform/core/Guarded.h"
#include "platform/render/DecodedPicture.h"
#include "platform/render/TextureData.h"

namespace tallowby::platform {
namespace {

void Allocate(int width, int height, bool singleChannel, const void* texels) {
    glTexImage2D(GL_TEXTURE_2D, 0, singleChannel ? GL_R8 : GL_RGBA8, width, height, 0, singleChannel ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, texels);
}

/// Of a texture with mipmaps.
void SetLevels(int base, int max, GLint minifying) {
    // Acts on the texture now bound. With `base` equal to `max`, GL has a single level to read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, max);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifying);
}

} // namespace

/// The levels are made on the CPU: software GL would compile and run a drawing program for each, on the thread that
/// draws.
void GlTexture::UploadPicture(const TextureData& data, const DecodedPicture* decoded) {
    // Holds a decoding made here, so that `decoded` can point to it until the upload is over.
    std::optional<DecodedPicture> own;
    // If decoding throws, the assignment is never reached and `decoded` stays null, which leads to
    // the branch below.
    if (!decoded && data.source == TextureData::Source::Png)
        Guarded([&] { decoded = &own.emplace(data.png, data.name, LAST_MIPMAP_LEVEL); });
    if (!decoded) {
        // A file still without a decoding at this point is one that failed, and gets a single
        // default texel. Otherwise the source is a bitmap, whose pixels are at hand.
        const bool failed = data.source == TextureData::Source::Png;
        decoded = &own.emplace(failed ? Bitmap{1, 1, {Pixel{}}} : Bitmap{data.width, data.height, data.pixels},
                               LAST_MIPMAP_LEVEL);
    }
    const std::vector<DecodedPicture::Level>& levels = decoded->Levels();
    // Storage for every level at once: given level by level, GL would first guess at one and then copy into another.
    const auto count = static_cast<GLsizei>(levels.size());
    // This storage is immutable: its size and number of levels cannot change later, so a texture
    // uploaded with one level gains more only by being made anew.
    glTexStorage2D(GL_TEXTURE_2D, count, GL_RGBA8, levels[0].width, levels[0].height);
    for (GLint level = 0; level < count; ++level) {
        const DecodedPicture::Level& picture = levels[static_cast<size_t>(level)];
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.pixels.data());
    }
    _isOpaque = decoded->IsOpaque();
    // Stops at the first texel that is not white, which in a picture from a file comes soon.
    _isPlainWhite = _isOpaque && std::ranges::all_of(levels[0].pixels, [](const Pixel& texel) {
                        return texel.r == 255 && texel.g == 255 && texel.b == 255;
                    });
    _pictureSize = {levels[0].width, levels[0].height};
    // Four levels give 3. A lone level gives 0, which `SampleLevel` and `ReadsOneLevel` take to
    // mean no mipmaps.
    _lastLevel = count - 1;
    SetLevels(0, _lastLevel, _lastLevel > 0 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

void GlTexture::SampleLevel(std::optional<int> level) {
    // The texture must be bound already. Without mipmaps there is nothing to choose, and a setting
    // already in force is not sent to GL again; two empty levels count as equal. Asking for level
    // 2 sets both limits to 2, and asking for none later opens the full range again.
    if (_lastLevel == 0 || level == _sampledLevel)
        return;
    _sampledLevel = level;
    if (level)
        SetLevels(*level, *level, GL_LINEAR);
    else
        SetLevels(0, _lastLevel, GL_LINEAR_MIPMAP_NEAREST);
}

GlTexture::GlTexture(TextureData& data, const DecodedPicture* decoded) {
    glBindTexture(GL_TEXTURE_2D, Name());
    // GL's initial filter expects mipmaps, and a texture without them would be incomplete and not
    // read properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, data.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // All four channels read the red one, so a coverage of 0.5 comes out as (0.5, 0.5, 0.5, 0.5),
    // which is premultiplied white at half opacity.
    if (data.singleChannel)
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);

    switch (data.source) {
    case TextureData::Source::Png:
    case TextureData::Source::Bitmap: UploadPicture(data, decoded); break;
    case TextureData::Source::Coverage:
        Allocate(data.width, data.height, true, data.coverage.data());
        // The whole coverage has just been uploaded, so rows marked as changed before now need no
        // second upload by `Refresh`.
        data.firstChangedRow = data.endChangedRow = 0;
        break;
    // The vector starts as zeros, four bytes to a texel, which is enough for either format.
    case TextureData::Source::Camera:
        // Fresh graphics memory holds anything, and the texture may be shown before its camera has drawn.
        Allocate(data.width, data.height, data.singleChannel,
                 std::vector<std::uint32_t>(static_cast<size_t>(data.width) * data.height).data());
        break;
    }
}

void GlTexture::Refresh(TextureData& data) {
    // The range excludes its end, and taking it also clears it. With rows 3 to 7 marked and a
    // width of 256, four rows are uploaded from offset 768; an empty range uploads nothing.
    const int first = std::exchange(data.firstChangedRow, 0);
    const int end = std::exchange(data.endChangedRow, 0);
    if (first == end)
        return;
    glBindTexture(GL_TEXTURE_2D, Name());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, data.width, end - first, GL_RED, GL_UNSIGNED_BYTE,
                    &data.coverage[static_cast<size_t>(first) * data.width]);
}

void GlTexture::BindAsTarget(const TextureData& data, bool withStencil) {
    // The framebuffer remembers its attachments, so the texture is attached only when it is made.
    const bool isNew = !_framebuffer;
    if (isNew)
        _framebuffer.emplace();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer->Name());
    if (isNew)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Name(), 0);
    // Made the first time that a stencil is asked for, and attached from then on, even when a
    // later call asks for none.
    if (withStencil && !_stencil) {
        glBindRenderbuffer(GL_RENDERBUFFER, _stencil.emplace().Name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, data.width, data.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil->Name());
    }
}

void GlTexture::CopyForDrawing(const TextureData& data) {
    const bool isNew = !_copy;
    if (isNew)
        _copy.emplace();
    glBindTexture(GL_TEXTURE_2D, _copy->Name());
    // Filter, wrapping and swizzle belong to each texture object, so the copy needs the same ones
    // set again to look the same when drawn. Its storage is kept for later copies.
    if (isNew) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, axis, data.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        if (data.singleChannel)
            for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
                glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        glTexStorage2D(GL_TEXTURE_2D, 1, data.singleChannel ? GL_R8 : GL_RGBA8, data.width, data.height);
    }
    // The copy below reads from the read framebuffer and writes to the bound texture. The
    // framebuffer drawn into stays as it was.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer->Name());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, data.width, data.height);
}

} // namespace tallowby::platform
