#pragma once

#include <cstdint>

#include "inspector/core/RuntimeObjects.h"

// The cycle's time events from the tick count in 10 ms units: a 100 ms flag, a 500 ms
// flag and whole seconds, the remainder of a second kept so per-second work never drifts.
struct TimeEvents {
    bool tick100ms = false;
    int16_t seconds = 0;
    bool tick500ms = false;
};

TimeEvents RunTimeBase();
// All references to now, so time spent in a long operation produces no burst of events.
void ResetTimeBase();
// The runtime clock from the panel's local time; the system byte stays.
void UpdateRuntimeClock(CRuntimeClock& clock);
