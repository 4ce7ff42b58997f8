#pragma once

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/boosters/jets/JetSubEffect.h"
#include "match3/boosters/jets/JetTarget.h"

namespace tallowby::match3 {

/// Hits the cells around the booster, then flies to the cell where a hit is worth most.
class JetEffect final : public BoostTileEffect, private IJetSubEffectOwner {
public:
    /// A jet flies for seconds, so a colour bomb with a jet, or a busy board, keeps dozens in the air.
    static constexpr int POOL_SIZE = 40;
    /// How long the booster's cell stays locked, in ms.
    static constexpr int START_CELL_LOCK_TIME = 200;

    BoostTileType Type() const override { return BoostTileType::Jet; }
    void Reserve(const MechApi& api) override { _jet.Reserve(api); }
    void Start() override;

    JetStartHitType StartHitType() const { return _jet.startHitType; }
    const JetSubEffect& GetActiveSubEffect() const { return _jet; }
    const JetFlightStatus& GetCurrentFlightStatus() const { return _jet.GetCurrentFlightStatus(); }

private:
    void PerformLoad(const Params& params) override;
    void OnJetSubEffectStart(const JetSubEffect& jet) override;
    void OnJetSubEffectFlightStart(const JetSubEffect& jet, const JetFlightStatus& flight) override;
    void OnJetSubEffectLand(const JetSubEffect& jet, JetTarget target) override;
    void OnJetSubEffectDone(const JetSubEffect&) override { Finish(); }

    JetSubEffect _jet;
};

} // namespace tallowby::match3
