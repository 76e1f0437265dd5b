/*
 * Derives a local second from a monotonic clock: the time of day is read once as an anchor, and
 * the time elapsed on the clock is added to it. Later changes of the system time therefore do not
 * disturb running time-outs.
 */
#include "inspector/plc/PlcClock.h"

#include <cstdint>

#include "inspector/core/PanelBoard.h"

namespace {

// Not owned: an installed clock must outlive its installation.
platform::MonotonicClock* g_clock = nullptr;
bool g_anchored = false;
// The local time of day and the clock's reading at the moment the clock was installed.
int64_t g_anchorDayMs = 0;
int64_t g_anchorClockMs = 0;

void Anchor()
{
    g_anchorDayMs = RtGetLocalTime().time().msecsSinceStartOfDay();
    g_anchorClockMs = PlcClock().Now().count();
    g_anchored = true;
}

}  // namespace

platform::MonotonicClock& PlcClock()
{
    return g_clock ? *g_clock : platform::SystemMonotonicClock();
}

platform::MonotonicClock* InstallPlcClock(platform::MonotonicClock* clock)
{
    platform::MonotonicClock* previous = g_clock;
    g_clock = clock;
    // The anchor follows the switch because it reads the new clock; a reading of the old one would
    // make the elapsed time meaningless.
    Anchor();
    return previous;
}

int PlcLocalSecond()
{
    if (!g_anchored)
        Anchor();
    const int64_t elapsed = PlcClock().Now().count() - g_anchorClockMs;
    const int64_t ms = g_anchorDayMs + (elapsed > 0 ? elapsed : 0);
    // No wrap at midnight is needed, as a day is a whole number of minutes: 86,400,500 ms gives
    // 86,400 s and second 0.
    return static_cast<int>((ms / 1000) % 60);
}
