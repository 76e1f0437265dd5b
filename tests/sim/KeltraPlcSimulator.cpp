#include "sim/KeltraPlcSimulator.h"

#include <utility>

namespace test {
namespace {

constexpr std::uint8_t kHeader = 0x07;
constexpr std::uint8_t kReadCommand = 0x82;
constexpr std::uint8_t kWriteCommand = 0x83;
constexpr std::uint8_t kDataCommand = 0x14;
// A request frame: 07, command, A_hi, A_lo, E_hi, E_lo, X.
constexpr std::size_t kRequestLength = 7;
// How long the PLC waits for the rest of a frame it has begun to receive, in real time.
constexpr int kFrameByteWaitMs = 500;
// How long one idle look at the line lasts, so that the PLC stops promptly.
constexpr int kIdleWaitMs = 20;
// The largest block one frame can carry: its count is one byte.
constexpr std::size_t kMostPerFrame = 255;

std::uint16_t Word(const std::string& frame, std::size_t at)
{
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(frame[at]) << 8)
                                      | static_cast<std::uint8_t>(frame[at + 1]));
}

// The block a request names, from A to E inclusive, counted within the 64 KiB memory;
// 0 when it does not fit one frame.
std::size_t RequestedCount(const std::string& frame)
{
    const std::size_t count = static_cast<std::uint16_t>(Word(frame, 4) - Word(frame, 2) + 1);
    return count == 0 || count > kMostPerFrame ? 0 : count;
}

bool ChecksumFits(const std::string& frame)
{
    return KeltraXor(frame.substr(0, frame.size() - 1)) == static_cast<std::uint8_t>(frame.back());
}

}  // namespace

std::uint8_t KeltraXor(const std::string& bytes)
{
    std::uint8_t x = 0;
    for (const char byte : bytes)
        x ^= static_cast<std::uint8_t>(byte);
    return x;
}

KeltraPlcSimulator::KeltraPlcSimulator(const PtyPeer& peer, platform::MonotonicClock& clock)
    : m_peer(peer), m_clock(clock)
{
    SetBaseAddress(0);
    m_thread = std::thread([this] { Run(); });
}

KeltraPlcSimulator::~KeltraPlcSimulator()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void KeltraPlcSimulator::SetMemory(std::uint16_t address, const std::string& bytes)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        m_memory[static_cast<std::uint16_t>(address + i)] = static_cast<std::uint8_t>(bytes[i]);
}

std::string KeltraPlcSimulator::Memory(std::uint16_t address, std::size_t count) const
{
    std::lock_guard lock(m_mutex);
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>(m_memory[static_cast<std::uint16_t>(address + i)]));
    return bytes;
}

void KeltraPlcSimulator::SetBaseAddress(std::uint16_t base)
{
    SetMemory(kBaseAddressLocation, Bytes({base >> 8, base & 0xFF}));
}

std::vector<std::string> KeltraPlcSimulator::Frames() const
{
    std::lock_guard lock(m_mutex);
    return m_frames;
}

std::string KeltraPlcSimulator::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

void KeltraPlcSimulator::Run()
{
    while (!m_stop) {
        std::uint8_t byte = 0;
        // Anything before a frame start is noise on the line and is passed over.
        if (!NextByte(byte, kIdleWaitMs) || byte != kFrameStart)
            continue;
        std::string frame;
        if (!ReadFrame(frame))
            continue;
        {
            std::lock_guard lock(m_mutex);
            m_frames.push_back(frame);
        }
        if (!m_faults.TakeSilence())
            Handle(frame);
    }
}

bool KeltraPlcSimulator::NextByte(std::uint8_t& byte, int waitMs)
{
    while (m_pending.empty()) {
        if (m_stop)
            return false;
        std::string got = m_peer.ReceiveSome(256, waitMs);
        if (got.empty())
            return false;
        // A cut line carries nothing to the PLC.
        if (m_faults.lineCut)
            continue;
        std::lock_guard lock(m_mutex);
        m_received += got;
        m_pending += got;
    }
    byte = static_cast<std::uint8_t>(m_pending.front());
    m_pending.erase(0, 1);
    return true;
}

