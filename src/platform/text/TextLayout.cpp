/*
 * Turns a string into placed characters in three stages. Shaping strips the colour tags and sets
 * all characters on one endless line; fitting breaks that line anew at ever smaller sizes until
 * the block fits or the smallest size is reached; placing scales each line into the box. Shaping
 * does not depend on the size, so it runs once however often fitting repeats. `left` changes its
 * meaning on the way: a fraction along the endless line before placing, local units after it.
 */
#include "platform/text/TextLayout.h"

#include <limits>
#include <span>

#include "platform/text/Utf8.h"

namespace tallowby::platform {
namespace {

// Until they are placed, lengths here are fractions of the text size, so that shrinking only changes the limits.

constexpr float SHRINK_STEP = 0.97f;
/// Lets a text fit a box that was sized from its own measure.
constexpr float TOLERANCE = 0.001f;
// Nothing compares greater than infinity, so an axis without a limit needs no special case when
// breaking lines or testing for overflow.
constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
// `IsSpace` is false for it, so it offers no break as a space would, yet it is shaped with the
// space's glyph.
constexpr char32_t NO_BREAK_SPACE = 0xA0;

// The characters from `begin` up to but not including `end`, with trailing spaces and the line
// break; `width` leaves those out.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
};

// Takes in the control characters too, so tabs and line breaks count as spaces.
bool IsSpace(char32_t code) {
    return code <= ' ';
}

bool IsIdeograph(char32_t code) {
    return (code >= 0x3040 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF);
}

// Whether a line may start with `after`. It may not start with a space, so a run of spaces stays
// on the line it follows.
bool CanBreakBetween(char32_t before, char32_t after) {
    return !IsSpace(after) && (IsSpace(before) || before == '-' || IsIdeograph(after));
}

/// Removes a colour tag from the front of `text` and applies it to the stack of open ones.
bool TakeColorTag(std::u32string_view& text, std::vector<Color>& open) {
    constexpr std::u32string_view OPENING = U"<color=";
    constexpr std::u32string_view CLOSING = U"</color>";
    // Bounds the search for '>' to 17 characters, so an unclosed tag does not cause a scan of the
    // whole text.
    constexpr size_t LONGEST = std::u32string_view(U"<color=#RRGGBBAA>").size();
    // With no colour open, a closing tag is not taken and shows as text, as does an opening one
    // whose colour cannot be parsed.
    if (text.starts_with(CLOSING) && !open.empty()) {
        open.pop_back();
        text.remove_prefix(CLOSING.size());
        return true;
    }
    const size_t end = text.starts_with(OPENING) ? text.substr(0, LONGEST).find('>') : text.npos;
    if (end == text.npos)
        return false;
    const auto color = ParseColor(EncodeUtf8(text.substr(OPENING.size(), end - OPENING.size())));
    if (!color)
        return false;
    open.push_back(*color);
    text.remove_prefix(end + 1);
    return true;
}

/// The characters with their glyphs, each `left` as if all stood on one line.
std::vector<TextCharacter> Shape(std::u32string_view text, const TextSettings& settings) {
    std::vector<TextCharacter> characters;
    std::vector<Color> openColors;
    float pen = 0;
    while (!text.empty()) {
        if (settings.richText && TakeColorTag(text, openColors))
            continue;
        const char32_t code = text.front();
        text.remove_prefix(1);
        const Glyph glyph = settings.font->GetGlyph(IsSpace(code) || code == NO_BREAK_SPACE ? ' ' : code);
        // Glyph indices mean something only within their own font, so a pair that spans a fallback
        // gets no kerning.
        if (!characters.empty() && characters.back().glyph.font == glyph.font)
            pen += glyph.font->Kerning(characters.back().glyph.index, glyph.index);
        const bool hasInk = glyph.bounds.Width() > 0 && glyph.bounds.Height() > 0;
        characters.push_back({.code = code, .visible = hasInk, .left = pen, .glyph = glyph});
        if (!openColors.empty())
            characters.back().tagColor = openColors.back();
        pen += glyph.advance + settings.letterSpacing;
    }
    return characters;
}

/// Spaces at the end do not count.
float WidthOf(std::span<const TextCharacter> characters, size_t begin, size_t end) {
    while (end > begin && IsSpace(characters[end - 1].code))
        --end;
    // The last character counts with its advance alone, so the letter spacing after it does not
    // widen the line.
    return end == begin ? 0 : characters[end - 1].left + characters[end - 1].glyph.advance - characters[begin].left;
}

// Returns the index after the line's last character, going back to the latest possible break once
// a character passes the limit. With characters 0.5 wide and a limit of 2, "ab cd" passes it at
// 'd' (2.5) and breaks before 'c'. Without `splitWords`, a word that is too long runs on to the
// next break.
size_t FindLineEnd(std::span<const TextCharacter> characters, size_t begin, float maxWidth, bool splitWords) {
    std::optional<size_t> lastBreak;
    for (size_t i = begin; i < characters.size(); ++i) {
        if (characters[i].code == '\n')
            return i + 1;
        // Skipping the first character gives every line at least one, without which `BreakLines`
        // would not advance.
        if (i == begin || IsSpace(characters[i].code))
            continue;
        if (CanBreakBetween(characters[i - 1].code, characters[i].code))
            lastBreak = i;
        if ((lastBreak || splitWords) && WidthOf(characters, begin, i + 1) > maxWidth)
            return lastBreak.value_or(i);
    }
    return characters.size();
}

// Empty text has no lines, and a final line break opens no further one: "a\n" is one line.
std::vector<Line> BreakLines(std::span<const TextCharacter> characters, float maxWidth, bool splitWords) {
    std::vector<Line> lines;
    for (size_t begin = 0; begin < characters.size(); begin = lines.back().end) {
        const size_t end = FindLineEnd(characters, begin, maxWidth, splitWords);
        lines.push_back({begin, end, WidthOf(characters, begin, end)});
    }
    return lines;
}

// In sizes: three lines at a spacing of 1.2 are 1 + 2 * 1.2 = 3.4 high.
Vec2 BlockSize(std::span<const Line> lines, float lineSpacing) {
    if (lines.empty())
        return Vec2(0);
    return {std::ranges::max(lines, {}, &Line::width).width, 1 + static_cast<float>(lines.size() - 1) * lineSpacing};
}

float Limit(float length, float size) {
    return length > 0 ? length / size + TOLERANCE : UNLIMITED;
}

/// Chooses the size and the line breaks.
std::vector<Line> Fit(TextLayout& layout, const TextSettings& settings) {
    // Steps down by 3%, for example 48, 46.56, 45.16. Clamping to `minSize` makes the last step
    // land on it exactly, which ends the loop.
    for (layout.size = settings.size;; layout.size = std::max(layout.size * SHRINK_STEP, settings.minSize)) {
        const bool isSmallest = layout.size <= settings.minSize;
        const Vec2 room(Limit(settings.box.Width(), layout.size), Limit(settings.box.Height(), layout.size));
        // Above the smallest size words stay whole, so one that is too wide overflows and causes
        // another step down.
        auto lines = BreakLines(layout.characters, settings.wrap ? room.x : UNLIMITED, isSmallest);
        const Vec2 block = BlockSize(lines, settings.lineSpacing);
        layout.overflows = block.x > room.x || block.y > room.y;
        if (!layout.overflows || isSmallest)
            return lines;
    }
}

// The line must not be empty. Subtracting `start` moves it from its place on the endless line to
// `origin`.
void PlaceLine(std::span<TextCharacter> line, Vec2 origin, float size) {
    const float start = line.front().left;
    for (TextCharacter& character : line) {
        character.left = origin.x + (character.left - start) * size;
        character.baseline = origin.y;
        const Vec2 pen(character.left, character.baseline);
        const Vec2 min = pen + character.glyph.bounds.min * size;
        const Vec2 max = pen + character.glyph.bounds.max * size;
        character.corners = {Vec3(min, 0), Vec3(min.x, max.y, 0), Vec3(max, 0), Vec3(max.x, min.y, 0)};
    }
}

} // namespace

