#pragma once

namespace tallowby::match3 {

/// Arithmetic that gives the same answer on every device. Roots and trigonometry are rounded to four decimals, which
/// drops the last bits in which maths libraries differ.
namespace M3Math {

inline constexpr float SQRT_2 = 1.4142f;
inline constexpr float PI = 3.1416f;

template <class T>
constexpr T Abs(T x) {
    return x >= 0 ? x : -x;
}
template <class T>
constexpr T Max(T a, T b) {
    return a >= b ? a : b;
}
template <class T>
constexpr T Min(T a, T b) {
    return a <= b ? a : b;
}
template <class T>
constexpr bool IsInRange(T value, T minValue, T maxValue) {
    return minValue <= value && value <= maxValue;
}
template <class T>
constexpr T Clamp(T value, T minValue, T maxValue) {
    return value < minValue ? minValue : (value > maxValue ? maxValue : value);
}
template <class T>
constexpr int Sign(T x) {
    return (x > 0) - (x < 0);
}

/// Halves go to the even neighbour.
int Round(float x);
int Ceil(float x);
int Floor(float x);
int Pow(int x, int y);

/// Rounds to four decimals, halves to the even neighbour.
float TruncateFloat(double x);
float Sqrt(float x);
float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float dy, float dx);
float Dist(float d1, float d2);

} // namespace M3Math

} // namespace tallowby::match3
