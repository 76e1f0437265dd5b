/*
 * Checks how the driver manager turns a protocol code and flags into a slot, opens a channel there
 * and passes later calls to the driver of the active slot. The fixture points the settings of
 * every slot at one pseudo terminal and gives the manager a factory that makes recording drivers.
 * A test opens a channel and then reads back what the driver was given. The channel states,
 * request records and board areas are globals, so the fixture resets the channel records before
 * and after each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlcTestSupport.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DriverManager.h"
#include "support/PtyPeer.h"
#include "support/CaseNames.h"

namespace {

// For a protocol that is not selected, slot holds -1, the value the test starts with.
struct SlotCase {
    int protocol;
    int flags;
    bool selected;
    int slot;
};

// GoogleTest finds this overload through the type of the argument and uses it to print a failing
// case readably.
void PrintTo(const SlotCase& c, std::ostream* os)
{
    *os << "protocol " << c.protocol << " flags " << c.flags;
}

class SelectSlotTest : public ::testing::TestWithParam<SlotCase> {};

// Flag bit 2 wins over the protocol: 0x04 leads to OQE even with protocol 0 or 100. 0xFB has every
// bit but that one, so protocol 100 keeps its own slot.
const SlotCase kSlotCases[] = {
    {100, 0, true, kSlotDrav},   {101, 0, true, kSlotDrav},  {102, 0, true, kSlotKeltra},
    {103, 0, true, kSlotKeltra}, {104, 0, true, kSlotKx2},   {105, 0, false, -1},
    {99, 0, false, -1},          {0, 0x04, true, kSlotOqe},  {100, 0x04, true, kSlotOqe},
    {102, 0xFF, true, kSlotOqe}, {100, 0xFB, true, kSlotDrav},
};

}  // namespace

// Starting at -1 means that a refusal must not leave a real slot number behind.
TEST_P(SelectSlotTest, ChoosesTheSlotOfTheProtocolOrOfFlagsBit2)
{
    int slot = -1;
    EXPECT_EQ(CDriverManager::SelectSlot(GetParam().protocol, GetParam().flags, slot), GetParam().selected);
    EXPECT_EQ(slot, GetParam().slot);
}

// Test names must be unique, and protocol 100 occurs with three different flags, so both numbers
// go into the name.
INSTANTIATE_TEST_SUITE_P(Protocols, SelectSlotTest, ::testing::ValuesIn(kSlotCases), [](const auto& info) {
    return "Protocol" + test::NamePart(info.param.protocol) + "Flags" + test::NamePart(info.param.flags);
});

// The names end in a space, which counts in the comparison. Code 102 stands in two slots and 103
// in none, so the codes alone do not tell which slot a protocol uses.
TEST(DriverManager, HasTheSixSlotsWithTheirNamesAndNoDrivers)
{
    CDriverManager manager;
    const char* names[] = {"DRAV 1.10 (COM) ",       "DRAV MP 1.10 (COM) ", "KELTRA 7xx 1.00 (COM) ",
                           "KELTRA 716 1.00 (COM) ", "KX2 1.00 (COM) ",     "OQE 1.00 (COM) "};
    const int codes[] = {100, 101, 102, 102, 104, 105};
    for (int slot = 0; slot < kProtocolSlotCount; ++slot) {
        EXPECT_EQ(manager.GetProtocolName(slot), names[slot]);
        EXPECT_EQ(manager.GetSlot(slot).protocolCode, codes[slot]);
        EXPECT_EQ(manager.GetSlot(slot).driver, nullptr);
        EXPECT_EQ(manager.GetSlot(slot).opened, 0);
    }
    // Index 6 is one past the last slot and gives an empty name.
    EXPECT_EQ(manager.GetProtocolName(6), "");
}

// This range is wider than what SelectSlot accepts without flags: 105 is a PC protocol but selects
// no slot unless flag bit 2 is set.
TEST(DriverManager, KnowsThePcProtocols)
{
    EXPECT_FALSE(CDriverManager::IsPcProtocol(99));
    for (int code = 100; code <= 105; ++code)
        EXPECT_TRUE(CDriverManager::IsPcProtocol(code));
    EXPECT_FALSE(CDriverManager::IsPcProtocol(106));
}

namespace {

// A manager whose slots get recording drivers; the KX2 slot keeps none.
class DriverManagerFixture : public ::testing::Test {
protected:
    // The body runs after all members are built, so the settings scope and the peer already exist.
    // The settings must be written before a test opens a channel.
    DriverManagerFixture()
    {
        ResetChannelRecords();
        for (int slot = 0; slot < kProtocolSlotCount; ++slot)
            test::WriteMachineStrings(test::InterfaceKey(kProtocolSlotNames[slot]), {{"Connection", m_peer.Slave()}});
    }
    // This runs before the members are destroyed, so the drivers still exist while the records are
    // reset.
    ~DriverManagerFixture() override { ResetChannelRecords(); }

    // The cast holds because the factory below makes no other driver type. The result is null for
    // a slot without a driver, and the manager keeps ownership, so a pointer fetched earlier must
    // not be used after DeleteDrivers.
    test::RecordingDriver* Driver(int slot) const
    {
        return static_cast<test::RecordingDriver*>(m_manager.GetSlot(slot).driver.get());
    }
    // The last four arguments all differ, so a mix-up between them can be seen.
    bool OpenDrav(int baudByte, int channel = 0)
    {
        return m_manager.OpenChannel(channel, 0, 100, 'M', baudByte, 1, 2, 3, 4);
    }

    // Declaration order matters: the manager comes last and is destroyed first, while the
    // settings, the peer and the list its factory writes to still exist.
    test::ScopedMachineSettings m_settings;
    test::PtyPeer m_peer;
    std::vector<int> m_createdSlots;
    CDriverManager m_manager{[this](int slot, const std::string& key, const std::string& name) {
        // Noted before the driver is made, so the list also holds attempts that give no driver.
        m_createdSlots.push_back(slot);
        return slot == kSlotKx2 ? nullptr : std::make_unique<test::RecordingDriver>(key, name);
    }};
};

// One baud byte with the code the driver receives and the rate its line ends up with.
struct BaudCase {
    int baudByte;
    int code;
    int rate;
};

void PrintTo(const BaudCase& c, std::ostream* os)
{
    *os << "baud byte " << c.baudByte;
}

// The codes 0 to 7 rise with the rate, from 1200 to 115200. The bytes 0 and 255 both end at code
// 3, which is 9600.
const BaudCase kBaudCases[] = {
    {17, 7, 115200}, {18, 0, 1200}, {25, 4, 19200}, {36, 1, 2400}, {56, 5, 38400},
    {72, 2, 4800},   {87, 6, 57600}, {0, 3, 9600},  {255, 3, 9600},
};

class BaudByteTest : public DriverManagerFixture, public ::testing::WithParamInterface<BaudCase> {};

}  // namespace

// Follows the byte through all three stages: byte 56 becomes code 5 in the driver and 38400 on the
// line.
TEST_P(BaudByteTest, OpensThePortAtTheRateOfTheBaudByte)
{
    EXPECT_EQ(CDriverManager::BaudCodeOfByte(GetParam().baudByte), GetParam().code);
    ASSERT_TRUE(OpenDrav(GetParam().baudByte));
    EXPECT_EQ(Driver(kSlotDrav)->opened.baudCode, GetParam().code);
    ASSERT_NE(Driver(kSlotDrav)->Line(), nullptr);
    EXPECT_EQ(Driver(kSlotDrav)->Line()->line.baudRate, GetParam().rate);
}

INSTANTIATE_TEST_SUITE_P(BaudBytes, BaudByteTest, ::testing::ValuesIn(kBaudCases),
                         [](const auto& info) { return "Byte" + test::NamePart(info.param.baudByte); });

// Flags 0x33 arrive as 0x30, without the two lowest bits. Protocol 101 reaches the driver
// unchanged although it shares the slot, name and settings key of 100.
TEST_F(DriverManagerFixture, OpenChannelPassesTheChannelAndTheLineCodesOfEveryDriver)
{
    ASSERT_TRUE(m_manager.OpenChannel(1, 0x33, 101, 'P', 56, 5, 6, 7, 8));
    EXPECT_EQ(m_manager.GetActiveSlot(), kSlotDrav);
    EXPECT_EQ(m_createdSlots, std::vector<int>{kSlotDrav});
    const test::OpenChannelCall& call = Driver(kSlotDrav)->opened;
    EXPECT_EQ(call.channel, 1);
    EXPECT_EQ(call.flags, 0x30);
    EXPECT_EQ(call.protocol, 101);
    EXPECT_EQ(call.station, 'P');
    EXPECT_EQ(call.baudCode, 5);
    EXPECT_EQ(call.f, 5);
    EXPECT_EQ(call.g, 6);
    EXPECT_EQ(call.h, 7);
    EXPECT_EQ(call.l, 8);
    EXPECT_EQ(call.portNumber, 1);
    EXPECT_EQ(call.parityCode, 0);
    EXPECT_EQ(call.dataBitsCode, 3);
    EXPECT_EQ(call.stopBitsCode, 0);
    EXPECT_EQ(call.handshake, 0);
    EXPECT_EQ(Driver(kSlotDrav)->GetDeviceName(), "DRAV 1.10 (COM) ");
    EXPECT_EQ(Driver(kSlotDrav)->GetSettingsKey(), test::InterfaceKey("DRAV 1.10 (COM) "));
    EXPECT_EQ(m_manager.GetSlot(kSlotDrav).opened, 1);
    EXPECT_EQ(g_channelStates[1].kind, 33);
}

// Stop bits code 4 becomes 2 stop bits on the line, where the DRAV driver gets code 0.
TEST_F(DriverManagerFixture, KeltraRunsWithTwoStopBitsAndNoParity)
{
    ASSERT_TRUE(m_manager.OpenChannel(0, 0, 103, 1, 25, 0, 0, 0, 0));
    EXPECT_EQ(m_manager.GetActiveSlot(), kSlotKeltra);
    EXPECT_EQ(Driver(kSlotKeltra)->opened.stopBitsCode, 4);
    EXPECT_EQ(Driver(kSlotKeltra)->GetDeviceName(), "KELTRA 7xx 1.00 (COM) ");
    const SerialLineRecord* line = Driver(kSlotKeltra)->Line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->line.stopBits, 2);
    EXPECT_EQ(line->line.parity, platform::SerialParity::None);
    EXPECT_EQ(line->line.dataBits, 8);
    EXPECT_EQ(line->line.baudRate, 19200);
}

// For another protocol byte 87 would become code 6. Flag bit 2 has done its work in choosing the
// slot and is not passed on.
TEST_F(DriverManagerFixture, TheOqeDriverGetsTheBaudByteUnchanged)
{
    ASSERT_TRUE(m_manager.OpenChannel(0, 0x04, 100, 1, 87, 0, 0, 0, 0));
    EXPECT_EQ(m_manager.GetActiveSlot(), kSlotOqe);
    EXPECT_EQ(Driver(kSlotOqe)->opened.baudCode, 87);
    EXPECT_EQ(Driver(kSlotOqe)->opened.flags, 0);
}

// The refused call neither replaces the first driver nor asks the factory again.
TEST_F(DriverManagerFixture, ASecondChannelOfTheSameProtocolFails)
{
    ASSERT_TRUE(OpenDrav(0, 0));
    test::RecordingDriver* first = Driver(kSlotDrav);
    EXPECT_FALSE(OpenDrav(0, 1));
    EXPECT_EQ(Driver(kSlotDrav), first);
    EXPECT_EQ(first->opened.channel, 0);
    EXPECT_EQ(m_createdSlots.size(), 1u);
    EXPECT_EQ(m_manager.GetSlot(kSlotDrav).openResult, 0);
}

// A known protocol makes its slot active and counts as opened even when no driver results. The
// unknown protocol 99 changes nothing, so KX2 stays active.
TEST_F(DriverManagerFixture, AProtocolWithoutADriverFails)
{
    EXPECT_FALSE(m_manager.OpenChannel(0, 0, 104, 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(m_manager.GetActiveSlot(), kSlotKx2);
    EXPECT_EQ(m_manager.GetSlot(kSlotKx2).opened, 1);
    EXPECT_FALSE(m_manager.OpenChannel(0, 0, 99, 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(m_manager.GetActiveSlot(), kSlotKx2);
    // The protocols' own factory has no driver for KX2 either.
    CDriverManager plain;
    EXPECT_FALSE(plain.OpenChannel(0, 0, 104, 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(plain.ActiveDriver(), nullptr);
}

TEST_F(DriverManagerFixture, ADriverWhosePortCannotOpenFailsAndStaysInItsSlot)
{
    // Overrides the connection set by the fixture, and has to come before the open.
    test::WriteMachineStrings(test::InterfaceKey(kProtocolSlotNames[kSlotDrav]), {{"Connection", "None"}});
    EXPECT_FALSE(OpenDrav(0));
    ASSERT_NE(Driver(kSlotDrav), nullptr);
    EXPECT_EQ(Driver(kSlotDrav)->GetStatusText(), "DRAV 1.10 (COM) Hardware");
    m_manager.DeleteDrivers();
    EXPECT_EQ(Driver(kSlotDrav), nullptr);
}

// Without an open channel the calls return a connection status, 0 or false instead of reaching for
// a driver.
TEST_F(DriverManagerFixture, TheForwardersReachTheDriverOfTheActiveSlot)
{
    std::string reply;
    EXPECT_EQ(m_manager.SendCommand(0, "x", reply), kStatusConnection);
    EXPECT_EQ(m_manager.GetDriverVersion(0), 0);
    EXPECT_FALSE(m_manager.StartRead(0, 101));
    EXPECT_FALSE(m_manager.Poll(0));
    ASSERT_TRUE(OpenDrav(0));
    EXPECT_EQ(m_manager.GetDriverVersion(0), 0x21);
    EXPECT_EQ(m_manager.SendCommand(0, "ST", reply), kStatusReady);
    EXPECT_EQ(reply, "echo ST");
    m_manager.WriteDriverName(0);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_boardAreas[0].TextPart()), "RDR");
    m_manager.WriteStatusText(0);
    // The two spaces come from the name's own trailing space and the one before "is".
    EXPECT_STREQ(reinterpret_cast<const char*>(g_boardAreas[0].TextPart()),
                 "Connection to device DRAV 1.10 (COM)  is ready");
    EXPECT_TRUE(m_manager.StartWrite(0, 101));
    EXPECT_EQ(g_requestRecords[0].bytes[0], 192);
    EXPECT_EQ(g_channelStates[0].transferState, 128);
    // The write is still running, so a read is refused until Complete has ended it.
    EXPECT_FALSE(m_manager.StartRead(0, 101));
    EXPECT_TRUE(m_manager.Complete(0));
    EXPECT_TRUE(m_manager.StartRead(0, 101));
    EXPECT_EQ(g_requestRecords[0].bytes[0], 128);
}

// One round is 40 skipped steps and one that reaches the driver, 41 in all, so 82 cycles make
// exactly two polls.
TEST_F(DriverManagerFixture, PollSkipsFortyStepsOfADriverInErrorWithoutTouchingTheTransfer)
{
    ASSERT_TRUE(OpenDrav(0));
    g_channelStates[0].transferState = kTransferRunning;
    Driver(kSlotDrav)->SetStatusCode(kStatusTimeout);
    int made = 0;
    for (int cycle = 0; cycle < 82; ++cycle)
        made += m_manager.Poll(0) ? 1 : 0;
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Driver(kSlotDrav)->polls, 2);
    EXPECT_EQ(g_channelStates[0].transferState, kTransferRunning);
    // Once the status is ready again, no step is skipped.
    Driver(kSlotDrav)->SetStatusCode(kStatusReady);
    for (int cycle = 0; cycle < 5; ++cycle)
        EXPECT_TRUE(m_manager.Poll(0));
}
