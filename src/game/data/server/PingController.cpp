/*
 * Keeps an estimate of the server's time and pings the server when answers have been absent for a
 * while. An answer with a time resets the estimate in `OnServerTime`, and `TrackClock` then adds
 * the device's seconds frame by frame, each step limited. `RunPingLoop` sends pings but ignores
 * their results, because the time arrives through the subscription to `onServerResponded`. A last
 * server time of 0 means that there is no estimate yet.
 */
#include "game/data/server/PingController.h"

#include <algorithm>
#include <limits>

#include "game/data/common/InternetChecker.h"
#include "game/data/common/Saturating.h"
#include "game/data/common/TimeUtil.h"
#include "game/data/player/Player.h"
#include "game/data/server/GameRequestController.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"

namespace tallowby::game {
namespace {

constexpr int IDLE_CHECK_PERIOD_MS = 1000;

// A period of 45 gives 45000, and a missing, zero or negative one gives 30000. Above 2147483
// seconds the product no longer fits an `int`, so the multiplication saturates.
int PingPeriodInMs(const InitControlData* control) {
    const bool isGiven = control && control->pingSyncTime > 0;
    return SaturatingMultiply(isGiven ? control->pingSyncTime : PingController::DEFAULT_PING_PERIOD, 1000);
}

/// A negative limit wraps around to one that no step reaches.
std::uint64_t MaxTimeDeltaInSec(const InitControlData* control) {
    if (!control || control->maxTimeDelta == 0)
        return PingController::DEFAULT_TIME_DELTA_VALUE;
    constexpr auto LIMIT = static_cast<float>(std::numeric_limits<std::uint32_t>::max());
    // A limit of 2.9 is cut to 2. The step through a signed integer is needed because converting a
    // negative float directly to an unsigned type is undefined; -5 becomes 2^64 - 5.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::clamp(control->maxTimeDelta, -LIMIT, LIMIT)));
}

} // namespace

PingController::PingController() {
    GameRequestController& requests = GameRequestController::Instance();
    // Both settings are read once, so an init answer that arrives later does not change them.
    _pingPeriodInMs = PingPeriodInMs(requests.InitResponseControl());
    _maxTimeDeltaInSec = MaxTimeDeltaInSec(requests.InitResponseControl());
    _onServerResponded = requests.onServerResponded.Subscribe(
        [this](const server::SentRequestInfo& info) { OnServerTime(info.systemData.time); });
    _onFrame = FrameLoop::Instance().On(Phase::Tasks).Subscribe([this] { TrackClock(); });
    // Started last, so that the subscriptions are in place before the first ping can be answered.
    RunPingLoop().Forget();
}

std::uint64_t PingController::ApproximateServerTimeMs() const {
    if (_lastReceivedServerTimeInMs == 0)
        return 0;
    const auto timeHack = static_cast<std::uint64_t>(Player::Instance().GetData().timeHack);
    // With a last answer at 1000000 ms, 7 seconds counted since and a `timeHack` of 0, the
    // estimate is 1007000.
    return (_clientDeltaTimeInSec + timeHack) * 1000 + _lastReceivedServerTimeInMs;
}

std::int64_t PingController::GetTimeStamp(bool inSeconds) const {
    const std::int64_t milliseconds = _lastReceivedServerTimeInMs != 0
                                          ? static_cast<std::int64_t>(ApproximateServerTimeMs())
                                          : TimeUtil::GetTimestamp() * 1000;
    return inSeconds ? milliseconds / 1000 : milliseconds;
}

void PingController::OnServerTime(std::uint64_t serverTimeInMs) {
    if (serverTimeInMs == 0)
        return;
    // These three change together: the seconds counted so far belong to the previous answer and
    // would otherwise be added to the new one.
    _lastReceivedServerTimeInMs = serverTimeInMs;
    _lastNowTimestampInSec = static_cast<std::uint64_t>(TimeUtil::GetTimestamp());
    _clientDeltaTimeInSec = 0;
}

void PingController::TrackClock() {
    if (_lastReceivedServerTimeInMs == 0)
        return;
    // Unsigned, so a step backward is a huge one forward, and is limited like it.
    const auto now = static_cast<std::uint64_t>(TimeUtil::GetTimestamp());
    // With a limit of 1, setting the device's clock an hour ahead adds 1 second, not 3600. Frames
    // within the same second add 0.
    _clientDeltaTimeInSec += std::min(_maxTimeDeltaInSec, now - _lastNowTimestampInSec);
    // Moved on even after a limited step, so that a jump is counted once and not again on later
    // frames.
    _lastNowTimestampInSec = now;
}

bool PingController::IsPingDue() const {
    if (!InternetChecker::IsConnectionAvailable() || GameRequestController::Instance().IsProcessing())
        return false;
    // An answer to another request that carries a time also restarts this wait, so pings fill only
    // the quiet stretches.
    return _lastReceivedServerTimeInMs == 0 ||
           ApproximateServerTimeMs() - _lastReceivedServerTimeInMs >= static_cast<std::uint64_t>(_pingPeriodInMs);
}

Task<> PingController::RunPingLoop() {
    const CancellationToken token = _tasks.Token();
    while (true) {
        if (!IsPingDue()) {
            co_await Delay(IDLE_CHECK_PERIOD_MS, token);
            continue;
        }
        co_await GameRequestController::Instance().SendAsync(server::PingRequest());
        // `SendAsync` is not given the token, so cancellation is checked here, before the next
        // line reads a member of the controller.
        token.ThrowIfCancelled();
        co_await Delay(_pingPeriodInMs, token);
    }
}

} // namespace tallowby::game
