#pragma once

#include <array>
#include <vector>

#include "game/level/windows/blocks/LevelWindowStartBoostItem.h"

namespace tallowby::game {

/// The choice of boosters to take into a level. See `LevelWindowStartBoostItem` for the modes.
class LevelWindowStartBoostsBlock final : public Component {
public:
    void Load(bool debugMode, const ReplayPtr& replay);
    void BeginWork(const LevelWindowStartBoostItem::BuyAction& buyAction);
    void EndWork();

    std::vector<BoostType> SelectedBoosts() const;

    void Bind(Fields& fields) override;

private:
    /// One for each of the library's start boosters, in their order.
    std::array<Ref<LevelWindowStartBoostItem>, 3> _startBoostItems;
};

} // namespace tallowby::game
