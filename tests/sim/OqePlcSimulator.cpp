/*
 * Answers the PC's frames as the controller would, from state that a test sets and inspects. Run()
 * receives bytes on the simulator's own thread, Take() cuts them into frames, Handle() records
 * each frame and works out its answer, and Send() applies the line faults and writes it. The
 * answer methods run with m_mutex held, and the setters and getters take the same mutex, so a test
 * sees and changes state only between answers. Log-ons and jobs progress by counting status
 * replies, not by time: without status queries they stay in progress, unless their poll count is
 * zero or less.
 */
#include "sim/OqePlcSimulator.h"

#include <algorithm>
#include <chrono>
#include <iterator>

namespace sim {
namespace {

// Values of a frame's byte 2. The first byte decides which group applies, so 00 is a status query
// after 05 and a log-on after 02.
constexpr std::uint8_t kStatusQuery = 0x00;
constexpr std::uint8_t kVersionQuery = 0x01;
constexpr std::uint8_t kInfoQuery = 0x02;
constexpr std::uint8_t kLogOnJob = 0x00;
constexpr std::uint8_t kWriteJob = 0x10;
constexpr std::uint8_t kReadJob = 0x20;
constexpr std::uint8_t kFetchJob = 0x40;
// Sizes count the whole frame with its checksum: a log-on is 3 leading bytes, 8 parameters and the
// checksum, 12 in all; a job without data is 3 leading bytes, 8 header bytes, the count and the
// checksum, 13 in all.
constexpr std::size_t kQuerySize = 4;
constexpr std::size_t kLogOnSize = 12;
constexpr std::size_t kJobHeadSize = 13;
constexpr std::size_t kNameSize = 4;
constexpr std::size_t kTextSize = 24;
// The most data bytes a frame can carry: its length byte counts four more.
constexpr std::size_t kMostFrameData = 251;
constexpr std::size_t kAreaSize = 65536;
constexpr int kPollMs = 20;
// A frame whose bytes stop coming for this many polls is dropped as noise.
constexpr int kQuietPollsBeforeDrop = 50;

std::uint8_t At(const std::string& bytes, std::size_t index)
{
    // The cast matters where char is signed: 0x80 and above would otherwise turn negative in
    // comparisons and sums. The index is not checked, so callers test the size first.
    return static_cast<std::uint8_t>(bytes[index]);
}

// A reply frame: 02, the length of the whole frame, the payload and the checksum.
std::string Frame(const std::string& payload)
{
    std::string frame;
    frame.push_back(static_cast<char>(OqePlcSimulator::kFrame));
    // The three added bytes are the 02, this length byte and the checksum: a status payload of 2
    // bytes gives length 5.
    frame.push_back(static_cast<char>(payload.size() + 3));
    frame += payload;
    frame.push_back(static_cast<char>(OqeChecksum(frame)));
    return frame;
}

// Names the request only so that Send() can pick a replacement answer. It does not check sizes per
// kind, so a read job of the wrong length still counts as Read here although AnswerJob() answers
// it with NAK.
OqeRequest RequestOf(const std::string& frame)
{
    if (frame.size() < kQuerySize || OqeChecksum(frame) != 0)
        return OqeRequest::Unreadable;
    const std::uint8_t kind = At(frame, 2);
    if (At(frame, 0) == OqePlcSimulator::kQuery) {
        // Indexed by the query byte, so the order has to follow the values 0, 1 and 2.
        const OqeRequest queries[] = {OqeRequest::Status, OqeRequest::Version, OqeRequest::Info};
        return kind < std::size(queries) ? queries[kind] : OqeRequest::Unreadable;
    }
    switch (kind) {
    case kLogOnJob:
        return OqeRequest::LogOn;
    case kWriteJob:
        return OqeRequest::Write;
    case kReadJob:
        return OqeRequest::Read;
    case kFetchJob:
        return OqeRequest::Fetch;
    default:
        return OqeRequest::Unreadable;
    }
}

std::string Byte(std::uint8_t value)
{
    return std::string(1, static_cast<char>(value));
}

// A text in a field of fixed size: cut to it, the rest zero.
std::string Field(const std::string& text, std::size_t size)
{
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    return field;
}

}  // namespace

std::uint8_t OqeChecksum(const std::string& bytes)
{
    unsigned sum = 0;
    for (const char byte : bytes)
        sum += static_cast<std::uint8_t>(byte);
    // For 05 04 00 the sum is 9 and the result F7. Over a complete frame that adds up to 256 the
    // result is 0, which is how received frames are checked.
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

OqeArea OqeJob::Area() const
{
    // Header byte 0 is byte 3 of the frame. The word travels low byte first: 34 12 gives 0x1234.
    return OqeArea{header[2], header[3], static_cast<std::uint16_t>(header[4] | header[5] << 8)};
}

std::uint16_t OqeJob::Address() const
{
    return static_cast<std::uint16_t>(header[6] | header[7] << 8);
}

OqePlcSimulator::OqePlcSimulator()
{
    m_thread = std::thread([this] { Run(); });
}

OqePlcSimulator::~OqePlcSimulator()
{
    // Run() and the waiting loops in Send() watch this flag, so the join ends even while a fault
    // is holding an answer back.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void OqePlcSimulator::SetMemory(const OqeArea& area, std::uint16_t address, const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::uint8_t>& memory = m_memory[area];
    // The first use of an area fills it with zeros; later calls find it at full size and keep its
    // contents.
    memory.resize(kAreaSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        memory[(address + i) % kAreaSize] = At(bytes, i);
}

std::string OqePlcSimulator::Memory(const OqeArea& area, std::uint16_t address, std::size_t count) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_memory.find(area);
    std::string bytes(count, '\0');
    // An area that nothing has touched reads as zeros and is not created by looking at it.
    if (found == m_memory.end())
        return bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(found->second[(address + i) % kAreaSize]);
    return bytes;
}

void OqePlcSimulator::SetJobResult(std::uint8_t code, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // EndJob() picks the result up when a job ends, so a job already running ends with the new
    // one.
    m_resultCode = code;
    m_resultText = text;
}

void OqePlcSimulator::SetJobPolls(int polls)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied when a job is taken; a job already running keeps its count.
    m_jobPolls = polls;
}

void OqePlcSimulator::SetLogOnPolls(int polls)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logOnPolls = polls;
}

