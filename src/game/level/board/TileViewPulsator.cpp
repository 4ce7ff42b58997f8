/*
 * Computes the damped wobble of tiles, with a separate axis for x and y of both position and
 * scale. An impulse starts an arc under a constant pull, and each update evaluates that arc from
 * its start instead of adding up small steps. When an arc returns to 0, a weaker one begins on the
 * other side, until the swings get too short.
 */
#include "game/level/board/TileViewPulsator.h"

#include <cmath>

#include "game/level/Match3ScreenCore.h"
#include "platform/async/FrameLoop.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {
namespace {

constexpr float MIN_IMPULSE = 0.001f;
constexpr float MIN_SWING_TIME = 0.01f;

} // namespace

const PulsatorSettings& PulsatorSettings::Instance() {
    return Match3ScreenCore::Scene().pulsatorSettings;
}

void PulsatorSettings::Bind(Fields& fields) {
    fields("slowdownCoef", slowdownCoef)("acc", acc);
    fields("landVel", landVel)("landVel2", landVel2)("swapBackVel", swapBackVel);
}

void PulsatorAxis::AddImpulse(float vel, const PulsatorSettings& settings) {
    if (std::abs(vel) < MIN_IMPULSE)
        return;
    // _vel is the speed at the start of the present arc, not the speed at this moment.
    if (vel * _vel < 0)
        vel += _vel;
    // A zero speed would give a zero pull and a division by zero below, so the present arc simply
    // goes on.
    if (vel == 0)
        return;

    _vel = vel;
    _startPos = _pos;
    _time = 0;
    const bool isAboveRest = _startPos > 0 || (_startPos == 0 && vel > 0);
    _acc = settings.acc * std::abs(vel) * (isAboveRest ? -1.0f : 1.0f);
    // The pull opposes the offset, so for a positive acc the root is real. The later solution is
    // the return to 0: from rest with speed 1 and acc 7 it is 2 / 7 = 0.286 s.
    const float root = std::sqrt(vel * vel - 2 * _acc * _startPos);
    _endTime = std::max((-vel - root) / _acc, (root - vel) / _acc);
    _isMoving = true;
}

void PulsatorAxis::Update(float deltaTime, const PulsatorSettings& settings) {
    if (!_isMoving)
        return;
    _time += deltaTime;
    if (_time >= _endTime) {
        _startPos = 0;
        // That arc arrives at speed -1 and goes on at -0.4 with the pull reversed, so the next
        // lasts 0.8 / 7 = 0.114 s. The time left over is carried into it.
        _vel = (_vel + _endTime * _acc) * settings.slowdownCoef;
        _acc = -_acc;
        _time -= _endTime;
        _endTime = 2 * std::abs(_vel / _acc);
        if (_endTime < MIN_SWING_TIME) {
            *this = {};
            return;
        }
    }
    _pos = _startPos + _vel * _time + _acc * _time * _time / 2;
}

void TileViewPulsator::UpdateM3() {
    if (_position.Update())
        _targetDisplay->SetLocalPosition({_position.x.Pos(), _position.y.Pos(), 0});
    if (_scale.Update())
        _targetDisplay->SetLocalScale({1 + _scale.x.Pos(), 1 + _scale.y.Pos(), 1});
}

void TileViewPulsator::Axes::AddImpulse(Vec2 vel) {
    x.AddImpulse(vel.x, PulsatorSettings::Instance());
    y.AddImpulse(vel.y, PulsatorSettings::Instance());
}

bool TileViewPulsator::Axes::Update() {
    if (!x.IsMoving() && !y.IsMoving())
        return false;
    x.Update(Time::Delta(), PulsatorSettings::Instance());
    y.Update(Time::Delta(), PulsatorSettings::Instance());
    // Also true in the frame in which an axis stops, so the final 0 still reaches the node.
    return true;
}

} // namespace tallowby::game
