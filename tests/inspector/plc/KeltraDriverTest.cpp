// The KELTRA driver against the simulated PLC: blocks of every data kind read and
// written at the bottom, in the middle and at the top of the data area, the base address
// and the driver's texts.

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "KeltraTestLine.h"
#include "sim/KeltraPlcSimulator.h"
#include "support/CaseNames.h"

namespace {

using test::Bytes;

// Raw bytes as the copy rules lay them into the request: a WORD 0x1234 is 34 12, a
// DWORD 0x12345678 is 78 56 34 12; the driver moves them unchanged.
struct BlockCase {
    const char* name;
    uint16_t base;
    // Counted from base. The PLC sees the 16-bit sum of both, so 0xFF00 and 0x00FE give 0xFFFE.
    uint16_t requestAddress;
    std::string bytes;
};

void PrintTo(const BlockCase& c, std::ostream* out)
{
    *out << c.name;
}

// The values do not repeat within 256 bytes, so a shifted, swapped or missing byte shows up in a
// comparison.
std::string Block(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>(0xA0 ^ i));
    return bytes;
}

// The block past the top starts at 0xFFFE, so its four bytes lie at 0xFFFE, 0xFFFF, 0x0000 and
// 0x0001. The one at the top ends exactly at 0xFFFF.
const BlockCase kBlockCases[] = {
    {"BitsAtTheBottom", 0x0100, 0x0000, Bytes({0xA5})},
    {"BytesInTheMiddle", 0x0100, 0x0345, Bytes({0x01, 0x7F, 0x80})},
    {"WordsLowByteFirst", 0x2000, 0x0010, Bytes({0x34, 0x12, 0xFF, 0xFF})},
    {"DoubleWordsLowByteFirst", 0x2000, 0x0020, Bytes({0x78, 0x56, 0x34, 0x12})},
    {"AtTheTopOfTheMemory", 0xFF00, 0x00FC, Bytes({0x11, 0x22, 0x33, 0x44})},
    {"PastTheTopIntoTheBottom", 0xFF00, 0x00FE, Bytes({0x11, 0x22, 0x33, 0x44})},
    {"AWholeBlockOf128Bytes", 0x0400, 0x0000, Block(128)},
};

class KeltraBlockTest : public ::testing::TestWithParam<BlockCase> {
protected:
    // The addition is done in int, and the cast brings it back to 16 bits so that it wraps as the
    // PLC's addresses do.
    uint16_t PlcAddress() const { return static_cast<uint16_t>(GetParam().base + GetParam().requestAddress); }

    // The line must come first: the simulator is built on its peer and has to be gone before the
    // line is.
    test::KeltraLine m_line;
    test::KeltraPlcSimulator m_plc{m_line.Peer()};
};

// The base is set before Open because the driver asks for it while the channel opens. A later
// change would not reach the driver.
TEST_P(KeltraBlockTest, ReadsTheBytesAsThePlcHoldsThem)
{
    m_plc.SetBaseAddress(GetParam().base);
    m_plc.SetMemory(PlcAddress(), GetParam().bytes);
    ASSERT_TRUE(m_line.Open());
    ASSERT_TRUE(m_line.Read(GetParam().requestAddress, static_cast<uint8_t>(GetParam().bytes.size())));
    EXPECT_EQ(m_line.State().result, 0);
    EXPECT_EQ(m_line.RequestData(0, GetParam().bytes.size()), GetParam().bytes);
}

// The result is taken from the simulator's memory, not read back through the driver, so an error
// made equally in both directions cannot hide.
TEST_P(KeltraBlockTest, WritesTheBytesIntoThePlcUnchanged)
{
    m_plc.SetBaseAddress(GetParam().base);
    ASSERT_TRUE(m_line.Open());
    ASSERT_TRUE(m_line.Write(GetParam().requestAddress, GetParam().bytes));
    EXPECT_EQ(m_line.State().result, 0);
    EXPECT_EQ(m_plc.Memory(PlcAddress(), GetParam().bytes.size()), GetParam().bytes);
    // Nothing beyond the block changed.
    EXPECT_EQ(m_plc.Memory(static_cast<uint16_t>(PlcAddress() + GetParam().bytes.size()), 1), Bytes({0}));
}

