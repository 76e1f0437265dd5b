#include "inspector/core/ui/SteppedClock.h"

#include <algorithm>
#include <thread>

namespace {

using std::chrono::milliseconds;

// The real time of one slice of a wait for the line.
constexpr int64_t kRealSliceMs = 5;

}  // namespace

milliseconds CSteppedClock::WaitSlice(milliseconds remaining)
{
    const int64_t slice = std::clamp<int64_t>(remaining.count(), 0, kRealSliceMs);
    m_now += slice;
    return milliseconds(slice);
}

void CSteppedClock::Sleep(milliseconds duration)
{
    m_now += std::max<int64_t>(duration.count(), 0);
    std::this_thread::sleep_for(std::min(milliseconds(1), duration));
}
