/*
 * Shows the crystal count and redraws it on each change of the player's money, from
 * BeginDisplaying until the subscription is reset.
 */
#include "game/ui/bank/BankCurrencyPanel.h"

#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {

REGISTER_COMPONENT(BankCurrencyPanel);

void BankCurrencyPanel::BeginDisplaying() {
    _onMoneyChanged = Player::Instance().Money().onInternalDataChanged.Subscribe([this] { Refresh(); });
    // The subscription covers later changes only, so the current count is drawn here.
    Refresh();
}

void BankCurrencyPanel::Bind(Fields& fields) {
    fields("countText", _countText);
}

void BankCurrencyPanel::Refresh() {
    _countText->SetText(std::to_string(Player::Instance().Money().GetCount(CurrencyType::Crystal)));
}

} // namespace tallowby::game
