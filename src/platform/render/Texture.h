#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/bundles/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

namespace tallowby::platform {

/// Added to the mipmap level that GL chooses. Keeps to the finer mipmap until the picture is shrunk to under half:
/// crisp, and half the reads of blending two.
inline constexpr float MIPMAP_BIAS = -0.6f;
/// How far a mipmap level that GL works out must lie from where it would choose another for the drawing code to be
/// sure of its choice. Software GL works it out through a quick logarithm, which comes up to 0.043 of a level short.
inline constexpr float MIPMAP_LEVEL_MARGIN = 0.05f;
/// The most texels that a pixel step may cross for GL to read only the first mipmap level, with the margin to spare:
/// just over 2.
inline const float FIRST_LEVEL_MOST_TEXELS_PER_PIXEL = std::exp2(0.5f - MIPMAP_LEVEL_MARGIN - MIPMAP_BIAS);

struct TextureData;

/// Pixels to draw with. Nothing is decoded or uploaded until the texture is first drawn.
/// Texture coordinates run from (0, 0) at the top left to (1, 1) at the bottom right.
///
/// In a bundle, `texture/NAME.json`:
///
///     {"file": "pages/ui-0.png", "size": [2048, 1024], "repeat": false}
///
/// `file` is the bundle's entry with an ordinary (not premultiplied) PNG. Each region of an atlas needs a margin
/// of 4 texels that repeats its edge.
class Texture : public Asset {
public:
    static constexpr std::string_view KIND = "texture";
    static std::shared_ptr<Texture> Load(const DataReader& data);

    /// One white texel, for untextured shapes.
    static const Texture& White();

    /// With `repeat`, coordinates outside 0 to 1 wrap around.
    explicit Texture(const Bitmap& bitmap, bool repeat = false);
    /// A transparent texture of one byte a texel, drawn as white of that opacity, to be filled with `Write`.
    /// It has no mipmaps.
    Texture(int width, int height);

    int Width() const;
    int Height() const;
    Vec2 Size() const { return {Width(), Height()}; }

    /// Replaces a block of a texture of one byte a texel. `rows` is tightly packed, top row first.
    void Write(int x, int y, int width, int height, std::span<const std::uint8_t> rows);

    const std::shared_ptr<TextureData>& Data() const { return _data; }

protected:
    explicit Texture(TextureData data);

private:
    std::shared_ptr<TextureData> _data;
};

/// A texture that a camera draws into.
class RenderTexture : public Texture {
public:
    enum class Format {
        Color,
        /// Keeps the red channel only, as for a mask.
        Red
    };

    /// At least one pixel each way, whatever is asked for.
    RenderTexture(int width, int height, Format format = Format::Color);
};

} // namespace tallowby::platform
