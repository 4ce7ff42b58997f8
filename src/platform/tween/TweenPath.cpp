/*
 * Turns a list of points into a curve and finds the place on it at a given share of its length.
 * The constructor puts the start in front of the points, then walks the curve in small steps and
 * stores the running length at each. At searches that table and hands the matching position to
 * OnCurve, so equal shares cover roughly equal distances.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <stdexcept>

namespace tallowby::platform {
namespace {

constexpr int BEZIER_POINTS = 3;

Vec3 Bezier(Vec3 start, Vec3 control1, Vec3 control2, Vec3 end, float t) {
    const float u = 1 - t;
    return u * u * u * start + 3 * u * u * t * control1 + 3 * u * t * t * control2 + t * t * t * end;
}

// The tangent at a point is half the way between its two neighbours, and a Bezier control lies a
// third of the tangent away, hence the sixth.
Vec3 CatmullRom(Vec3 before, Vec3 start, Vec3 end, Vec3 after, float t) {
    return Bezier(start, start + (end - before) / 6.0f, end - (after - start) / 6.0f, end, t);
}

} // namespace

TweenPath::TweenPath(PathType type, Vec3 start, std::vector<Vec3> points, int resolution)
    : _type(type), _points(std::move(points)), _resolution(std::max(resolution, 1)) {
    if (_points.empty() || (type == PathType::CubicBezier && _points.size() % BEZIER_POINTS != 0))
        throw std::invalid_argument("the points of a path do not make whole segments");
    // Listing the start again would put a kink in the spline.
    if (type != PathType::CatmullRom || _points.size() == 1 || _points.front() != start)
        _points.insert(_points.begin(), start);

    _lengths.push_back(0);
    Vec3 previous = start;
    for (int sample = 1; sample <= SegmentCount() * _resolution; ++sample) {
        const Vec3 point = OnCurve(static_cast<float>(sample) / static_cast<float>(_resolution));
        _lengths.push_back(_lengths.back() + glm::distance(std::exchange(previous, point), point));
    }
}

Vec3 TweenPath::At(float share) const {
    const float length = std::max(share, 0.0f) * _lengths.back();
    // The entry found is longer than `length` and the one before it is not, so the gap between
    // them is never zero. With lengths 0, 1, 3 and a resolution of 2, share 0.5 gives length 1.5,
    // sample 1.25 and position 0.625.
    const auto next = std::ranges::upper_bound(_lengths, length);
    if (next == _lengths.end())
        return _points.back();
    const auto previous = std::prev(next);
    const float sample = static_cast<float>(previous - _lengths.begin()) + InverseLerp(*previous, *next, length);
    return OnCurve(sample / static_cast<float>(_resolution));
}

int TweenPath::SegmentCount() const {
    const int steps = static_cast<int>(_points.size()) - 1;
    return _type == PathType::CubicBezier ? steps / BEZIER_POINTS : steps;
}

Vec3 TweenPath::OnCurve(float position) const {
    // The very end belongs to the last segment: position 2 of two segments is segment 1 at t = 1.
    const int segment = std::min(static_cast<int>(position), SegmentCount() - 1);
    const float t = position - static_cast<float>(segment);
    if (_type == PathType::Linear)
        return Lerp(Point(segment), Point(segment + 1), t);
    if (_type == PathType::CatmullRom)
        return CatmullRom(Point(segment - 1), Point(segment), Point(segment + 1), Point(segment + 2), t);
    const int first = segment * BEZIER_POINTS;
    return Bezier(Point(first), Point(first + 1), Point(first + 2), Point(first + 3), t);
}

Vec3 TweenPath::Point(int index) const {
    const int last = static_cast<int>(_points.size()) - 1;
    if (index < 0)
        return 2.0f * _points[0] - _points[1];
    return index > last ? 2.0f * _points[last] - _points[last - 1] : _points[index];
}

} // namespace tallowby::platform
