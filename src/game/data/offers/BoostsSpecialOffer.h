#pragma once

#include "game/data/offers/BaseSpecialOffer.h"

namespace tallowby::game {

/// A set of booster packs, shown inside the bank.
class BoostsSpecialOffer final : public BaseSpecialOffer {
public:
    explicit BoostsSpecialOffer(SpecialOfferData& stored) : BaseSpecialOffer(BankType::BoostsOffer, stored) {}

    const BankItems& CurrentBankItems() const { return _currentBankItems; }

private:
    void PerformInit() override { _currentBankItems = StoredBankItems(); }
    LibPtr<BankLibItem> PerformActivate() override;

    BankItems _currentBankItems;
};

} // namespace tallowby::game
