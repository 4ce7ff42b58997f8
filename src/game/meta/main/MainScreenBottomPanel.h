#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace tallowby::game {

class GameButton;
class MainScreenBottomPanelIslandItem;
class MainScreenBottomPanelItem;

/// The main screen's bar of tabs. The selected tab is wide; the island's also raises the play button.
class MainScreenBottomPanel final : public Component {
public:
    static constexpr float NORMAL_ITEM_WIDTH = 173;
    static constexpr float SELECTED_ITEM_WIDTH = 388;

    /// Leaves it below the screen.
    void Load();
    /// Slides it in.
    void BeginWork();
    void EndWork();

    /// Also clears that tab's reminder.
    void SwitchState(int selectedIndex, bool instant);
    void UpdateReminder(int index, bool isActive);
    Ref<GameButton> GetPlayM3Button() const;
    /// Whether it has slid in.
    bool IsReadyForInteraction() const { return _isReadyForInteraction; }

    void Bind(Fields& fields) override;

    Event<> onReadyForInteraction;
    Event<int> onItemClicked;

private:
    void OnSlidIn();

    Ref<Node> _content;
    std::vector<Ref<MainScreenBottomPanelItem>> _items;
    Ref<MainScreenBottomPanelIslandItem> _islandItem;
    bool _isReadyForInteraction = false;
    Subscription _levelChanges;
};

} // namespace tallowby::game
