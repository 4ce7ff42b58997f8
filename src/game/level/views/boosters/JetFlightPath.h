#pragma once

#include "platform/core/Math.h"

namespace tallowby::platform {
class Random;
}

namespace tallowby::game {

/// How a flying thing is drawn at one moment, in board space.
struct JetFlightState {
    float Scale() const { return 1 + 0.5f * elevation; }
    Vec3 ShadowPos() const { return pos + Vec3(0.4f, -0.8f, 0) * elevation; }

    Vec3 pos{0};
    /// From 0 on the board to 1 at full height.
    float elevation = 0;
};

/// One smooth curve through a jet's flights, of which the model tells only where and when each ends. The jet closes in
/// on its destination along a line that turns about that point. Times are milliseconds.
class JetFlightPath {
public:
    explicit JetFlightPath(Vec3 start = Vec3(0)) : _state{start} {}

    /// The first flight backs away on a random curve; a later one takes over the velocity of the one before.
    void StartSubFlight(Vec3 destination, float duration, float now, Random& random);
    /// Only once a flight has started.
    void Advance(float now);
    const JetFlightState& State() const { return _state; }

private:
    float Elevation(float progress) const;

    JetFlightState _state;
    int _flightCount = 0;

    // The present flight.
    float _startTime = 0;
    float _duration = 0;
    Vec3 _destPoint{0};
    /// From its start to its destination, in board units and radians.
    float _dist = 0;
    float _angle = 0;
    /// The approach; a negative speed leads away.
    float _v0 = 0;
    float _acc = 0;
    /// The turn about the destination.
    float _rotV0 = 0;
    float _rotAngle = 0;
};

} // namespace tallowby::game
