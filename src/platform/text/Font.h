#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bundles/Asset.h"
#include "platform/core/Math.h"
#include "platform/text/GlyphAtlas.h"

namespace tallowby::platform {

class Font;

/// One character's shape in one font. Lengths are fractions of the text size.
struct Glyph {
    Font* font = nullptr;
    /// 0 is the box that stands for a character which no font has.
    unsigned index = 0;
    float advance = 0;
    /// The box around its ink, from the pen position on the baseline.
    Rect bounds;
};

/// A scalable typeface. In a bundle, `font/NAME.json`:
///
///     {"file": "fonts/Comfortaa-Bold.ttf", "fallbacks": ["DejaVuSans"]}
class Font : public Asset {
public:
    static constexpr std::string_view KIND = "font";
    static std::shared_ptr<Font> Load(const DataReader& data);

    /// Throws if `fileBytes` is no scalable font.
    explicit Font(std::string fileBytes);
    ~Font() override;

    /// From this font, or else from the first fallback that has the character.
    Glyph GetGlyph(char32_t code);
    /// What to add to the advance between two glyphs of this font.
    float Kerning(unsigned leftIndex, unsigned rightIndex) const;
    float CapHeight() const { return _capHeight; }

    /// The picture of a glyph, made on first use. Good until the end of the frame.
    const GlyphImage& GetImage(unsigned index, const GlyphLook& look);

    std::vector<std::shared_ptr<Font>> fallbacks;

private:
    struct Face;

    const Glyph& OwnGlyph(char32_t code);
    GlyphBitmap Rasterise(unsigned index, int pixelSize);

    std::unique_ptr<Face> _face;
    float _capHeight = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    GlyphAtlas _atlas;
};

} // namespace tallowby::platform
