#pragma once

#include "game/level/gfx/M3Gfx.h"

namespace tallowby::game {

/// The effects that only combos have. They are rare enough to be made when first needed.
struct ComboMechGfx final : MechGfx<ComboMechGfx> {
    ByAnimatorM3GfxAnimationPool doubleBombExplosion{GetPrefab("Combo_DoubleBombExplosion")};
    ByActivationM3GfxAnimationPool doubleBombExplosionFx{GetPrefab("Combo_DoubleBombExplosionFx"), 3};
    ByActivationM3GfxAnimationPool doubleLineExplosionFx{GetPrefab("Combo_DoubleLineExplosionFx"), 1.5f};
    ByActivationM3GfxAnimationPool colorBombAndBoostAppearFx{GetPrefab("Combo_ColorBombAndBoostAppearFx"), 1.5f};
    ByAnimatorM3GfxAnimationPool doubleColorBombExplosion{GetPrefab("Combo_DoubleColorBombExplosion")};
};

} // namespace tallowby::game
