#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "game/app/audio/SoundNames.h"
#include "game/ui/flights/ExchangeObject.h"
#include "game/ui/flights/GroupKey.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

class CurrencyItem;

/// The settings of one set of flights: `Show(drop, {.onGroupDone = ...})`.
struct ExchangeParams {
    ExchangeObject::PreviewType previewType = ExchangeObject::PreviewType::x150;
    /// Seconds until the last icon of each group lands.
    float duration = 1;
    /// When the first icon of a group lands, and when the last does. A group that does not fly calls neither.
    std::function<void(const GroupKey&)> onGroupReached;
    std::function<void(const GroupKey&)> onGroupDone;
};

/// Flies icons from where something is shown (its transmitter) to the counter that takes it in (its receiver).
///
/// A group without a transmitter starts at the world's origin; one without a receiver is skipped with a warning.
/// One set of flights runs at a time. The task of a set ends normally when its flights land, are replaced by the next
/// set or are cancelled on their way.
class BaseHudExchangeController : public Object {
public:
    static constexpr int MAX_GROUP_SIZE = 8;
    static constexpr float PER_OBJECT_INTERVAL = 0.1f;

    ~BaseHudExchangeController() override;

    // A later point replaces an earlier one. A destroyed one counts as missing. Registering none throws.
    void RegisterTransmitter(GroupKey key, Ref<Node> transmitter);
    void RegisterReceiver(GroupKey key, Ref<Node> receiver);
    void UnregisterTransmitter(GroupKey key) { _transmitters.erase(key); }
    /// Only while `transmitter` is the key's start point.
    void UnregisterTransmitter(GroupKey key, const Ref<Node>& transmitter);
    void UnregisterReceiver(GroupKey key) { _receivers.erase(key); }

protected:
    struct Group {
        const IExchangeItem& item;
        GroupKey key;
        std::optional<SoundNames> landingSound;
    };

    /// The icons are made under `layer`.
    explicit BaseHudExchangeController(Ref<Node> layer) : _layer(std::move(layer)) {}

    static Group CurrencyGroup(const CurrencyItem& item);
    Task<> Fly(const std::vector<Group>& groups, const ExchangeParams& params, CancellationToken token);

private:
    struct Flights {
        Sequence sequence;
        std::vector<Ref<Node>> icons;
    };

    void AddGroup(Flights& flights, const Group& group, const ExchangeParams& params);
    static Task<> AwaitLanding(Flights flights, CancellationToken token);

    Ref<Node> _layer;
    std::map<GroupKey, Ref<Node>> _transmitters;
    std::map<GroupKey, Ref<Node>> _receivers;
    TweenHandle _sequence;
};

/// Flies the currencies and boosters of a reward.
class HudDropController final : public BaseHudExchangeController, public Singleton<HudDropController> {
public:
    explicit HudDropController(Ref<Node> layer) : BaseHudExchangeController(std::move(layer)) {}

    Task<> Show(const Drop& drop, const ExchangeParams& params = {}, CancellationToken token = {});
};

/// Flies the currency of a price.
class HudPriceController final : public BaseHudExchangeController, public Singleton<HudPriceController> {
public:
    explicit HudPriceController(Ref<Node> layer) : BaseHudExchangeController(std::move(layer)) {}

    Task<> Show(const Price& price, const ExchangeParams& params = {}, CancellationToken token = {});
};

} // namespace tallowby::game