INSTANTIATE_TEST_SUITE_P(Blocks, KeltraBlockTest, ::testing::ValuesIn(kBlockCases),
                         test::CaseName);

class KeltraDriverTest : public ::testing::Test {
protected:
    test::KeltraLine m_line;
    test::KeltraPlcSimulator m_plc{m_line.Peer()};
};

// The count in the request record itself is cut from 200 to 128. Reading 129 bytes back shows that
// the byte after the block stayed 0.
TEST_F(KeltraDriverTest, ALargerRequestMovesTheFirst128Bytes)
{
    m_plc.SetBaseAddress(0x1000);
    m_plc.SetMemory(0x1000, Block(200));
    ASSERT_TRUE(m_line.Open());
    ASSERT_TRUE(m_line.Read(0, 200));
    EXPECT_EQ(g_requestRecords[0].bytes[kRequestCount], kRequestMaxCount);
    // The two addresses are the first and the last byte, high byte first. The frame's last byte is
    // the XOR of the six before it: 07 and 82 give 85, 10 gives 95, 00 leaves it, 10 gives 85 and
    // 7F gives FA.
    EXPECT_EQ(m_line.RequestData(0, 129), Block(128) + Bytes({0}));
    // The request names the addresses 0x1000 to 0x107F.
    EXPECT_EQ(m_plc.Frames().back(), Bytes({0x07, 0x82, 0x10, 0x00, 0x10, 0x7F, 0xFA}));
}

// No base is set here, and request address 0x0010 meets PLC address 0x0010, so the simulator's
// base starts at 0.
TEST_F(KeltraDriverTest, TheModel716OpensTheSameDriverUnderTheSeriesName)
{
    m_plc.SetMemory(0x0010, Bytes({0x42}));
    ASSERT_TRUE(m_line.Open(0, 103));
    EXPECT_EQ(m_line.Manager().GetActiveSlot(), kSlotKeltra);
    ASSERT_NE(m_line.Driver(), nullptr);
    EXPECT_EQ(m_line.Driver()->GetDeviceName(), test::kKeltraName);
    ASSERT_TRUE(m_line.Read(0x0010, 1));
    EXPECT_EQ(m_line.RequestData(0, 1), Bytes({0x42}));
}

// The four frames are one read of the base at 0x0040 and 0x0041 and three block reads. For a
// single byte the first and last address are the same, here 0x0800 each time, even after the base
// has changed.
TEST_F(KeltraDriverTest, TheBaseIsReadOnceAtTheStartOfTheChannel)
{
    m_plc.SetBaseAddress(0x0800);
    ASSERT_TRUE(m_line.Open());
    ASSERT_TRUE(m_line.Read(0, 1));
    ASSERT_TRUE(m_line.Read(0, 1));
    // A later change of the published base is not seen.
    m_plc.SetBaseAddress(0x0900);
    ASSERT_TRUE(m_line.Read(0, 1));
    const auto frames = m_plc.Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], Bytes({0x07, 0x82, 0x00, 0x40, 0x00, 0x41, 0x84}));
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], Bytes({0x07, 0x82, 0x08, 0x00, 0x08, 0x00, 0x85})) << i;
}

// 0xFFFF is also the driver's mark for an unknown base, so the two cannot be told apart. One
// request at the open and a pair for each of the two reads make five frames.
TEST_F(KeltraDriverTest, APublishedBaseOf0xFFFFCountsAsUnreadAndIsAskedForAtEveryStart)
{
    m_plc.SetBaseAddress(0xFFFF);
    ASSERT_TRUE(m_line.Open());
    EXPECT_EQ(m_line.Driver()->GetBaseAddress(), CKeltraDriver::kBaseUnknown);
    ASSERT_TRUE(m_line.Read(0x0001, 1));
    ASSERT_TRUE(m_line.Read(0x0001, 1));
    const auto frames = m_plc.Frames();
    ASSERT_EQ(frames.size(), 5u);
    const std::string readBase = Bytes({0x07, 0x82, 0x00, 0x40, 0x00, 0x41, 0x84});
    // 0x0001 + 0xFFFF wraps to 0.
    const std::string readBlock = Bytes({0x07, 0x82, 0x00, 0x00, 0x00, 0x00, 0x85});
    EXPECT_EQ(frames, (std::vector<std::string>{readBase, readBase, readBlock, readBase, readBlock}));
}

