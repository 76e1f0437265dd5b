/*
 * Plays the controller end of an ASCII line protocol on its own thread. Run takes bytes from the
 * peer, Take gathers them into a line until CR, Handle has Answer classify and carry out the line,
 * and Send puts the answer on the wire, altered or held back as the fault settings say. The other
 * public methods run on the caller's thread and share memory, scripted answers and logs with the
 * controller under one mutex; the stop and stream switches are atomics. The line being collected
 * needs no lock, as only the controller's thread uses it.
 */
#include "sim/DravPlcSimulator.h"

#include <chrono>
#include <cstdlib>

namespace sim {
namespace {

constexpr char kLf = 0x0A;
constexpr char kCr = 0x0D;
constexpr char kBel = 0x07;
constexpr char kCan = 0x18;
constexpr unsigned kLastVariable = 65535;
// A line longer than this is no command the controller knows.
constexpr std::size_t kLongestLine = 128;
// Bounds one idle wait for input, and so how soon Run looks at m_stop and m_streaming again.
constexpr int kLookMs = 10;

const std::string kAccepted(1, kLf);
const std::string kError(1, kBel);

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the decimal number at text[at]; false when none is there or it is too large.
bool ReadNumber(const std::string& text, std::size_t& at, unsigned long& number)
{
    const std::size_t start = at;
    number = 0;
    while (at < text.size() && IsDigit(text[at]) && at - start < 9)
        number = number * 10 + static_cast<unsigned long>(text[at++] - '0');
    return at > start && (at == text.size() || !IsDigit(text[at]));
}

bool ReadHexCard(const std::string& digits, unsigned& card)
{
    if (digits.empty() || digits.size() > 2)
        return false;
    card = 0;
    for (const char c : digits) {
        if (IsDigit(c))
            card = card * 16 + static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            card = card * 16 + static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
    }
    return true;
}

// Packs the card from bit 17 up, the area in bit 16 and the number in the low 16 bits, so cards
// and areas never overlap. M7 on card 1 gives 0x20000 | 0x10000 | 7 = 0x30007.
std::uint32_t MemoryKey(DravArea area, unsigned number, unsigned card)
{
    return (static_cast<std::uint32_t>(card) << 17) | (area == DravArea::M ? 1U << 16 : 0U) | (number & 0xFFFF);
}

}  // namespace

DravPlcSimulator::DravPlcSimulator()
{
    // Started in the body, once every member is initialised, because Run uses them at once.
    m_thread = std::thread([this] { Run(); });
}

DravPlcSimulator::~DravPlcSimulator()
{
    // Must come before the join: Run and the waiting loops in Send end only when they see this
    // flag.
    m_stop = true;
    m_thread.join();
}

void DravPlcSimulator::SetValue(DravArea area, unsigned number, std::uint16_t value, unsigned card)
{
    std::lock_guard lock(m_mutex);
    m_memory[MemoryKey(area, number, card)] = value;
}

void DravPlcSimulator::ClearRequestsWhenMirrored(unsigned stateWord, unsigned controlWord, std::uint16_t bits)
{
    std::lock_guard lock(m_mutex);
    m_requestMirrors.push_back({stateWord, controlWord, bits});
}

void DravPlcSimulator::RefuseReadsOf(long number)
{
    std::lock_guard lock(m_mutex);
    m_refusedRead = number;
}

std::uint16_t DravPlcSimulator::Value(DravArea area, unsigned number, unsigned card) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_memory.find(MemoryKey(area, number, card));
    return found == m_memory.end() ? 0 : found->second;
}

unsigned DravPlcSimulator::SelectedCard() const
{
    std::lock_guard lock(m_mutex);
    return m_card;
}

void DravPlcSimulator::SetTerminalAnswer(const std::string& command, const std::string& answer)
{
    std::lock_guard lock(m_mutex);
    m_terminal[command] = answer;
}

void DravPlcSimulator::ReplaceNextAnswer(const std::string& bytes)
{
    std::lock_guard lock(m_mutex);
    m_replacements.push_back(bytes);
}

void DravPlcSimulator::Stream(bool on, char byte)
{
    // The byte is set before the switch, so a stream that starts here does not begin with the
    // previous byte.
    m_streamByte = byte;
    m_streaming = on;
}

std::vector<DravLine> DravPlcSimulator::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::string DravPlcSimulator::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

int DravPlcSimulator::Handshakes() const
{
    std::lock_guard lock(m_mutex);
    return m_handshakes;
}

