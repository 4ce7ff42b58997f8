/*
 * Holds what the widgets share: button hooks, number input, closing and timed refresh. Closing
 * goes through parentNode to the button of the node that made the widget, so parentNode must be
 * set by then.
 */
#include "devtools/HUDWidget.h"

#include <fmt/format.h>

#include "devtools/HUDDelegate.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/screens/ScreenNames.h"
#include "game/data/common/Text.h"
#include "platform/async/Wait.h"

namespace tallowby::devtools {

void HUDWidget::OnClick(std::string_view name, std::function<void()> handler) {
    Control<Button>(name).clicked.Subscribe(this, std::move(handler));
}

void HUDWidget::HookCloseButton() {
    OnClick("Close", [this] { parentNode->DismissWidgetFromCode(); });
}

int HUDWidget::RequireInt(std::string_view fieldName) const {
    const std::string& text = Field(fieldName).GetText();
    if (const auto value = game::ParseInt(text))
        return *value;
    throw std::invalid_argument(fmt::format("'{}' is not a whole number", text));
}

void HUDWidget::CloseHUD() const {
    parentNode->DismissWidgetFromCode();
    HUDDelegate::Instance().CloseHUD();
}

bool HUDWidget::IsOnMainScreen() {
    const game::BaseScreen* screen = game::ScreenManager::Instance().CurrentScreen();
    // Having no current screen counts as not being on the main one.
    return screen && screen->Name() == game::ScreenNames::MAIN;
}

Task<> HUDWidget::Repeat(int milliseconds, std::function<void()> refresh) {
    // The wait is the loop's step, so the first refresh comes before it.
    for (;; co_await Delay(milliseconds, Token()))
        refresh();
}

void HUDWidget::OnDestroy() {
    // Cancelled before OnDismiss, so a subclass cleans up with its token already cancelled.
    _lifetime.Cancel();
    OnDismiss();
}

} // namespace tallowby::devtools
