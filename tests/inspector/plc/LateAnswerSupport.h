#pragma once

#include <chrono>
#include <thread>

#include "sim/PlcFaults.h"

namespace test {

// Waits until the simulated PLC has sent so many answers and the PC's port holds them in
// its receive queue: a late answer has then arrived before the next request. A bounded
// wait for the PLC's thread, never a measure of time.
template <typename InputWaiting>
bool WaitForLateAnswer(const PlcFaults& faults, int answers, InputWaiting inputWaiting)
{
    for (int tries = 0; tries < 3000; ++tries) {
        if (faults.answersSent >= answers && inputWaiting())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace test
