/*
 * A thread reads the pseudo-terminal and appends the bytes to one string under a mutex; callers
 * poll that string and get copies, while two atomic flags pause or end the reading.
 */
#include "sim/SerialPrinterSimulator.h"

#include <chrono>

namespace sim {

namespace {

constexpr int kPollMs = 5;
constexpr auto kGenerousWait = std::chrono::seconds(10);
constexpr auto kStragglers = std::chrono::milliseconds(50);

}  // namespace

// The thread member is declared last, so everything Run() uses is built before it starts.
SerialPrinterSimulator::SerialPrinterSimulator() : m_thread([this] { Run(); }) {}

SerialPrinterSimulator::~SerialPrinterSimulator()
{
    m_stop = true;
    m_thread.join();
}

void SerialPrinterSimulator::Run()
{
    while (!m_stop) {
        // While paused, nothing is read, so the bytes stay in the line and fill it.
        if (!m_taking) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            continue;
        }
        const std::string got = m_peer.ReceiveSome(4096, kPollMs);
        if (!got.empty()) {
            std::lock_guard lock(m_mutex);
            m_received += got;
        }
    }
}

std::string SerialPrinterSimulator::Received(std::size_t count) const
{
    const auto deadline = std::chrono::steady_clock::now() + kGenerousWait;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            // At the deadline a shorter text comes back without an error, so the caller has to
            // check the length.
            if (m_received.size() >= count || std::chrono::steady_clock::now() >= deadline)
                return m_received;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

std::string SerialPrinterSimulator::ReceivedNow() const
{
    std::this_thread::sleep_for(kStragglers);
    std::lock_guard lock(m_mutex);
    return m_received;
}

}  // namespace sim
