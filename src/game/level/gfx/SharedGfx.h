#pragma once

#include "game/level/gfx/M3Gfx.h"

namespace tallowby::game {

/// The art that belongs to no one mech.
struct SharedGfx final : MechGfx<SharedGfx> {
    void Populate(const match3::LevelRound&) override;

    M3GfxAnimationPool& GoalCompleteFx(bool fromFlight) {
        return fromFlight ? goalCompleteCheckShine : goalCompleteShine;
    }

    const TemplatePtr tileContentPrefab = GetPrefab("Shared_TileContent");
    /// The flash of a destroyed tile.
    ByActivationM3GfxAnimationPool tileBlowFx{GetPrefab("Shared_TileBlowFx"), 0.5f};
    /// The glitter of a tile that slides into a new booster.
    ByActivationM3GfxAnimationPool moveFx{GetPrefab("Shared_MoveFx"), 1};
    ByActivationM3GfxAnimationPool goalCompleteShine{GetPrefab("Shared_GoalCompleteShine"), 1};
    ByActivationM3GfxAnimationPool goalCompleteCheckShine{GetPrefab("Shared_GoalCompleteCheckShine"), 1.5f};
    ByActivationM3GfxAnimationPool goalFlightShine{GetPrefab("Shared_GoalCompleteFlightShine"), 1.5f};
};

} // namespace tallowby::game
