/*
 * Owns the offers and keeps the type of each in either the active or the inactive list. Init
 * creates them and takes up their stored shows, StartProcessing then sorts them into the lists,
 * and from there a timer ends and starts shows about once a second. Later moves between the lists
 * go through SetActive, which also tells the listeners.
 */
#include "game/data/offers/SpecialOffersController.h"

#include <algorithm>

#include "game/data/common/InternetChecker.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/offers/BoostsSpecialOffer.h"
#include "game/data/offers/CascadeSpecialOffer.h"
#include "game/data/server/PingController.h"
#include "platform/async/Wait.h"

namespace tallowby::game {
namespace {

std::int64_t ServerTime() {
    return PingController::Instance().ApproximateServerTimeSec();
}

// A server time of 0 means that the clock is not known yet, so a connection alone is not enough.
bool IsOnline() {
    return InternetChecker::IsConnectionAvailable() && ServerTime() != 0;
}

} // namespace

void SpecialOffersController::Init(PlayerData& record) {
    _offers.push_back(std::make_unique<CascadeSpecialOffer>(record.specialOfferData));
    _offers.push_back(std::make_unique<BoostsSpecialOffer>(record.specialOfferData));
    for (const auto& offer : _offers) {
        _subscriptions.push_back(offer->onDataChanged.Subscribe([this] { DispatchInternalDataChanged(); }));
        offer->Init(ServerTime(), IsOnline());
    }
}

Task<> SpecialOffersController::StartProcessing() {
    // Judged once: a show whose data `Init` could not check must not be taken up when an answer arrives meanwhile.
    const bool isOnline = IsOnline();
    for (const auto& offer : _offers) {
        const bool isRunning = isOnline && !offer->NeedToDeactivate(ServerTime());
        // A running show whose art cannot be loaded is listed as inactive. onStateChanged is not
        // raised for this first sorting.
        const bool isActive = isRunning && co_await offer->LoadAssetFactoryAsync(_tasks.Token());
        (isActive ? _activeTypes : _inactiveTypes).push_back(offer->Type());
    }
    // Started only when both lists are filled, since the timer walks and changes them.
    RunTimer().Forget();
}

BaseSpecialOffer* SpecialOffersController::GetOffer(BankType type) const {
    const auto found = std::ranges::find(_offers, type, &BaseSpecialOffer::Type);
    return found == _offers.end() ? nullptr : found->get();
}

Task<> SpecialOffersController::RunTimer() {
    while (true) {
        const std::int64_t now = ServerTime();
        // Ending comes first, so that a freed slot can be filled in the same pass.
        EndExpiredOffers(now);
        co_await TryActivateOffers(now);
        co_await DelaySeconds(1, _tasks.Token());
    }
}

void SpecialOffersController::EndExpiredOffers(std::int64_t now) {
    // Walks a copy, because SetActive changes the list itself.
    for (const BankType type : std::vector(_activeTypes)) {
        BaseSpecialOffer& offer = *GetOffer(type);
        if (offer.NeedToDeactivate(now)) {
            offer.Deactivate();
            SetActive(type, false);
        }
    }
}

Task<> SpecialOffersController::TryActivateOffers(std::int64_t now) {
    for (const BankType type : std::vector(_inactiveTypes)) {
        // Checked again for each offer, since loading art takes time and the connection may drop
        // meanwhile. With two slots and one show active, the first offer to start fills the last
        // slot and the loop stops.
        if (now == 0 || !IsOnline() || std::ssize(_activeTypes) >= ControlLibrary::Client().maxSlotsOffer)
            break;
        BaseSpecialOffer& offer = *GetOffer(type);
        if (offer.TryActivate(now) && co_await offer.LoadAssetFactoryAsync(_tasks.Token()))
            SetActive(type, true);
    }
}

void SpecialOffersController::SetActive(BankType type, bool isActive) {
    // Both lists are changed before the event, so listeners find them up to date.
    std::erase(isActive ? _inactiveTypes : _activeTypes, type);
    (isActive ? _activeTypes : _inactiveTypes).push_back(type);
    onStateChanged.Invoke({isActive, type});
}

} // namespace tallowby::game
