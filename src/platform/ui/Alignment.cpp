/*
 * Turns alignment names into fractions of a rectangle and reads edge insets from content data.
 */
#include "platform/ui/Alignment.h"

#include "platform/scene/Fields.h"

namespace tallowby::platform {

std::span<const std::string_view> EnumNames(Alignment) {
    static constexpr std::string_view NAMES[] = {"topLeft", "top",        "topRight", "left",       "center",
                                                 "right",   "bottomLeft", "bottom",   "bottomRight"};
    return NAMES;
}

Vec2 ToFraction(Alignment alignment) {
    // The enumerators run row by row from the top, so the remainder by 3 is the column and the
    // quotient the row. Top is 1 and gives (1, 2) / 2 = (0.5, 1); BottomLeft is 6 and gives (0,
    // 0).
    const int index = static_cast<int>(alignment);
    return Vec2(index % 3, 2 - index / 3) / 2.0f;
}

Insets Insets::Read(const DataReader& data) {
    Insets insets;
    if (data.IsMap()) {
        data.Read(Fields()("left", insets.left)("bottom", insets.bottom)("right", insets.right)("top", insets.top));
    } else if (data.IsList() && data.Items().size() != 2) {
        const auto sides = data.As<std::array<float, 4>>();
        insets = {sides[0], sides[1], sides[2], sides[3]};
    } else {
        // Takes one number or a pair: `[10, 20]` gives 10 left and right, 20 bottom and top.
        const auto both = data.As<Vec2>();
        insets = {both.x, both.y, both.x, both.y};
    }
    return insets;
}

} // namespace tallowby::platform
