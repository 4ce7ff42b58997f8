/*
 * Rounds the results of the standard maths functions to int or to four decimals. The roots and
 * trigonometry compute in double and all pass through TruncateFloat, which keeps the rounding rule
 * in one place.
 */
#include "match3/core/utils/M3Math.h"

#include <cmath>

namespace tallowby::match3 {

int M3Math::Round(float x) {
    // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(double{x}));
}
int M3Math::Ceil(float x) {
    return static_cast<int>(std::ceil(x));
}
int M3Math::Floor(float x) {
    return static_cast<int>(std::floor(x));
}
int M3Math::Pow(int x, int y) {
    return static_cast<int>(std::nearbyint(std::pow(x, y)));
}

float M3Math::TruncateFloat(double x) {
    constexpr float SCALE = 10000;
    // The scaled value passes through int, so x must stay within about 214,748 either side of
    // zero. 1.41421356 becomes 14142, then 1.4142.
    return static_cast<float>(static_cast<int>(std::nearbyint(x * SCALE))) / SCALE;
}

float M3Math::Sqrt(float x) {
    return TruncateFloat(std::sqrt(double{x}));
}
float M3Math::Sin(float x) {
    return TruncateFloat(std::sin(double{x}));
}
float M3Math::Cos(float x) {
    return TruncateFloat(std::cos(double{x}));
}
float M3Math::Tan(float x) {
    return TruncateFloat(std::tan(double{x}));
}
float M3Math::Asin(float x) {
    return TruncateFloat(std::asin(double{x}));
}
float M3Math::Acos(float x) {
    return TruncateFloat(std::acos(double{x}));
}
float M3Math::Atan(float x) {
    return TruncateFloat(std::atan(double{x}));
}
float M3Math::Atan2(float dy, float dx) {
    return TruncateFloat(std::atan2(double{dy}, double{dx}));
}
float M3Math::Dist(float d1, float d2) {
    return Sqrt(d1 * d1 + d2 * d2);
}

} // namespace tallowby::match3
