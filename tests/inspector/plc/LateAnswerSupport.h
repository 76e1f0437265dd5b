#pragma once

#include <chrono>
#include <cstddef>
#include <thread>

#include "sim/PlcFaults.h"

namespace test {

// Waits until the simulated PLC has sent so many answers and the PC's port holds at least
// so many bytes in its receive queue: the late answer has then arrived whole before the
// next request. A bounded wait for the PLC's thread, never a measure of time.
template <typename InputCount>
bool WaitForLateAnswer(const PlcFaults& faults, int answers, std::size_t bytes, InputCount inputCount)
{
    for (int tries = 0; tries < 3000; ++tries) {
        if (faults.answersSent >= answers && inputCount() >= bytes)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace test
