#pragma once

#include "platform/core/Math.h"

namespace tallowby::platform {

class DrawList;
class TextStyle;
struct TextLayout;

/// Emits all shadows, then all outlines, then all letters, rasterised for the size at which they will be seen.
/// `tint` colours the letters; its alpha fades the rest too.
void PaintText(DrawList& list, const TextLayout& layout, const TextStyle& style, const Color& tint);

} // namespace tallowby::platform
