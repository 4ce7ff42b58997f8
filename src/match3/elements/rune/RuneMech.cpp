/*
 * Lowers a rune's level with each hit that isn't hypo, and collects the rune when it is already at
 * level 1.
 */
#include "match3/elements/rune/RuneMech.h"

namespace tallowby::match3 {

void RuneMech::ReactOnOwnTileHit(Tile& targetOwnTile, Hit& hit) {
    if (hit.IsHypo())
        return;
    auto& rune = static_cast<RuneTile&>(targetOwnTile);
    if (rune.level == 1)
        return Collect(rune);
    --rune.level;
    if (listener)
        listener->OnRuneLevelChanged(rune);
}

} // namespace tallowby::match3
