#pragma once

#include "game/level/clock/M3Juggler.h"
#include "game/level/pools/M3Pool.h"
#include "game/level/views/boosters/JetFlightPath.h"
#include "match3/core/grid/GridCell.h"

namespace tallowby::game {

class M3GfxAnimation;

/// Moves its client along a `JetFlightPath` on the level's clock.
class JetFlightHelper final : private IM3Updatable {
public:
    class IClient {
    public:
        virtual ~IClient() = default;
        virtual void ApplyJetFlightState(const JetFlightState& state) = 0;
    };

    explicit JetFlightHelper(IClient& client) : _client(client) {}

    /// The client rests on that cell until the first flight.
    void Load(match3::GridCell startCell);
    void StartSubFlight(match3::GridPoint toPoint, int duration);
    void Clear();

private:
    void UpdateM3() override;

    IClient& _client;
    JetFlightPath _path;
    bool _isAddedToJuggler = false;
};

/// A jet in the air, and its shadow.
class JetFlightView final : public M3Poolable, private JetFlightHelper::IClient {
public:
    void Load(match3::GridCell startCell);
    void StartSubFlight(match3::GridPoint toPoint, int duration) { _flightHelper.StartSubFlight(toPoint, duration); }
    Vec3 JetPosition() const;

private:
    void ApplyJetFlightState(const JetFlightState& state) override;
    void ClearForPool() override;

    M3GfxAnimation* _flyAnim = nullptr;
    M3GfxAnimation* _flyShadowAnim = nullptr;
    JetFlightHelper _flightHelper{*this};
};

} // namespace tallowby::game
