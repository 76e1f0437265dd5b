#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/MonotonicClock.h"

namespace test {

// A stepping clock that a simulated device on its own thread may read while the code
// under test moves it on: the device's answer delays then pass in the time the code under
// test waits, not in real time. Each slice of a wait moves the time on by the step and
// really waits a few milliseconds, like the platform's stepping clock.
class SharedSteppingClock : public platform::MonotonicClock {
public:
    explicit SharedSteppingClock(std::chrono::milliseconds step) : m_step(step.count()) {}

    std::chrono::milliseconds Now() override { return std::chrono::milliseconds(m_now.load()); }
    std::chrono::milliseconds WaitSlice(std::chrono::milliseconds remaining) override
    {
        const auto left = std::max<std::int64_t>(remaining.count(), 0);
        m_now += std::min(m_step, left);
        return std::chrono::milliseconds(std::min<std::int64_t>(kRealSliceMs, left));
    }
    void Sleep(std::chrono::milliseconds duration) override
    {
        m_now += duration.count();
        std::this_thread::sleep_for(std::min(std::chrono::milliseconds(1), duration));
    }

private:
    static constexpr std::int64_t kRealSliceMs = 5;
    const std::int64_t m_step;
    std::atomic<std::int64_t> m_now{0};
};

}  // namespace test
