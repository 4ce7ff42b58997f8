#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tallowby::devtools {

/// The HUD's colours for what is well, what is doubtful and what is wrong.
inline const Color HUD_GREEN{0, 1, 0, 1};
inline const Color HUD_YELLOW{1, 0.92156863f, 0.015686275f, 1};
inline const Color HUD_RED{1, 0, 0, 1};

struct ColorQX {
    /// "#RRGGBB", without the alpha.
    static std::string ToHex(Color color);
    /// From 3, 4, 6 or 8 digits with an optional "#". Of 7, the first three count.
    static std::optional<Color> HexToColor(std::string_view text);
};

/// Each moves the elements of a list that is not empty by one place; the place that is vacated gets the default value.
struct ListExtQX {
    template <class T>
    static void ShiftLeft(std::vector<T>& list) {
        std::shift_left(list.begin(), list.end(), 1);
        list.back() = T{};
    }
    template <class T>
    static void ShiftRight(std::vector<T>& list) {
        std::shift_right(list.begin(), list.end(), 1);
        list.front() = T{};
    }
};

} // namespace tallowby::devtools
