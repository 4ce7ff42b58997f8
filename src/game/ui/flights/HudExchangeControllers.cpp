/*
 * Flies icons of rewards and prices between registered points. Both Show methods turn their items
 * into groups for Fly, which builds one sequence of all the flights, hands it to AwaitLanding with
 * the icons, and then stops the set before. Points are read while the flights are built, so they
 * have to be registered before Show, and a later change does not redirect icons on their way.
 */
#include "game/ui/flights/HudExchangeControllers.h"

#include <stdexcept>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/data/library/Drop.h"
#include "game/data/library/Price.h"
#include "platform/core/Log.h"
#include "platform/core/ScopeGuard.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

// A Ref whose node was destroyed is returned as it is and tests as null, so one check by the
// caller covers both a missing and a dead point.
Ref<Node> FindPoint(const std::map<GroupKey, Ref<Node>>& points, GroupKey key) {
    const auto found = points.find(key);
    return found == points.end() ? nullptr : found->second;
}

std::optional<SoundNames> LandingSound(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::Coin: return SoundNames::UiCoinsChange;
    case CurrencyType::Crystal: return SoundNames::UiCrystalsChange;
    }
    // Other currencies land without a sound.
    return std::nullopt;
}

} // namespace

BaseHudExchangeController::~BaseHudExchangeController() {
    _sequence.Kill();
}

void BaseHudExchangeController::RegisterTransmitter(GroupKey key, Ref<Node> transmitter) {
    if (!transmitter)
        throw std::invalid_argument("transmitter can't be null");
    _transmitters[key] = std::move(transmitter);
}

void BaseHudExchangeController::UnregisterTransmitter(GroupKey key, const Ref<Node>& transmitter) {
    const auto found = _transmitters.find(key);
    // If a second item has registered the same key since, the node found is the second one's, and
    // the first item's farewell leaves it in place. An entry whose node is destroyed is erased
    // whoever asks.
    if (found != _transmitters.end() && (!found->second || found->second == transmitter))
        _transmitters.erase(found);
}

void BaseHudExchangeController::RegisterReceiver(GroupKey key, Ref<Node> receiver) {
    if (!receiver)
        throw std::invalid_argument("receiver can't be null");
    _receivers[key] = std::move(receiver);
}

BaseHudExchangeController::Group BaseHudExchangeController::CurrencyGroup(const CurrencyItem& item) {
    return {item, GroupKey::Of(item.CurrencyId()), LandingSound(item.CurrencyId())};
}

// An ordinary function and not a coroutine: `groups` and `params` are used up before it returns,
// and the callbacks are copied into the flights. The caller need not keep the items or params
// alive until the landing.
Task<> BaseHudExchangeController::Fly(const std::vector<Group>& groups, const ExchangeParams& params,
                                      CancellationToken token) {
    Flights flights{.sequence = tween::NewSequence(), .icons = {}};
    for (const Group& group : groups)
        AddGroup(flights, group, params);

    // Stopping the earlier flights resumes whoever awaited them, so the new ones must be complete by then.
    const TweenHandle earlier = std::exchange(_sequence, flights.sequence);
    Task<> landing = AwaitLanding(std::move(flights), std::move(token));
    // `_sequence` already names the new set here, so if a resumed awaiter calls Show again, it
    // replaces the new set properly.
    earlier.Kill();
    return landing;
}

void BaseHudExchangeController::AddGroup(Flights& flights, const Group& group, const ExchangeParams& params) {
    const GroupKey key = group.key;
    const Ref<Node> receiver = FindPoint(_receivers, key);
    if (!receiver)
        return Log::Warning("No HUD exchange receiver for GroupKey({}, {})", static_cast<int>(key.type), key.id);
    const Ref<Node> transmitter = FindPoint(_transmitters, key);
    const Vec3 start = transmitter ? transmitter->Position() : Vec3(0);

    // A group of 500 coins flies eight icons. A count of zero makes none, so neither callback is
    // called.
    const int count = std::min(group.item.Count(), MAX_GROUP_SIZE);
    for (int i = 0; i < count; ++i) {
        const auto icon =
            GameAssetsController::Instance().MainUi().Instantiate<ExchangeObject>("ExchangeObject", _layer);
        flights.icons.emplace_back(icon->GetNode());
        icon->SetDrop(group.item, params.previewType);
        icon->GetNode().SetPosition(start);

        // Icons leave 0.1 seconds apart and fly equally long, so that the last one lands at
        // `duration`. With eight icons and 1 second, each flies 0.3 seconds and the last leaves at
        // 0.7. If the duration is shorter than the departures take, the flight time is held at
        // zero and the last icon ends later than `duration`.
        const float flightTime = std::max(params.duration - PER_OBJECT_INTERVAL * static_cast<float>(count - 1), 0.0f);
        const Sequence flight =
            icon->AnimateFlightTo(receiver->Position(), flightTime, PER_OBJECT_INTERVAL * static_cast<float>(i));
        if (group.landingSound)
            flight.AppendCallback([sound = *group.landingSound] { GameAudioController::Instance().PlaySfx(sound); });
        // A lone icon is both first and last, and then calls `onGroupReached` before
        // `onGroupDone`.
        if (i == 0 && params.onGroupReached)
            flight.AppendCallback(std::bind_front(params.onGroupReached, key));
        if (i == count - 1 && params.onGroupDone)
            flight.AppendCallback(std::bind_front(params.onGroupDone, key));
        // All flights go in at time zero and run side by side, as each carries its own delay.
        flights.sequence.Insert(0, flight);
    }
}

// Static, with its arguments taken by value, so the coroutine needs nothing of the controller and
// can still finish after the controller is destroyed.
Task<> BaseHudExchangeController::AwaitLanding(Flights flights, CancellationToken token) {
    // Clears the icons however the wait ends, by an exception too. Some may already have been
    // destroyed along with their layer, hence the check.
    const ScopeGuard removeIcons([&] {
        for (const Ref<Node>& icon : flights.icons)
            if (icon)
                icon->Destroy();
    });
    co_await flights.sequence.Await(token);
}

Task<> HudDropController::Show(const Drop& drop, const ExchangeParams& params, CancellationToken token) {
    std::vector<Group> groups;
    for (const CurrencyItem& currency : drop.Currency())
        groups.push_back(CurrencyGroup(currency));
    for (const BoostItem& boost : drop.Boosts())
        groups.push_back({boost, GroupKey::Of(boost.BoostId()), std::nullopt});
    return Fly(groups, params, std::move(token));
}

Task<> HudPriceController::Show(const Price& price, const ExchangeParams& params, CancellationToken token) {
    return Fly({CurrencyGroup(price.Currency())}, params, std::move(token));
}

} // namespace tallowby::game