void OqePlcSimulator::SetLogOnIgnored(bool ignored)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logOnIgnored = ignored;
}

void OqePlcSimulator::LogOff()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loggedOn = false;
    // A log-on still in progress is cancelled too, or later status replies would complete it.
    m_logOnLeft = 0;
}

void OqePlcSimulator::SetStateByte(std::uint8_t state)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = state;
}

void OqePlcSimulator::SetVersion(std::uint8_t version, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_version = version;
    m_name = name;
}

void OqePlcSimulator::ReplaceNextAnswer(const std::string& bytes, OqeRequest to)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Entries wait in order and Send() uses the first that matches, so an earlier Any entry goes
    // before a later one for a specific request.
    m_replacements.emplace_back(to, bytes);
}

std::vector<std::string> OqePlcSimulator::Frames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

std::vector<OqeLogOn> OqePlcSimulator::LogOns() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_logOns;
}

std::vector<OqeJob> OqePlcSimulator::Jobs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs;
}

std::string OqePlcSimulator::Received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

bool OqePlcSimulator::LoggedOn() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loggedOn;
}

void OqePlcSimulator::Run()
{
    while (!m_stop) {
        // The short wait lets the loop notice m_stop on a silent line.
        const std::string got = m_peer.ReceiveSome(256, kPollMs);
        if (m_faults.lineCut) {
            // Nothing crosses a cut line, in either direction.
            m_pending.clear();
            continue;
        }
        if (got.empty()) {
            if (!m_pending.empty() && ++m_quietRounds > kQuietPollsBeforeDrop)
                m_pending.clear();
            continue;
        }
        m_quietRounds = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received += got;
        }
        Take(got);
    }
}

