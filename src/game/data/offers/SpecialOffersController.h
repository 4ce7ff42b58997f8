#pragma once

#include <memory>
#include <vector>

#include "game/data/common/TaskScope.h"
#include "game/data/offers/BaseSpecialOffer.h"
#include "game/data/player/PlayerSubcontroller.h"

namespace tallowby::game {

/// Switches the special offers on and off by the server's clock. Without that clock none starts.
class SpecialOffersController final : public PlayerSubcontroller {
public:
    struct OfferState {
        bool isActive = false;
        BankType type = BankType::None;
    };

    using PlayerSubcontroller::PlayerSubcontroller;

    void Init(PlayerData& record) override;
    /// Ends once the shows that are still running have their art, and leaves the timer going.
    Task<> StartProcessing();

    /// In the order in which they became active.
    const std::vector<BankType>& ActiveOfferTypes() const { return _activeTypes; }
    const std::vector<BankType>& InactiveOfferTypes() const { return _inactiveTypes; }
    /// Null for a type that is not an offer.
    BaseSpecialOffer* GetOffer(BankType type) const;

    Event<OfferState> onStateChanged;

private:
    Task<> RunTimer();
    void EndExpiredOffers(std::int64_t now);
    Task<> TryActivateOffers(std::int64_t now);
    void SetActive(BankType type, bool isActive);

    std::vector<std::unique_ptr<BaseSpecialOffer>> _offers;
    std::vector<BankType> _activeTypes;
    std::vector<BankType> _inactiveTypes;
    std::vector<Subscription> _subscriptions;
    TaskScope _tasks;
};

} // namespace tallowby::game
