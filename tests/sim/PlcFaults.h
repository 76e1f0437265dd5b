#pragma once

#include <atomic>

namespace test {

// The faults a simulated PLC can be told to show, set by the test while the PLC runs on
// its own thread. Every simulated PLC honours all of them in the same way, so a driver
// test can run one table of faults against each protocol.
struct PlcFaults {
    // After this many further frames received the PLC stops answering (-1: never).
    std::atomic<int> silentAfterFrames{-1};
    // The next so many answers go out with one byte damaged (the checksum no longer fits,
    // or a character is replaced where the protocol has no checksum).
    std::atomic<int> damageAnswers{0};
    // Each answer waits so long before it goes out.
    std::atomic<int> answerDelayMs{0};
    // The next so many jobs are refused the way the protocol refuses a job.
    std::atomic<int> refuseJobs{0};
    // Answers stop being sent until the test clears this: the line is cut.
    std::atomic<bool> lineCut{false};
    // Answers wait while this is set and go out when the test clears it: the PLC answers
    // late, after the PC has given up on the request.
    std::atomic<bool> holdAnswers{false};
    // With holdAnswers, the answer goes out but for its last byte, which alone waits: the
    // answer breaks off before its end and its end comes late.
    std::atomic<bool> holdLastByteOnly{false};
    // Answers that went out on the line so far (a test waits for a held one to arrive).
    std::atomic<int> answersSent{0};

    // Counts one of the faults down; true when there was one left to take.
    static bool TakeOne(std::atomic<int>& counter)
    {
        int left = counter.load();
        while (left > 0 && !counter.compare_exchange_weak(left, left - 1)) {
        }
        return left > 0;
    }
    // True when this frame finds the PLC silent; each answered frame counts the switch down.
    bool TakeSilence()
    {
        int left = silentAfterFrames.load();
        while (left > 0 && !silentAfterFrames.compare_exchange_weak(left, left - 1)) {
        }
        return left == 0;
    }
};

}  // namespace test
