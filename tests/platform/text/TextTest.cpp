/*
 * Checks text from its bytes to its laid-out characters: decoding, line breaks, shrinking, colour
 * tags, fallback fonts, edits and localised keys. Most tests call Make() for a Text in a box of a
 * given size and then read Characters(), either directly or through Lines(), which turns the
 * layout into a string. Layout follows later changes of text, size or style when it is next asked
 * for, so the tests seldom rebuild by hand.
 */
#include "platform/text/Utf8.h"
#include "platform/ui/UiTest.h"

namespace tallowby::test {
namespace {

class TextTest : public UiTest {
protected:
    Text& Make(std::string content, Vec2 box) {
        const Ref<Text> text = canvas->CreateChild("Text")->Add<Text>();
        text->GetNode().SetSize(box);
        text->style = style;
        text->size = 50;
        text->SetText(std::move(content));
        return *text;
    }

    /// The visible characters, with a bar wherever the baseline changes.
    static std::string Lines(Text& text) {
        std::u32string lines;
        std::optional<float> baseline;
        for (const TextCharacter& character : text.Characters()) {
            // The first character is compared with itself, so no bar opens the string. Later ones
            // are compared with the baseline before them: two line breaks in a row change it twice
            // and give "one||two".
            if (std::exchange(baseline, character.baseline).value_or(character.baseline) != character.baseline)
                lines += '|';
            // Spaces are not visible, which is why the expected strings below have none.
            if (character.visible)
                lines += character.code;
        }
        return EncodeUtf8(lines);
    }
};

TEST(Utf8Test, KeepsWellFormedTextAndReplacesTheRest) {
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("aЯ✓🦜")), "aЯ✓🦜");
    // A lead byte without its continuation is replaced alone, and the letter after it survives.
    EXPECT_EQ(DecodeUtf8("\xD0z"), U"\uFFFDz");
    // In order: a stray continuation byte, a cut-off sequence, an overlong form, a surrogate, a
    // value above U+10FFFF and a byte that UTF-8 never uses. Each whole sequence becomes one
    // replacement character, not one for each byte.
    for (const char* broken : {"\x80", "\xE2\x9C", "\xC0\xAF", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF", "\xFF"})
        EXPECT_EQ(DecodeUtf8(broken), U"\uFFFD");
}

TEST_F(TextTest, BreaksLines) {
    // A line may break at a space or after a hyphen, but not at a no-break space. A word wider
    // than the box is split between letters, and a width of 0 turns wrapping off.
    const struct {
        std::string text;
        float width;
        std::string lines;
    } cases[] = {
        {"one two three", 260, "onetwo|three"},
        {"one\n\ntwo", 900, "one||two"},
        {"super-hard", 220, "super-|hard"},
        {"Йо хо\u00A0хо", 160, "Йо|хохо"},
        {"mmmmm", 100, "mm|mm|m"},
        {"no box, no wrapping", 0, "nobox,nowrapping"},
    };
    for (const auto& each : cases) {
        Text& text = Make(each.text, {each.width, 0});
        // With shrinking on, the long words would get smaller instead of being split.
        text.shrink = false;
        EXPECT_EQ(Lines(text), each.lines);
        EXPECT_FALSE(text.IsOverflowing()) << each.text;
    }
}

TEST_F(TextTest, ShrinksBeforeItSplitsAWordOrOverflows) {
    Text& text = Make("Достопримечательность", {500, 200});
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_LT(text.FittedSize(), 50);
    EXPECT_NEAR(text.Bounds().Width(), 490, 11);

    // Shrinking stops at 25, half of the size asked for, and from there on the text overflows.
    text.GetNode().SetSize({200, 30});
    EXPECT_EQ(text.FittedSize(), 25);
    EXPECT_TRUE(text.IsOverflowing());
}

TEST_F(TextTest, FitsTheSizeThatItAsksFor) {
    Text& text = Make("Sink the ship", {0, 0});
    text.margins = {10, 5, 40, 5};
    // The width is applied before the height is asked for, because the number of lines depends on
    // it.
    text.GetNode().SetSize({text.PreferredSize(AXIS_X), 0});
    text.GetNode().SetSize({text.GetNode().Size().x, text.PreferredSize(AXIS_Y)});
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_EQ(text.FittedSize(), 50);
    // The margins of 10 and 40 move the middle of the text by (10 - 40) / 2 = -15.
    EXPECT_NEAR(text.Bounds().Center().x, -15, 0.01);
}

TEST_F(TextTest, ColourTagsNestAndBrokenOnesStayText) {
    Text& text = Make("a<color=#FF0000>b<color=#00FF00>c</color>d</color>e", {0, 0});
    std::vector<std::optional<Color>> found;
    for (const TextCharacter& character : text.Characters())
        found.push_back(character.tagColor);
    const Color red(1, 0, 0, 1);
    // Tags yield no characters, so five remain. The inner closing tag brings back the enclosing
    // red for "d", and "e" has no tag colour again.
    EXPECT_EQ(found, (std::vector<std::optional<Color>>{{}, red, Color(0, 1, 0, 1), red, {}}));

    // A bad colour, a closing tag without an opening one and an unfinished tag are all kept as
    // plain letters.
    text.SetText("<color=#ZZ>1<2</color><color=");
    EXPECT_EQ(Lines(text), text.GetText());
}

TEST_F(TextTest, TakesMissingCharactersFromTheFallback) {
    const auto fallbacks = std::exchange(style->font->fallbacks, {});
    Text& text = Make("Я✓", {0, 0});
    // Glyph 0 is the one a font shows for characters it lacks.
    EXPECT_EQ(text.Characters()[1].glyph.index, 0u);

    style->font->fallbacks = fallbacks;
    const auto characters = text.Characters();
    EXPECT_EQ(characters[0].glyph.font, style->font.get());
    EXPECT_EQ(characters[1].glyph.font, style->font->fallbacks[0].get());
    EXPECT_THROW(Font("no font at all"), DataError);
}

TEST_F(TextTest, EditedCharactersLastUntilTheNextLayout) {
    Text& text = Make("Ahoy", {300, 100});
    // The corner is moved far away by hand. A new alpha, a size query and a frame must not lay the
    // text out again, or the edit would be lost; Rebuild() does, and brings the old corner back.
    const Vec3 plain = std::exchange(text.Characters()[1].corners[0], Vec3(777));
    text.color.a = 0.5f;
    text.PreferredSize(AXIS_X);
    RunFrames();
    EXPECT_EQ(text.Characters()[1].corners[0], Vec3(777));
    text.Rebuild();
    EXPECT_EQ(text.Characters()[1].corners[0], plain);
}

TEST_F(TextTest, KeysFollowTheLocalizerUntilCodeSetsTheText) {
    Build(R"([{"name": "A", "components": {"Text": {"key": "play"}}},
              {"name": "B", "components": {"Text": {"key": "quit"}}}])");
    The<Text>("B").SetText("mine");
    Text::SetLocalizer([](const std::string& key) { return key + "!"; });
    EXPECT_EQ(The<Text>("A").GetText(), "play!");
    EXPECT_EQ(The<Text>("B").GetText(), "mine");
    // The localizer is shared by every Text, so it is taken away again before the next test.
    Text::SetLocalizer(nullptr);
}

TEST(GlyphBitmapTest, AnOutlineWiderThanItsShapeIsASolidDisc) {
    const GlyphBitmap disc = Dilate({.width = 1, .height = 1, .coverage = {255}}, 10, 0);
    for (int y = 0; y < disc.height; ++y) {
        for (int x = 0; x < disc.width; ++x) {
            // Turns a pixel's column and row into its offset from the original pixel, with y
            // pointing up. An offset of (6, 8) is exactly 10 away and must be full; the ring
            // between 10 and 11 is left unchecked because its pixels may be partly covered.
            const double distance = std::hypot(x + disc.left, disc.top - y);
            if (distance <= 10 || distance >= 11)
                ASSERT_EQ(disc.coverage[y * disc.width + x], distance <= 10 ? 255 : 0) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace tallowby::test