bool DravPlcSimulator::WaitForLines(std::size_t count) const
{
    // 2500 tries of 2 ms give about five seconds. The lock is released before each sleep, or the
    // controller's thread could not add the lines awaited.
    for (int tries = 0; tries < 2500; ++tries) {
        {
            std::lock_guard lock(m_mutex);
            if (m_lines.size() >= count)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void DravPlcSimulator::Run()
{
    while (!m_stop) {
        if (m_streaming)
            m_peer.SendSome(std::string(64, m_streamByte));
        const std::string bytes = m_peer.ReceiveSome(256, m_streaming ? 1 : kLookMs);
        // On a cut line nothing arrives at the controller.
        if (bytes.empty() || m_faults.lineCut)
            continue;
        {
            std::lock_guard lock(m_mutex);
            m_received += bytes;
        }
        for (const char byte : bytes)
            Take(byte);
    }
}

void DravPlcSimulator::Take(char byte)
{
    // CR hands over the line, and the state is reset only afterwards because Answer still reads
    // m_afterCancel. LF and CAN drop whatever was collected and start afresh, so a CAN followed by
    // LF no longer counts as a handshake.
    if (byte == kCr) {
        Handle(DravLine{DravLineKind::Bad, m_collect, m_openedByLf});
        m_collect.clear();
        m_openedByLf = false;
        m_afterCancel = false;
        return;
    }
    if (byte == kLf || byte == kCan) {
        m_collect.clear();
        m_openedByLf = byte == kLf;
        m_afterCancel = byte == kCan;
        return;
    }
    // Other control characters (SUB among them) carry nothing.
    if (static_cast<unsigned char>(byte) < 32 || byte == 127)
        return;
    // One byte past the longest line marks the line as too long.
    if (m_collect.size() <= kLongestLine)
        m_collect += byte;
}

void DravPlcSimulator::Handle(DravLine line)
{
    // A controller that has gone quiet neither acts on a line nor answers it.
    int left = m_faults.silentAfterFrames.load();
    const bool silent = left == 0;
    // A positive count drops by one per line: with 2, two lines are answered and the third meets
    // silence. A negative count never silences. The exchange leaves the count alone if another
    // thread has changed it meanwhile.
    if (left > 0)
        m_faults.silentAfterFrames.compare_exchange_strong(left, left - 1);
    std::string answer;
    if (!silent)
        answer = Answer(line);
    else
        line.kind = DravLineKind::Bad;
    {
        std::lock_guard lock(m_mutex);
        // Logged after Answer has set the kind and changed the memory, but before Send. Once
        // WaitForLines returns, a write is already visible through Value, even while its answer is
        // delayed or held.
        m_lines.push_back(line);
    }
    if (!silent)
        Send(answer);
}

std::string DravPlcSimulator::Answer(DravLine& line)
{
    const std::string& text = line.text;
    if (text.size() > kLongestLine)
        return kError;
    if (text.empty()) {
        line.kind = DravLineKind::Handshake;
        // Any empty line is accepted with LF, but only one that follows a CAN is counted.
        if (m_afterCancel) {
            std::lock_guard lock(m_mutex);
            ++m_handshakes;
        }
        return kAccepted;
    }
    if (text[0] == '@') {
        line.kind = DravLineKind::Card;
        return AnswerCard(text);
    }
    const bool variable = text[0] == 'P' || text[0] == 'M';
    const DravArea area = text[0] == 'M' ? DravArea::M : DravArea::P;
    if (variable && text.find("..") != std::string::npos) {
        line.kind = DravLineKind::Read;
        // An injected refusal comes before the range is parsed; the line is still logged as a
        // Read.
        return test::PlcFaults::TakeOne(m_faults.refuseJobs) ? kError : AnswerRead(area, text.substr(1));
    }
    if (variable && text.find('=') != std::string::npos) {
        line.kind = DravLineKind::Write;
        return test::PlcFaults::TakeOne(m_faults.refuseJobs) ? kError : AnswerWrite(area, text.substr(1));
    }
    line.kind = DravLineKind::Terminal;
    return AnswerTerminal(text);
}

std::string DravPlcSimulator::AnswerCard(const std::string& text)
{
    unsigned card = 15;
    // "@@" needs its own case since '@' is no hex digit. Otherwise one or two uppercase digits
    // follow: "@1A" selects card 26, while "@" alone or "@1a" is refused and leaves the selection
    // as it was.
    if (text != "@@" && !ReadHexCard(text.substr(1), card))
        return kError;
    std::lock_guard lock(m_mutex);
    m_card = card;
    return kAccepted;
}

std::string DravPlcSimulator::AnswerRead(DravArea area, const std::string& range)
{
    std::size_t at = 0;
    unsigned long first = 0;
    unsigned long last = 0;
    if (!ReadNumber(range, at, first) || range.compare(at, 2, "..") != 0)
        return kError;
    at += 2;
    if (!ReadNumber(range, at, last) || at != range.size() || last > kLastVariable)
        return kError;
    // A range that ends before it starts names no variable: the controller refuses it.
    if (last < first)
        return kError;
    std::string answer;
    // Held for the whole range, so a concurrent SetValue cannot change values halfway through an
    // answer.
    std::lock_guard lock(m_mutex);
    if (area == DravArea::P && m_refusedRead >= 0 && static_cast<unsigned long>(m_refusedRead) >= first &&
        static_cast<unsigned long>(m_refusedRead) <= last)
        return kError;
    // Variables never set read as 0. The checks above keep first and last within 65535, which
    // bounds the loop.
    for (unsigned long number = first; number <= last; ++number) {
        const auto found = m_memory.find(MemoryKey(area, static_cast<unsigned>(number), m_card));
        answer += std::to_string(found == m_memory.end() ? 0 : found->second) + kCr;
    }
    return answer;
}

std::string DravPlcSimulator::AnswerWrite(DravArea area, const std::string& assignment)
{
    std::size_t at = 0;
    unsigned long number = 0;
    unsigned long value = 0;
    if (!ReadNumber(assignment, at, number) || number > kLastVariable || assignment[at] != '=')
        return kError;
    ++at;
    const bool negative = at < assignment.size() && assignment[at] == '-';
    if (negative)
        ++at;
    if (!ReadNumber(assignment, at, value) || at != assignment.size())
        return kError;
    // Negative values are stored as two's complement: -1 becomes 0x10000 - 1 = 65535. Larger
    // values keep their low 16 bits, so 65537 is stored as 1.
    const auto stored = static_cast<std::uint16_t>(negative ? 0x10000 - (value & 0xFFFF) : value);
    std::lock_guard lock(m_mutex);
    m_memory[MemoryKey(area, static_cast<unsigned>(number), m_card)] = stored;
    for (const RequestMirror& mirror : m_requestMirrors) {
        if (area != DravArea::P || number != mirror.stateWord || !(stored & mirror.bits))
            continue;
        std::uint16_t& request = m_memory[MemoryKey(DravArea::P, mirror.controlWord, m_card)];
        // Clears only bits that are both written and mirrored: with stored 0x0005, bits 0x0004 and
        // a request of 0x0006, 0x0002 remains. This happens on the selected card, and only for
        // writes over the line, not for SetValue.
        request = static_cast<std::uint16_t>(request & ~(stored & mirror.bits));
    }
    return kAccepted;
}

std::string DravPlcSimulator::AnswerTerminal(const std::string& text) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_terminal.find(text);
    return found == m_terminal.end() ? kError : found->second;
}

std::string DravPlcSimulator::Damage(std::string answer) const
{
    // Without a checksum a damaged answer is a changed character: the first one.
    if (!answer.empty())
        answer[0] = '?';
    return answer;
}

void DravPlcSimulator::Send(const std::string& answer)
{
    // Sleeps in short steps so that the destructor is not kept waiting for a long delay.
    for (int waited = 0; waited < m_faults.answerDelayMs && !m_stop; waited += 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::string bytes = answer;
    {
        std::lock_guard lock(m_mutex);
        // Replacements are used in the order they were queued, one per answer, and are picked
        // after the delay. Damage applies to them too.
        if (!m_replacements.empty()) {
            bytes = m_replacements.front();
            m_replacements.erase(m_replacements.begin());
        }
    }
    if (test::PlcFaults::TakeOne(m_faults.damageAnswers))
        bytes = Damage(bytes);
    // Sends everything but the last byte now and keeps that byte for the end of the hold. A
    // one-byte answer such as LF or BEL is held whole.
    if (m_faults.holdAnswers && m_faults.holdLastByteOnly && bytes.size() > 1 && !m_faults.lineCut) {
        m_peer.Send(bytes.substr(0, bytes.size() - 1));
        bytes.erase(0, bytes.size() - 1);
    }
    while (m_faults.holdAnswers && !m_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Checked again after the hold, since the line may have been cut or the simulator stopped
    // meanwhile; such an answer is dropped and not counted.
    if (!m_faults.lineCut && !m_stop) {
        m_peer.Send(bytes);
        ++m_faults.answersSent;
    }
}

}  // namespace sim
