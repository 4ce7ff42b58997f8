/*
 * Shows a string, given directly or looked up by key, by laying it out and handing the layout to
 * the painter. `Settings` gathers what the layout depends on, and `Refresh` lays out again only
 * when that, the string or the fallbacks differ. Colour is passed at painting, so changing it
 * costs no new layout.
 */
#include "platform/text/Text.h"

#include "platform/bundles/Bundle.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TextStyle.h"

namespace tallowby::platform {

REGISTER_COMPONENT(Text);

namespace {

constexpr float DEFAULT_SHRINK_LIMIT = 0.5f;
/// Bounds the search for a size that fits, whatever `minSize` says.
constexpr float LOWEST_SHRINK_LIMIT = 0.05f;

Text::Localizer& CurrentLocalizer() {
    // Made on first use, so it can be set before other statics exist.
    static Text::Localizer localizer;
    return localizer;
}

} // namespace

void Text::SetLocalizer(Localizer localizer) {
    CurrentLocalizer() = std::move(localizer);
    if (World* world = World::TryInstance())
        for (const Ref<Text>& text : world->Root().GetAllInChildren<Text>())
            if (text->IsRunning())
                text->Localize();
}

void Text::SetText(std::string text) {
    // Without a key, a later change of localizer leaves this text alone.
    _key.clear();
    _text = std::move(text);
}

float Text::PreferredSize(Axis axis) {
    TextSettings settings = Settings();
    settings.box = {Vec2(0), Vec2(axis == AXIS_X ? 0 : settings.box.Width(), 0)};
    // Wrapped text is measured at full size, so shrinking cannot reduce the space it asks for.
    settings.minSize = wrap ? size : settings.minSize;
    return Refresh(_preferred[axis], settings).bounds.Size()[axis] + margins.Total()[axis];
}

float Text::Advance(char32_t code) {
    // An advance of 0.6 and a spacing of 0.05 at size 40 give 26. Shrinking is not counted.
    return (Style().font->GetGlyph(code).advance + Style().letterSpacing) * size;
}

void Text::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields("text", _text)("key", _key)("style", style)("size", size)("align", align)("wrap", wrap);
    fields("shrink", shrink)("minSize", minSize)("lineSpacing", lineSpacing)("margins", margins)("richText", richText);
}

void Text::Draw(DrawList& list) {
    // Empty or fully transparent text stops here, before a style is needed.
    if (!_text.empty() && color.a > 0)
        PaintText(list, Layout(), Style(), color);
}

void Text::Localize() {
    // Without a localizer the key itself is shown.
    if (!_key.empty())
        _text = CurrentLocalizer() ? CurrentLocalizer()(_key) : _key;
}

const TextStyle& Text::Style() {
    if (!style)
        style = Bundle::LoadFromAny<TextStyle>(DEFAULT_STYLE);
    if (!style)
        throw DataError(GetNode().Path() + ": the text has no style, and no open bundle has a default one");
    return *style;
}

TextSettings Text::Settings() {
    // At size 40 the limit is 20 by default, and a `minSize` of 0 is raised to 2.
    const float smallest = std::max(minSize.value_or(size * DEFAULT_SHRINK_LIMIT), size * LOWEST_SHRINK_LIMIT);
    return {.font = Style().font,
            .box = margins.Shrink(GetNode().LocalRect()),
            .alignment = ToFraction(align),
            .size = size,
            .minSize = shrink ? smallest : size,
            .lineSpacing = lineSpacing,
            .letterSpacing = Style().letterSpacing,
            .wrap = wrap,
            .richText = richText};
}

TextLayout& Text::Refresh(std::optional<Cached>& cached, const TextSettings& settings) const {
    // Fallbacks are compared against a stored copy, because a font's list can change while the
    // font stays the same.
    if (!cached || cached->text != _text || cached->settings != settings ||
        cached->fallbacks != settings.font->fallbacks)
        cached = Cached{_text, settings, settings.font->fallbacks, LayOutText(_text, settings)};
    return cached->layout;
}

} // namespace tallowby::platform
