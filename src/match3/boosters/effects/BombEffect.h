/*
 * Declares the effect of a bomb fired by itself, which owns one blow and listens to it.
 */
#pragma once

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/effects/BombSubEffect.h"
#include "match3/boosters/effects/BoostTileEffect.h"

namespace tallowby::match3 {

/// Blows up the five by five square around the booster.
class BombEffect final : public BoostTileEffect, private IBombSubEffectOwner {
public:
    static constexpr int POOL_SIZE = 12;
    // JetAndBoostEffect also uses this to work out what a carried bomb would hit, so a change here
    // alters both.
    static constexpr int BLOW_RADIUS = 2;

    BoostTileType Type() const override { return BoostTileType::Bomb; }
    void Reserve(const MechApi& api) override { _blow.Reserve(api); }
    void Start() override;

    // Null from loading until the blow starts, then non-null even after it has ended, until the
    // next load.
    const BombSubEffect* GetStartedBombSubEffect() const { return _blow.isBlowStarted ? &_blow : nullptr; }

private:
    void PerformLoad(const Params& params) override;
    void OnBombSubEffectStartBlow(const BombSubEffect& blow) override;
    void OnBombSubEffectFinishBlow(const BombSubEffect& blow) override;
    void OnBombSubEffectDone() override;

    BombSubEffect _blow;
};

} // namespace tallowby::match3
