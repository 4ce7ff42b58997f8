/*
 * Registers the shared block and pre-fills its effect pools with fixed counts, whatever the level.
 */
#include "game/level/gfx/SharedGfx.h"

namespace tallowby::game {

REGISTER_GFX_BLOCK(SharedGfx);

void SharedGfx::Populate(const match3::LevelRound&) {
    tileBlowFx.Populate(15);
    moveFx.Populate(12);
    goalCompleteShine.Populate(2);
    goalCompleteCheckShine.Populate(2);
    goalFlightShine.Populate(2);
}

} // namespace tallowby::game
