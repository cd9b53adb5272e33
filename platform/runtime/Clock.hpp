#pragma once

#include <chrono>

namespace platform::runtime {

using Duration = std::chrono::nanoseconds;
// Monotonic time: what timers and sleeps are measured on.
using Instant = std::chrono::steady_clock::time_point;
// Calendar time: what dates and log entries carry.
using WallTime = std::chrono::system_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Instant now() const = 0;
    virtual WallTime wallNow() const = 0;
};

class SystemClock final : public Clock {
public:
    Instant now() const override { return std::chrono::steady_clock::now(); }
    WallTime wallNow() const override { return std::chrono::system_clock::now(); }
};

// A clock that only moves when told to. Both readings advance together.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(WallTime wallStart = defaultWallStart());
    Instant now() const override { return now_; }
    WallTime wallNow() const override { return wallStart_ + (now_ - Instant{}); }

    void advanceTo(Instant instant);
    void advance(Duration duration) { advanceTo(now_ + duration); }
    void setWallNow(WallTime wall);

    // 2026-01-01T00:00:00Z: a fixed calendar start so tests see stable dates.
    static WallTime defaultWallStart();

private:
    Instant now_{};
    WallTime wallStart_;
};

// The clock of the installed dispatcher: the system clock in production, the
// test loop's virtual clock in tests.
Clock& clock();
inline Instant now() { return clock().now(); }
inline WallTime wallNow() { return clock().wallNow(); }

}  // namespace platform::runtime
