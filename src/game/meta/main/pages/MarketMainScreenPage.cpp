/*
 * Shows the shared bank list inside the market page. The list is attached to this page's container
 * before it begins displaying, and is detached after it ends, so the single controller can be
 * given another owner.
 */
#include "game/meta/main/pages/MarketMainScreenPage.h"

#include "game/ui/bank/BankContentController.h"
#include "game/ui/bank/BankCurrencyPanel.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(MarketMainScreenPageUi);

void MarketMainScreenPageUi::Bind(Fields& fields) {
    TiledPageUi::Bind(fields);
    fields("contentContainer", contentContainer)("currencyPanel", currencyPanel);
}

void MarketMainScreenPage::PerformBeginDisplaying() {
    const auto ui = Ui<MarketMainScreenPageUi>();
    BankContentController::Instance().AttachToOwner(ui->contentContainer);
    BankContentController::Instance().BeginDisplaying();
    ui->currencyPanel->BeginDisplaying();
}

void MarketMainScreenPage::PerformBeginWork() {
    BankContentController::Instance().BeginWork(PaymentPlace::MainLocation);
    // The exchange yields false at the first start of work and true at later ones, so the mode is
    // switched once until `PerformEndDisplaying` clears the flag.
    if (!std::exchange(_hasShownRows, true))
        BankContentController::Instance().SwitchToMode(BankMode::Full);
}

void MarketMainScreenPage::PerformEndWork() {
    BankContentController::Instance().EndWork();
}

void MarketMainScreenPage::PerformEndDisplaying() {
    BankContentController::Instance().EndDisplaying();
    BankContentController::Instance().DetachFromOwner();
    Ui<MarketMainScreenPageUi>()->currencyPanel->EndDisplaying();
    _hasShownRows = false;
}

} // namespace tallowby::game
