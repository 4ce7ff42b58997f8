/*
 * Builds the shared record that describes a texture, from a bundle entry, a bitmap, a blank
 * coverage buffer or a camera target. Each constructor delegates to the one that takes the record,
 * and marks where the pixels come from. Later writes change only the memory copy and widen a range
 * of changed rows.
 */
#include "platform/render/Texture.h"

#include "platform/render/TextureData.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_ASSET(Texture);

std::shared_ptr<Texture> Texture::Load(const DataReader& data) {
    TextureData loaded{.source = TextureData::Source::Png};
    std::array<int, 2> size{};
    data.Read(Fields().Required("file", loaded.name).Required("size", size)("repeat", loaded.repeat));
    // The size comes from the description, not from the PNG, so it is known before anything is
    // decoded.
    if (size[0] < 1 || size[1] < 1)
        throw DataError("size: must be at least 1 by 1");
    loaded.width = size[0];
    loaded.height = size[1];
    loaded.png = data["file"].AsBlob();
    // The constructor is protected, which rules out `std::make_shared`.
    return std::shared_ptr<Texture>(new Texture(std::move(loaded)));
}

const Texture& Texture::White() {
    static const Texture white(Bitmap{1, 1, {{255, 255, 255, 255}}});
    return white;
}

Texture::Texture(TextureData data) : _data(std::make_shared<TextureData>(std::move(data))) {}

Texture::Texture(const Bitmap& bitmap, bool repeat)
    : Texture({.width = bitmap.width, .height = bitmap.height, .repeat = repeat, .pixels = bitmap.pixels}) {
    // The test for emptiness catches a 0 by 0 bitmap, whose pixel count would otherwise match.
    if (bitmap.pixels.empty() || std::ssize(bitmap.pixels) != static_cast<long>(bitmap.width) * bitmap.height)
        throw std::invalid_argument("The bitmap's pixels do not fit its size");
}

Texture::Texture(int width, int height)
    : Texture({.source = TextureData::Source::Coverage,
               .width = width,
               .height = height,
               .singleChannel = true,
               .coverage = std::vector<std::uint8_t>(static_cast<size_t>(width) * height)}) {}

int Texture::Width() const {
    return _data->width;
}

int Texture::Height() const {
    return _data->height;
}

// Everything is checked before the first byte is copied, so a throw leaves the texture unchanged.
// Bytes in `rows` beyond the block are ignored.
void Texture::Write(int x, int y, int width, int height, std::span<const std::uint8_t> rows) {
    TextureData& data = *_data;
    if (data.source != TextureData::Source::Coverage)
        throw std::logic_error("Only a texture of one byte a texel can be written to");
    if (std::min({x, y, width, height}) < 0 || x + width > data.width || y + height > data.height ||
        std::ssize(rows) < width * height)
        throw std::out_of_range("The block does not fit the texture");

    for (int row = 0; row < height; ++row)
        std::copy_n(rows.begin() + row * width, width, data.coverage.begin() + (y + row) * data.width + x);
    // One range covers all pending writes: rows 2 to 4, then 10 to 13, give 2 up to 14, with the
    // untouched rows between. A clean range is replaced, not joined, since its old position would
    // drag in rows that did not change.
    const bool wasClean = data.firstChangedRow == data.endChangedRow;
    data.firstChangedRow = wasClean ? y : std::min(data.firstChangedRow, y);
    data.endChangedRow = wasClean ? y + height : std::max(data.endChangedRow, y + height);
}

RenderTexture::RenderTexture(int width, int height, Format format)
    : Texture({.source = TextureData::Source::Camera,
               .width = std::max(width, 1),
               .height = std::max(height, 1),
               .singleChannel = format == Format::Red}) {}

} // namespace tallowby::platform
