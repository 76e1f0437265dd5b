#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include "support/PtyPeer.h"

namespace sim {

// A printer on a pseudo-terminal: it takes every byte the PC sends and records it, in
// order, until it is told to stop taking bytes (paper out, a printer switched off line):
// then the line fills and the PC's writes find no room. It runs on its own thread from
// construction to destruction; the PC side opens Slave().
class SerialPrinterSimulator {
public:
    SerialPrinterSimulator();
    ~SerialPrinterSimulator();
    SerialPrinterSimulator(const SerialPrinterSimulator&) = delete;
    SerialPrinterSimulator& operator=(const SerialPrinterSimulator&) = delete;

    const std::string& Slave() const { return m_peer.Slave(); }
    // Stops or resumes reading the line.
    void TakeBytes(bool on) { m_taking = on; }
    // Waits generously until count bytes have come (fewer only when they never come) and
    // gives everything received so far.
    std::string Received(std::size_t count) const;
    // Everything received by now, after a short wait for stragglers.
    std::string ReceivedNow() const;

private:
    void Run();

    test::PtyPeer m_peer;
    mutable std::mutex m_mutex;
    std::string m_received;
    std::atomic<bool> m_taking{true};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace sim
