/*
 * Both windows hand their button to one helper, which opens the level's start window and closes
 * the notice. The coins window also fits its title to the way it was opened and its background to
 * the length of the message.
 */
#include "game/ui/lives/PlayInvitationWindows.h"

#include "game/app/buttons/GameButton.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LocaleLibrary.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {
namespace {

void GoToCurrentLevel(Window& from) {
    WindowManager::Instance().OpenStartCurrentLevelWindow();
    // Closing comes last, so `from` is not used again once it has been told to close.
    from.Close();
}

} // namespace

REGISTER_COMPONENT(GetMoreCoinsWindow);
REGISTER_COMPONENT(FullLivesWindow);

void GetMoreCoinsWindow::Load(GetMoreCoinsParams params) {
    const auto& texts = LocaleLibrary::Locale().windows.moreCoins;
    SetTitle(params.isOpenedByCoinsClick ? texts.titleGetMoreCoins : texts.titleNotEnoughCoins);
}

void GetMoreCoinsWindow::Bind(Fields& fields) {
    // The base class binds its own fields here; they would stay unbound without this call.
    Window::Bind(fields);
    fields("message", _message)("messageBackground", _messageBackground)("continueButton", _continueButton);
    fields.Required("messageBackgroundExtendedHeight", _messageBackgroundExtendedHeight);
}

void GetMoreCoinsWindow::PerformInit() {
    // One line keeps the template's height. Two lines or more get the same extended height, and
    // the width stays as it is.
    if (_message->LineCount() > 1)
        _messageBackground->SetSize({_messageBackground->Size().x, _messageBackgroundExtendedHeight});
}

void GetMoreCoinsWindow::PerformBeginWork() {
    Listen(_continueButton, [this] { GoToCurrentLevel(*this); });
}

void FullLivesWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("playButton", _playButton);
}

void FullLivesWindow::PerformBeginWork() {
    Listen(_playButton, [this] { GoToCurrentLevel(*this); });
}

} // namespace tallowby::game