// A call may bring part of a frame or several frames: complete ones are handled in turn, and an
// unfinished one stays in m_pending for the next call.
void OqePlcSimulator::Take(const std::string& bytes)
{
    m_pending += bytes;
    while (!m_pending.empty()) {
        const std::uint8_t kind = At(m_pending, 0);
        if (kind != kFrame && kind != kQuery) {
            // Noise between frames is ignored.
            m_pending.erase(0, 1);
            continue;
        }
        if (m_pending.size() < 2)
            return;
        // A length byte of 0 would remove nothing from m_pending and loop forever. Raised to 2,
        // such a frame is consumed and then answered with NAK for being too short.
        const std::size_t length = std::max<std::size_t>(At(m_pending, 1), 2);
        if (m_pending.size() < length)
            return;
        const std::string frame = m_pending.substr(0, length);
        m_pending.erase(0, length);
        Handle(frame);
    }
}

void OqePlcSimulator::Handle(const std::string& frame)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(frame);
    }
    // The frame is already recorded, but a silenced one changes no state: no job starts and no
    // counter moves.
    if (m_faults.TakeSilence())
        return;
    std::string answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (frame.size() < kQuerySize || OqeChecksum(frame) != 0)
            answer = Byte(kNak);
        else if (At(frame, 0) == kQuery)
            answer = AnswerQuery(frame);
        else
            answer = AnswerJob(frame);
    }
    // Called after the lock is released, since Send() locks m_mutex itself and may wait for a long
    // time.
    Send(RequestOf(frame), answer);
}

std::string OqePlcSimulator::AnswerQuery(const std::string& frame)
{
    if (frame.size() != kQuerySize)
        return Byte(kNak);
    switch (At(frame, 2)) {
    case kStatusQuery:
        return AnswerStatus();
    case kVersionQuery:
        return AnswerVersion();
    case kInfoQuery:
        return AnswerInfo();
    default:
        return Byte(kNak);
    }
}

std::string OqePlcSimulator::AnswerJob(const std::string& frame)
{
    const std::uint8_t kind = At(frame, 2);
    if (kind == kLogOnJob && frame.size() == kLogOnSize)
        return AnswerLogOn(frame);
    if (kind == kReadJob && frame.size() == kJobHeadSize)
        return AnswerReadOrWrite(frame, false);
    // The first size test guarantees that byte 11, the data count, exists. With 2 data bytes the
    // frame must be 15 long.
    if (kind == kWriteJob && frame.size() >= kJobHeadSize && frame.size() == At(frame, 11) + kJobHeadSize)
        return AnswerReadOrWrite(frame, true);
    if (kind == kFetchJob && frame.size() == kQuerySize)
        return AnswerFetch();
    return Byte(kNak);
}

std::string OqePlcSimulator::AnswerStatus()
{
    std::uint8_t flags = 0;
    if (m_loggedOn)
        flags |= kLoggedOn;
    if (m_logOnLeft > 0)
        flags |= kLogOnRunning;
    if (m_jobRunning)
        flags |= kJobRunning;
    if (m_textAvailable)
        flags |= kTextAvailable;
    // Built before the counters move, so the reply shows the state up to now. With one job poll, a
    // logged-on PC reads flags 22 first and 42 on the next query.
    const std::string answer = Frame(Byte(m_state) + Byte(flags));
    if (m_logOnLeft > 0 && --m_logOnLeft == 0)
        m_loggedOn = !m_logOnIgnored;
    if (m_jobRunning && --m_jobLeft <= 0)
        EndJob();
    return answer;
}

std::string OqePlcSimulator::AnswerVersion() const
{
    return Frame(Byte(m_version) + Field(m_name, kNameSize));
}

std::string OqePlcSimulator::AnswerInfo()
{
    // Only the flag is cleared; code and text stay, so a second info query gets the same reply.
    m_textAvailable = false;
    return Frame(Byte(m_lastCode) + Field(m_lastText, kTextSize));
}

std::string OqePlcSimulator::AnswerLogOn(const std::string& frame)
{
    OqeLogOn logOn;
    // Frame bytes 3 to 10 are stored through these pointers, whose order is therefore the order on
    // the line.
    std::uint8_t* fields[] = {&logOn.flags, &logOn.baud, &logOn.protocol, &logOn.station,
                              &logOn.e7,    &logOn.e8,   &logOn.e6,       &logOn.e10};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = At(frame, 3 + i);
    m_logOns.push_back(logOn);
    m_loggedOn = false;
    m_logOnLeft = m_logOnPolls;
    if (m_logOnLeft <= 0)
        m_loggedOn = !m_logOnIgnored;
    return Byte(kAck);
}

