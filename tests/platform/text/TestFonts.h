/*
 * Loads fonts from the system's font folder and joins them into one style for the text tests. Each
 * call reads the files anew, so no two styles share a Font.
 */
#pragma once

#include <fstream>
#include <sstream>

#include "platform/text/Font.h"
#include "platform/text/TextStyle.h"

namespace tallowby::test {

inline std::shared_ptr<Font> SystemFont(const std::string& path) {
    std::ostringstream bytes;
    // A file that cannot be opened adds no bytes, and Font then receives an empty string.
    bytes << std::ifstream("/usr/share/fonts/truetype/" + path, std::ios::binary).rdbuf();
    return std::make_shared<Font>(bytes.str());
}

/// The game's typeface and its fallback, undressed.
inline std::shared_ptr<TextStyle> PlainStyle() {
    auto style = std::make_shared<TextStyle>();
    style->font = SystemFont("comfortaa/Comfortaa-Bold.ttf");
    style->font->fallbacks = {SystemFont("dejavu/DejaVuSans.ttf")};
    return style;
}

} // namespace tallowby::test
