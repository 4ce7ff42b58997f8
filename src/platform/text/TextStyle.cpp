/*
 * Loads text styles from bundle data, with one list of fields deciding which keys are read.
 */
#include "platform/text/TextStyle.h"

#include "platform/scene/Fields.h"
#include "platform/text/Font.h"

namespace tallowby::platform {

REGISTER_ASSET(TextStyle);

std::shared_ptr<TextStyle> TextStyle::Load(const DataReader& data) {
    auto style = std::make_shared<TextStyle>();
    data.Read(Fields::Of(*style));
    // `PaintText` follows the font pointer without a check, so a style without a font must not
    // leave here.
    if (!style->font)
        throw DataError("a text style needs a font");
    return style;
}

// `Load` reads through this list, so a new member needs an entry to be loaded.
void TextStyle::Bind(Fields& fields) {
    fields("font", font)("color", color)("bottomColor", bottomColor)("weight", weight)("letterSpacing", letterSpacing);
    fields("outline", outline)("outlineColor", outlineColor);
    fields("shadowOffset", shadowOffset)("shadowSoftness", shadowSoftness)("shadowColor", shadowColor);
}

} // namespace tallowby::platform
