/*
 * Declares the combo that owns its single blow by value and hears from it through a privately
 * inherited owner interface.
 */
#pragma once

#include "match3/boosters/combos/ComboEffect.h"
#include "match3/boosters/effects/BombSubEffect.h"

namespace tallowby::match3 {

/// Two bombs: one blow over nine by nine cells.
class DoubleBombEffect final : public ComboEffect, private IBombSubEffectOwner {
public:
    static constexpr int POOL_SIZE = 6;
    static constexpr int MERGE_DURATION = 910;
    // Cells reached on each side of the epicentre, so the square is 2 * 4 + 1 = 9 cells wide.
    static constexpr int BLOW_RADIUS = 4;

    ComboEffectType Type() const override { return ComboEffectType::DoubleBomb; }
    int MergeDuration() const override { return MERGE_DURATION; }
    void Reserve(const MechApi& api) override { _blow.Reserve(api); }

    // Stays non-null after the blow has ended, because only the next load clears the flag.
    const BombSubEffect* GetStartedBombSubEffect() const { return _blow.isBlowStarted ? &_blow : nullptr; }

private:
    void PerformLoad() override;
    void PerformOnMergeDone() override;
    void OnBombSubEffectStartBlow(const BombSubEffect& blow) override;
    void OnBombSubEffectFinishBlow(const BombSubEffect& blow) override;
    void OnBombSubEffectDone() override;

    BombSubEffect _blow;
};

} // namespace tallowby::match3
