#pragma once

#include <functional>

#include <QDateTime>

namespace platform {

// The local date and time that dated output shows (the page heads of printouts, the
// examples of date formats). The system clock unless another is installed; tests install
// a fixed one so their output never depends on the time of day.
using WallClock = std::function<QDateTime()>;

// An empty clock restores the system clock. Gives the clock installed before.
WallClock InstallWallClock(WallClock clock);
QDateTime CurrentDateTime();

// Installs a clock for its lifetime and restores the one before after.
class ScopedWallClock {
public:
    explicit ScopedWallClock(WallClock clock) : m_previous(InstallWallClock(std::move(clock))) {}
    explicit ScopedWallClock(const QDateTime& fixed) : ScopedWallClock(WallClock([fixed] { return fixed; })) {}
    ~ScopedWallClock() { InstallWallClock(std::move(m_previous)); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    WallClock m_previous;
};

}  // namespace platform