// With 0 the simulator is silent from the first frame on, so the request for the base at the open
// gets no answer.
TEST_F(KeltraDriverTest, ABaseThatCannotBeReadKeepsTransfersFromStartingUntilItIsRead)
{
    m_plc.Faults().silentAfterFrames = 0;
    ASSERT_TRUE(m_line.Open());
    // The channel is open and ready; only the base is missing.
    EXPECT_EQ(m_line.Driver()->GetStatusCode(), kStatusReady);
    EXPECT_EQ(m_line.Driver()->GetBaseAddress(), CKeltraDriver::kBaseUnknown);
    // The 7 is only a marker: a refused start must leave the earlier result as it was.
    m_line.State().result = 7;
    EXPECT_FALSE(m_line.Manager().StartRead(0, 0));
    EXPECT_EQ(m_line.State().transferState, kTransferIdle);
    EXPECT_EQ(m_line.State().result, 7);
    // From here the simulator answers again, and the next start asks for the base once more before
    // it moves the block. Request address 0x0002 then lies at 0x0302.
    m_plc.Faults().silentAfterFrames = -1;
    m_plc.SetBaseAddress(0x0300);
    m_plc.SetMemory(0x0302, Bytes({0x5A}));
    ASSERT_TRUE(m_line.Read(0x0002, 1));
    EXPECT_EQ(m_line.Driver()->GetBaseAddress(), 0x0300);
    EXPECT_EQ(m_line.RequestData(0, 1), Bytes({0x5A}));
}

// No poll comes between the two starts, so the read is still running. The refused write must not
// overwrite the flags of the read.
TEST_F(KeltraDriverTest, AStartWhileATransferRunsIsRefused)
{
    ASSERT_TRUE(m_line.Open());
    test::KeltraLine::SetRequest(0, 0, 1);
    ASSERT_TRUE(m_line.Manager().StartRead(0, 0));
    EXPECT_FALSE(m_line.Manager().StartWrite(0, 0));
    EXPECT_EQ(g_requestRecords[0].bytes[kRequestFlags], kRequestStartedRead);
}

// The first poll after a finished transfer only moves the state to idle. Neither it nor Complete
// sends a frame, so the frame count stays the same.
TEST_F(KeltraDriverTest, APollWithoutARunningTransferLeavesTheChannelIdle)
{
    ASSERT_TRUE(m_line.Open());
    ASSERT_TRUE(m_line.Read(0, 1));
    const std::size_t frames = m_plc.Frames().size();
    EXPECT_EQ(m_line.State().transferState, kTransferFinished);
    EXPECT_TRUE(m_line.Manager().Poll(0));
    EXPECT_EQ(m_line.State().transferState, kTransferIdle);
    EXPECT_TRUE(m_line.Manager().Complete(0));
    EXPECT_EQ(m_plc.Frames().size(), frames);
}

// No poll is made here: Complete alone has to send the request, take the answer and store the
// data.
TEST_F(KeltraDriverTest, CompleteRunsTheWholeTransferLikeAPoll)
{
    m_plc.SetMemory(0x0020, Bytes({0x01, 0x02}));
    ASSERT_TRUE(m_line.Open());
    test::KeltraLine::SetRequest(0, 0x0020, 2);
    ASSERT_TRUE(m_line.Manager().StartRead(0, 0));
    ASSERT_TRUE(m_line.Manager().Complete(0));
    EXPECT_EQ(m_line.State().transferState, kTransferFinished);
    EXPECT_EQ(m_line.RequestData(0, 2), Bytes({0x01, 0x02}));
}