std::string OqePlcSimulator::AnswerReadOrWrite(const std::string& frame, bool write)
{
    OqeJob job;
    job.write = write;
    for (std::size_t i = 0; i < std::size(job.header); ++i)
        job.header[i] = At(frame, 3 + i);
    job.count = At(frame, 11);
    if (write)
        job.data = frame.substr(12, job.count);
    // The refusal fault is consulted last, so a job refused for the controller's state does not
    // reach TakeOne(). Refused jobs are recorded as well.
    job.refused = !m_loggedOn || m_jobRunning || test::PlcFaults::TakeOne(m_faults.refuseJobs);
    m_jobs.push_back(job);
    if (job.refused)
        return Byte(kEot);
    m_job = job;
    // Taking a job discards what the previous one left, whether the PC fetched it or not.
    m_readData.clear();
    m_textAvailable = false;
    m_jobRunning = true;
    m_jobLeft = m_jobPolls;
    if (m_jobLeft <= 0)
        EndJob();
    return Byte(kAck);
}

std::string OqePlcSimulator::AnswerFetch() const
{
    // A read may ask for 255 bytes, but one reply holds 251 at most; the count byte tells how many
    // follow. With no read data the reply is 02 04 00 FA.
    const std::string data = m_readData.substr(0, kMostFrameData);
    return Frame(Byte(static_cast<std::uint8_t>(data.size())) + data);
}

void OqePlcSimulator::EndJob()
{
    m_jobRunning = false;
    m_lastCode = m_resultCode;
    m_lastText = m_resultText;
    m_textAvailable = true;
    // A failed job writes no memory and leaves nothing to fetch, as m_readData was emptied when
    // the job was taken.
    if (m_resultCode != 0)
        return;
    std::vector<std::uint8_t>& memory = m_memory[m_job.Area()];
    memory.resize(kAreaSize);
    const std::size_t address = m_job.Address();
    if (m_job.write) {
        for (std::size_t i = 0; i < m_job.data.size(); ++i)
            memory[(address + i) % kAreaSize] = At(m_job.data, i);
        return;
    }
    m_readData.clear();
    for (std::size_t i = 0; i < m_job.count; ++i)
        m_readData.push_back(static_cast<char>(memory[(address + i) % kAreaSize]));
}

void OqePlcSimulator::Send(OqeRequest request, std::string answer)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto replacement =
            std::find_if(m_replacements.begin(), m_replacements.end(), [request](const auto& entry) {
                return entry.first == OqeRequest::Any || entry.first == request;
            });
        // A replacement goes out exactly as given: the damage fault is neither applied to it nor
        // consulted.
        if (replacement != m_replacements.end()) {
            answer = replacement->second;
            m_replacements.erase(replacement);
        } else if (test::PlcFaults::TakeOne(m_faults.damageAnswers) && !answer.empty()) {
            // A frame's checksum no longer fits; a single byte becomes another one.
            answer.back() = static_cast<char>(At(answer, answer.size() - 1) ^ (answer.size() > 1 ? 0x01 : 0x80));
        }
    }
    // Waits in slices of 5 ms so that destruction is not held up; a delay of 12 takes three
    // slices.
    for (int waited = 0; waited < m_faults.answerDelayMs && !m_stop; waited += 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // All but the last byte goes out now, leaving the PC with an unfinished frame. An answer of
    // one byte is held back whole.
    if (m_faults.holdAnswers && m_faults.holdLastByteOnly && answer.size() > 1 && !m_faults.lineCut) {
        m_peer.Send(answer.substr(0, answer.size() - 1));
        answer.erase(0, answer.size() - 1);
    }
    while (m_faults.holdAnswers && !m_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The line is checked again because it may have been cut during the waits above.
    if (!m_faults.lineCut && !m_stop) {
        m_peer.Send(answer);
        ++m_faults.answersSent;
    }
}

}  // namespace sim
