#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/text/TextLayout.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SizedContent.h"

namespace tallowby::platform {

class TextStyle;

/// UTF-8 text in its node's rectangle, in the interface or in the world. It wraps, and shrinks rather than overflow.
/// On a node without a size it does neither, and is aligned to the node's position.
/// `<color=#RRGGBB>` ... `</color>` colours a part of it.
///
/// Fields: `text` or `key`, `style`, `size`, `align`, `wrap`, `shrink`, `minSize`, `lineSpacing`, `margins`,
/// `richText`, and those of `Graphic` (`raycastTarget` is false to begin with).
class Text : public Graphic, public SizedContent {
public:
    using Localizer = std::function<std::string(const std::string& key)>;

    /// The style of a text that names none.
    static constexpr std::string_view DEFAULT_STYLE = "default";

    /// Says how a `key` becomes a text, and looks every key up again. Until then a key shows as itself.
    static void SetLocalizer(Localizer localizer);

    Text() { raycastTarget = false; }

    const std::string& GetText() const { return _text; }
    /// Replaces the key too, if the content gave one.
    void SetText(std::string text);

    // These lay the text out if anything has changed, active or not.

    bool IsOverflowing() { return Layout().overflows; }
    int LineCount() { return Layout().lineCount; }
    /// The size after shrinking.
    float FittedSize() { return Layout().size; }
    /// Around the lines, in local space.
    Rect Bounds() { return Layout().bounds; }
    /// Changes to their corners and colours are drawn until the text is next laid out.
    std::span<TextCharacter> Characters() { return Layout().characters; }

    /// Undoes all changes made to `Characters()`.
    void Rebuild() { _layout.reset(); }

    /// At full size, with the margins: the width without wrapping, or the height at the present width.
    float PreferredSize(Axis axis) override;
    /// How far one character moves the pen at full size.
    float Advance(char32_t code);

    void Bind(Fields& fields) override;
    void Draw(DrawList& list) override;

    std::shared_ptr<TextStyle> style;
    /// In local units.
    float size = 48;
    Alignment align = Alignment::Center;
    bool wrap = true;
    bool shrink = true;
    /// The limit of shrinking; defaults to half the size.
    std::optional<float> minSize;
    /// From one baseline to the next, in sizes.
    float lineSpacing = 1.2f;
    Insets margins;
    /// Switch it off for what a player has typed.
    bool richText = true;

protected:
    void OnEnable() override { Localize(); }

private:
    /// A layout and what it was made from.
    struct Cached {
        std::string text;
        TextSettings settings;
        /// Fallbacks may be added at any time, and the layout points into them.
        std::vector<std::shared_ptr<Font>> fallbacks;
        TextLayout layout;
    };

    void Localize();
    const TextStyle& Style();
    TextSettings Settings();
    TextLayout& Layout() { return Refresh(_layout, Settings()); }
    TextLayout& Refresh(std::optional<Cached>& cached, const TextSettings& settings) const;

    std::string _text;
    std::string _key;
    std::optional<Cached> _layout;
    std::array<std::optional<Cached>, 2> _preferred;
};

} // namespace tallowby::platform
