#pragma once

#include "game/data/hosts/Observers.h"
#include "platform/bundles/Bundle.h"
#include "platform/core/Object.h"

namespace tallowby::devtools {

class HUDDelegate;

/// Puts the developer HUD into a running application, and passes on what the game has to tell it.
/// Make it right after the `App`.
class DeveloperHud final : private game::IDeveloperObserver {
public:
    DeveloperHud();

private:
    void OnAdminAuthorized() override;
    void OnLibraryInfoChanged(const std::string& title, const std::string& description) override;

    Bundle _bundle;
    Ref<HUDDelegate> _hud;
};

} // namespace tallowby::devtools
