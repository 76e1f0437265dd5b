#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/MonotonicClock.h"

// The clock of a stepped run: the cycle moves it on by its cycle time; a wait for the line
// moves it on by what it really waits, so a peer on the line has its real time to answer;
// any other wait (a message's display time, a driver's pause) passes at once.
class CSteppedClock : public platform::MonotonicClock {
public:
    std::chrono::milliseconds Now() override { return std::chrono::milliseconds(m_now.load()); }
    std::chrono::milliseconds WaitSlice(std::chrono::milliseconds remaining) override;
    void Sleep(std::chrono::milliseconds duration) override;
    void Advance(int64_t milliseconds) { m_now += milliseconds; }

private:
    std::atomic<int64_t> m_now{0};
};
