/*
 * Runs the driver against a simulated controller and judges it by results: the bytes left in the
 * request record, the values held by the controller, and the channel's state. A transfer needs an
 * open channel and a filled request record before its start, and then polls or one Complete to
 * bring it to its end. Two further groups leave the fixture's prepared driver aside: one opens the
 * channel through the driver manager, the other builds the driver over a missing or an existing
 * settings key.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inspector/plc/DravDriverFixture.h"
#include "inspector/plc/DriverManager.h"
#include "sim/DravPlcSimulator.h"
#include "support/CaseNames.h"

namespace {

using drav_test::kChannel;
using drav_test::kDeviceName;
using drav_test::kProgramKey;
using drav_test::kSelectCard;
using sim::DravArea;

// The driver against the simulated controller.
class DravDriverTest : public drav_test::DravDriverFixture {
protected:
    void SetUp() override
    {
        // The reset comes before the open, because opening the channel sets its state in the
        // records that are reset here.
        DravDriverFixture::SetUp();
        Open(m_plc.Slave());
    }

    sim::DravPlcSimulator m_plc;
};

TEST_F(DravDriverTest, ReadsRangesOfBothAreas)
{
    for (unsigned i = 0; i < 3; ++i) {
        m_plc.SetValue(DravArea::P, 100 + i, static_cast<std::uint16_t>(0x1234 + i));
        m_plc.SetValue(DravArea::M, 100 + i, static_cast<std::uint16_t>(0xFF00 + i));
    }
    // Six bytes are three variables, each stored low byte first, so 0x1234 comes back as 0x34,
    // 0x12.
    ASSERT_TRUE(Read('P', 100, 6));
    EXPECT_EQ(Data(6), (std::vector<int>{0x34, 0x12, 0x35, 0x12, 0x36, 0x12}));
    EXPECT_EQ(State().result, 0);
    ASSERT_TRUE(Read('M', 100, 6));
    EXPECT_EQ(Data(6), (std::vector<int>{0x00, 0xFF, 0x01, 0xFF, 0x02, 0xFF}));
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(m_plc.Handshakes(), 1);
}

TEST_F(DravDriverTest, AnyStationOtherThanMReadsTheP)
{
    m_plc.SetValue(DravArea::P, 5, 55);
    m_plc.SetValue(DravArea::M, 5, 77);
    // Neither a small m nor 0 picks the M area: both reads give 55 from P and not 77 from M.
    ASSERT_TRUE(Read('m', 5, 2));
    EXPECT_EQ(Data(2), (std::vector<int>{55, 0}));
    ASSERT_TRUE(Read(0, 5, 2));
    EXPECT_EQ(Data(2), (std::vector<int>{55, 0}));
}

TEST_F(DravDriverTest, ReadsTheLargestTransferOf64Variables)
{
    // The highest value is 63 * 1000 = 63000, which still fits in 16 bits, so no value wraps.
    for (unsigned i = 0; i < 64; ++i)
        m_plc.SetValue(DravArea::M, 1000 + i, static_cast<std::uint16_t>(i * 1000));
    ASSERT_TRUE(Read('M', 1000, 128));
    const std::vector<int> data = Data(128);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(data[2 * i] + 256 * data[2 * i + 1], i * 1000) << i;
    EXPECT_EQ(State().result, 0);
}

TEST_F(DravDriverTest, WritesRangesOfBothAreas)
{
    ASSERT_TRUE(Write('P', 10, {0x01, 0x00, 0x34, 0x12, 0xFF, 0xFF}));
    EXPECT_EQ(State().result, 0);
    ASSERT_TRUE(Write('M', 10, {0x02, 0x00, 0x00, 0x80}));
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(m_plc.Value(DravArea::P, 10), 1);
    EXPECT_EQ(m_plc.Value(DravArea::P, 11), 0x1234);
    EXPECT_EQ(m_plc.Value(DravArea::P, 12), 0xFFFF);
    EXPECT_EQ(m_plc.Value(DravArea::M, 10), 2);
    EXPECT_EQ(m_plc.Value(DravArea::M, 11), 0x8000);
    // Four bytes are two variables, so the write to M ends at 11 and leaves 12 at zero.
    EXPECT_EQ(m_plc.Value(DravArea::M, 12), 0);
}

TEST_F(DravDriverTest, ReadsAndWritesTheSelectedCard)
{
    // The last argument is the card, and each value equals its card number, so a read from the
    // wrong card is seen at once.
    m_plc.SetValue(DravArea::P, 1, 10, 10);
    m_plc.SetValue(DravArea::P, 1, 15, 15);
    SetRequest('P', 1, 2, 10);
    ASSERT_TRUE(m_driver->StartRead(kChannel, kSelectCard));
    PollToEnd();
    EXPECT_EQ(Data(2), (std::vector<int>{10, 0}));
    SetRequest('P', 1, 2, 15);
    ASSERT_TRUE(m_driver->StartRead(kChannel, kSelectCard));
    PollToEnd();
    EXPECT_EQ(Data(2), (std::vector<int>{15, 0}));
    SetRequest('M', 4, 2, 3);
    SetData({0x09, 0x00});
    ASSERT_TRUE(m_driver->StartWrite(kChannel, kSelectCard));
    PollToEnd();
    EXPECT_EQ(m_plc.Value(DravArea::M, 4, 3), 9);
    EXPECT_EQ(m_plc.Value(DravArea::M, 4, 0), 0);
    EXPECT_EQ(m_plc.SelectedCard(), 3U);
}

TEST_F(DravDriverTest, CompleteRunsAReadToItsEndInOneCall)
{
    m_plc.SetValue(DravArea::M, 20, 300);
    m_plc.SetValue(DravArea::M, 21, 400);
    SetRequest('M', 20, 4);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    EXPECT_TRUE(m_driver->Complete(kChannel));
    EXPECT_EQ(State().transferState, kTransferFinished);
    EXPECT_EQ(State().result, 0);
    // 300 is 0x012C and 400 is 0x0190, stored low byte first.
    EXPECT_EQ(Data(4), (std::vector<int>{0x2C, 0x01, 0x90, 0x01}));
}

TEST_F(DravDriverTest, CompleteRunsAWriteToItsEndInOneCall)
{
    SetRequest('P', 30, 4);
    SetData({0x01, 0x00, 0x02, 0x00});
    ASSERT_TRUE(m_driver->StartWrite(kChannel, 0));
    EXPECT_TRUE(m_driver->Complete(kChannel));
    EXPECT_EQ(State().transferState, kTransferFinished);
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(m_plc.Value(DravArea::P, 30), 1);
    EXPECT_EQ(m_plc.Value(DravArea::P, 31), 2);
}

TEST_F(DravDriverTest, PollAndCompleteWithoutATransferLeaveTheChannelIdle)
{
    // The finished state is set by hand. A poll or a Complete that finds no running transfer turns
    // it into idle, so a caller must take note of the end before it polls again.
    State().transferState = kTransferFinished;
    EXPECT_TRUE(m_driver->Poll(kChannel));
    EXPECT_EQ(State().transferState, kTransferIdle);
    State().transferState = kTransferFinished;
    EXPECT_TRUE(m_driver->Complete(kChannel));
    EXPECT_EQ(State().transferState, kTransferIdle);
}

TEST_F(DravDriverTest, AStartFailsWhileATransferRunsOrOnAChannelOfAnotherKind)
{
    SetRequest('P', 1, 2);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    EXPECT_FALSE(m_driver->StartRead(kChannel, 0));
    EXPECT_FALSE(m_driver->StartWrite(kChannel, 0));
    PollToEnd();
    // The transfer has ended by now, so the changed kind alone makes the next start fail.
    State().kind = kChannelNotStarted;
    EXPECT_FALSE(m_driver->StartRead(kChannel, 0));
}

TEST_F(DravDriverTest, AStartedTransferMarksTheRequestAndTheChannel)
{
    SetRequest('P', 1, 2);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    EXPECT_EQ(g_requestRecords[kChannel].bytes[kRequestFlags], kRequestStartedRead);
    EXPECT_EQ(State().transferState, kTransferRunning);
    // Without these polls the read would still be running and the write could not start.
    PollToEnd();
    SetData({1, 0});
    ASSERT_TRUE(m_driver->StartWrite(kChannel, 0));
    EXPECT_EQ(g_requestRecords[kChannel].bytes[kRequestFlags], kRequestStartedWrite);
}

TEST_F(DravDriverTest, NameVersionAndStatusGoIntoTheChannelsTextPart)
{
    EXPECT_EQ(m_driver->GetVersion(), 0x21);
    m_driver->WriteDriverName(kChannel);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_boardAreas[kChannel].TextPart()), "DRV");
    m_driver->WriteStatusText(kChannel);
    // Both calls write from the start of the text part, so the status replaces the name. Opening
    // alone does not give Ready: the status stays at Connection until a transfer starts.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_boardAreas[kChannel].TextPart())), Named("Connection"));
    ASSERT_TRUE(Read('P', 1, 2));
    m_driver->WriteStatusText(kChannel);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_boardAreas[kChannel].TextPart())), Named("Ready"));
}

TEST_F(DravDriverTest, TheTerminalCommandReachesTheController)
{
    m_plc.SetTerminalAnswer("STAT", "RUN\r");
    std::string reply;
    EXPECT_EQ(m_driver->SendCommand(kChannel, "STAT", reply), 0);
    EXPECT_EQ(reply, "RUN ");
    EXPECT_EQ(m_driver->SendCommand(kChannel, "NONE", reply), 103);
    EXPECT_EQ(reply, "NOK !");
    // Waits until the simulator has taken in both lines before the first is looked at; a terminal
    // command goes without the LF that opens a transfer command.
    ASSERT_TRUE(m_plc.WaitForLines(2));
    EXPECT_FALSE(m_plc.Lines()[0].openedByLf);
}

struct ValueCase {
    const char* name;
    std::string line;
    std::vector<int> stored;
};
using test::PrintTo;

class DravDriverValueTest : public DravDriverTest, public ::testing::WithParamInterface<ValueCase> {};

// A reply line is read as "%u" on 32 bits and its low 16 bits stored; a line that is no
// number leaves the bytes as they were and still counts as one variable.
TEST_P(DravDriverValueTest, AReplyLineIsReadAsAnUnsignedNumber)
{
    // The handshake first, so that the replaced answer is that of the read.
    ASSERT_TRUE(Read('P', 1, 2));
    // These bytes show whether a line stored anything: after a line that is no number, 0xAA 0xBB
    // stay. The 2 sent behind it must land in the second variable, which shows that the line still
    // used up the first.
    SetData({0xAA, 0xBB, 0xCC, 0xDD});
    m_plc.ReplaceNextAnswer(GetParam().line + "2\r");
    ASSERT_TRUE(Read('P', 1, 4));
    EXPECT_EQ(Data(4), (std::vector<int>{GetParam().stored[0], GetParam().stored[1], 2, 0}));
    EXPECT_EQ(State().result, 0);
}

// 70000 is 0x11170, so its low 16 bits 0x1170 are stored as 0x70, 0x11; 4294967297 is 2^32 + 1 and
// wraps to 1. The control bytes 0x0A, 0x01 and 0x1F are dropped, so 3 and 4 join to 34. That
// literal is split after \x01 because the hex escape would otherwise take in the 4.
INSTANTIATE_TEST_SUITE_P(
    Lines, DravDriverValueTest,
    ::testing::Values(ValueCase{"Largest", "65535\r", {0xFF, 0xFF}}, ValueCase{"MinusOne", "-1\r", {0xFF, 0xFF}},
                      ValueCase{"Plus", "+7\r", {7, 0}}, ValueCase{"JunkAfterDigits", "12x\r", {12, 0}},
                      ValueCase{"Above16Bits", "70000\r", {0x70, 0x11}},
                      ValueCase{"Above32Bits", "4294967297\r", {1, 0}},
                      ValueCase{"LeadingBlanks", "  5\r", {5, 0}}, ValueCase{"Letters", "abc\r", {0xAA, 0xBB}},
                      ValueCase{"Empty", "\r", {0xAA, 0xBB}}, ValueCase{"SignAlone", "-\r", {0xAA, 0xBB}},
                      ValueCase{"BlankAfterSign", "- 5\r", {0xAA, 0xBB}},
                      ValueCase{"ControlBytesIgnored", "\n3\x01" "4\x1F\r", {34, 0}},
                      ValueCase{"DigitsAfterJunkIgnored", "9 9\r", {9, 0}}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return test::NamePart(info.param.name); });

// The driver manager makes the DRAV driver for both DRAV protocols, in slot 0.
class DravDriverManagerTest : public drav_test::DravDriverFixture, public ::testing::WithParamInterface<int> {
protected:
    sim::DravPlcSimulator m_plc;
};

TEST_P(DravDriverManagerTest, TheManagerOpensTheDravDriverAndForwardsATransferToIt)
{
    const int protocol = GetParam();
    const int cardSelect = protocol == 101 ? 1 : 0;
    SetConnection(m_plc.Slave());
    // Protocol 101 selects cards and 100 does not. The request names card 2 in both cases, so with
    // 100 the value has to lie on card 0, because the card in the request is ignored.
    m_plc.SetValue(DravArea::M, 8, 0x4321, cardSelect ? 2 : 0);
    CDriverManager manager;
    ASSERT_TRUE(manager.OpenChannel(kChannel, 0, protocol, 'M', 87, 0, 0, 0, 0));
    EXPECT_EQ(manager.GetActiveSlot(), kSlotDrav);
    EXPECT_NE(dynamic_cast<CDravDriver*>(manager.ActiveDriver()), nullptr);
    EXPECT_EQ(manager.GetDriverVersion(kChannel), 0x21);
    SetRequest('M', 8, 2, 2);
    ASSERT_TRUE(manager.StartRead(kChannel, cardSelect));
    // The fixture's PollToEnd works on its own driver, which this test does not open, so the polls
    // go through the manager and the clock is moved on by hand.
    for (int polls = 0; State().transferState == kTransferRunning && polls < 1000; ++polls) {
        manager.Poll(kChannel);
        m_clock->Sleep(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(Data(2), (std::vector<int>{0x21, 0x43}));
    EXPECT_EQ(m_plc.Lines().back().text, "M8..8");
}

INSTANTIATE_TEST_SUITE_P(Protocols, DravDriverManagerTest, ::testing::Values(100, 101),
                         [](const ::testing::TestParamInfo<int>& info) { return "Protocol" + std::to_string(info.param); });

// The settings key of a first start, as the port finds it afterwards.
class DravDriverSettingsTest : public drav_test::DravDriverFixture {};

TEST_F(DravDriverSettingsTest, AMissingKeyGetsTheDriversDefaultsAndTheOpenFailsOnNone)
{
    {
        CRegistryKey parent(platform::RegistryRoot::LocalMachine());
        ASSERT_TRUE(parent.Open("SOFTWARE\\" + kProgramKey + "\\Interface"));
        // With the key gone, the driver has to write its defaults; among them is the connection
        // None, on which the open then fails with 101.
        parent.DeleteRecursive(kDeviceName);
        parent.Close();
    }
    CDravDriver driver(kProgramKey, kDeviceName);
    EXPECT_EQ(driver.GetStatusCode(), 100);
    EXPECT_EQ(driver.GetStatusText(), Named("Connection"));
    EXPECT_EQ(driver.OpenChannel(kChannel, 0, 100, 0, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0), 101);
    EXPECT_EQ(driver.GetStatusText(), Named("Hardware"));
    EXPECT_EQ(driver.GetStatus().GetFlag(), 0);
    // The kind is set even though the open failed, so it does not tell whether the port is open.
    EXPECT_EQ(State().kind, kChannelPcDriver);

    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    ASSERT_TRUE(key.Open(CSerialDevice::BuildSettingsKey(kProgramKey, kDeviceName)));
    std::string text;
    key.ReadString("Connection", text, "");
    EXPECT_EQ(text, "None");
    key.ReadString("Parameters", text, "");
    EXPECT_EQ(text, "9600,n,8,1");
    const std::pair<const char*, std::uint32_t> numbers[] = {{"RxQueue", 2048},   {"TxQueue", 1024},
                                                             {"RxTimeout", 500},  {"TxTimeout", 1000},
                                                             {"DSRTimeout", 3000}, {"Overlapped", 1}};
    // None of the expected numbers is 0, the fallback, so a missing value cannot pass.
    for (const auto& [name, expected] : numbers) {
        std::uint32_t value = 0;
        EXPECT_TRUE(key.ReadDword(name, value, 0)) << name;
        EXPECT_EQ(value, expected) << name;
    }
}

TEST_F(DravDriverSettingsTest, AnExistingKeyIsLeftAsItIs)
{
    SetConnection("COM7:");
    {
        CRegistryKey key(platform::RegistryRoot::LocalMachine());
        ASSERT_TRUE(key.Open(CSerialDevice::BuildSettingsKey(kProgramKey, kDeviceName)));
        // This makes a gap in an existing key. The driver writes its defaults only when the whole
        // key is missing, so RxTimeout must not come back as 500.
        key.DeleteValue("RxTimeout");
        key.Close();
    }
    CDravDriver driver(kProgramKey, kDeviceName);
    driver.OpenChannel(kChannel, 0, 100, 0, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0);
    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    ASSERT_TRUE(key.Open(CSerialDevice::BuildSettingsKey(kProgramKey, kDeviceName)));
    std::string text;
    key.ReadString("Connection", text, "");
    EXPECT_EQ(text, "COM7:");
    std::uint32_t value = 0;
    key.ReadDword("RxTimeout", value, 0);
    EXPECT_NE(value, 500U);
}

}  // namespace
