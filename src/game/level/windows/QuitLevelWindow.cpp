/*
 * Turns a tap on the quit button into a yes, set before Close because PerformOnClosed reports the
 * flag; without a tap it stays false.
 */
#include "game/level/windows/QuitLevelWindow.h"

#include "game/app/buttons/GameButton.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(QuitLevelWindow);

void QuitLevelWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("quitButton", _quitButton);
}

void QuitLevelWindow::PerformBeginWork() {
    Listen(_quitButton, [this] {
        _quitConfirmed = true;
        Close();
    });
}

} // namespace tallowby::game
