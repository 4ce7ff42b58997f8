#pragma once

#include <optional>

#include "game/level/views/boosters/JetBoostTileMechViewHelper.h"
#include "game/level/views/combos/BaseComboMechViewHelper.h"

namespace tallowby::game {

class M3GfxObject;

/// A jet and the booster that it carries. They follow the jet's path and circle each other, the wider the higher.
class JetAndBoostFlightView final : private JetFlightHelper::IClient {
public:
    /// The views stay the caller's.
    void Load(match3::GridCell startCell, BoostTileView& lead, BoostTileView& slave);
    void StartSubFlight(match3::GridPoint toPoint, int duration);
    void Clear();

private:
    struct Flyer {
        void Load(BoostTileView& tileView);
        /// `side` is 1 for the lead and -1 for the slave, which is always opposite it; `time` is in ms.
        void Place(const JetFlightState& state, float time, float side) const;

        BoostTileView* view = nullptr;
        M3GfxObject* shadow = nullptr;
    };

    void ApplyJetFlightState(const JetFlightState& state) override;

    Flyer _lead;
    Flyer _slave;
    /// Of the first flight, on the level's clock.
    std::optional<float> _startTime;
    JetFlightHelper _flightHelper{*this};
};

/// The carried booster's own effect follows the landing as that of any booster.
class JetAndBoostComboMechViewHelper final : public BaseComboMechViewHelper {
public:
    void StartSubFlight(match3::GridPoint toPoint, int duration) { _flightView.StartSubFlight(toPoint, duration); }
    void Land();

private:
    void OnEffectMergeBegin(const match3::ComboEffect& effect) override;
    void OnEffectMergeEnd(const match3::ComboEffect& effect) override;

    JetAndBoostFlightView _flightView;
    std::optional<JetFlySound> _flySound;
};

} // namespace tallowby::game
