/*
 * Fills the small notice windows and connects their buttons. Load sets the texts and stores the
 * callbacks, and PerformBeginWork attaches the click handlers, which read the stored data only
 * when a button is pressed. The window with two answers runs the chosen action and closes, the
 * quit window ends the program, and the other play buttons just close their window.
 */
#include "game/app/windows/NoticeWindows.h"

#include "game/app/buttons/Buttons.h"
#include "game/data/library/LocaleLibrary.h"
#include "platform/Engine.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {

REGISTER_COMPONENT(AlertWindow);
REGISTER_COMPONENT(InitControlWindow);
REGISTER_COMPONENT(NoContentWindow);
REGISTER_COMPONENT(NoInternetWindow);
REGISTER_COMPONENT(QuitGameWindow);

void AlertWindow::Load(AlertParams params) {
    SetTitle(params.title);
    _message->SetText(std::move(params.message));
}

void AlertWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("message", _message);
}

void InitControlWindow::Load(InitControlParams data) {
    _data = std::move(data);
    SetTitle(_data.title);
    _message->SetText(_data.message);
    _okButton->SetText(_data.okButton);
    _cancelButton->SetText(_data.cancelButton);
    _cancelButton->GetNode().SetActive(_data.showCancelButton);
}

// Closes first and then reports through onClose. The two buttons go through Answer, which calls
// Close directly and so does not run onClose here.
void InitControlWindow::TryClose() {
    Close();
    InvokeOnce(_data.onClose);
}

void InitControlWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("message", _message)("okButton", _okButton)("cancelButton", _cancelButton);
}

void InitControlWindow::PerformBeginWork() {
    Listen(_okButton, [this] { Answer(_data.onOkButtonClick); });
    Listen(_cancelButton, [this] { Answer(_data.onCancelButtonClick); });
}

// Takes the stored action by reference, so InvokeOnce works on the member and not on a copy. The
// action runs while the window is still open, the reverse of the order in TryClose.
void InitControlWindow::Answer(Action& action) {
    InvokeOnce(action);
    Close();
}

void NoContentWindow::Load(NoContentParams params) {
    const auto& texts = LocaleLibrary::Locale().windows.noContent;
    // Every mode other than Level shows the quest text.
    _message->SetText(params.mode == NoContentParams::TextMode::Level ? texts.level : texts.quest);
    _onDone = std::move(params.onDone);
}

void NoContentWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("message", _message)("playButton", _playButton);
}

void NoContentWindow::PerformBeginWork() {
    Listen(_playButton, [this] { Close(); });
}

void NoInternetWindow::Load(NoInternetParams params) {
    _onDone = std::move(params.onDone);
    // A window can come back from the cache, so the flag from its last showing must be cleared.
    _isPlayClicked = false;
}

void NoInternetWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("playButton", _playButton);
}

void NoInternetWindow::PerformBeginWork() {
    Listen(_playButton, [this] {
        // Set before closing, so that whatever runs during the close already sees that play was
        // pressed.
        _isPlayClicked = true;
        Close();
    });
}

void QuitGameWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("quitButton", _quitButton);
}

void QuitGameWindow::PerformBeginWork() {
    Listen(_quitButton, [] { Engine::Instance().Quit(); });
}

} // namespace tallowby::game
