#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "sim/PlcFaults.h"
#include "support/PtyPeer.h"

namespace sim {

// Where a job of the PC lands in the controller: the three area fields of the job's
// request header (its bytes 4, 5 and 6..7). Each area is 64 KiB of bytes; the job's start
// address (header bytes 8..9) counts bytes within it and wraps at its end.
struct OqeArea {
    std::uint8_t low2 = 0;
    std::uint8_t low1 = 0;
    std::uint16_t word3 = 0;

    bool operator<(const OqeArea& other) const
    {
        return std::tie(low2, low1, word3) < std::tie(other.low2, other.low1, other.word3);
    }
};

// The channel parameters of a log-on frame, in the order they travel.
struct OqeLogOn {
    std::uint8_t flags = 0;
    std::uint8_t baud = 0;
    std::uint8_t protocol = 0;
    std::uint8_t station = 0;
    std::uint8_t e7 = 0;
    std::uint8_t e8 = 0;
    std::uint8_t e6 = 0;
    std::uint8_t e10 = 0;
};

// What a frame from the PC asks for.
enum class OqeRequest { Any, Status, Version, Info, LogOn, Write, Read, Fetch, Unreadable };

// A read or write job as the controller received it.
struct OqeJob {
    bool write = false;
    // Bytes 2..9 of the PC's request header: width code, station, the area fields and the
    // start address (little-endian).
    std::uint8_t header[8] = {};
    // The byte count the job carries.
    std::uint8_t count = 0;
    // The data of a write.
    std::string data;
    // Answered with EOT instead of being taken.
    bool refused = false;

    OqeArea Area() const;
    std::uint16_t Address() const;
};

// The controller's side of the OQE line on a pseudo-terminal, written from the protocol
// description. The PC sends queries (05 04 q cs: status 0, version 1, info 2) and jobs
// (02 L kind ... cs: log-on 00, write 10, read 20, fetch of read data 40); every frame's
// bytes add up to 0 modulo 256, its length byte counting the whole frame. The controller
// answers a query with a frame 02 L ... cs, a log-on or a job it takes with ACK (06), a
// job it cannot take (not logged on, another job running, told to refuse) with EOT (04),
// and a frame it cannot read with NAK (15).
//
// After a log-on the status shows "log-on in progress" (bit 4) for a number of status
// replies, then "logged on" (bit 1). A job shows "running" (bit 5) for a number of status
// replies; when it ends its result (code and text) is offered as "text available" (bit 6)
// until an info query fetches it. A read that ended with result 0 leaves its bytes for the
// fetch. The controller runs on its own thread from construction to destruction; the
// driver under test opens Slave().
class OqePlcSimulator {
public:
    static constexpr std::uint8_t kFrame = 0x02;
    static constexpr std::uint8_t kQuery = 0x05;
    static constexpr std::uint8_t kAck = 0x06;
    static constexpr std::uint8_t kEot = 0x04;
    static constexpr std::uint8_t kNak = 0x15;
    static constexpr std::uint8_t kLoggedOn = 0x02;
    static constexpr std::uint8_t kLogOnRunning = 0x10;
    static constexpr std::uint8_t kJobRunning = 0x20;
    static constexpr std::uint8_t kTextAvailable = 0x40;

    OqePlcSimulator();
    ~OqePlcSimulator();
    OqePlcSimulator(const OqePlcSimulator&) = delete;
    OqePlcSimulator& operator=(const OqePlcSimulator&) = delete;

    const std::string& Slave() const { return m_peer.Slave(); }
    test::PlcFaults& Faults() { return m_faults; }

    // The controller's memory, for the test to set and check.
    void SetMemory(const OqeArea& area, std::uint16_t address, const std::string& bytes);
    std::string Memory(const OqeArea& area, std::uint16_t address, std::size_t count) const;

    // The result every following job ends with (code 0: done; the text goes with it).
    void SetJobResult(std::uint8_t code, const std::string& text);
    // Status replies that show a job running before it ends (1 at first).
    void SetJobPolls(int polls);
    // Status replies that show a log-on in progress before it is done (1 at first).
    void SetLogOnPolls(int polls);
    // A log-on is acknowledged but never completes, so the status stays logged off.
    void SetLogOnIgnored(bool ignored);
    // The controller forgets a log-on, as after its restart.
    void LogOff();
    void SetStateByte(std::uint8_t state);
    void SetVersion(std::uint8_t version, const std::string& name);
    // The next answer to such a request goes out as these bytes instead of what the
    // controller would send.
    void ReplaceNextAnswer(const std::string& bytes, OqeRequest to = OqeRequest::Any);

    // Every frame received, from its kind byte to its checksum, in order.
    std::vector<std::string> Frames() const;
    std::vector<OqeLogOn> LogOns() const;
    std::vector<OqeJob> Jobs() const;
    // Every byte received while the line was whole, in order.
    std::string Received() const;
    bool LoggedOn() const;

private:
    void Run();
    void Take(const std::string& bytes);
    void Handle(const std::string& frame);
    std::string AnswerQuery(const std::string& frame);
    std::string AnswerJob(const std::string& frame);
    std::string AnswerStatus();
    std::string AnswerVersion() const;
    std::string AnswerInfo();
    std::string AnswerLogOn(const std::string& frame);
    std::string AnswerReadOrWrite(const std::string& frame, bool write);
    std::string AnswerFetch() const;
    void EndJob();
    void Send(OqeRequest request, std::string answer);

    test::PtyPeer m_peer;
    test::PlcFaults m_faults;
    mutable std::mutex m_mutex;
    std::map<OqeArea, std::vector<std::uint8_t>> m_memory;
    // Bytes of a frame still being received; only the controller's thread touches them.
    std::string m_pending;
    int m_quietRounds = 0;
    std::vector<std::string> m_frames;
    std::vector<OqeLogOn> m_logOns;
    std::vector<OqeJob> m_jobs;
    std::string m_received;
    std::vector<std::pair<OqeRequest, std::string>> m_replacements;
    std::uint8_t m_state = 0;
    std::uint8_t m_version = 0x13;
    std::string m_name = "SIM1";
    bool m_loggedOn = false;
    bool m_logOnIgnored = false;
    int m_logOnPolls = 1;
    int m_logOnLeft = 0;
    int m_jobPolls = 1;
    int m_jobLeft = 0;
    bool m_jobRunning = false;
    OqeJob m_job;
    std::uint8_t m_resultCode = 0;
    std::string m_resultText = "Job done";
    std::uint8_t m_lastCode = 0;
    std::string m_lastText;
    bool m_textAvailable = false;
    std::string m_readData;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The checksum byte that makes the bytes and it add up to 0 modulo 256.
std::uint8_t OqeChecksum(const std::string& bytes);

}  // namespace sim
