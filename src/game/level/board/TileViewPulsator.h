#pragma once

#include "game/level/clock/M3Juggler.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace tallowby::platform {
class Fields;
class Node;
} // namespace tallowby::platform

namespace tallowby::game {

/// How tiles wobble. The level scene holds the values; speeds are board units a second.
struct PulsatorSettings {
    static const PulsatorSettings& Instance();

    void Bind(Fields& fields);

    /// The share of the speed that is kept at each pass through rest.
    float slowdownCoef = 0.4f;
    /// The pull towards rest, for each unit of an impulse's speed.
    float acc = 7;
    /// The impulses for landing from a long and from a short fall, and for a swap that is undone.
    float landVel = 1.5f;
    float landVel2 = 1;
    float swapBackVel = 0.5f;
};

/// One number that moves like a ball thrown against a steady pull towards 0, losing speed at each pass through it.
class PulsatorAxis {
public:
    /// A push against the motion is added to it; one along it replaces it.
    void AddImpulse(float vel, const PulsatorSettings& settings);
    void Update(float deltaTime, const PulsatorSettings& settings);

    bool IsMoving() const { return _isMoving; }
    float Pos() const { return _pos; }

private:
    bool _isMoving = false;
    float _pos = 0;
    // The present arc, which ends at rest.
    float _startPos = 0;
    float _vel = 0;
    float _acc = 0;
    float _time = 0;
    float _endTime = 0;
};

/// Wobbles a node's position and scale after impulses. It writes to the node only while it is moving.
class TileViewPulsator final : public IM3Updatable {
public:
    explicit TileViewPulsator(Ref<Node> targetDisplay) : _targetDisplay(std::move(targetDisplay)) {}

    /// Comes to rest without touching the node.
    void Reset() { _position = _scale = {}; }
    void AddImpulse(Vec2 vel) { _position.AddImpulse(vel); }
    void AddScaleImpulse(Vec2 vel) { _scale.AddImpulse(vel); }
    void UpdateM3() override;

private:
    struct Axes {
        void AddImpulse(Vec2 vel);
        /// False when both were at rest.
        bool Update();

        PulsatorAxis x;
        PulsatorAxis y;
    };

    Ref<Node> _targetDisplay;
    Axes _position;
    Axes _scale;
};

} // namespace tallowby::game
