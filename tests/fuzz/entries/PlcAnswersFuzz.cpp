#include "FuzzEntries.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <thread>

#include "FuzzFolder.h"
#include "FuzzLine.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "platform/MonotonicClock.h"
#include "platform/RegistryKey.h"

// The three serial PLC drivers fed with the answers of a fuzzed controller over
// a pseudo-terminal: the connection on opening, a read and a write transfer
// polled as the cycle polls them, and a terminal command. The first input byte
// is the byte count of the transfers, the rest the controller's script. Every
// wait runs on a stepping clock, so a silent controller costs a few real
// milliseconds per time-out.

namespace {

constexpr int kChannel = 0;
// A transfer gives up after its 4 to 5 seconds; far more polls than that takes
// mean a hang.
constexpr int kMostPolls = 5000;
constexpr std::chrono::milliseconds kPollPause{100};

// The stepping clock of the line, whose pauses pass without real waiting: a
// driver's recovery pause of seconds costs nothing, while a wait for the line
// still gives the peer thread real time to answer.
class FuzzPlcClock : public platform::SteppingClock {
public:
    using platform::SteppingClock::SteppingClock;
    void Sleep(std::chrono::milliseconds duration) override { m_paused += duration; }
    std::chrono::milliseconds Now() override { return platform::SteppingClock::Now() + m_paused; }

private:
    std::chrono::milliseconds m_paused{0};
};

struct DriverSetup {
    int slot;
    int flags;
    int protocol;
    int station;
    int baudByte;
    // The area byte of the request head (a DRAV variable area), 0 for none.
    std::uint8_t area;
    const char* command;
};

constexpr DriverSetup kDrav{kSlotDrav, 0, 100, 0, 0, 'P', "V"};
constexpr DriverSetup kKeltra{kSlotKeltra, 0, 102, 0, 0, 0, "V"};
constexpr DriverSetup kOqe{kSlotOqe, 0x24, 105, 1, 87, 0, "V"};

// The settings of the drivers live in a private folder of this process, and
// every input points the driver's settings at the fuzz line again (a file input
// may have emptied the fuzz folder meanwhile).
void PointAtLine(int slot)
{
    static const bool configured = [] {
        const std::string config = fuzz::FuzzFolder::Instance().Path() + "config";
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        return true;
    }();
    (void)configured;
    std::filesystem::create_directories(fuzz::FuzzFolder::Instance().Path() + "config");
    CRegistryKey key(platform::RegistryRoot::LocalMachine());
    key.CreateKey(CSerialDevice::BuildSettingsKey(kInspectorProgramKey, kProtocolSlotNames[slot]));
    key.WriteString("Connection", fuzz::FuzzLine::Instance().Slave());
    key.Close();
}

void SetRequest(const DriverSetup& setup, std::uint8_t count)
{
    std::uint8_t* head = g_requestRecords[kChannel].bytes;
    head[kRequestCount] = count;
    head[kRequestWidth] = kWidthBytes;
    head[kRequestStation] = setup.area != 0 ? setup.area : static_cast<std::uint8_t>(setup.station);
    head[kRequestStart] = 1;
    std::uint8_t* data = g_requestRecords[kChannel].Data();
    for (std::size_t i = 0; i < kRequestDataSize; ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + 1);
}

// Polls until the transfer has ended; false when it never does.
bool PollToEnd(CDriverManager& manager, platform::MonotonicClock& clock)
{
    for (int poll = 0; poll < kMostPolls; ++poll) {
        if (g_channelStates[kChannel].transferState != kTransferRunning)
            return true;
        manager.Poll(kChannel);
        clock.Sleep(kPollPause);
        // A poll reads only what has come: the peer gets a real moment between two.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return g_channelStates[kChannel].transferState != kTransferRunning;
}

std::string FuzzDriver(const DriverSetup& setup, std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return {};
    const auto count = static_cast<std::uint8_t>(std::clamp<int>(bytes[0], 1, 32));
    PointAtLine(setup.slot);
    ResetChannelRecords();
    FuzzPlcClock clock(std::chrono::milliseconds(50));
    ScopedPlcClock scopedClock(clock);
    std::string fault;
    {
        fuzz::FuzzLineScope line(bytes.subspan(1));
        CDriverManager manager;
        if (manager.OpenChannel(kChannel, setup.flags, setup.protocol, setup.station, setup.baudByte, 0, 0, 0, 0)) {
            SetRequest(setup, count);
            if (manager.StartRead(kChannel, 0) && !PollToEnd(manager, clock))
                fault = "a read transfer never ended";
            SetRequest(setup, count);
            if (fault.empty() && manager.StartWrite(kChannel, 0) && !PollToEnd(manager, clock))
                fault = "a write transfer never ended";
            std::string reply;
            if (fault.empty())
                manager.SendCommand(kChannel, setup.command, reply);
        }
        manager.DeleteDrivers();
    }
    ResetChannelRecords();
    return fault;
}

} // namespace

std::string fuzz::FuzzDravAnswers(std::span<const uint8_t> bytes)
{
    return FuzzDriver(kDrav, bytes);
}

std::string fuzz::FuzzKeltraAnswers(std::span<const uint8_t> bytes)
{
    return FuzzDriver(kKeltra, bytes);
}

std::string fuzz::FuzzOqeAnswers(std::span<const uint8_t> bytes)
{
    return FuzzDriver(kOqe, bytes);
}
