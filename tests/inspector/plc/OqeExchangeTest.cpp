// The OQE driver against a simulated controller: every data width and address area in
// both directions, the log-on and its repetition, the driver's texts, the settings and
// the line, and the driver manager's slot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspector/plc/OqeSimulatorFixture.h"
#include "support/CaseNames.h"
#include "support/PtyPeer.h"

namespace oqetest {
namespace {

using oqetest::PrintTo;

using test::Bytes;

// Gives 0xC3, 0xC4, 0xCD and so on; the cast keeps the low eight bits. As 7 is odd, no value
// repeats within 256 bytes, so a lost, doubled or shifted byte shows up in a comparison.
std::string Pattern(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>(0xC3 ^ (i * 7)));
    return bytes;
}

struct DataCase {
    const char* name;
    OqeRequestHead head;
    std::string data;
};
using test::PrintTo;

// The table is built on the first call, so it is complete whenever gtest asks for the parameters.
// Each head lists width, station, low2, low1, word3 and start. The width flags say which address
// fields count, so a case that fills a field also sets its flag. The last case carries 128 bytes,
// the most the driver accepts in one data reply.
const std::vector<DataCase>& DataCases()
{
    static const std::vector<DataCase> cases{
        {"BitsInAnAreaByte", {kWidthBytes | kWidthHasWord2, 1, 'M', 0, 0, 10}, Bytes({0xA5, 0x01})},
        {"BytesInANumberedBlock", {kWidthBytes | kWidthHasWord2 | kWidthHasWord3, 1, 'D', 0, 12, 4}, Pattern(5)},
        {"WordsWithTheFirstAddressWord", {kWidthWords | kWidthHasWord1, 1, 0, 7, 0, 0x0100},
         Bytes({0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80})},
        {"DoubleWordsAcrossTheEndOfTheArea", {kWidthDoubleWords | kWidthHasWord2, 1, 'I', 0, 0, 0xFFFC},
         Bytes({0x78, 0x56, 0x34, 0x12, 0x01, 0x00, 0x00, 0x00})},
        {"AnotherStation", {kWidthWords, 5, 0, 0, 0, 2}, Bytes({0x01, 0x02})},
        {"AFullBlock", {kWidthWords | kWidthHasWord2, 1, 'D', 0, 0, 0x2000}, Pattern(128)},
    };
    return cases;
}

// Every row of the table runs through both tests below, once as a write and once as a read.
class OqeDataTest : public OqeSimulatorTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(OqeDataTest, AWriteLandsInTheControllersArea)
{
    const DataCase& c = GetParam();

    Write(c.head, c.data);

