/*
 * Loads the developer HUD from a bundle of its own, shows it once an admin is authorised and
 * passes library information on to the console's widget.
 */
#include "devtools/DeveloperHud.h"

#include "devtools/HUDDelegate.h"
#include "devtools/widgets/ConsoleInfoDelegate.h"
#include "game/app/AppContent.h"
#include "platform/files/Folders.h"
#include "platform/scene/Template.h"

namespace tallowby::devtools {

// Instantiated into the application's content, which must exist by then.
DeveloperHud::DeveloperHud()
    : _bundle(Folders::Instance().shipped / "bundles_devtools"),
      _hud(_bundle.Load<Template>("HUDDelegate")->Instantiate<HUDDelegate>(game::AppContent::Instance().developerHud)) {
}

void DeveloperHud::OnAdminAuthorized() {
    _hud->Show();
}

void DeveloperHud::OnLibraryInfoChanged(const std::string& title, const std::string& description) {
    ConsoleInfoDelegate::SetInfo(title, description);
}

} // namespace tallowby::devtools
