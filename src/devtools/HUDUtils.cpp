/*
 * Converts colours to and from hex text, leaving the final parse to ParseColor.
 */
#include "devtools/HUDUtils.h"

#include <cmath>

#include <fmt/format.h>

namespace tallowby::devtools {

std::string ColorQX::ToHex(Color color) {
    // Clamped first, so that no channel needs more than two digits; 0.5 becomes 127.5, rounds to
    // 128 and prints as 80.
    const auto byte = [](float channel) { return static_cast<int>(std::nearbyint(Clamp01(channel) * 255)); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

std::optional<Color> ColorQX::HexToColor(std::string_view text) {
    if (text.starts_with('#'))
        text.remove_prefix(1);
    if (text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;

    std::string full = "#";
    // Four digits are doubled, "12af" becoming "#1122aaff"; other lengths are copied singly.
    for (const char digit : text.size() == 7 ? text.substr(0, 3) : text)
        full.append(text.size() == 4 ? 2 : 1, digit);
    return ParseColor(full);
}

} // namespace tallowby::devtools
