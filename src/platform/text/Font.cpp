/*
 * Wraps a FreeType face, giving measurements as fractions of the text size and pictures at a given
 * pixel size. Measurements are read once per character into `_glyphs`, while pictures go through
 * `Rasterise` and `Dilate` into the atlas. A glyph index means something only in the font it came
 * from, so each `Glyph` carries its font.
 */
#include "platform/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/async/FrameLoop.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_ASSET(Font);

namespace {

/// For a font without Latin letters.
constexpr float USUAL_CAP_HEIGHT = 0.72f;

} // namespace

struct Font::Face {
    /// FreeType reads from these for as long as the face is open.
    std::string bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // Closing the library closes the face too. The body runs before `bytes` is destroyed, so
    // FreeType never outlives the memory it reads.
    ~Face() { FT_Done_FreeType(library); }

    // With 2048 units to the em, 1024 units become 0.5.
    float ToFraction(FT_Pos fontUnits) const { return static_cast<float>(fontUnits) / face->units_per_EM; }
};

std::shared_ptr<Font> Font::Load(const DataReader& data) {
    std::shared_ptr<Font> font;
    const DataReader file = data["file"];
    DataReader::Within(file.AsText(), [&] { font = std::make_shared<Font>(file.AsBlob()); });
    data.Read(Fields()("fallbacks", font->fallbacks), {"file"});
    return font;
}

Font::Font(std::string fileBytes) : _face(std::make_unique<Face>()) {
    // The bytes move to their final place before FreeType is given their address.
    _face->bytes = std::move(fileBytes);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(_face->bytes.data());
    if (FT_Init_FreeType(&_face->library) != 0 ||
        FT_New_Memory_Face(_face->library, bytes, static_cast<FT_Long>(_face->bytes.size()), 0, &_face->face) != 0 ||
        !FT_IS_SCALABLE(_face->face))
        throw DataError("not a scalable font");
    const Glyph& capital = OwnGlyph('H');
    _capHeight = capital.index != 0 ? capital.bounds.max.y : USUAL_CAP_HEIGHT;
}

Font::~Font() = default;

Glyph Font::GetGlyph(char32_t code) {
    const Glyph& own = OwnGlyph(code);
    // Fallbacks search their own fallbacks in turn. If none has the character, this font's box is
    // returned.
    if (own.index == 0)
        for (const auto& fallback : fallbacks)
            if (const Glyph glyph = fallback->GetGlyph(code); glyph.index != 0)
                return glyph;
    return own;
}

float Font::Kerning(unsigned leftIndex, unsigned rightIndex) const {
    // Starts at zero, so a pair without kerning adds nothing. A negative value draws the pair
    // together.
    FT_Vector kerning{};
    FT_Get_Kerning(_face->face, leftIndex, rightIndex, FT_KERNING_UNSCALED, &kerning);
    return _face->ToFraction(kerning.x);
}

const GlyphImage& Font::GetImage(unsigned index, const GlyphLook& look) {
    // Must come before the lookup, or it could free the image just found.
    _atlas.Trim(Time::FrameCount());
    if (const GlyphImage* image = _atlas.Find(index, look))
        return *image;
    const auto pixels = static_cast<float>(look.pixelSize);
    return _atlas.Add(index, look,
                      Dilate(Rasterise(index, look.pixelSize), look.grow * pixels, look.softness * pixels));
}

const Glyph& Font::OwnGlyph(char32_t code) {
    // References to the map's elements survive later insertions, so callers may hold the result.
    // Characters the font lacks are stored as well, with index 0.
    const auto [entry, isNew] = _glyphs.try_emplace(code);
    Glyph& glyph = entry->second;
    if (!isNew)
        return glyph;
    glyph.font = this;
    glyph.index = FT_Get_Char_Index(_face->face, code);
    if (FT_Load_Glyph(_face->face, glyph.index, FT_LOAD_NO_SCALE) == 0) {
        const FT_Glyph_Metrics& metrics = _face->face->glyph->metrics;
        const Vec2 size(_face->ToFraction(metrics.width), _face->ToFraction(metrics.height));
        // The bearing gives the top of the ink, so the bottom is the height below it: a bearing of
        // 700 and a height of 720 put it at -20 units.
        const Vec2 min(_face->ToFraction(metrics.horiBearingX), _face->ToFraction(metrics.horiBearingY) - size.y);
        glyph.advance = _face->ToFraction(metrics.horiAdvance);
        glyph.bounds = {min, min + size};
    }
    return glyph;
}

GlyphBitmap Font::Rasterise(unsigned index, int pixelSize) {
    FT_Face face = _face->face;
    // Hinting is off so that the picture keeps the proportions of the unscaled metrics. Embedded
    // bitmaps are refused because they may not hold one byte per pixel, as the copy below expects.
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return {};
    const FT_Bitmap& source = face->glyph->bitmap;
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), face->glyph->bitmap_left,
                       face->glyph->bitmap_top};
    for (std::ptrdiff_t y = 0; y < bitmap.height; ++y) {
        // Rows are `pitch` bytes apart, which may be more than the width.
        const unsigned char* row = source.buffer + y * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), row, row + bitmap.width);
    }
    return bitmap;
}

} // namespace tallowby::platform
