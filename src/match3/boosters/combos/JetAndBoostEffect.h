#pragma once

#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/combos/ComboEffect.h"
#include "match3/boosters/jets/JetSubEffect.h"
#include "match3/boosters/jets/JetTarget.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

struct JetCell;
class MechApi;

/// A jet with a line or a bomb: the jet carries the other booster to where it does most, and fires it there.
class JetAndBoostEffect final : public ComboEffect, private IJetSubEffectOwner, private IJetFinishController {
public:
    static constexpr int POOL_SIZE = 6;
    /// How long both merge cells stay locked after the merge, in ms.
    static constexpr int MERGE_CELLS_LOCK_TIME = 250;

    ComboEffectType Type() const override { return ComboEffectType::JetAndBoost; }
    void Reserve(const MechApi& api) override { _jet.Reserve(api); }

    bool JetInProgress() const { return _jet.started; }
    const JetSubEffect& GetActiveSubEffect() const { return _jet; }
    const JetFlightStatus& GetJetFlightStatus() const { return _jet.GetCurrentFlightStatus(); }

    /// Of the carried booster.
    BoostTileType boostTileType = BoostTileType::Line;
    GridOrient boostTileOrient;

private:
    void PerformLoad() override;
    void PerformOnMergeDone() override;

    void OnJetSubEffectStart(const JetSubEffect& jet) override;
    void OnJetSubEffectFlightStart(const JetSubEffect& jet, const JetFlightStatus& flight) override;
    void OnJetSubEffectLand(const JetSubEffect& jet, JetTarget target) override;
    void OnJetSubEffectDone(const JetSubEffect& jet) override;

    bool IsSingleHitType() const override { return false; }
    void PerformJetFinalEffect(JetTarget target, MechApi& api) override;
    void CollectAffectedCells(JetTarget center, const MechApi& api, std::vector<JetCell*>& output) const override;

    JetSubEffect _jet;
};

} // namespace tallowby::match3
