/*
 * Hands the in-game boosters out to the buttons found in the scene, slides the bar in and passes
 * on the buttons' requests. `Init` has to come before `BeginWork`, as it fills `_items`, which the
 * other methods go through. The buttons start work together with the slide, but the bar reports
 * itself ready when the slide ends; `EndWork` takes both back.
 */
#include "game/level/panels/LevelBoostsPanel.h"

#include <algorithm>

#include "game/data/library/BoostLibrary.h"
#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelBoostsPanel);

void LevelBoostsPanel::Init(const LibPtr<IM3LevelLibItem>& level, bool debugMode) {
    Publish();
    const auto items = _boostItemsContainer->GetAllInChildren<LevelBoostsPanelItem>();
    // A bar of several rows, as on a wide screen, waits lower by the height of the rows above its lowest.
    float lowest = items.empty() ? 0 : items.front()->GetNode().LocalPosition().y;
    float highest = lowest;
    for (const auto& item : items) {
        lowest = std::min(lowest, item->GetNode().LocalPosition().y);
        highest = std::max(highest, item->GetNode().LocalPosition().y);
    }
    // Rows at y = -20 and y = -140 add 120 to the depth; a single row adds 0.
    WaitAt(-(Screen::SafeArea().min.y + BOTTOM_OFFSET + highest - lowest));
    for (const auto& item : items) {
        // `_items.size()` is also the index of the next booster. Buttons left over once the ids
        // run out are switched off and stay out of `_items`, so they never start work.
        const bool isUsed = _items.size() < BoostLibrary::IN_GAME_BOOST_IDS.size();
        item->GetNode().SetActive(isUsed);
        if (!isUsed)
            continue;
        const BoostType type = BoostLibrary::IN_GAME_BOOST_IDS[_items.size()];
        item->Load(type, level, debugMode);
        // The position is looked up at the tap and not here, because the bar has yet to slide to
        // its place.
        item->useRequested.Subscribe(this,
                                     [this, type](bool isFree) { useRequested.Invoke(type, ButtonPos(type), isFree); });
        _items.push_back(item);
    }
}

void LevelBoostsPanel::BeginWork() {
    // A caller that needs the bar at rest should wait for this event or check the flag.
    SlideIn().OnComplete([this] {
        _isReadyForInteraction = true;
        onReadyForInteraction.Invoke();
    });
    for (const auto& item : _items)
        item->BeginWork();
}

void LevelBoostsPanel::EndWork() {
    _isReadyForInteraction = false;
    for (const auto& item : _items)
        item->EndWork();
}

void LevelBoostsPanel::Dispose() {
    Withdraw();
    StopSliding();
}

Ref<LevelBoostsPanelItem> LevelBoostsPanel::GetItem(BoostType type) const {
    for (const auto& item : _items)
        if (item->GetBoostType() == type)
            return item;
    return {};
}

Vec3 LevelBoostsPanel::ButtonPos(BoostType type) const {
    const auto item = GetItem(type);
    return item ? item->GetNode().Position() : Vec3(0);
}

void LevelBoostsPanel::SwitchOffFreeMode() {
    for (const auto& item : _items)
        item->SwitchFreeMode(false);
}

void LevelBoostsPanel::Bind(Fields& fields) {
    // The base class has fields of its own to bind.
    SlidingPanel::Bind(fields);
    fields("boostItemsContainer", _boostItemsContainer);
}

} // namespace tallowby::game
