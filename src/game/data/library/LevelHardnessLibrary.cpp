/*
 * Maps the rewards by hardness; the drop is built from its blocks on first use.
 */
#include "game/data/library/LevelHardnessLibrary.h"

#include "services/utils/JsonMapper.h"

namespace tallowby::game {

void LevelHardnessLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("drop", drop.blocks)("currencyMultiplier", currencyMultiplier);
}

} // namespace tallowby::game
