#pragma once

#include <cstdint>
#include <vector>

namespace tallowby::platform {

/// How much of each pixel a glyph covers, in rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// The top left corner, in pixels from the pen position on the baseline; y points up.
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// The glyph grown by `radius` pixels in all directions, with an edge that fades over `softness` further pixels.
/// The result always has a clear border, so it can be filtered in an atlas.
GlyphBitmap Dilate(const GlyphBitmap& glyph, float radius, float softness);

} // namespace tallowby::platform
