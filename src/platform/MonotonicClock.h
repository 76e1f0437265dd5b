#pragma once

#include <chrono>

namespace platform {

// The time that waits and time-outs are measured on. Waits ask the clock how long one
// slice of real waiting may last; the system clock waits the whole remaining time, a
// test clock waits briefly and moves its own time on, so a time-out ends on the clock's own
// time without the test depending on how fast the machine is.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::chrono::milliseconds Now() = 0;
    // The real time to wait for the line in one slice, at most the remaining time.
    virtual std::chrono::milliseconds WaitSlice(std::chrono::milliseconds remaining) = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// The steady clock of the system.
MonotonicClock& SystemMonotonicClock();

// Moves its time on by a fixed step at every slice and sleep, while really waiting only
// a few milliseconds, so a time-out of seconds ends after a short real wait.
class SteppingClock : public MonotonicClock {
public:
    explicit SteppingClock(std::chrono::milliseconds step = std::chrono::milliseconds(1000)) : m_step(step) {}
    std::chrono::milliseconds Now() override;
    std::chrono::milliseconds WaitSlice(std::chrono::milliseconds remaining) override;
    void Sleep(std::chrono::milliseconds duration) override;

private:
    std::chrono::milliseconds m_step;
    std::chrono::milliseconds m_now{0};
};

}  // namespace platform
