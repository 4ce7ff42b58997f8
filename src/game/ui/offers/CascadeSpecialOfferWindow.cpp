/*
 * Runs the chain offer's window: it fills the slots from the offer's current step on, sells the
 * step of a tapped slot and counts down the time left. The offer is looked up again by its type at
 * each use, so no reference to it is kept between calls. A change in the offer's data refills the
 * slots, and the end of the offer closes the window.
 */
#include "game/ui/offers/CascadeSpecialOfferWindow.h"

#include "game/app/buttons/Buttons.h"
#include "game/data/common/TimeUtil.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/offers/SpecialOffersController.h"
#include "game/data/player/Player.h"
#include "game/data/server/PingController.h"
#include "game/ui/bank/PackPurchase.h"
#include "game/ui/offers/CascadeOfferItem.h"
#include "platform/async/Wait.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {
namespace {

// Throws both for a missing offer and for one of another kind, as the cast gives null in either
// case.
CascadeSpecialOffer& OfferOf(BankType type) {
    auto* offer = dynamic_cast<CascadeSpecialOffer*>(Player::Instance().SpecialOffers().GetOffer(type));
    if (!offer)
        throw std::invalid_argument("the special offer is not a cascade");
    return *offer;
}

bool CanBeShown(const CascadeSpecialOffer& offer) {
    return offer.CurrentMainBankItem() && offer.AssetFactory() && !offer.OrderedItems().empty();
}

/// Does not depend on the window, which may close before the store answers.
Task<> TakeStep(BankType offerType, CascadeSpecialOffer::Step step) {
    // The step is taken by value, since its slot may be reloaded while the store is answering.
    // Without a bank item the store is skipped; a failed payment leaves the offer unchanged.
    if (step.bankItem && !co_await BuyPack(step.bankItem, PaymentPlace::MainLocation))
        co_return;
    OfferOf(offerType).BuyItem(step.Type(), step.Id());
    PresentPurchase(step.Drop());
}

} // namespace

REGISTER_COMPONENT(CascadeSpecialOfferWindow);

void CascadeSpecialOfferWindow::Load(SpecialOfferParams params) {
    _params = std::move(params);
    const CascadeSpecialOffer& offer = OfferOf(_params.bankType);
    if (!CanBeShown(offer))
        throw std::runtime_error("the cascade offer has nothing to show");

    std::vector<std::string> texts = offer.CurrentMainBankItem()->textLocales;
    // Works on a copy and pads it, so that a pack with fewer than two texts gives empty ones
    // instead of an index out of range.
    texts.resize(2);
    SetTitle(texts[0]);
    _description->SetText(texts[1]);
    SetUpItems();
}

void CascadeSpecialOfferWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("description", _description)("timer", _timer).Required("items", _items);
}

void CascadeSpecialOfferWindow::PerformBeginWork() {
    // The step is read at the tap, not here, so a slot refilled by SetUpItems sells what it now
    // shows.
    for (const Ref<CascadeOfferItem>& item : _items)
        Listen(item->buyButton, [this, item] { TakeStep(_params.bankType, item->Step()).Forget(); });

    _subscriptions.push_back(OfferOf(_params.bankType).onDataChanged.Subscribe([this] { SetUpItems(); }));
    _subscriptions.push_back(
        Player::Instance().SpecialOffers().onStateChanged.Subscribe([this](SpecialOffersController::OfferState state) {
            if (state.type == _params.bankType && !state.isActive)
                Close();
        }));
    RunTimer(WorkToken()).Forget();
}

void CascadeSpecialOfferWindow::SetUpItems() {
    const CascadeSpecialOffer& offer = OfferOf(_params.bankType);
    // Keeps the last contents when the offer can't be shown, and guards the modulo below against
    // an empty list.
    if (!CanBeShown(offer))
        return;
    const auto& steps = offer.OrderedItems();
    const auto first = static_cast<size_t>(offer.GetOrderOffset());
    // The order wraps round: with 5 steps and offset 4, the slots get steps 4, 0, 1 and so on.
    // Only the first slot is unlocked.
    for (size_t i = 0; i < _items.size(); ++i)
        _items[i]->Load(steps[(first + i) % steps.size()], *offer.AssetFactory(), i > 0);
}

Task<> CascadeSpecialOfferWindow::RunTimer(CancellationToken token) {
    // The loop has no exit condition and relies on the token given to the wait. The text is set
    // before the wait, so the time shows at once.
    while (true) {
        const int left = OfferOf(_params.bankType).GetLeftTime(PingController::Instance().ApproximateServerTimeSec());
        _timer->SetText(TimeUtil::GetShortTimeInHoursAndMin(left, false, 2));
        co_await DelaySeconds(1, token);
    }
}

} // namespace tallowby::game
