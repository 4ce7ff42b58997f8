/*
 * Chooses the bank list by the current screen's name; when there is no current screen, the short
 * list is chosen.
 */
#include "game/app/windows/CurrentBankMode.h"

#include "game/app/screens/ScreenManager.h"
#include "game/app/screens/ScreenNames.h"

namespace tallowby::game {

BankMode CurrentBankMode() {
    const BaseScreen* screen = ScreenManager::Instance().CurrentScreen();
    return screen && screen->Name() == ScreenNames::MAIN ? BankMode::Full : BankMode::Short;
}

} // namespace tallowby::game