// Reads one frame after its 0C: the request frames have a fixed length, the data frame
// says its length in its third byte. False when the frame broke off.
bool KeltraPlcSimulator::ReadFrame(std::string& frame)
{
    if (!ReadBytes(frame, 2))
        return false;
    const auto command = static_cast<std::uint8_t>(frame[1]);
    if (command == kReadCommand || command == kWriteCommand)
        return ReadBytes(frame, kRequestLength - 2);
    if (command != kDataCommand)
        return true;  // an unknown command, answered with NAK
    return ReadBytes(frame, 1) && ReadBytes(frame, static_cast<std::uint8_t>(frame[2]) + std::size_t{1});
}

bool KeltraPlcSimulator::ReadBytes(std::string& frame, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t byte = 0;
        if (!NextByte(byte, kFrameByteWaitMs))
            return false;
        frame.push_back(static_cast<char>(byte));
    }
    return true;
}

void KeltraPlcSimulator::Handle(const std::string& frame)
{
    const auto command = static_cast<std::uint8_t>(frame[1]);
    const bool fits = static_cast<std::uint8_t>(frame[0]) == kHeader && ChecksumFits(frame);
    if (fits && command == kReadCommand && frame.size() == kRequestLength)
        return AnswerRead(frame);
    if (fits && command == kWriteCommand && frame.size() == kRequestLength)
        return AnswerWriteRequest(frame);
    if (fits && command == kDataCommand)
        return AnswerData(frame);
    m_writeOpen = false;
    Answer(Bytes({kNak}));
}

void KeltraPlcSimulator::AnswerRead(const std::string& frame)
{
    m_writeOpen = false;
    const std::size_t count = RequestedCount(frame);
    if (count == 0 || PlcFaults::TakeOne(m_faults.refuseJobs))
        return Answer(Bytes({kNak}));
    std::string reply = Bytes({kHeader, kDataCommand, static_cast<int>(count)})
                        + Memory(Word(frame, 2), count);
    reply.push_back(static_cast<char>(KeltraXor(reply)));
    Answer(Bytes({kFrameStart}) + reply);
}

void KeltraPlcSimulator::AnswerWriteRequest(const std::string& frame)
{
    m_writeOpen = false;
    const std::size_t count = RequestedCount(frame);
    if (count == 0 || PlcFaults::TakeOne(m_faults.refuseJobs))
        return Answer(Bytes({kNak}));
    m_writeOpen = true;
    m_writeAddress = Word(frame, 2);
    m_writeCount = count;
    Answer(Bytes({kAck}));
}

void KeltraPlcSimulator::AnswerData(const std::string& frame)
{
    const std::size_t count = static_cast<std::uint8_t>(frame[2]);
    const bool expected = m_writeOpen && count == m_writeCount;
    m_writeOpen = false;
    if (!expected)
        return Answer(Bytes({kNak}));
    SetMemory(m_writeAddress, frame.substr(3, count));
    Answer(Bytes({kAck}));
}

void KeltraPlcSimulator::Answer(std::string answer)
{
    const int delayMs = m_faults.answerDelayMs.load();
    if (delayMs > 0) {
        const auto deadline = m_clock.Now() + std::chrono::milliseconds(delayMs);
        while (!m_stop && m_clock.Now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_faults.lineCut || m_stop)
        return;
    // The last byte damaged: a reply no longer fits its XOR, an acknowledgement is another byte.
    if (PlcFaults::TakeOne(m_faults.damageAnswers))
        answer.back() = static_cast<char>(static_cast<std::uint8_t>(answer.back()) ^ 0xFF);
    if (m_faults.holdAnswers && m_faults.holdLastByteOnly && answer.size() > 1) {
        m_peer.Send(answer.substr(0, answer.size() - 1));
        answer.erase(0, answer.size() - 1);
    }
    while (m_faults.holdAnswers && !m_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (m_faults.lineCut || m_stop)
        return;
    m_peer.Send(answer);
    ++m_faults.answersSent;
}

}  // namespace test
