/*
 * Reads and changes currency counts directly in the stored record, and remembers in memory what
 * each count was before its last change.
 */
#include "game/data/player/MoneyController.h"

#include <algorithm>

#include "game/data/common/Entries.h"
#include "game/data/common/Saturating.h"

namespace tallowby::game {

int MoneyController::GetCount(CurrencyType currency) const {
    const auto* entry = Find(currency);
    return entry ? entry->count : 0;
}

int MoneyController::GetPreviousCount(CurrencyType currency) const {
    const auto found = _previousCounts.find(currency);
    return found == _previousCounts.end() ? GetCount(currency) : found->second;
}

// A currency without an entry is never enough, not even for a count of 0.
bool MoneyController::HasEnough(CurrencyType currency, int count) const {
    const auto* entry = Find(currency);
    return entry && entry->count >= count;
}

void MoneyController::ChangeData(CurrencyType currency, int delta) {
    // Leaving early keeps the previous count, which a change of nothing would otherwise overwrite
    // with the present one.
    if (delta == 0)
        return;
    auto& entry = FindOrAddEntry(_data->currencyCounts, currency, &MoneyData::CurrencyCounts::currencyId);
    _previousCounts[currency] = entry.count;
    // Spending 50 out of 30 leaves 0, with 30 as the previous count; a caller that must not
    // underpay asks HasEnough first.
    entry.count = std::max(0, SaturatingAdd(entry.count, delta));
    DispatchInternalDataChanged();
}

MoneyData::CurrencyCounts* MoneyController::Find(CurrencyType currency) const {
    return FindEntry(_data->currencyCounts, currency, &MoneyData::CurrencyCounts::currencyId);
}

} // namespace tallowby::game
