#pragma once

#include "platform/scene/Component.h"

namespace tallowby::game {

class GameButton;
class MainScreenTopPanel;

/// What lies over the island.
class IslandMainScreenPageUi final : public Component {
public:
    void Bind(Fields& fields) override;

    Ref<MainScreenTopPanel> topPanel;
    Ref<Node> sidePanelContainer;
    Ref<GameButton> questsButton;
    /// Shown while the player can pay for a quest.
    Ref<Node> questsReminder;
};

} // namespace tallowby::game
