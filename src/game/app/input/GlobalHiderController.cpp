#include "game/app/input/GlobalHiderController.h"

#include <stdexcept>

#include "game/app/AppContent.h"

namespace tallowby::game {

void GlobalHiderController::AddUiLock() {
    if (++_uiInteractionLockCount == 1)
        AppContent::Instance().uiGlobalHider->SetActive(true);
}

void GlobalHiderController::RemoveUiLock() {
    if (--_uiInteractionLockCount < 0)
        throw std::logic_error("wrong _uiInteractionLockCount!");
    // A lock may be let go at shutdown, when the scene is already gone.
    if (const AppContent* content = AppContent::TryInstance(); content && _uiInteractionLockCount == 0)
        content->uiGlobalHider->SetActive(false);
}

} // namespace tallowby::game
