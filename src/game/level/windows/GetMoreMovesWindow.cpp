/*
 * Shows an offer of extra turns with any boosters that come along, and turns the player's answer
 * into one call of `onDecisionDone`. A click with enough money pays, logs and reports true, while
 * `TryClose` reports false. With too little money the window reports nothing: it gives a copy of
 * the offer to the bank and closes. `Load` must come first, since the other steps read `_offer`
 * without checking that it is set.
 */
#include "game/level/windows/GetMoreMovesWindow.h"

#include <fmt/format.h>

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/LevelEvents.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/Buttons.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/Text.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/windows/blocks/LevelWindowBlocks.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

/// What the message and the statistics say, whatever the offer holds.
constexpr int ADVERTISED_TURNS = 5;

} // namespace

REGISTER_COMPONENT(GetMoreMovesBoostItem);
REGISTER_COMPONENT(GetMoreMovesWindow);

void GetMoreMovesBoostItem::Load(BoostType boostType) {
    _image->sprite = GameAssetsController::Instance().GetBoostSprite256X256(boostType);
}

void GetMoreMovesBoostItem::Bind(Fields& fields) {
    fields("image", _image);
}

void GetMoreMovesWindow::Load(GetMoreMovesParams params) {
    _offer = std::move(params);
    // The big number comes from the offer, while the message below uses the fixed 5. An offer of 3
    // turns would show "+3" beside a text that says 5.
    _movesAmount->SetText(fmt::format("+{}", _offer->turns));
    _message->SetText(FormatText(LocaleLibrary::Locale().windows.prolong.message, {std::to_string(ADVERTISED_TURNS)}));
    _refillButton->SetPrice(_offer->price);

    for (const BoostItem& boost : _offer->boosts)
        GameAssetsController::Instance()
            .MainUi()
            .Instantiate<GetMoreMovesBoostItem>("GetMoreMovesBoostItem", _layout)
            ->Load(boost.BoostId());
    // With no boosters the empty row is switched off.
    _layout->SetActive(!_offer->boosts.empty());
}

void GetMoreMovesWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("moneyBlock", _moneyBlock)("movesAmount", _movesAmount)("message", _message)("layout", _layout);
    fields("refillButton", _refillButton);
}

void GetMoreMovesWindow::PerformBeginWork() {
    // From here until `PerformEndWork` other code can reach the window through `ActiveInstance`.
    _activeInstance = this;
    Listen(_refillButton, [this] { OnRefillButtonClick(); });
    _moneyBlock->PlayIn();
}

void GetMoreMovesWindow::OnRefillButtonClick() {
    MoneyController& money = Player::Instance().Money();
    const CurrencyItem& price = _offer->price.Currency();
    // Nothing has been charged or logged at this point, so leaving for the bank needs no undoing.
    if (!money.HasEnough(price.CurrencyId(), price.Count()))
        return GoToBank();

    Match3ScreenCore& core = Match3ScreenCore::Instance();
    money.ChangeData(price.CurrencyId(), -price.Count());
    // The price is logged as a negative change, like the one made to the balance: a price of 100
    // gives -100 in both.
    AnalyticsService::LogEvent(TurnsBuyEvent(-price.Count(), ADVERTISED_TURNS));
    AnalyticsService::LogEvent(BoostBuyEvent(*core.TargetLevelLibItem(), LevelEvent::PlaceType::FailLevel));
    AnalyticsService::LogEvent(BoostSpendEvent(*core.TargetLevelLibItem(), LevelEvent::PlaceType::FailLevel));
    core.LevelRound().boostSpendOccured = true;
    // Comes last, so that the opener hears of the purchase when the money is taken and the round
    // is already marked.
    Decide(true);
}

void GetMoreMovesWindow::GoToBank() {
    // Copies the whole offer, because `_offer` goes with this window. The new window gets the same
    // turns, boosters, price and callback.
    const auto reopen = [offer = *_offer] {
        WindowManager::Instance().OpenGetMoreMovesWindow(offer.turns, offer.boosts, offer.price, offer.onDecisionDone);
    };
    WindowManager::Instance().OpenBankWindow(BankMode::Short, PaymentPlace::FailLevel, reopen,
                                             Match3ScreenCore::Instance().TargetLevelLibItem());
    // Closes directly, not through `TryClose`, which would report a refusal while the player is
    // still at the bank.
    Close();
}

void GetMoreMovesWindow::Decide(bool bought) {
    // The window outlasts its decision, and must take no payment meanwhile.
    _refillButton->Lock();
    InvokeOnce(_offer->onDecisionDone, bought);
}

} // namespace tallowby::game
