/*
 * Turns stored reward blocks into a drop and does the arithmetic on drops. Reading blocks appends
 * entries as they come, while the Add methods merge by id. Copies and sums go through operator+=
 * and so merge too; moves keep the entries as they are.
 */
#include "game/data/library/Drop.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "game/data/common/Saturating.h"

namespace tallowby::game {
namespace {

// The id getter serves as the projection of the search, so one template covers currencies and
// boosters. With Bomb 2 present, adding Bomb 3 leaves one entry of 5; an id not found goes to the
// end.
template <class TItem, class TId>
void AddTo(std::vector<TItem>& items, TId (TItem::*idOf)() const, TId id, int count) {
    const auto found = std::ranges::find(items, id, idOf);
    if (found == items.end())
        items.emplace_back(id, count);
    else
        found->AddCount(count);
}

// Does not merge: Bomb 1 and Bomb 2 stay two entries until the drop is copied or added to another.
void Append(std::vector<BoostItem>& items, const std::vector<BoostEntry>& entries) {
    for (const BoostEntry& entry : entries)
        items.emplace_back(entry.boostId, entry.count);
}

} // namespace

Drop::Drop(const std::vector<DropData>& blocks) {
    for (const DropData& block : blocks)
        ReadBlock(block);
}

Drop::Drop(const Drop& other) {
    *this += other;
}

Drop& Drop::operator=(const Drop& other) {
    // The temporary makes this a move assignment, so it doesn't call itself. Copying first also
    // keeps the old content if the copy throws, and allows self-assignment.
    return *this = Drop(other);
}

void Drop::ReadBlock(const DropData& block) {
    switch (block.id) {
    case DropData::BlockType::Currency:
        // An empty currency block is skipped before the check, so it neither sets the flag nor
        // counts as the one block allowed.
        if (block.data.currency.empty())
            return;
        if (_hasCurrency)
            throw std::runtime_error("invalid currency drop!");
        _hasCurrency = true;
        for (const CurrencyEntry& entry : block.data.currency)
            _currency.emplace_back(entry.currencyId, entry.count);
        return;
    case DropData::BlockType::Boost: Append(_boosts, block.data.boosts); return;
    // A later lives block replaces an earlier one, whereas booster blocks add up.
    case DropData::BlockType::Lives: _lives = block.data.lives; return;
    case DropData::BlockType::UnlimitedBoost: Append(_unlimitedBoosts, block.data.unlBoosts); return;
    }
    // The switch has no default, so an id outside the enumerators, such as 2, ends here.
    throw std::runtime_error(fmt::format("unknown drop type: {}", static_cast<int>(block.id)));
}

// Gives 0 when the drop has no entry for the currency.
int Drop::GetMoneyDropByCurrencyType(CurrencyType currency) const {
    const auto found = std::ranges::find(_currency, currency, &CurrencyItem::CurrencyId);
    return found == _currency.end() ? 0 : found->Count();
}

void Drop::AddMoney(CurrencyType currency, int count) {
    _hasCurrency = true;
    AddTo(_currency, &CurrencyItem::CurrencyId, currency, count);
}

void Drop::AddBoost(BoostType boost, int count) {
    AddTo(_boosts, &BoostItem::BoostId, boost, count);
}

void Drop::AddUnlimitedBoost(BoostType boost, int minutes) {
    AddTo(_unlimitedBoosts, &BoostItem::BoostId, boost, minutes);
}

void Drop::MultiplyMoney(CurrencyType currency, int multiplier) {
    _hasCurrency = true;
    const auto found = std::ranges::find(_currency, currency, &CurrencyItem::CurrencyId);
    if (found != _currency.end())
        found->MultiplyCount(multiplier);
}

Drop& Drop::operator+=(const Drop& other) {
    for (const CurrencyItem& item : other._currency)
        AddMoney(item.CurrencyId(), item.Count());
    for (const BoostItem& item : other._boosts)
        AddBoost(item.BoostId(), item.Count());
    for (const BoostItem& item : other._unlimitedBoosts)
        AddUnlimitedBoost(item.BoostId(), item.Count());
    // Saturates instead of overflowing, as the entry counts do.
    _lives = SaturatingAdd(_lives, other._lives);
    return *this;
}

Drop operator+(const Drop& a, const Drop& b) {
    Drop sum(a);
    sum += b;
    return sum;
}

} // namespace tallowby::game
