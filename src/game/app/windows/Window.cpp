/*
 * Runs the shared part of each opening of a window. Listen notes every button it hooks up, and
 * EndWork strips those buttons again. Without that, an instance kept in the cache would answer a
 * click twice on its next opening.
 */
#include "game/app/windows/Window.h"

#include <algorithm>

#include "game/app/buttons/GameButton.h"
#include "game/app/windows/WindowManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Node.h"
#include "platform/text/Text.h"

namespace tallowby::game {

float FittingWindowScale(const Node& window) {
    // Ribbons and close buttons stand out over the frame.
    constexpr float OVERHANG = 210;
    const bool isStretched = window.AnchorMin().y != window.AnchorMax().y;
    // A window 1040 high in a parent 1000 high gets 1000 / 1250 = 0.8. One that fits stays at 1
    // and is never enlarged.
    return isStretched ? 1 : std::min(1.0f, window.Parent()->Size().y / (window.Size().y + OVERHANG));
}

void Window::Close() {
    WindowManager::Instance().CloseWindow(this);
}

void Window::SetTitle(const std::string& title) {
    if (!_title)
        return;
    _title->GetNode().SetActive(!title.empty());
    _title->SetText(title);
}

void Window::Bind(Fields& fields) {
    fields.Optional("closeButton", _closeButton).Optional("title", _title);
}

void Window::Listen(const Ref<GameButton>& button, std::function<void()> listener) {
    button->AddClickListener(this, std::move(listener));
    _listenedButtons.push_back(button);
}

void Window::BeginWork() {
    if (_closeButton)
        Listen(_closeButton, [this] { TryClose(); });
    PerformBeginWork();
}

void Window::EndWork() {
    // The token is cancelled before the subclass hook runs.
    _work.Restart();
    Guarded([this] { PerformEndWork(); });
    for (const Ref<GameButton>& button : std::exchange(_listenedButtons, {}))
        if (button)
            button->RemoveAllListeners();
}

} // namespace tallowby::game
