#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tallowby::devtools {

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