TEST_F(KeltraDriverTest, ShowsItsNameVersionAndStatusInTheChannelText)
{
    ASSERT_TRUE(m_line.Open());
    EXPECT_EQ(m_line.Manager().GetDriverVersion(0), 0x21);
    m_line.Manager().WriteDriverName(0);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_boardAreas[0].TextPart()), "DRV");
    m_line.Manager().WriteStatusText(0);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_boardAreas[0].TextPart()), "KELTRA 7xx 1.00 (COM) Ready");
    // The driver reports ready for a command but leaves the reply alone, so the text set
    // beforehand must survive. The single frame is the request for the base at the open.
    std::string reply = "untouched";
    EXPECT_EQ(m_line.Manager().SendCommand(0, "X", reply), kStatusReady);
    EXPECT_EQ(reply, "untouched");
    EXPECT_EQ(m_plc.Frames().size(), 1u);
}

// Opening writes the defaults first and then fails, because the default connection "None" names no
// port. There is no fixture here, so the test resets the shared channel records itself at both
// ends.
TEST(KeltraSettings, AMissingKeyIsCreatedWithTheDriversDefaultsAndTheChannelDoesNotOpen)
{
    test::ScopedMachineSettings settings;
    ResetChannelRecords();
    CDriverManager manager;
    EXPECT_FALSE(manager.OpenChannel(0, 0, test::kKeltraProtocol, 0, 0, 0, 0, 0, 0));
    const std::string key = test::InterfaceKey(test::kKeltraName);
    const std::pair<const char*, const char*> defaults[] = {
        {"Connection", "None"}, {"Parameters", "9600,n,8,2"}, {"RxQueue", "2048"},    {"TxQueue", "1024"},
        {"RxTimeout", "1500"},  {"TxTimeout", "1000"},        {"DSRTimeout", "3000"}, {"Overlapped", "1"},
    };
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(test::ReadMachineString(key, name), value) << name;
    // The driver stays in its slot after the failed open, so its status can still be read. The
    // status flag is 0 here and 1 for a driver that is ready.
    ASSERT_NE(manager.ActiveDriver(), nullptr);
    EXPECT_EQ(manager.ActiveDriver()->GetStatusText(), "KELTRA 7xx 1.00 (COM) Hardware");
    EXPECT_EQ(manager.ActiveDriver()->GetStatus().GetFlag(), 0);
    EXPECT_EQ(g_channelStates[0].kind, kChannelNotStarted);
    ResetChannelRecords();
}

// Defaults are written only when the whole key is missing, not value by value: the key holds just
// its connection, and "Parameters" stays absent after the settings are read.
TEST(KeltraSettings, AnExistingKeyIsLeftAsItIs)
{
    test::ScopedMachineSettings settings;
    const std::string key = test::InterfaceKey(test::kKeltraName);
    test::WriteMachineStrings(key, {{"Connection", "COM7:"}});
    CKeltraDriver driver(kInspectorProgramKey, test::kKeltraName);
    driver.ReadSettings();
    EXPECT_EQ(test::ReadMachineString(key, "Connection"), "COM7:");
    EXPECT_EQ(test::ReadMachineString(key, "Parameters"), "<missing>");
}

// Ready is the status from construction on and does not mean that a port is open. The base stays
// unknown until a channel opens and asks for it.
TEST(KeltraSettings, ANewDriverIsReadyUnderItsName)
{
    CKeltraDriver driver(kInspectorProgramKey, test::kKeltraName);
    EXPECT_EQ(driver.GetStatusCode(), kStatusReady);
    EXPECT_EQ(driver.GetStatusText(), "KELTRA 7xx 1.00 (COM) Ready");
    EXPECT_EQ(driver.GetStatus().GetFlag(), 1);
    EXPECT_EQ(driver.GetBaseAddress(), CKeltraDriver::kBaseUnknown);
}

}  // namespace
