#pragma once

#include "platform/MonotonicClock.h"

// The one clock of the PLC layer: every port wait and every driver pause runs on it, and
// the second of the local time that transfer time-outs watch follows it too (the local
// time when the clock was installed plus the time elapsed on it). A test installs a
// stepping clock, so waits inside a transfer move the seconds on and time-outs end.
platform::MonotonicClock& PlcClock();

// Installs a clock (null: the system clock) and gives the one installed before.
platform::MonotonicClock* InstallPlcClock(platform::MonotonicClock* clock);

// The second (0..59) of the panel's local time, on the PLC clock.
int PlcLocalSecond();

// Installs a clock for its lifetime.
class ScopedPlcClock {
public:
    explicit ScopedPlcClock(platform::MonotonicClock& clock) : m_previous(InstallPlcClock(&clock)) {}
    ~ScopedPlcClock() { InstallPlcClock(m_previous); }
    ScopedPlcClock(const ScopedPlcClock&) = delete;
    ScopedPlcClock& operator=(const ScopedPlcClock&) = delete;

private:
    platform::MonotonicClock* m_previous;
};
