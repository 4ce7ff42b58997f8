#pragma once

#include "game/data/library/Drop.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// The extra reward for winning a level whose hardness is this item's id.
struct LevelHardnessLibItem : library::BaseLibItem {
    DropBlocks drop;
    int currencyMultiplier = 0;

    const game::Drop& Drop() const { return drop.Get(); }

    void Map(JsonMapper& json);
};

class LevelHardnessLibrary final : public library::BaseItemListLibrary<LevelHardnessLibrary, LevelHardnessLibItem> {
public:
    LevelHardnessLibrary() : BaseItemListLibrary("levelHardness") {}
};

} // namespace tallowby::game
