/*
 * Computes a jet's position and height from the time alone, as a distance left to the destination
 * and a heading that turns about it. StartSubFlight fixes the constants of a flight, and Advance
 * evaluates them for a given moment. The last state carries over into the next flight, which
 * begins from there. Durations must be above zero, since both methods divide by them.
 */
#include "game/level/views/boosters/JetFlightPath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace tallowby::game {
namespace {

// Of the take-off, in units and radians a millisecond.
constexpr float MIN_BACKING_SPEED = 0.005f;
constexpr float MAX_BACKING_SPEED = 0.01f;
constexpr float MIN_TURNING_SPEED = 0.0003f;
constexpr float MAX_TURNING_SPEED = 0.0005f;

} // namespace

void JetFlightPath::StartSubFlight(Vec3 destination, float duration, float now, Random& random) {
    const Vec3 way = destination - _state.pos;
    const float dist = glm::length(way);
    const float angle = std::atan2(way.y, way.x);

    // The first flight starts with a negative approach speed and a turn to a random side, which
    // makes the jet back away in a curve.
    if (++_flightCount == 1) {
        _v0 = -random.Range(MIN_BACKING_SPEED, MAX_BACKING_SPEED);
        _rotV0 = random.Range(MIN_TURNING_SPEED, MAX_TURNING_SPEED);
        if (random.Value() >= 0.5f)
            _rotV0 = -_rotV0;
    } else {
        // At the end of a flight no distance is left, so the turn adds no sideways motion and the
        // velocity is just the approach speed along the last heading. It is split into a part
        // towards the new destination and a turn. With speed 0.02, heading 0 and a destination 4
        // units away at 90 degrees, the approach is 0 and the turn 0.005 radians a millisecond.
        // The old fields are read here, so they may be overwritten only below.
        const float speed = _v0 + _acc * (now - _startTime);
        const float offCourse = _angle + _rotAngle - angle;
        _v0 = speed * std::cos(offCourse);
        _rotV0 = dist == 0 ? 0 : -speed * std::sin(offCourse) / dist;
    }

    _startTime = now;
    _duration = duration;
    _destPoint = destination;
    _dist = dist;
    _angle = angle;
    // Chosen so that the whole distance is covered just as the time runs out. For a distance of 6,
    // a duration of 1000 and a speed of -0.005 it is 0.000022: -5 + 11 = 6.
    _acc = 2 * (dist - duration * _v0) / (duration * duration);
}

void JetFlightPath::Advance(float now) {
    const float time = now - _startTime;
    const float progress = time / _duration;
    // The turning speed falls evenly from _rotV0 to a third of it at the end, for a total turn of
    // two thirds of _rotV0 times the duration.
    _rotAngle = time * _rotV0 * (3 - progress) / 3;
    const float remaining = _dist - (_v0 * time + _acc * time * time / 2);
    const float heading = _angle + _rotAngle;
    _state = {_destPoint - remaining * Vec3(std::cos(heading), std::sin(heading), 0), Elevation(progress)};
}

float JetFlightPath::Elevation(float progress) const {
    // The first flight only rises and the second only comes down; any later one is a hop.
    const float rise = _flightCount == 2 ? 1 : 2 * progress;
    const float descent = _flightCount == 1 ? 1 : 2 * (1 - progress);
    const float height = std::min(rise, descent);
    // Eases the height so that it levels off at the top: a first flight a quarter through has
    // height 0.5 and elevation 0.75.
    return height * (2 - height);
}

} // namespace tallowby::game
