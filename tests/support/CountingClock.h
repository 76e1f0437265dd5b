#pragma once

#include <chrono>

#include "platform/MonotonicClock.h"

namespace test {

// The system's clock, counting the waits asked of it: a wait on the line shows in how
// often the code under test comes back to look.
class CountingClock : public platform::MonotonicClock {
public:
    std::chrono::milliseconds Now() override { return platform::SystemMonotonicClock().Now(); }
    std::chrono::milliseconds WaitSlice(std::chrono::milliseconds remaining) override
    {
        ++m_waits;
        return platform::SystemMonotonicClock().WaitSlice(remaining);
    }
    void Sleep(std::chrono::milliseconds duration) override
    {
        ++m_waits;
        platform::SystemMonotonicClock().Sleep(duration);
    }
    int Waits() const { return m_waits; }

private:
    int m_waits = 0;
};

}  // namespace test