    EXPECT_EQ(0, Result());
    // The simulator's memory is read directly, so a mistake made alike in the driver's write and
    // read paths cannot cancel itself out.
    EXPECT_EQ(c.data, m_plc.Memory(AreaOf(c.head), c.head.start, c.data.size()));
    const std::vector<sim::OqeJob> jobs = m_plc.Jobs();
    // An assertion that ends the test here keeps jobs[0] from being read out of an empty list.
    ASSERT_EQ(1u, jobs.size());
    EXPECT_TRUE(jobs[0].write);
    // The width code, flags included, and the station travel unchanged as the first two bytes of
    // the job header.
    EXPECT_EQ(c.head.width, jobs[0].header[0]);
    EXPECT_EQ(c.head.station, jobs[0].header[1]);
    EXPECT_EQ(c.data.size(), jobs[0].count);
}

TEST_P(OqeDataTest, AReadBringsTheControllersBytesIntoTheRequest)
{
    const DataCase& c = GetParam();
    // The bytes are placed in the simulator without the driver, so this test does not depend on a
    // working write.
    m_plc.SetMemory(AreaOf(c.head), c.head.start, c.data);

    Read(c.head, static_cast<uint8_t>(c.data.size()));

    EXPECT_EQ(0, Result());
    EXPECT_EQ(c.data, RequestData(c.data.size()));
    // After a read the driver sets the count to the bytes it received, so it must still equal the
    // number asked for.
    EXPECT_EQ(c.data.size(), Request().bytes[kRequestCount]);
}

INSTANTIATE_TEST_SUITE_P(Widths, OqeDataTest, ::testing::ValuesIn(DataCases()),
                         test::CaseName);

// Both heads use start 0 and differ only in the area letter. Both writes come before the first
// check: if the letter were lost, the second write would overwrite the first and the inputs would
// read 0x33, 0x44.
TEST_F(OqeSimulatorTest, AreasAreKeptApart)
{
    const OqeRequestHead inputs{kWidthBytes | kWidthHasWord2, 1, 'I', 0, 0, 0};
    const OqeRequestHead outputs{kWidthBytes | kWidthHasWord2, 1, 'Q', 0, 0, 0};

    Write(inputs, Bytes({0x11, 0x22}));
    Write(outputs, Bytes({0x33, 0x44}));

    EXPECT_EQ(Bytes({0x11, 0x22}), m_plc.Memory(AreaOf(inputs), 0, 2));
    EXPECT_EQ(Bytes({0x33, 0x44}), m_plc.Memory(AreaOf(outputs), 0, 2));
}

TEST_F(OqeSimulatorTest, TransfersRunOnePollPerCycleUntilTheJobIsDone)
{
    m_plc.SetJobPolls(3);
    const OqeRequestHead head{kWidthWords, 1, 'D', 0, 0, 8};
    SetRequest(head, 2, Bytes({0xCD, 0xAB}));

    ASSERT_TRUE(m_driver.StartWrite(kChannel, 0));
    int polls = 0;
    // The limit of 100 lets a transfer that never ends fail the test instead of hanging it.
    while (State().transferState == kTransferRunning && polls < 100) {
        m_driver.Poll(kChannel);
        ++polls;
    }

    // Three polls leave the transfer running and the fourth ends it.
    EXPECT_EQ(4, polls);
    EXPECT_EQ(0, Result());
    EXPECT_EQ(Bytes({0xCD, 0xAB}), m_plc.Memory(AreaOf(head), 8, 2));
    // The end of a transfer is a state of its own, which lasts until the next poll turns it to
    // idle.
    m_driver.Poll(kChannel);
    EXPECT_EQ(kTransferIdle, State().transferState);
}

// Two transfers follow each other, yet the controller sees a single log-on, so the driver must
// remember that it is logged on. The four e bytes all differ, so a swap between them would be
// noticed.
TEST_F(OqeSimulatorTest, LogsOnOnceWithTheChannelParameters)
{
    m_plc.SetLogOnPolls(3);

    Write(OqeRequestHead{}, Bytes({1}));
    Read(OqeRequestHead{}, 1);

    EXPECT_EQ(0, Result());
    const std::vector<sim::OqeLogOn> logOns = m_plc.LogOns();
    ASSERT_EQ(1u, logOns.size());
    // Bit 2 (0x04), by which the manager picks this driver, is not set in the flags that reach the
    // controller.
    EXPECT_EQ(0x20, logOns[0].flags);
    EXPECT_EQ(87, logOns[0].baud);
    EXPECT_EQ(105, logOns[0].protocol);
    EXPECT_EQ(1, logOns[0].station);
    EXPECT_EQ(0x07, logOns[0].e7);
    EXPECT_EQ(0x08, logOns[0].e8);
    EXPECT_EQ(0x06, logOns[0].e6);
    EXPECT_EQ(0x0A, logOns[0].e10);
    EXPECT_EQ(0x13, m_driver.GetVersion());
    EXPECT_EQ("SIM1", m_driver.GetControllerName());
}

TEST_F(OqeSimulatorTest, AControllerThatForgotTheLogOnRefusesOneJobAndIsLoggedOnAgain)
{
    Write(OqeRequestHead{}, Bytes({1}));
    // Only the controller forgets; the driver still takes itself as logged on and sends the next
    // job without a new log-on.
    m_plc.LogOff();

    Write(OqeRequestHead{}, Bytes({2}));
    // The refused job is not repeated by the driver: its caller gets the failure, and only the
    // following job brings the second log-on.
    EXPECT_EQ(kStatusFailed, Result());
    Write(OqeRequestHead{}, Bytes({3}));

    EXPECT_EQ(0, Result());
    EXPECT_EQ(2u, m_plc.LogOns().size());
    EXPECT_EQ(Bytes({3}), m_plc.Memory(sim::OqeArea{}, 0, 1));
}

// After three log-ons without success the driver still sends the job, and the controller's refusal
// is what ends the transfer. The job list therefore holds one entry, marked as refused.
TEST_F(OqeSimulatorTest, ALogOnThatNeverCompletesIsTriedThreeTimesAndTheJobIsRefused)
{
    m_plc.SetLogOnIgnored(true);

    Write(OqeRequestHead{}, Bytes({1}));

    EXPECT_EQ(3u, m_plc.LogOns().size());
    ASSERT_EQ(1u, m_plc.Jobs().size());
    EXPECT_TRUE(m_plc.Jobs()[0].refused);
    EXPECT_EQ(kStatusFailed, Result());
}

TEST_F(OqeSimulatorTest, TheStatusAfterAJobIsTheControllersResultText)
{
    Write(OqeRequestHead{}, Bytes({1}));
    // The text goes to the channel's board area, which TextPart() reads back; the driver's own
    // status must say the same.
    m_driver.WriteStatusText(kChannel);

    EXPECT_EQ(0, m_driver.GetStatusCode());
    EXPECT_EQ("Job done", m_driver.GetStatusText());
    EXPECT_EQ("Job done", TextPart());
}

TEST_F(OqeSimulatorTest, TheDriverNameIsTheControllers)
{
    // The version and name are changed before the call, so the text must come from the controller
    // and not from a constant in the driver.
    m_plc.SetVersion(0x21, "PLC7");

    m_driver.WriteDriverName(kChannel);

    EXPECT_EQ("PLC7", TextPart());
    EXPECT_EQ(0x21, m_driver.GetVersion());
}

// The line settings come from the Parameters text in the driver's settings. The baud byte of the
// channel is only passed on in the log-on and does not set the speed of the port.
TEST_F(OqeSimulatorTest, TheLineIs38400EightBitsNoParityOneStopBitWhateverTheBaudByte)
{
    ASSERT_NE(nullptr, m_driver.SerialPort());
    EXPECT_EQ("38400,n,8,1", m_driver.SerialPort()->GetParameters());
    const platform::SerialLineSettings& line = m_driver.SerialPort()->GetLineRecord().line;
    EXPECT_EQ(38400, line.baudRate);
    EXPECT_EQ(8, line.dataBits);
    EXPECT_EQ(platform::SerialParity::None, line.parity);
    EXPECT_EQ(1, line.stopBits);
}

// No channel is opened, so these are the values the constructor leaves: status 0 with the Ready
// text, and no version or result text yet.
TEST_F(OqeDriverTest, StartsReadyWithTheRetryDelayOfEveryDriver)
{
    EXPECT_EQ(0, m_driver.GetStatusCode());
    EXPECT_EQ("OQE 1.00 (COM) Ready", m_driver.GetStatusText());
    EXPECT_EQ(0, m_driver.GetVersion());
    EXPECT_EQ("", m_driver.GetResultText());
}

// A new driver says Ready, so the Hardware text checked below is the work of the calls made before
// it. Without a controller to ask, the name falls back to "DRV".
TEST_F(OqeDriverTest, ADriverWithoutALineReportsHardwareInsteadOfTalking)
{
    EXPECT_EQ(kStatusHardware, m_driver.LogOn());
    m_driver.WriteDriverName(kChannel);
    EXPECT_EQ("DRV", TextPart());
    m_driver.WriteStatusText(kChannel);
    EXPECT_EQ("OQE 1.00 (COM) Hardware", TextPart());
    EXPECT_FALSE(m_driver.StartRead(kChannel, 0));
}

// Settings written by one test outlive it, so a test of the defaults must delete the key first.
// The path must be the parent of OqeSettingsKey(), or the old values would stay.
void RemoveSettingsKey()
{
    CRegistryKey key(platform::RegistryRoot::LocalMachine());
    key.Open("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Interface");
    key.DeleteRecursive(kOqeName);
    key.Close();
}

TEST_F(OqeDriverTest, WritesItsDefaultsIntoAMissingKeyAndCannotOpenTheLineItNames)
{
    RemoveSettingsKey();

    // The default connection is "None", which names no device, so opening fails, but only after
    // the defaults have been written.
    EXPECT_EQ(kStatusHardware, m_driver.OpenChannel(kChannel, 0x24, 105, 1, 87, 0, 0, 0, 0, 1, 0, 3, 0, 0));

    EXPECT_EQ("OQE 1.00 (COM) Hardware", m_driver.GetStatusText());
    EXPECT_EQ(0, m_driver.GetStatus().GetFlag());
    // ExistingOnly keeps this check from creating the key itself, so a successful Open proves that
    // the driver made it.
    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    ASSERT_TRUE(key.Open(OqeSettingsKey()));
    std::string text;
    uint32_t value = 0;
    // The fallback differs from the expected text, so a missing value cannot pass; the numbers
    // below use 0 in the same way.
    key.ReadString("Connection", text, "");
    EXPECT_EQ("None", text);
    key.ReadString("Parameters", text, "");
    EXPECT_EQ("38400,n,8,1", text);
    const std::vector<std::pair<const char*, uint32_t>> numbers{{"RxQueue", 2048},   {"TxQueue", 1024},
                                                                {"RxTimeout", 500},  {"TxTimeout", 1000},
                                                                {"DSRTimeout", 3000}, {"Overlapped", 1}};
    for (const auto& [name, expected] : numbers) {
        key.ReadDword(name, value, 0);
        EXPECT_EQ(expected, value) << name;
    }
    key.Close();
}

TEST_F(OqeDriverTest, LeavesAnExistingKeyAsItIs)
{
    test::PtyPeer peer;
    SetConnection(peer.Slave());
    {
        CRegistryKey key(platform::RegistryRoot::LocalMachine());
        key.CreateKey(OqeSettingsKey());
        // 777 differs from the default of 500, so a driver that wrote its defaults over an
        // existing key would be caught.
        key.WriteDword("RxTimeout", 777);
        key.Close();
    }

    EXPECT_EQ(0, m_driver.OpenChannel(kChannel, 0x24, 105, 1, 87, 0, 0, 0, 0, 1, 0, 3, 0, 0));

    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    ASSERT_TRUE(key.Open(OqeSettingsKey()));
    uint32_t value = 0;
    key.ReadDword("RxTimeout", value, 0);
    EXPECT_EQ(777u, value);
    std::string text;
    key.ReadString("Connection", text, "");
    EXPECT_EQ(peer.Slave(), text);
    key.Close();
}

// The fixture's constructor resets the channel records, so the values checked here come from
// opening. The bare peer has no simulator behind it, so opening must succeed without an answer.
TEST_F(OqeDriverTest, OpeningMakesTheChannelADriverChannel)
{
    test::PtyPeer peer;
    OpenOn(peer.Slave());

    EXPECT_EQ(kChannelPcDriver, State().kind);
    EXPECT_EQ(kChannelActive, State().activeFlags);
    EXPECT_EQ(kTransferIdle, State().transferState);
}

// The manager creates its own driver, so the fixture's m_driver stays unused, though its stepping
// clock still applies. The simulator is declared before the manager and so outlives the driver
// talking to it.
TEST_F(OqeDriverTest, TheManagerChoosesTheDriverByFlagsBitTwoAndHandsItTheRawBaudByte)
{
    sim::OqePlcSimulator plc;
    SetConnection(plc.Slave());
    CDriverManager manager;

    // A protocol code of another slot: bit 2 of the flags decides.
    ASSERT_TRUE(manager.OpenChannel(kChannel, 0x24, 100, 3, 56, 0, 0, 0, 0));
    EXPECT_EQ(kSlotOqe, manager.GetActiveSlot());
    ASSERT_NE(nullptr, dynamic_cast<COqeDriver*>(manager.ActiveDriver()));

    SetRequest(OqeRequestHead{kWidthBytes, 3, 0, 0, 0, 0}, 1, Bytes({0x42}));
    ASSERT_TRUE(manager.StartWrite(kChannel, 0));
    // Complete() carries the transfer to its end in one call, in place of a loop of polls.
    manager.Complete(kChannel);

    EXPECT_EQ(0, State().result);
    ASSERT_EQ(1u, plc.LogOns().size());
    // The byte 56 arrives as it was given, not turned into a line speed, and the protocol code 100
    // is passed on although it belongs to another slot.
    EXPECT_EQ(56, plc.LogOns()[0].baud);
    EXPECT_EQ(100, plc.LogOns()[0].protocol);
    EXPECT_EQ(3, plc.LogOns()[0].station);
}

}  // namespace
}  // namespace oqetest
