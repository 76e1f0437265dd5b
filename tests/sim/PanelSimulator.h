#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/MonotonicClock.h"

namespace sim {

// The figures the panel reports after "PI", field by field as the panel information
// block lays them out. The length word decides how many of them go on the line.
struct PanelFigures {
    std::uint16_t length = 58;
    std::uint32_t runtimeFormatVersion = 221;
    std::uint32_t projectFormatVersion = 0;
    std::uint16_t runtimeVersion = 216;
    std::uint32_t flashSize = 4000000;
    std::uint32_t freeRam = 1000000;
    std::uint16_t freeFatEntries = 500;
    std::uint32_t freeFatMemory = 3000000;
    std::uint8_t panelType = 0;
    std::uint8_t reserved = 0;
    std::uint16_t recipeFiles = 0;
    std::uint16_t mainboardFirmware = 0x0102;
    std::uint16_t ramMegabytes = 16;
    std::uint32_t recipeMemory = 65536;
    std::uint32_t passwordMemory = 4096;
    std::uint32_t runtimeBlock = 1048576;
    std::uint32_t passwordBlock = 8192;
    std::uint32_t projectMemory = 2000000;
    std::uint16_t width = 640;
    std::uint16_t height = 480;
};

// What the simulated panel does wrong on purpose.
struct PanelFaults {
    // After this many command frames the panel reads on but never answers again (-1: never).
    int silentAfterFrames = -1;
    // Data bytes of a file the panel sends get one byte changed (the checksum stays).
    bool damageSentFiles = false;
    // The panel sees one data byte of a file it receives changed, as a noisy line would.
    bool damageReceivedFiles = false;
    // Real milliseconds the panel waits before each answer and each block it sends.
    int answerDelayMs = 0;
    // Commands the panel answers with "unknown command".
    std::set<std::string> unknownCommands;
    // Commands whose frame the panel answers with these error bytes (group, number).
    std::map<std::string, std::pair<std::uint8_t, std::uint8_t>> errorAnswers;
    // The next so many runtime files ("RO") are answered "heap failure" right after their
    // header, while the PC is still sending the data; the rest is skipped as noise.
    int heapFailures = 0;
    // A checksum word of the information block that is one off.
    bool damageInformationChecksum = false;
    // Files the panel sends under another name in their header (asked name, header name),
    // as a confused or hostile panel might.
    std::map<std::string, std::string> headerNames;
    // Milliseconds of the panel's clock it needs to restart after answering "RP", and to
    // clear its project after answering "PC" before it gives its second answer. A panel
    // that restarts or clears hears nothing: bytes that arrive meanwhile are lost.
    int rebootMs = 12000;
    int clearMs = 3000;
    // The panel answers "RP" and never comes back.
    bool staysDownAfterReboot = false;
};

// One command frame as the panel received it.
struct ReceivedFrame {
    std::uint8_t baudCode = 0;
    std::string command;
};

// A file the panel stored, under the command it came with.
struct ReceivedFile {
    std::string command;
    std::string name;
};

// The panel's side of the serial line on a pseudo-terminal, written from the protocol
// description: command frames, answers, file headers, data with the 16-bit additive
// checksum, file lists and the information block. Its file system is a folder. It runs
// on its own thread from construction to destruction; the PC side opens SlavePath().
// Restarting and clearing take time on the clock given, which the panel's thread reads:
// give the clock the PC side waits on (a test::SharedSteppingClock in tests), so that
// the panel's time passes while the PC waits.
class PanelSimulator {
public:
    explicit PanelSimulator(std::filesystem::path folder, PanelFaults faults = PanelFaults(),
                            PanelFigures figures = PanelFigures(),
                            platform::MonotonicClock& clock = platform::SystemMonotonicClock());
    ~PanelSimulator();
    PanelSimulator(const PanelSimulator&) = delete;
    PanelSimulator& operator=(const PanelSimulator&) = delete;

    bool Ready() const { return m_master >= 0; }
    const std::string& SlavePath() const { return m_slavePath; }
    const std::filesystem::path& Folder() const { return m_folder; }

    std::vector<ReceivedFrame> Frames() const;
    // Every file the panel took and stored, in the order they arrived.
    std::vector<ReceivedFile> StoredFiles() const;
    // Every byte the panel received, in order.
    std::vector<std::uint8_t> ReceivedBytes() const;
    // The number of bytes the panel has received so far.
    std::size_t ReceivedCount() const;
    // The number of bytes that arrived while the panel was restarting or clearing.
    std::size_t LostCount() const;
    // True while the panel is restarting (and, after a reboot it never comes back from, for good).
    bool Restarting() const;
    // Bytes the panel sends of its own accord, outside any exchange.
    void SendRaw(const std::vector<std::uint8_t>& bytes);

private:
    void Run();
    bool ReadExact(std::uint8_t* buffer, std::size_t count, int timeoutMs);
    void RefuseRestOfFile();
    bool WriteAll(const std::vector<std::uint8_t>& bytes);
    void Delay() const;
    void Answer(std::uint8_t group, std::uint8_t number);
    // Sends the bytes followed by the checksum word, after the answer delay.
    bool SendBlock(std::vector<std::uint8_t> bytes, std::uint16_t checksum);
    void HandleFrame(const ReceivedFrame& frame);
    void ReceiveFile(const std::string& command);
    void SendFile();
    void DeleteFiles();
    void SendList(const std::string& command);
    void SendInformation();
    void ClearFiles(const std::string& command);
    void Reboot();
    // Drops whatever arrives during one short real wait while the panel is deaf.
    void DropIncoming(const std::function<bool()>& deaf);
    bool ReadPcAnswer(std::uint16_t* value);
    bool ReadNameField(std::string* name);
    std::filesystem::path FindFile(const std::string& name) const;

    std::filesystem::path m_folder;
    PanelFaults m_faults;
    PanelFigures m_figures;
    platform::MonotonicClock& m_clock;
    // The panel's time at which its restart is over (-1: not restarting).
    std::atomic<std::int64_t> m_upAt{-1};
    std::atomic<bool> m_downForGood{false};
    int m_master = -1;
    int m_slaveHold = -1;
    std::string m_slavePath;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<ReceivedFrame> m_frames;
    std::vector<ReceivedFile> m_stored;
    std::vector<std::uint8_t> m_received;
    std::size_t m_lost = 0;
    std::mutex m_writeMutex;
    std::thread m_thread;
};

// The 16-bit additive checksum of the protocol: every byte added unsigned, modulo 65536.
std::uint16_t PanelChecksum(const std::uint8_t* bytes, std::size_t count, std::uint16_t start = 0);

}  // namespace sim
