/*
 * Shows the shared bank list in a window, lending it the container on load and giving it back on
 * close, with the crystal panel live in between.
 */
#include "game/ui/bank/BankWindow.h"

#include "game/ui/bank/BankContentController.h"
#include "game/ui/bank/BankCurrencyPanel.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(BankWindow);

void BankWindow::Load(BankParams params) {
    _params = std::move(params);
    // Attaching updates the offer rows, so it has to precede the mode switch that shows and slides
    // them.
    BankContentController::Instance().AttachToOwner(_contentContainer, _params.relatedLevel);
    BankContentController::Instance().SwitchToMode(_params.mode);
}

void BankWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("contentContainer", _contentContainer)("currencyPanel", _currencyPanel);
}

void BankWindow::PerformBeginWork() {
    BankContentController::Instance().BeginWork(_params.paymentPlace);
    _currencyPanel->BeginDisplaying();
}

void BankWindow::PerformEndWork() {
    BankContentController::Instance().EndWork();
    BankContentController::Instance().EndDisplaying();
    _currencyPanel->EndDisplaying();
}

void BankWindow::PerformOnClosed() {
    // The list is given back before the callback runs, so the callback may lead to another owner
    // attaching it.
    BankContentController::Instance().DetachFromOwner();
    InvokeOnce(_params.onDone);
}

} // namespace tallowby::game
