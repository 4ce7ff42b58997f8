#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/Font.h"

namespace tallowby::platform {

/// One character of a laid-out text, in the local space of its node. Tags are not characters.
struct TextCharacter {
    char32_t code = 0;
    /// False for spaces and line breaks.
    bool visible = false;
    /// Around its ink: bottom left, top left, top right, bottom right. Outline and shadow follow these.
    std::array<Vec3, 4> corners{};
    /// Of the corners; multiplied by the colours of the text and of its style.
    std::array<Color, 4> colors{colors::WHITE, colors::WHITE, colors::WHITE, colors::WHITE};
    float baseline = 0;
    /// The pen's x before the character.
    float left = 0;
    Glyph glyph;
    /// From a colour tag. It stands in for the colours of the text and of its style.
    std::optional<Color> tagColor;
};

/// Everything that decides where the characters of a text go.
struct TextSettings {
    std::shared_ptr<Font> font;
    /// A side of no length sets no limit along its axis.
    Rect box;
    Vec2 alignment{0.5f};
    float size = 0;
    /// The text shrinks down to this size if that makes it fit.
    float minSize = 0;
    /// Fractions of the size.
    float lineSpacing = 1;
    float letterSpacing = 0;
    bool wrap = true;
    bool richText = true;

    bool operator==(const TextSettings&) const = default;
};

struct TextLayout {
    std::vector<TextCharacter> characters;
    /// The size after shrinking.
    float size = 0;
    int lineCount = 0;
    /// Around all the lines.
    Rect bounds;
    bool overflows = false;
};

/// Lines break at spaces, after hyphens and between ideographs; a word is split only if it does not fit on a line
/// even at the smallest size.
TextLayout LayOutText(std::string_view text, const TextSettings& settings);

} // namespace tallowby::platform
