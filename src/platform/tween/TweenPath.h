#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tallowby::platform {

enum class PathType {
    /// Straight from point to point.
    Linear,
    /// Smoothly through every point.
    CatmullRom,
    /// Three points to a segment: its two controls, then its end.
    CubicBezier,
};

/// How many samples of each segment a path's length is measured by.
inline constexpr int DEFAULT_PATH_RESOLUTION = 10;

/// A way through space that is travelled at even speed.
class TweenPath {
public:
    /// Throws if the points do not make whole segments. A `resolution` below 1 counts as 1.
    TweenPath(PathType type, Vec3 start, std::vector<Vec3> points, int resolution = DEFAULT_PATH_RESOLUTION);

    /// The point at that share of the whole length, clamped to the ends.
    Vec3 At(float share) const;

private:
    int SegmentCount() const;
    /// `position` counts segments: 1.5 is half-way through the second by the curve's own parameter.
    Vec3 OnCurve(float position) const;
    /// Beyond the ends, the neighbouring point mirrored.
    Vec3 Point(int index) const;

    PathType _type;
    std::vector<Vec3> _points;
    int _resolution;
    /// From the start to each sample.
    std::vector<float> _lengths;
};

} // namespace tallowby::platform
