#pragma once

#include <cstdint>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// Where the frame loop gets the time from.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds from any fixed moment; never runs backward.
    virtual double Seconds() const = 0;
    /// The device's calendar time in milliseconds since 1970, UTC. The user can set it to anything.
    virtual int64_t UtcMilliseconds() const = 0;
};

class SystemClock final : public Clock {
public:
    double Seconds() const override;
    int64_t UtcMilliseconds() const override;
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    double Seconds() const override { return _seconds; }
    int64_t UtcMilliseconds() const override { return utcAtStart + static_cast<int64_t>(_seconds * 1000); }

    void Advance(double seconds) { _seconds += seconds; }

    int64_t utcAtStart = 1'800'000'000'000;

private:
    double _seconds = 0;
};

} // namespace tallowby::platform
