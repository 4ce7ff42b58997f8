#pragma once

#include <memory>
#include <optional>

#include "platform/bundles/Asset.h"
#include "platform/core/Math.h"

namespace tallowby::platform {

class Fields;
class Font;

/// The font and dress of a text. In a bundle, `textstyle/NAME.json`, where only `font` is required:
///
///     {"font": "Comfortaa", "color": "#ffffff", "bottomColor": "#ffe9a8", "weight": 0.02,
///      "outline": 0.11, "outlineColor": "#4a2208", "shadowOffset": [0, -0.07], "shadowColor": "#4a2208"}
///
/// Lengths are fractions of the text size, so one style serves every size.
class TextStyle : public Asset {
public:
    static constexpr std::string_view KIND = "textstyle";
    static std::shared_ptr<TextStyle> Load(const DataReader& data);
    void Bind(Fields& fields);

    std::shared_ptr<Font> font;
    /// Of the letters; multiplied by the text's own colour.
    Color color = colors::WHITE;
    /// Makes the letters run from `color` at the top to this at the baseline.
    std::optional<Color> bottomColor;
    /// Thickens the letters by this much on every side.
    float weight = 0;
    /// How far the outline reaches from the font's own shapes; 0 for none.
    float outline = 0;
    Color outlineColor = colors::BLACK;
    /// There is a shadow if it has an offset or a softness.
    Vec2 shadowOffset{0};
    float shadowSoftness = 0;
    /// Defaults to the outline's colour.
    std::optional<Color> shadowColor;
    float letterSpacing = 0;
};

} // namespace tallowby::platform
