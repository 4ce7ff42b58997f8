/*
 * Works directly on the boosters in the player's record, which Init must have attached first. An
 * unlimited period is a flag with an end time: ChangeUnlimitedData sets both, the loop started by
 * Init clears them once the time has passed, and the queries go by the flag.
 */
#include "game/data/player/BoostsController.h"

#include <algorithm>

#include "game/data/common/Entries.h"
#include "game/data/common/Saturating.h"
#include "game/data/server/PingController.h"
#include "platform/async/Wait.h"

namespace tallowby::game {

void BoostsController::Init(PlayerData& record) {
    _boosts = &record.boosts;
    RunExpiryLoop().Forget();
}

int BoostsController::GetCount(BoostType boostId) const {
    const BoostData* boost = GetBoostItem(boostId);
    return boost ? boost->count : 0;
}

const BoostData* BoostsController::GetBoostItem(BoostType boostId) const {
    return FindEntry(*_boosts, boostId, &BoostData::boostId);
}

bool BoostsController::IsBoostUnlimited(BoostType boostId) const {
    const BoostData* boost = GetBoostItem(boostId);
    return boost && boost->unlimited;
}

int BoostsController::GetUnlimitedTimeLeft(BoostType boostId) const {
    if (!IsBoostUnlimited(boostId))
        return 0;
    const std::int64_t end = GetBoostItem(boostId)->endTimestamp;
    // The flag can outlast the period until the loop's next pass, and the difference may then be
    // negative.
    return std::max(0, SaturatingDifference(end, PingController::Instance().GetTimeStampSec()));
}

void BoostsController::ChangeData(BoostType boostId, int delta) {
    if (delta == 0)
        return;
    BoostData& boost = GetOrAdd(boostId);
    // A count of 2 changed by -5 becomes 0. The entry is added even when the change is negative.
    boost.count = std::max(0, SaturatingAdd(boost.count, delta));
    DispatchInternalDataChanged();
}

void BoostsController::ChangeUnlimitedData(BoostType boostId, int seconds) {
    if (seconds == 0)
        return;
    BoostData& boost = GetOrAdd(boostId);
    const std::int64_t end = SaturatingAdd64(PingController::Instance().GetTimeStampSec(), seconds);
    // Periods overlap and do not add up. At time 1000 with an end of 1600, 300 seconds change
    // nothing, while 900 move the end to 1900.
    boost.endTimestamp = boost.unlimited ? std::max(boost.endTimestamp, end) : end;
    boost.unlimited = true;
    DispatchInternalDataChanged();
}

BoostData& BoostsController::GetOrAdd(BoostType boostId) {
    return FindOrAddEntry(*_boosts, boostId, &BoostData::boostId);
}

Task<> BoostsController::RunExpiryLoop() {
    while (true) {
        // By index, since a listener may add a booster.
        for (size_t i = 0; i < _boosts->size(); ++i) {
            BoostData& boost = (*_boosts)[i];
            if (boost.unlimited && PingController::Instance().GetTimeStampSec() >= boost.endTimestamp) {
                // Both fields are reset before the dispatch, so listeners already see the period
                // as over.
                boost.unlimited = false;
                boost.endTimestamp = 0;
                DispatchInternalDataChanged();
            }
        }
        onTick.Invoke();
        co_await DelaySeconds(1, _tasks.Token());
    }
}

} // namespace tallowby::game
