#pragma once

#include <span>
#include <string_view>

#include "platform/core/Math.h"

namespace tallowby::platform {

class DataReader;

/// In content: topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

std::span<const std::string_view> EnumNames(Alignment);

/// The point of a rectangle that an alignment names, in fractions from the bottom left.
Vec2 ToFraction(Alignment alignment);

/// Room kept free inside the edges of a rectangle.
/// In content: one number, `[horizontal, vertical]`, `[left, bottom, right, top]` or a map such as `{top: 20}`.
struct Insets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    static Insets Read(const DataReader& data);

    Vec2 Total() const { return {left + right, bottom + top}; }
    Rect Shrink(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
    bool operator==(const Insets&) const = default;
};

} // namespace tallowby::platform
