#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/MonotonicClock.h"
#include "sim/PlcFaults.h"
#include "support/PtyPeer.h"

namespace test {

// The PLC's side of the KELTRA line (series 7xx and model 716 speak it alike), written
// from the protocol description: every frame starts with 0C and ends with the XOR of
// its bytes after the 0C; a read request 07 82 A E is answered with 0C, three header
// bytes, the data and their XOR; a write request 07 83 A E is acknowledged with 06, and
// so is the data frame 07 14 n d... that follows it. Addresses are big-endian and wrap
// within the 64 KiB memory. The PLC publishes the base address of the panel's data area
// big-endian at address 64. A request it does not accept (a wrong XOR, a count that does
// not fit one frame, a data frame without its request, a refused job) is answered with
// NAK (15).
//
// The PLC runs on its own thread from construction to destruction, on the far end of
// the peer; the driver under test opens the peer's slave. Answer delays are measured on
// the clock given, which the PLC's thread reads: give a test::SharedSteppingClock that
// the driver waits on too, and a delay passes in the driver's own time.
class KeltraPlcSimulator {
public:
    static constexpr std::uint16_t kBaseAddressLocation = 64;
    static constexpr std::uint8_t kAck = 0x06;
    static constexpr std::uint8_t kNak = 0x15;
    static constexpr std::uint8_t kFrameStart = 0x0C;

    explicit KeltraPlcSimulator(const PtyPeer& peer,
                                platform::MonotonicClock& clock = platform::SystemMonotonicClock());
    ~KeltraPlcSimulator();
    KeltraPlcSimulator(const KeltraPlcSimulator&) = delete;
    KeltraPlcSimulator& operator=(const KeltraPlcSimulator&) = delete;

    PlcFaults& Faults() { return m_faults; }

    // The PLC's memory, for the test to set and check; addresses wrap at 64 KiB.
    void SetMemory(std::uint16_t address, const std::string& bytes);
    std::string Memory(std::uint16_t address, std::size_t count) const;
    void SetBaseAddress(std::uint16_t base);

    // Every frame received, from its 07 to its XOR byte (the leading 0C left out), in order.
    std::vector<std::string> Frames() const;
    // Every byte received while the line was whole, in order, the 0C included.
    std::string Received() const;

private:
    void Run();
    // The next byte from the PC within the wait; false when none came or the PLC stops.
    bool NextByte(std::uint8_t& byte, int waitMs);
    bool ReadFrame(std::string& frame);
    bool ReadBytes(std::string& frame, std::size_t count);
    void Handle(const std::string& frame);
    void AnswerRead(const std::string& frame);
    void AnswerWriteRequest(const std::string& frame);
    void AnswerData(const std::string& frame);
    // Sends the answer after the delay, damaged when the test asks for it; nothing while
    // the line is cut.
    void Answer(std::string answer);

    const PtyPeer& m_peer;
    platform::MonotonicClock& m_clock;
    PlcFaults m_faults;
    mutable std::mutex m_mutex;
    std::array<std::uint8_t, 65536> m_memory{};
    std::vector<std::string> m_frames;
    std::string m_received;
    std::string m_pending;
    // The write request acknowledged last, waiting for its data frame.
    bool m_writeOpen = false;
    std::uint16_t m_writeAddress = 0;
    std::size_t m_writeCount = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The XOR of the bytes, as the frames of the KELTRA line carry it.
std::uint8_t KeltraXor(const std::string& bytes);

}  // namespace test
