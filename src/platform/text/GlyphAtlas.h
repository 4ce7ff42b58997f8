#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/text/GlyphBitmap.h"

namespace tallowby::platform {

class Texture;

/// How a glyph is rasterised. `grow` and `softness` are fractions of the text size.
struct GlyphLook {
    int pixelSize = 0;
    float grow = 0;
    float softness = 0;

    auto operator<=>(const GlyphLook&) const = default;
};

struct GlyphImage {
    const Texture* texture = nullptr;
    Vec2 uvBottomLeft{0};
    Vec2 uvTopRight{0};
    /// What it covers around the pen position, in fractions of the text size.
    Rect bounds;
};

/// The rasterised glyphs of one font, packed in rows on as many textures as they need.
class GlyphAtlas {
public:
    GlyphAtlas();
    ~GlyphAtlas();

    /// An atlas that has grown too large starts afresh, but only at the first call of a frame, when no draw list
    /// still points into it.
    void Trim(int frame);

    const GlyphImage* Find(unsigned index, const GlyphLook& look) const;
    const GlyphImage& Add(unsigned index, const GlyphLook& look, const GlyphBitmap& bitmap);

private:
    glm::ivec2 Allocate(glm::ivec2 size);

    std::map<std::pair<unsigned, GlyphLook>, GlyphImage> _images;
    std::vector<std::unique_ptr<Texture>> _pages;
    glm::ivec2 _cursor{0};
    int _rowHeight = 0;
    int _lastFrame = 0;
};

} // namespace tallowby::platform
