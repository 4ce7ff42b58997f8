#include "platform/text/TextPainter.h"

#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

namespace tallowby::platform {
namespace {

constexpr float MIN_PIXEL_SIZE = 16;
constexpr float MAX_PIXEL_SIZE = 256;
/// Small glyphs do not sit on whole pixels, and stay sharp only when made finer than they are shown.
constexpr float SMALL_TEXT_PIXELS = 64;
constexpr float SMALL_TEXT_OVERSAMPLING = 1.35f;

/// Sizes go up in half octaves, so that a text whose scale is animated needs only a few.
int RasterSize(float pixelsOnScreen) {
    const float wanted = pixelsOnScreen * (pixelsOnScreen < SMALL_TEXT_PIXELS ? SMALL_TEXT_OVERSAMPLING : 1);
    const float limited = wanted > MIN_PIXEL_SIZE ? std::min(wanted, MAX_PIXEL_SIZE) : MIN_PIXEL_SIZE;
    return static_cast<int>(std::lround(std::exp2(std::ceil(std::log2(limited) * 2) / 2)));
}

/// The value at a point of a quad given in fractions from its bottom left, which may lie outside it.
template <class T>
T Interpolate(const std::array<T, 4>& corners, Vec2 at) {
    return Lerp(Lerp(corners[0], corners[3], at.x), Lerp(corners[1], corners[2], at.x), at.y);
}

/// Draws every character once. `colorAt` gets a character, a corner and its height above the baseline, in sizes.
template <class ColorAt>
void PaintLayer(DrawList& list, const TextLayout& layout, const GlyphLook& look, Vec2 offset, ColorAt colorAt) {
    static const std::array<Vec2, 4> CORNERS{Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
    for (const TextCharacter& character : layout.characters) {
        if (!character.visible)
            continue;
        const Glyph& glyph = character.glyph;
        const GlyphImage& image = glyph.font->GetImage(glyph.index, look);
        Quad quad;
        for (size_t i = 0; i < quad.size(); ++i) {
            const Vec2 point = image.bounds.At(CORNERS[i]);
            const Vec2 withinInk = (point + offset - glyph.bounds.min) / glyph.bounds.Size();
            quad[i] = {Interpolate(character.corners, withinInk),
                       glm::mix(image.uvBottomLeft, image.uvTopRight, CORNERS[i]), colorAt(character, i, point.y)};
        }
        list.AddQuad(*image.texture, quad);
    }
}

} // namespace

void PaintText(DrawList& list, const TextLayout& layout, const TextStyle& style, const Color& tint) {
    // Outline, shadow and animated letters reach beyond the lines.
    const Vec2 reach(layout.size);
    if (list.IsClippedAway({layout.bounds.min - reach, layout.bounds.max + reach}))
        return;
    const int pixelSize = RasterSize(layout.size * list.PixelsPerUnit());
    const auto plain = [&](const Color& color) {
        return [color, &tint](const TextCharacter& character, size_t corner, float) {
            return WithAlpha(color, color.a * tint.a * character.colors[corner].a);
        };
    };
    if (style.shadowOffset != Vec2(0) || style.shadowSoftness > 0)
        PaintLayer(list, layout, {pixelSize, std::max(style.outline, style.weight), style.shadowSoftness},
                   style.shadowOffset, plain(style.shadowColor.value_or(style.outlineColor)));
    if (style.outline > 0)
        PaintLayer(list, layout, {pixelSize, style.outline}, Vec2(0), plain(style.outlineColor));

    const Color bottom = style.bottomColor.value_or(style.color);
    PaintLayer(list, layout, {pixelSize, style.weight}, Vec2(0),
               [&](const TextCharacter& character, size_t corner, float height) {
                   const Color own = character.tagColor
                                         ? WithAlpha(*character.tagColor, character.tagColor->a * tint.a)
                                         : Lerp(bottom, style.color, Clamp01(height / style.font->CapHeight())) * tint;
                   return own * character.colors[corner];
               });
}

} // namespace tallowby::platform