TextLayout LayOutText(std::string_view text, const TextSettings& settings) {
    // Written as a negation so that a NaN size is turned away as well.
    if (!(settings.size > 0))
        return {};
    TextLayout layout{.characters = Shape(DecodeUtf8(text), settings)};
    const std::vector<Line> lines = Fit(layout, settings);
    layout.lineCount = static_cast<int>(lines.size());

    const Vec2 block = BlockSize(lines, settings.lineSpacing) * layout.size;
    // The same fraction of block and box coincide: at 0.5 their centres meet, and a block that is
    // too big sticks out equally on both sides.
    const Vec2 corner = settings.box.At(settings.alignment) - block * settings.alignment;
    layout.bounds = {corner, corner + block};

    // A line is one size high with its capitals in the middle, which is where the eye looks for the centre.
    float baseline = layout.bounds.max.y - layout.size * (1 + settings.font->CapHeight()) / 2;
    for (const Line& line : lines) {
        // Each line shares out its own slack against the widest one, so alignment also works
        // between lines.
        const float left = corner.x + (block.x - line.width * layout.size) * settings.alignment.x;
        PlaceLine(std::span(layout.characters).subspan(line.begin, line.end - line.begin), {left, baseline},
                  layout.size);
        baseline -= settings.lineSpacing * layout.size;
    }
    return layout;
}

} // namespace tallowby::platform
