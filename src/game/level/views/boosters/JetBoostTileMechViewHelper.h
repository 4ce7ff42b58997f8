#pragma once

#include <unordered_map>

#include "game/level/views/boosters/BoosterFx.h"
#include "game/level/views/boosters/JetFlightView.h"

namespace tallowby::match3 {
class JetEffect;
class JetSubEffect;
} // namespace tallowby::match3

namespace tallowby::game {

/// The hum of a jet in the air.
struct JetFlySound : HeldSound {
    JetFlySound() : HeldSound(SoundNames::M3BoostGemJetFly, true, audio::FadingType::In) {}
};

/// Shows each jet that flies without a load, alone or in a combo, from its take-off to its landing.
class JetBoostTileMechViewHelper {
public:
    JetBoostTileMechViewHelper();

    /// A single jet: the hit on its own cell, and its take-off.
    void OnEffectAdded(const match3::JetEffect& effect);

    void TakeOff(const match3::JetSubEffect& jet, match3::GridCell startCell);
    void StartSubFlight(const match3::JetSubEffect& jet, match3::GridPoint toPoint, int duration);
    void LandOnBoard(const match3::JetSubEffect& jet, match3::GridCell landCell);
    void LandAtSea(const match3::JetSubEffect& jet);

private:
    struct Flight {
        JetFlightView* view = nullptr;
        JetFlySound sound;
    };

    void EndFlight(const match3::JetSubEffect& jet);

    M3Pool<JetFlightView> _jetFlightViewPool;
    std::unordered_map<const match3::JetSubEffect*, Flight> _flights;
};

} // namespace tallowby::game
