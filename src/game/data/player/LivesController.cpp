/*
 * Keeps the player's lives inside the stored record: ChangeData spends or adds them, and a loop
 * started by Init gives one back for each full period that has passed. Both work from the stamp of
 * the last refill, which is stored too, so time away from the game counts. Init must run first,
 * since the other methods read through the pointer it sets.
 */
#include "game/data/player/LivesController.h"

#include <algorithm>

#include "game/data/common/Saturating.h"
#include "game/data/hosts/Observers.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/server/PingController.h"
#include "platform/async/Wait.h"

namespace tallowby::game {
namespace {

std::int64_t Now() {
    return PingController::Instance().GetTimeStampSec();
}

} // namespace

void LivesController::Init(PlayerData& record) {
    const auto& lives = ControlLibrary::Client().lives;
    _data = &record.lives;
    _autoIncrementPeriod = lives.autoIncrementTime;
    _data->count = std::max(_data->count, 0);
    if (_data->maxCount <= 0)
        _data->count = _data->maxCount = std::max(lives.max, 0);
    DispatchInternalDataChanged();
    RunRefillLoop().Forget();
}

// With a period of 1800, a stamp of 1000 and the clock at 1600, a life is due at 2800, so the
// answer is 1200. A stamp of 5000 would be taken as 1600 and give 1800.
int LivesController::TimeToNextLife() const {
    const std::int64_t now = Now();
    const std::int64_t due = SaturatingAdd64(std::min(_data->lastAutoIncrementStamp, now), _autoIncrementPeriod);
    return std::max(0, SaturatingDifference(due, now));
}

bool LivesController::HoldStampToClock() {
    const std::int64_t now = Now();
    if (_data->lastAutoIncrementStamp <= now)
        return false;
    _data->lastAutoIncrementStamp = now;
    return true;
}

void LivesController::ChangeData(int delta) {
    // No period runs while lives are full, so the first loss starts one; later losses leave the
    // running period alone.
    if (IsFull())
        _data->lastAutoIncrementStamp = Now();
    else
        HoldStampToClock();
    if (auto* observer = IProgressObserver::TryInstance(); observer && delta < 0)
        observer->OnLivesSpent(delta);
    _data->count = std::clamp(SaturatingAdd(_data->count, delta), 0, _data->maxCount);
    DispatchInternalDataChanged();
}

void LivesController::Refill() {
    _data->count = _data->maxCount;
    DispatchInternalDataChanged();
}

Task<> LivesController::RunRefillLoop() {
    while (true) {
        co_await DelayFrames(FRAMES_DELAY, _tasks.Token());
        if (IsFull())
            continue;
        if (HoldStampToClock())
            DispatchInternalDataChanged();
        else if (TimeToNextLife() == 0)
            GainLife();
        onTick.Invoke();
    }
}

// The stamp moves on by one period, not to the present, so that no waiting time is lost. With
// several lives missing, a period of 1800, a stamp of 0 and the clock at 4000, two passes of the
// loop give two lives, and 1400 seconds remain.
void LivesController::GainLife() {
    const int gained = std::min(1, _data->maxCount - _data->count);
    _data->count += gained;
    _data->lastAutoIncrementStamp = SaturatingAdd64(_data->lastAutoIncrementStamp, _autoIncrementPeriod);
    if (auto* observer = IProgressObserver::TryInstance())
        observer->OnLivesRefilled(gained);
    DispatchInternalDataChanged();
}

} // namespace tallowby::game
