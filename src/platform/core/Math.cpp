/*
 * Reads colours from hexadecimal text and converts between angles in degrees and quaternions.
 * ToEuler undoes the turn order of FromEuler and brings its results into range with WrapDegrees.
 */
#include "platform/core/Math.h"

#include <charconv>
#include <cmath>

namespace tallowby::platform {

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7 && text.size() != 9))
        return std::nullopt;
    text.remove_prefix(1);

    // "#F80" has one digit per channel and gives 1, 8/15, 0; "#FF8000" has two and gives 1,
    // 128/255, 0. Alpha keeps the 1 of WHITE unless the text supplies it.
    const size_t digits = text.size() == 3 ? 1 : 2;
    Color color = colors::WHITE;
    for (int channel = 0; !text.empty(); ++channel, text.remove_prefix(digits)) {
        unsigned value = 0;
        const char* end = text.data() + digits;
        if (std::from_chars(text.data(), end, value, 16).ptr != end)
            return std::nullopt;
        color[channel] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
    }
    return color;
}

float WrapDegrees(float degrees) {
    const float wrapped = degrees - 360.0f * std::floor(degrees / 360.0f);
    // For a tiny negative angle such as -0.000001 the sum rounds to exactly 360, which lies
    // outside the promised range.
    return wrapped < 360.0f ? wrapped : 0.0f;
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    const Quat aboutZ = glm::angleAxis(angles.z, Vec3(0, 0, 1));
    if (degrees.x == 0 && degrees.y == 0)
        return aboutZ;
    return glm::angleAxis(angles.y, Vec3(0, 1, 0)) * glm::angleAxis(angles.x, Vec3(1, 0, 0)) * aboutZ;
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    Vec3 angles{std::asin(sinX), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
    // Looking straight up or down, y and z turn about one axis; y gets the whole turn.
    if (std::abs(sinX) > 0.99999f)
        angles = {angles.x, std::atan2(-m[0][2], m[0][0]), 0};
    angles = glm::degrees(angles);
    return {WrapDegrees(angles.x), WrapDegrees(angles.y), WrapDegrees(angles.z)};
}

} // namespace tallowby::platform
