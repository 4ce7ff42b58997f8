/*
 * Grows and softens a glyph by measuring how far each pixel lies from its ink. `Dilate` first pads
 * the bitmap, since the field covers only the pixels it is given, then turns each distance back
 * into coverage.
 */
#include "platform/text/GlyphBitmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallowby::platform {
namespace {

/// The distance from every pixel to a shape. Each pixel inherits the nearest inked pixel of its neighbours, in one
/// sweep down and one up. Unlike a stroked outline this leaves no holes where the radius exceeds a curve's own.
class DistanceField {
public:
    explicit DistanceField(const GlyphBitmap& shape)
        : _width(shape.width), _height(shape.height), _cells(shape.coverage.size()) {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                if (const int coverage = shape.coverage[y * _width + x]) {
                    // Partial coverage places the edge within the pixel: full coverage gives -0.5,
                    // half a pixel beyond the centre, and about half coverage gives 0.
                    const float edge = 0.5f - static_cast<float>(coverage) / 255;
                    _cells[y * _width + x] = {x, y, edge, edge};
                }
            }
        }
        // The downward sweep carries ink to the pixels below it, and the upward one to those
        // above. The first row of each sweep has no previous row, which `Inherit` ignores.
        for (int y = 0; y < _height; ++y)
            SweepRow(y, y - 1);
        for (int y = _height - 1; y >= 0; --y)
            SweepRow(y, y + 1);
    }

    float At(std::size_t index) const { return _cells[index].distance; }

private:
    static constexpr float FAR = std::numeric_limits<float>::max();

    struct Cell {
        int inkX = 0;
        int inkY = 0;
        /// How far the shape's edge lies behind the centre of that inked pixel.
        float edge = 0;
        float distance = FAR;
    };

    void SweepRow(int y, int previousY) {
        for (int x = 0; x < _width; ++x) {
            Inherit(x, y, x - 1, y);
            Inherit(x, y, x - 1, previousY);
            Inherit(x, y, x, previousY);
            Inherit(x, y, x + 1, previousY);
        }
        // The pass back along the row brings in ink from the right, which the first pass could not
        // yet know.
        for (int x = _width - 1; x >= 0; --x)
            Inherit(x, y, x + 1, y);
    }

    void Inherit(int x, int y, int fromX, int fromY) {
        if (fromX < 0 || fromX >= _width || fromY < 0 || fromY >= _height)
            return;
        const Cell& from = _cells[fromY * _width + fromX];
        // This neighbour has no ink to pass on yet.
        if (from.distance == FAR)
            return;
        const int dx = x - from.inkX;
        const int dy = y - from.inkY;
        // Measured from the inked pixel itself and not added up step by step. A pixel 3 across and
        // 4 down from full ink gets 5 - 0.5 = 4.5.
        const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy)) + from.edge;
        if (Cell& cell = _cells[y * _width + x]; distance < cell.distance)
            cell = {from.inkX, from.inkY, from.edge, distance};
    }

    int _width;
    int _height;
    std::vector<Cell> _cells;
};

GlyphBitmap Padded(const GlyphBitmap& glyph, int border) {
    // The corner moves left and up by the border, so the ink stays put relative to the pen.
    GlyphBitmap result{glyph.width + 2 * border, glyph.height + 2 * border, glyph.left - border, glyph.top + border};
    result.coverage.resize(static_cast<std::size_t>(result.width) * result.height);
    for (std::ptrdiff_t y = 0; y < glyph.height; ++y) {
        std::copy_n(glyph.coverage.begin() + y * glyph.width, glyph.width,
                    result.coverage.begin() + (y + border) * result.width + border);
    }
    return result;
}

} // namespace

GlyphBitmap Dilate(const GlyphBitmap& glyph, float radius, float softness) {
    // A radius of 2.5 and a softness of 1 give a border of 5: 4 for the growth and 1 that stays
    // clear.
    GlyphBitmap result = Padded(glyph, static_cast<int>(std::ceil(radius + softness)) + 1);
    if (radius <= 0 && softness <= 0)
        return result;
    const DistanceField field(result);
    for (std::size_t i = 0; i < result.coverage.size(); ++i) {
        // With radius 2 and no softness, distance 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
        // Softness 3 stretches the fade out to 5.5. A glyph without ink stays clear, as its
        // distances are all `FAR`.
        const float coverage = std::clamp((radius + softness + 0.5f - field.At(i)) / (softness + 1), 0.0f, 1.0f);
        const float eased = softness > 0 ? coverage * coverage : coverage;
        result.coverage[i] = static_cast<std::uint8_t>(std::lround(eased * 255));
    }
    return result;
}

} // namespace tallowby::platform
