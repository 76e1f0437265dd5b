/*
 * Holds a replaceable clock function; while it is empty, the system's local time answers.
 */
#include "platform/WallClock.h"

#include <utility>

namespace platform {
namespace {
WallClock g_clock;
}

WallClock InstallWallClock(WallClock clock)
{
    std::swap(g_clock, clock);
    return clock;
}

QDateTime CurrentDateTime()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

}  // namespace platform
