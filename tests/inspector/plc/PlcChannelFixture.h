#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlcTestSupport.h"
#include "ScriptedPlcDriver.h"
#include "inspector/core/GoldenBytes.h"
#include "inspector/core/GoldenProject.h"
#include "inspector/core/Project.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcMessageManager.h"
#include "platform/MonotonicClock.h"
#include "support/TempDir.h"

namespace test {

// One entry of the channel table, by the runtime's byte numbering.
struct ChannelEntryBytes {
    uint8_t interface = 7;
    uint8_t protocol = 100;
    uint8_t station = 0;
    uint8_t baud = 17;
    uint8_t flags = 0x20;  // generation 2, no PC driver flag: the protocol chooses the slot
    uint8_t byte7 = 0;
    uint8_t boardSlot = 0;
};

inline ChannelEntryBytes DravChannel()
{
    return {};
}
inline ChannelEntryBytes KeltraChannel()
{
    ChannelEntryBytes entry;
    entry.protocol = 102;
    return entry;
}
// A board of generation 1 or 2 without the PC driver flag.
inline ChannelEntryBytes BoardChannel(int generation, uint8_t slot)
{
    ChannelEntryBytes entry;
    entry.interface = 0;
    entry.protocol = 3;
    entry.flags = static_cast<uint8_t>(generation << 4);
    entry.boardSlot = slot;
    return entry;
}

// A PLC data message: its address on one channel (word 4 the start), its elements.
struct PlcMessageLayout {
    uint8_t type = 9;
    int channel = 0;  // -1: no address on any channel
    uint16_t start = 0;
    uint16_t byteCount = 2;
    uint8_t dataKind = 16;
    int16_t cycle = 0;
    uint8_t elementType = 7;
    std::vector<uint16_t> tags{0};
    std::string text;
};

// A compiled project file with a channel table, word tags (types 6 and 7) that name the
// messages carrying them, the PLC messages and their texts.
struct PlcProject {
    std::vector<ChannelEntryBytes> channels{DravChannel()};
    std::vector<PlcMessageLayout> messages;
    // Per word tag of type 7 (then type 6): the message type and number that carry it.
    std::vector<std::pair<uint8_t, uint16_t>> wordTags;
    std::vector<std::pair<uint8_t, uint16_t>> writeTags;
};

GoldenBytes BuildPlcProject(const PlcProject& layout);

inline constexpr uint8_t kWordMessage = 9;
inline constexpr uint8_t kWordTagType = 7;
// Driver status codes the scripts end transfers with.
inline constexpr int kTimeoutStatus = 102;
inline constexpr int kProtocolStatus = 103;
// System messages of the channels.
inline constexpr int kWriteFailedMessage = 7;
inline constexpr int kReadFailedMessage = 8;
inline constexpr int kSynchronisingMessage = 30;
inline constexpr int kSyncFailedMessage = 31;
inline constexpr int kCommunicationOkMessage = 47;
inline constexpr int kDisturbedMessage = 48;
// A DRAV channel with two WORD messages: "Speed" (tag 0 at 100) and "Load" (tag 1 at 200).
PlcProject TwoWords();

// The runtime objects of the channel layer over a project of that layout: project, tag image,
// message manager and driver manager, whose protocol slots get scripted drivers; the PLC
// clock steps, and the drivers' settings live in a temporary machine root.
class PlcChannelTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes and loads the project; false when a part of it failed.
    bool Load(const PlcProject& layout);
    // Loads the project with the DRAV slot on "COM1:" and the KELTRA slot on "COM2:", starts
    // its channels and takes the driver of the slot; the start's messages are cleared.
    void StartChannels(const PlcProject& layout, int slot);
    // The "Connection" setting of a protocol slot.
    void SetConnection(int slot, const std::string& text) const;
    // One exchange step of all channels, with the seconds the time base reports.
    void Cycle(int seconds = 0);
    void Cycles(int count, int secondsEach = 0);
    CScriptedPlcDriver* Driver(int slot) const;
    std::vector<int> Numbers() const;
    std::vector<ReportedMessage> Reported(int number) const;
    void ClearMessages() { messages.clear(); }

    TempDir folder;
    // The drivers' settings stay in the test's own folder.
    ScopedMachineSettings settings;
    platform::SteppingClock clock{std::chrono::milliseconds(100)};
    std::unique_ptr<CProject> project;
    std::unique_ptr<CTagImage> tagImage;
    std::unique_ptr<CPlcMessageManager> messageManager;
    std::unique_ptr<CDriverManager> driverManager;
    std::map<int, CScriptedPlcDriver*> drivers;
    CScriptedPlcDriver* driver = nullptr;
    // The scripted drivers made from now on cannot open.
    bool failOpen = false;
    // When set before Load, the protocol slots get the drivers it makes instead.
    CDriverManager::DriverFactoryFunction driverFactory;
    std::vector<ReportedMessage> messages;
    std::vector<std::string> fatals;

private:
    platform::MonotonicClock* m_previousClock = nullptr;
};

}  // namespace test
