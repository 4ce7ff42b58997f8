/*
 * Packs glyph pictures into rows, left to right and top to bottom, on the last page only. Entries
 * point at page textures, so `Trim` drops images and pages together.
 */
#include "platform/text/GlyphAtlas.h"

#include <stdexcept>

#include "platform/render/Texture.h"

namespace tallowby::platform {
namespace {

constexpr int PAGE_SIZE = 1024;
constexpr size_t MAX_PAGES = 16;

} // namespace

// Defined here, where `Texture` is complete, as the owning pointers to pages need.
GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Trim(int frame) {
    if (std::exchange(_lastFrame, frame) != frame && _pages.size() > MAX_PAGES) {
        _images.clear();
        // The cursor may stay as it is, because `Allocate` resets it when there are no pages.
        _pages.clear();
    }
}

const GlyphImage* GlyphAtlas::Find(unsigned index, const GlyphLook& look) const {
    const auto found = _images.find({index, look});
    return found != _images.end() ? &found->second : nullptr;
}

const GlyphImage& GlyphAtlas::Add(unsigned index, const GlyphLook& look, const GlyphBitmap& bitmap) {
    const glm::ivec2 size(bitmap.width, bitmap.height);
    const glm::ivec2 corner = Allocate(size);
    _pages.back()->Write(corner.x, corner.y, size.x, size.y, bitmap.coverage);

    const auto page = static_cast<float>(PAGE_SIZE);
    const auto pixels = static_cast<float>(look.pixelSize);
    const Vec2 min(bitmap.left, bitmap.top - bitmap.height);
    // Bitmap rows run downwards, so the bottom edge has the larger v. With top 18, height 20 and
    // 40 pixels to the text size, the bounds run from -0.05 to 0.45 in y.
    return _images[{index, look}] = {.texture = _pages.back().get(),
                                     .uvBottomLeft = Vec2(corner.x, corner.y + size.y) / page,
                                     .uvTopRight = Vec2(corner.x + size.x, corner.y) / page,
                                     .bounds = {min / pixels, (min + Vec2(size)) / pixels}};
}

glm::ivec2 GlyphAtlas::Allocate(glm::ivec2 size) {
    if (size.x > PAGE_SIZE || size.y > PAGE_SIZE)
        throw std::length_error("A glyph with its outline is larger than an atlas page");
    // At x 1000, a glyph 40 wide passes 1024, so it starts a new row below the tallest glyph of
    // the current one.
    if (_cursor.x + size.x > PAGE_SIZE)
        _cursor = {0, _cursor.y + std::exchange(_rowHeight, 0)};
    if (_pages.empty() || _cursor.y + size.y > PAGE_SIZE) {
        _pages.push_back(std::make_unique<Texture>(PAGE_SIZE, PAGE_SIZE));
        _cursor = {0, 0};
        _rowHeight = 0;
    }
    const glm::ivec2 corner = _cursor;
    _cursor.x += size.x;
    _rowHeight = std::max(_rowHeight, size.y);
    return corner;
}

} // namespace tallowby::platform
