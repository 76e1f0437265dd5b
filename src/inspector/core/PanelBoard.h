#pragma once

#include <cstdint>
#include <functional>

#include <QDateTime>

#include "inspector/core/BoardAreaLayout.h"

// The panel's system calls on the PC: the tick count, sleeping, the local time, and the
// communication board calls, which find no board here (PLCs are reached only through the
// PC protocol drivers).

// Milliseconds of a monotonic clock. Tests install their own; the clock installed before
// is given back, and an empty one restores the steady clock.
using TickSource = std::function<uint64_t()>;
TickSource InstallTickSource(TickSource source);
uint64_t RtGetTickCount();

// Waits; tests install a sleeper that advances their clock instead.
using Sleeper = std::function<void(uint32_t milliseconds)>;
Sleeper InstallSleeper(Sleeper sleeper);
void RtSleep(uint32_t milliseconds);

// The panel's local time: the host's wall clock plus the offset that setting the panel
// time leaves, since the inspector never sets the host's clock.
QDateTime RtGetLocalTime();
bool RtSetLocalTime(const QDateTime& time);
void ResetPanelTimeOffset();

// The text a board writes into its channel's board area.
inline constexpr char kSerialBoardText[] = "Serial Communication";

uint16_t ComBoardGetVersion(int channel);
void ComBoardStart(uint8_t* boardArea);
// No board on the PC ever waits for its firmware.
bool ComBoardIsAwaitingFirmware(const uint8_t* boardArea);

void SwapWords(uint16_t& a, uint16_t& b);

// Installs a tick source and sleeper for its lifetime: a clock that only moves when the
// test moves it (or when the runtime sleeps).
class ScopedTestClock {
public:
    explicit ScopedTestClock(uint64_t startMs = 0);
    ~ScopedTestClock();
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;

    void Advance(uint64_t milliseconds) { m_now += milliseconds; }
    void Set(uint64_t milliseconds) { m_now = milliseconds; }
    uint64_t Now() const { return m_now; }

private:
    uint64_t m_now;
    TickSource m_previousSource;
    Sleeper m_previousSleeper;
};
