#pragma once

#include <vector>

#include "game/data/library/ExchangeData.h"
#include "game/data/library/ExchangeItems.h"

namespace tallowby::game {

/// What a reward gives. Entries keep the order in which they were added.
class Drop {
public:
    Drop() = default;
    /// Throws on an unknown block type and on a second block of currencies.
    explicit Drop(const std::vector<DropData>& blocks);

    /// A copy, like a sum, merges entries that have the same id.
    Drop(const Drop& other);
    Drop& operator=(const Drop& other);
    Drop(Drop&&) = default;
    Drop& operator=(Drop&&) = default;

    bool HasCurrency() const { return _hasCurrency; }
    /// Covers unlimited boosters too.
    bool HasBoosts() const { return !_boosts.empty() || !_unlimitedBoosts.empty(); }

    const std::vector<CurrencyItem>& Currency() const { return _currency; }
    const std::vector<BoostItem>& Boosts() const { return _boosts; }
    /// Counts are minutes.
    const std::vector<BoostItem>& UnlimitedBoosts() const { return _unlimitedBoosts; }
    /// Carried along, but never granted.
    int Lives() const { return _lives; }

    int GetMoneyDropByCurrencyType(CurrencyType currency) const;

    void AddMoney(CurrencyType currency, int count);
    void AddBoost(BoostType boost, int count);
    void AddUnlimitedBoost(BoostType boost, int minutes);
    void MultiplyMoney(CurrencyType currency, int multiplier);

    Drop& operator+=(const Drop& other);
    friend Drop operator+(const Drop& a, const Drop& b);

private:
    void ReadBlock(const DropData& block);

    bool _hasCurrency = false;
    int _lives = 0;
    std::vector<CurrencyItem> _currency;
    std::vector<BoostItem> _boosts;
    std::vector<BoostItem> _unlimitedBoosts;
};

using DropBlocks = Blocks<Drop, DropData>;

} // namespace tallowby::game
