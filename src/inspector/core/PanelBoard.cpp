/*
 * Routes the tick count, sleeping and the local time through file-wide variables, so that a test
 * can replace the clock while the callers stay the same. An empty tick source or sleeper selects
 * the steady clock or a real thread sleep. Installing swaps the functions and returns the former
 * one, which ScopedTestClock keeps and puts back, so nested clocks must end in reverse order.
 */
#include "inspector/core/PanelBoard.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/WallClock.h"

namespace {

TickSource g_tickSource;
Sleeper g_sleeper;
qint64 g_timeOffsetMs = 0;

}  // namespace

TickSource InstallTickSource(TickSource source)
{
    std::swap(g_tickSource, source);
    return source;
}

uint64_t RtGetTickCount()
{
    if (g_tickSource)
        return g_tickSource();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

Sleeper InstallSleeper(Sleeper sleeper)
{
    std::swap(g_sleeper, sleeper);
    return sleeper;
}

void RtSleep(uint32_t milliseconds)
{
    if (g_sleeper)
        g_sleeper(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

QDateTime RtGetLocalTime()
{
    return platform::CurrentDateTime().addMSecs(g_timeOffsetMs);
}

bool RtSetLocalTime(const QDateTime& time)
{
    if (!time.isValid())
        return false;
    // Keeps the difference, not the time: setting 10:05:00 while the host shows 10:00:00 stores
    // 300000, and the panel time then runs on with the host's clock.
    g_timeOffsetMs = platform::CurrentDateTime().msecsTo(time);
    return true;
}

void ResetPanelTimeOffset()
{
    g_timeOffsetMs = 0;
}

uint16_t ComBoardGetVersion(int)
{
    return 0;
}

void ComBoardStart(uint8_t* boardArea)
{
    std::memset(boardArea + kBoardTextOffset, 0, kBoardTextSize);
    std::memcpy(boardArea + kBoardTextOffset, kSerialBoardText, sizeof kSerialBoardText - 1);
}

bool ComBoardIsAwaitingFirmware(const uint8_t*)
{
    return false;
}

void SwapWords(uint16_t& a, uint16_t& b)
{
    std::swap(a, b);
}

ScopedTestClock::ScopedTestClock(uint64_t startMs)
    : m_now(startMs),
      m_previousSource(InstallTickSource([this] { return m_now; })),
      m_previousSleeper(InstallSleeper([this](uint32_t milliseconds) { m_now += milliseconds; }))
{
}

ScopedTestClock::~ScopedTestClock()
{
    InstallTickSource(std::move(m_previousSource));
    InstallSleeper(std::move(m_previousSleeper));
}
