/*
 * Finds the market's offer for a booster, shows its first pack and price, and on a click either
 * sells it or sends the player to the bank. `Load` has to run before any click, as buying reads
 * the offer and the parameters that it stores. The result travels in `_purchaseData`, which the
 * opener receives when the window closes.
 */
#include "game/level/windows/BoostBuyWindow.h"

#include <fmt/format.h>

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/LevelEvents.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/Buttons.h"
#include "game/app/windows/CurrentBankMode.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/BoostLibrary.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/MarketLibrary.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/level/windows/blocks/LevelWindowBlocks.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

// An offer without boosters is refused here, because `Load` and `Buy` both take the front of that
// list, which must not be empty.
LibPtr<MarketLibItem> FindOffer(BoostType boostType) {
    auto offer = MarketLibrary::Instance().FindBoostBuyItem(boostType);
    if (!offer)
        throw std::invalid_argument(fmt::format("Offer for boostId={} not found!", ToString(boostType)));
    if (offer->Drop().Boosts().empty())
        throw std::invalid_argument(fmt::format("Offer {} contains no boosters", offer->id));
    return offer;
}

// Purchases from any place other than these two are not logged.
void LogPurchase(const IM3LevelLibItem& level, PaymentPlace place) {
    if (place == PaymentPlace::StartLevel)
        AnalyticsService::LogEvent(BoostBuyEvent(level, LevelEvent::PlaceType::StartLevel));
    else if (place == PaymentPlace::InsideLevel)
        AnalyticsService::LogEvent(BoostBuyEvent(level, LevelEvent::PlaceType::InsideLevel));
}

} // namespace

REGISTER_COMPONENT(BoostBuyWindow);

void BoostBuyWindow::Load(BoostBuyParams params) {
    _params = std::move(params);
    _offer = FindOffer(_params.boostType);

    const BoostItem& pack = _offer->Drop().Boosts().front();
    const LibPtr<BoostLibItem> boost = pack.LibItem();
    // The pack may name a booster that the library doesn't know, and its title, text and picture
    // are all read from that entry below.
    if (!boost)
        throw std::invalid_argument(fmt::format("Offer {} contains an unknown booster", _offer->id));
    SetTitle(boost->title);
    _message->SetText(boost->description);
    _boostImage->sprite = GameAssetsController::Instance().GetBoostSprite256X256(boost->Type());
    _amountText->SetText(fmt::format("x{}", pack.Count()));
    _buyButton->SetPrice(_offer->Price());
}

void BoostBuyWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("moneyBlock", _moneyBlock)("boostImage", _boostImage)("amountText", _amountText)("message", _message);
    fields("buyButton", _buyButton);
}

void BoostBuyWindow::PerformBeginWork() {
    Listen(_buyButton, [this] { OnBuyButtonClick(); });
    _moneyBlock->PlayIn();
}

void BoostBuyWindow::OnBuyButtonClick() {
    const CurrencyItem& price = _offer->Price().Currency();
    if (Player::Instance().Money().HasEnough(price.CurrencyId(), price.Count()))
        Buy();
    else
        GoToBank();
    // The window closes on both paths. After a purchase this hands the result to the opener; on
    // the way to the bank the callback has been cleared by now.
    Close();
}

void BoostBuyWindow::Buy() {
    const CurrencyItem& price = _offer->Price().Currency();
    const BoostItem& pack = _offer->Drop().Boosts().front();
    // Changes are signed: a price of 100 is passed as -100, and a pack of 3 as 3. The caller has
    // checked the balance, and nothing here checks it again.
    Player::Instance().Money().ChangeData(price.CurrencyId(), -price.Count());
    Player::Instance().Boosts().ChangeData(pack.BoostId(), pack.Count());
    // The level is optional, and the event needs one, so a purchase without a level goes unlogged.
    if (_params.relatedLevel)
        LogPurchase(*_params.relatedLevel, _params.paymentPlace);
    // Has to be set before the window closes. A window closed without a purchase passes on the
    // data as it was first constructed.
    _purchaseData = {true, UpdateData(_offer->Drop(), _offer->Price())};
}

void BoostBuyWindow::GoToBank() {
    // The parameters are captured by copy, callback included, as this window is closed by the time
    // the bank calls back.
    const auto reopen = [params = _params] {
        WindowManager::Instance().OpenBoostBuyWindow(params.boostType, params.paymentPlace, params.relatedLevel,
                                                     params.onDone);
    };
    WindowManager::Instance().OpenBankWindow(CurrentBankMode(), _params.paymentPlace, reopen, _params.relatedLevel);
    // The copy in `reopen` carries the callback from here on. Left in place, it would also be
    // called when this window closes, and the opener would hear of a result before the player had
    // returned from the bank. It must be cleared after the copy is made, or the new window would
    // have nobody to report to.
    _params.onDone = nullptr;
}

} // namespace tallowby::game
