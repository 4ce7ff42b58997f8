#pragma once

#include <map>

#include "game/data/player/PlayerSubcontroller.h"

namespace tallowby::game {

/// The player's coins and crystals.
class MoneyController final : public PlayerSubcontroller {
public:
    using PlayerSubcontroller::PlayerSubcontroller;

    void Init(PlayerData& record) override { _data = &record.money; }

    int GetCount(CurrencyType currency) const;
    /// The count before its last change in this run, from which displays count up.
    int GetPreviousCount(CurrencyType currency) const;
    bool HasEnough(CurrencyType currency, int count) const;

    /// The count never drops below zero.
    void ChangeData(CurrencyType currency, int delta);

private:
    MoneyData::CurrencyCounts* Find(CurrencyType currency) const;

    MoneyData* _data = nullptr;
    std::map<CurrencyType, int> _previousCounts;
};

} // namespace tallowby::game
