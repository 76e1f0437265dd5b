#include "platform/MonotonicClock.h"

#include <algorithm>
#include <thread>

namespace platform {
namespace {

using std::chrono::milliseconds;

class SystemClock : public MonotonicClock {
public:
    milliseconds Now() override
    {
        return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }
    milliseconds WaitSlice(milliseconds remaining) override { return std::max(remaining, milliseconds(0)); }
    void Sleep(milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

// The real wait of one slice of a stepping clock: long enough for a peer on the other
// end of a pseudo-terminal to answer, short enough that long time-outs pass quickly.
constexpr milliseconds kRealSlice{5};

}  // namespace

MonotonicClock& SystemMonotonicClock()
{
    static SystemClock clock;
    return clock;
}

milliseconds SteppingClock::Now()
{
    return m_now;
}

milliseconds SteppingClock::WaitSlice(milliseconds remaining)
{
    m_now += std::min(m_step, std::max(remaining, milliseconds(0)));
    return std::min(kRealSlice, std::max(remaining, milliseconds(0)));
}

void SteppingClock::Sleep(milliseconds duration)
{
    m_now += duration;
    std::this_thread::sleep_for(std::min(milliseconds(1), duration));
}

}  // namespace platform
