/*
 * Treats the booster slots of a window as one: loading, starting and stopping go to each slot in
 * turn, and SelectedBoosts reads their states back when the level is to start. Call Load before
 * BeginWork, as the slots need their modes first.
 */
#include "game/level/windows/blocks/LevelWindowStartBoostsBlock.h"

#include "game/data/library/BoostLibrary.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelWindowStartBoostsBlock);

void LevelWindowStartBoostsBlock::Load(bool debugMode, const ReplayPtr& replay) {
    // Slots and library ids are paired by index, so a change in the number of start boosters stops
    // the build here instead of leaving a slot unfilled.
    static_assert(std::tuple_size_v<decltype(_startBoostItems)> == BoostLibrary::START_BOOSTS_IDS.size());
    for (size_t i = 0; i < _startBoostItems.size(); ++i)
        _startBoostItems[i]->Load(BoostLibrary::START_BOOSTS_IDS[i], debugMode, replay);
}

void LevelWindowStartBoostsBlock::BeginWork(const LevelWindowStartBoostItem::BuyAction& buyAction) {
    for (const auto& item : _startBoostItems)
        item->BeginWork(buyAction);
}

void LevelWindowStartBoostsBlock::EndWork() {
    for (const auto& item : _startBoostItems)
        item->EndWork();
}

// Keeps the slot order and may be empty; a slot on Infinity is left out until it is tapped.
std::vector<BoostType> LevelWindowStartBoostsBlock::SelectedBoosts() const {
    std::vector<BoostType> selected;
    for (const auto& item : _startBoostItems)
        if (item->IsSelected())
            selected.push_back(item->Type());
    return selected;
}

void LevelWindowStartBoostsBlock::Bind(Fields& fields) {
    fields.Required("startBoostItems", _startBoostItems);
}

} // namespace tallowby::game
