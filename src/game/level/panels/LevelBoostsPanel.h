#pragma once

#include <vector>

#include "game/level/panels/LevelBoostsPanelItem.h"
#include "game/level/panels/LevelPanel.h"
#include "game/level/panels/SlidingPanel.h"

namespace tallowby::game {

/// The bar of boosters that can be used during a level.
class LevelBoostsPanel final : public LevelPanel<LevelBoostsPanel, SlidingPanel> {
public:
    void Init(const LibPtr<IM3LevelLibItem>& level, bool debugMode);
    void BeginWork();
    void EndWork();
    void Dispose();

    /// From the end of the slide-in until the end of work.
    bool IsReadyForInteraction() const { return _isReadyForInteraction; }
    /// Empty for a booster that is not in the bar.
    Ref<LevelBoostsPanelItem> GetItem(BoostType type) const;
    /// In the interface's world space; zero for a booster that is not in the bar.
    Vec3 ButtonPos(BoostType type) const;
    void SwitchOffFreeMode();

    void Bind(Fields& fields) override;

    /// The player has tapped a booster to aim it: its type, its button's position and whether this use is free.
    Event<BoostType, Vec3, bool> useRequested;
    Event<> onReadyForInteraction;

private:
    Ref<Node> _boostItemsContainer;
    std::vector<Ref<LevelBoostsPanelItem>> _items;
    bool _isReadyForInteraction = false;
};

} // namespace tallowby::game
