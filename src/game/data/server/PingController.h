#pragma once

#include <cstdint>

#include "game/data/common/TaskScope.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Estimates the server's clock, so that changing the device's clock does not speed up the game's timers.
///
/// The estimate is the time of the last answer plus the seconds seen passing since, where a jump of the device's
/// clock counts as one short step. After a while without answers it sends a ping.
class PingController : public Singleton<PingController> {
public:
    static constexpr int DEFAULT_PING_PERIOD = 30;
    static constexpr int DEFAULT_TIME_DELTA_VALUE = 1;

    /// Needs the `GameRequestController` and the player.
    PingController();

    /// In UTC milliseconds. This and the two estimates are 0 until the server has answered.
    std::uint64_t LastReceivedServerTime() const { return _lastReceivedServerTimeInMs; }
    std::uint64_t ApproximateServerTimeMs() const;
    std::int64_t ApproximateServerTimeSec() const {
        return static_cast<std::int64_t>(ApproximateServerTimeMs() / 1000);
    }

    /// The game clock: the estimate once there is one, and until then the device's time.
    std::int64_t GetTimeStamp(bool inSeconds) const;
    std::int64_t GetTimeStampSec() const { return GetTimeStamp(true); }

private:
    void OnServerTime(std::uint64_t serverTimeInMs);
    void TrackClock();
    bool IsPingDue() const;
    Task<> RunPingLoop();

    int _pingPeriodInMs;
    std::uint64_t _maxTimeDeltaInSec;
    std::uint64_t _lastNowTimestampInSec = 0;
    std::uint64_t _clientDeltaTimeInSec = 0;
    std::uint64_t _lastReceivedServerTimeInMs = 0;
    Subscription _onServerResponded;
    Subscription _onFrame;
    TaskScope _tasks;
};

} // namespace tallowby::game
