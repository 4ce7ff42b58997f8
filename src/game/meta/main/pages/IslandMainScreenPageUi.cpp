/*
 * Registers the component that lies over the island page and binds its four references by the
 * names under which its fields are stored.
 */
#include "game/meta/main/pages/IslandMainScreenPageUi.h"

#include "game/app/buttons/GameButton.h"
#include "game/ui/top/MainScreenTopPanel.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(IslandMainScreenPageUi);

void IslandMainScreenPageUi::Bind(Fields& fields) {
    fields("topPanel", topPanel)("sidePanelContainer", sidePanelContainer);
    fields("questsButton", questsButton)("questsReminder", questsReminder);
}

} // namespace tallowby::game
