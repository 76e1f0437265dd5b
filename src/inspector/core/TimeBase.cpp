/*
 * Turns the tick count into the cycle's time events and copies the local time into a clock object.
 * RunTimeBase measures against three references kept in this file and moves each one only when its
 * own event is due. ResetTimeBase sets them all to now; before its first call they are zero. When
 * whole seconds have passed, RunTimeBase also refreshes g_runtimeClock.
 */
#include "inspector/core/TimeBase.h"

#include <algorithm>

#include "inspector/core/PanelBoard.h"

namespace {

// A tick count below its reference counts as one day later.
constexpr uint64_t kUnitsPerDay = 8640000;
constexpr uint64_t k100msUnits = 10;
constexpr uint64_t k500msUnits = 50;
constexpr uint64_t kSecondUnits = 100;

struct References {
    uint64_t tick100 = 0;
    uint64_t tick500 = 0;
    uint64_t seconds = 0;
};

References g_references;

uint64_t NowUnits()
{
    return RtGetTickCount() / 10;
}

uint64_t Elapsed(uint64_t now, uint64_t reference)
{
    // With a reference of 8639990 and a count of 5, 15 units have passed.
    return now >= reference ? now - reference : now + kUnitsPerDay - reference;
}

}  // namespace

TimeEvents RunTimeBase()
{
    TimeEvents events;
    const uint64_t now = NowUnits();
    if (Elapsed(now, g_references.tick100) >= k100msUnits) {
        events.tick100ms = true;
        g_references.tick100 = now;
    }
    if (Elapsed(now, g_references.tick500) >= k500msUnits) {
        events.tick500ms = true;
        g_references.tick500 = now;
    }
    const uint64_t elapsed = Elapsed(now, g_references.seconds);
    if (elapsed >= kSecondUnits) {
        UpdateRuntimeClock(g_runtimeClock);
        events.seconds = static_cast<int16_t>(std::min<uint64_t>(elapsed / kSecondUnits, INT16_MAX));
        // After 250 units two seconds are reported and the reference moves to 50 units ago, so the
        // next second is due after 50 more.
        const uint64_t fraction = elapsed % kSecondUnits;
        g_references.seconds = now >= fraction ? now - fraction : 0;
    }
    return events;
}

void ResetTimeBase()
{
    const uint64_t now = NowUnits();
    g_references = {now, now, now};
}

void UpdateRuntimeClock(CRuntimeClock& clock)
{
    const QDateTime now = RtGetLocalTime();
    clock.second = static_cast<uint8_t>(now.time().second());
    clock.minute = static_cast<uint8_t>(now.time().minute());
    clock.hour = static_cast<uint8_t>(now.time().hour());
    clock.day = static_cast<uint8_t>(now.date().day());
    clock.month = static_cast<uint8_t>(now.date().month());
    clock.year = static_cast<uint16_t>(now.date().year());
}
