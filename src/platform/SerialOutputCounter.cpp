/*
 * Keeps a process-wide table from device path to output counter, guarded by one mutex. The table
 * does not own the counters, so whoever attaches one detaches it before destroying it.
 */
#include "platform/SerialOutputCounter.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

std::mutex& CounterMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, SerialOutputCounter*>& Counters()
{
    static std::map<std::string, SerialOutputCounter*> counters;
    return counters;
}

}  // namespace

void AttachSerialOutputCounter(const std::string& device, SerialOutputCounter* counter)
{
    std::lock_guard lock(CounterMutex());
    if (counter)
        Counters()[device] = counter;
    else
        Counters().erase(device);
}

SerialOutputCounter* SerialOutputCounterOf(const std::string& device)
{
    std::lock_guard lock(CounterMutex());
    const auto found = Counters().find(device);
    return found == Counters().end() ? nullptr : found->second;
}

void CountSerialOutput(const std::string& device, std::size_t count)
{
    // The lock is held through Written, so a detach waits until the call is over. Written must
    // therefore not call back into these functions, as the mutex is not recursive.
    std::lock_guard lock(CounterMutex());
    const auto found = Counters().find(device);
    if (found != Counters().end())
        found->second->Written(count);
}

}  // namespace platform
