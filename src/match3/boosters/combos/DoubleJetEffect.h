/*
 * Declares the combo that holds its jet sub-effects by value and hears from them through a
 * privately inherited owner interface.
 */
#pragma once

#include <array>
#include <vector>

#include "match3/boosters/combos/ComboEffect.h"
#include "match3/boosters/jets/JetSubEffect.h"
#include "match3/boosters/jets/JetTarget.h"

namespace tallowby::match3 {

/// Two jets: three jets.
class DoubleJetEffect final : public ComboEffect, private IJetSubEffectOwner {
public:
    static constexpr int POOL_SIZE = 6;
    ComboEffectType Type() const override { return ComboEffectType::DoubleJet; }
    void Reserve(const MechApi& api) override;

    /// Those that have started and are not done.
    std::vector<const JetSubEffect*> EnumerateActiveJetSubEffects() const;

private:
    void PerformOnMergeDone() override;
    void OnJetSubEffectStart(const JetSubEffect& jet) override;
    void OnJetSubEffectFlightStart(const JetSubEffect& jet, const JetFlightStatus& flight) override;
    void OnJetSubEffectLand(const JetSubEffect& jet, JetTarget target) override;
    void OnJetSubEffectDone(const JetSubEffect& jet) override;

    // Position matters: the first jet is the one that hits around the start cell and opens the
    // merge cells. Callbacks recognise it by its address in this array.
    std::array<JetSubEffect, 3> _jets;
};

} // namespace tallowby::match3
