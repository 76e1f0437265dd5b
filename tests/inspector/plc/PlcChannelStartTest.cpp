/*
 * Checks how the channel table is decoded from the project header and what starting the channels
 * leaves behind. The table tests put bytes into a bare header and read them through CChannelEntry.
 * The others write a connection setting, load a project and call StartAllChannels, then look at
 * the channel states, the state blocks, the driver slots and the reported messages. The name tests
 * stop after loading, as a channel has its name before it is started.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PlcChannelFixture.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/OqeDriver.h"
#include "inspector/plc/PlcChannels.h"
#include "sim/OqePlcSimulator.h"
#include "support/CaseNames.h"

namespace test {
namespace {

constexpr int kSelected = 29;
constexpr int kNotFound = 27;

// Byte k of entry n lies at 191 + 22 * n + k, so byte 7 of entry 1 is at 220. In the flags 0x22
// the upper half gives generation 2 and bit 0x02 the change flags, while the PC driver bit 0x04 is
// clear.
TEST(ChannelTableTest, EntryBytesAreReadFrom191On)
{
    GoldenBytes header(528);
    header.U8(190, 2);
    // Entry 1 starts at 213: interface 7, DRAV with card selection, station 5, 57600 baud,
    // byte 7 = 9, generation 2 with appended change flags, board slot 4.
    header.U8(214, 7).U8(215, 101).U8(216, 5).U8(217, 87).U8(220, 9).U8(222, 0x22).U8(228, 4);
    const CChannelEntry entry(header.Bytes().data(), header.Size(), 1);
    EXPECT_EQ(ChannelCountOf(header.Bytes().data(), header.Size()), 2);
    EXPECT_EQ(entry.Interface(), 7);
    EXPECT_EQ(entry.Protocol(), 101);
    EXPECT_EQ(entry.Station(), 5);
    EXPECT_EQ(entry.Baud(), 87);
    EXPECT_EQ(entry.Byte(CChannelEntry::kParameter7), 9);
    EXPECT_EQ(entry.Generation(), 2);
    EXPECT_TRUE(entry.AppendsChangeFlags());
    EXPECT_FALSE(entry.HasPcDriverFlag());
    EXPECT_EQ(entry.BoardSlot(), 4);
}

// A stored count of 9 is cut to 4. Entry 3 starts at 257 and is the last one; entry 4 would still
// lie inside the header but counts as empty. Entry 0 covers 191 to 212 and does not fit into 200
// bytes.
TEST(ChannelTableTest, CountIsAtMostFourAndEntriesPastTheTableAreEmpty)
{
    GoldenBytes header(528);
    header.U8(190, 9).U8(191 + 22 * 3 + 2, 100);
    EXPECT_EQ(ChannelCountOf(header.Bytes().data(), header.Size()), 4);
    EXPECT_EQ(CChannelEntry(header.Bytes().data(), header.Size(), 3).Protocol(), 100);
    EXPECT_EQ(CChannelEntry(header.Bytes().data(), header.Size(), 4).Protocol(), 0);
    EXPECT_EQ(CChannelEntry(header.Bytes().data(), 200, 0).Protocol(), 0);
}

TEST(ChannelTableTest, BytesTwoThreeAndSevenMarkAChannelWithoutSynchronousTransfers)
{
    GoldenBytes header(528);
    header.U8(191 + 2, 3).U8(191 + 3, 1).U8(191 + 7, 1);
    EXPECT_TRUE(CChannelEntry(header.Bytes().data(), header.Size(), 0).TakesNoSynchronousTransfers());
    // Protocol 3 and station 1 stay as they are: clearing byte 7 alone is enough to allow
    // synchronous transfers again.
    header.U8(191 + 7, 0);
    EXPECT_FALSE(CChannelEntry(header.Bytes().data(), header.Size(), 0).TakesNoSynchronousTransfers());
}

TEST_F(PlcChannelTest, ADriverChannelStartsAndReportsNameVersionAndStatus)
{
    SetConnection(kSlotDrav, "COM1:");
    // The empty braces give the default project, a single DRAV channel without messages or tags.
    ASSERT_TRUE(Load({}));
    ASSERT_TRUE(StartAllChannels());
    EXPECT_EQ(g_channelStates[0].kind, kChannelPcDriver);
    EXPECT_EQ(g_stateBlocks[0].words[0] & 1, 1);
    ASSERT_NE(Driver(kSlotDrav), nullptr);
    EXPECT_EQ(Driver(kSlotDrav)->OpenedBaudCode(), 7);  // 115200
    const auto selected = Reported(kSelected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].text, "Board and driver DRV 2.1 / DRAV 1.10 (COM) Ready selected on COM1:.");
    EXPECT_TRUE(fatals.empty());
}

TEST_F(PlcChannelTest, AnOqeChannelReportsTheVersionItsControllerGivesWithItsName)
{
    sim::OqePlcSimulator controller;
    // The version byte holds one digit in each half, so 0x21 is reported as "2.1".
    controller.SetVersion(0x21, "QSIM");
    driverFactory = [](int slot, const std::string& key, const std::string& name) {
        return slot == kSlotOqe ? std::unique_ptr<CPlcDriver>(std::make_unique<COqeDriver>(key, name))
                                : std::unique_ptr<CPlcDriver>();
    };
    SetConnection(kSlotOqe, controller.Slave());
    PlcProject layout;
    ChannelEntryBytes oqe;
    oqe.protocol = 105;
    // Generation 2 with the PC driver flag 0x04 set.
    oqe.flags = 0x24;
    layout.channels = {oqe};
    ASSERT_TRUE(Load(layout));
    ASSERT_TRUE(StartAllChannels());

    const auto selected = Reported(kSelected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_TRUE(selected[0].text.starts_with("Board and driver QSIM 2.1 / ")) << selected[0].text;
}

TEST_F(PlcChannelTest, AChannelWhoseDriverCannotOpenEndsTheStartOfTheChannels)
{
    SetConnection(kSlotDrav, "None");
    ASSERT_TRUE(Load({}));
    // Set after Load, because the driver is made only when the channels start.
    failOpen = true;
    EXPECT_FALSE(StartAllChannels());
    EXPECT_EQ(g_channelStates[0].kind, kChannelStartFailed);
    // The driver that could not open is not kept in its slot, and the failure is an ordinary
    // system message, not a fatal one.
    EXPECT_EQ(driverManager->GetSlot(kSlotDrav).driver, nullptr);
    EXPECT_TRUE(fatals.empty());
    EXPECT_EQ(Reported(kNotFound).at(0).text, "Can't find HLT 2.x board in None !");
    EXPECT_TRUE(Reported(kSelected).empty());
}

// The start succeeds and reports the board, yet the channel kind stays "not started". The cyclic
// read gives the cycles something to do, and still no driver is made for any slot.
TEST_F(PlcChannelTest, ABoardChannelStartsWithItsMessageButIsNeverServiced)
{
    PlcProject layout;
    layout.channels = {BoardChannel(1, 3)};
    ASSERT_TRUE(Load(layout));
    ASSERT_TRUE(StartAllChannels());
    ASSERT_EQ(Reported(kSelected).size(), 1u);
    EXPECT_TRUE(Reported(kSelected)[0].text.ends_with(" selected on Slot 3."));
    EXPECT_EQ(g_channelStates[0].kind, kChannelNotStarted);
    messageManager->AddCyclicRead(9, 0, false);
    Cycles(3);
    EXPECT_TRUE(drivers.empty());
}

// Both drivers exist, but a cycle polls only the one in the active slot: Keltra gets two polls and
// DRAV none. Swapping the channels in the layout would swap the active slot.
TEST_F(PlcChannelTest, WithADravAndAKeltraChannelTheChannelOpenedLastHasTheActiveSlot)
{
    PlcProject layout;
    layout.channels = {DravChannel(), KeltraChannel()};
    ASSERT_TRUE(Load(layout));
    ASSERT_TRUE(StartAllChannels());
    EXPECT_EQ(driverManager->GetActiveSlot(), kSlotKeltra);
    Cycle();
    EXPECT_EQ(Driver(kSlotDrav)->Polls(), 0);
    EXPECT_EQ(Driver(kSlotKeltra)->Polls(), 2);
}

struct NameCase {
    const char* name;
    ChannelEntryBytes channel;
    const char* connection;  // null: no setting
    const char* expected;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChannelNameTest : public PlcChannelTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ChannelNameTest, IsTheConnectionTextOfTheDriverOrTheBoardSlot)
{
    const NameCase& c = GetParam();
    int slot = 0;
    // SelectSlot fills slot only when it returns true, so the setting is written just for channels
    // that it assigns to a driver.
    if (c.connection != nullptr && CDriverManager::SelectSlot(c.channel.protocol, c.channel.flags, slot))
        SetConnection(slot, c.connection);
    PlcProject layout;
    layout.channels = {c.channel};
    ASSERT_TRUE(Load(layout));
    EXPECT_EQ(GetChannelName(0), c.expected);
}

// Works on a copy, so the entry passed in stays unchanged.
ChannelEntryBytes WithFlags(ChannelEntryBytes layout, uint8_t flags)
{
    layout.flags = flags;
    return layout;
}

// "PcFlagChoosesOqe" and "Board" both start from a generation 2 board. With 0x24 the first is
// named after its connection; without the flag the second is named after its slot, even though the
// case gives a connection.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelNameTest,
                         testing::Values(NameCase{"Drav", DravChannel(), "COM1:", "COM1:"},
                                         NameCase{"DravNotSet", DravChannel(), nullptr, ""},
                                         NameCase{"KeltraDevicePath", KeltraChannel(), "/dev/ttyUSB0", "/dev/ttyUSB0"},
                                         NameCase{"PcFlagChoosesOqe", WithFlags(BoardChannel(2, 1), 0x24), "COM2",
                                                  "COM2"},
                                         NameCase{"Board", BoardChannel(2, 6), "COM1:", "Slot 6"}),
                         test::CaseName);

}  // namespace
}  // namespace test
