/*
 * Exercises the synchronous transfers: reading and writing one message, the full synchronisation
 * of all messages, and the bridge that copies a block between two channels. The scripted driver
 * keeps a PLC memory, records each request and takes one script entry per transfer attempt;
 * attempts without an entry succeed on that memory. The tests compare the memory with the tag
 * image and check the number of requests and the reported messages. An ordinary message gets two
 * attempts before its failure is reported.
 */
#include <ostream>
#include <string>
#include <vector>

#include "PlcChannelFixture.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/PlcChannels.h"
#include "support/CaseNames.h"

namespace test {
namespace {

constexpr uint8_t kTimeDate = 17;
constexpr uint8_t kBridge = 18;

class PlcChannelSyncTest : public PlcChannelTest {
protected:
    void Start(const PlcProject& layout = TwoWords(), int slot = kSlotDrav) { StartChannels(layout, slot); }
    // One entry per attempt, so both attempts of a single message fail; transfers after that
    // succeed again.
    void FailTwice()
    {
        driver->Script({.status = kTimeoutStatus});
        driver->Script({.status = kTimeoutStatus});
    }
};

// Message 1 carries tag 1 and starts at 200. The single request shows that a successful read is
// not repeated.
TEST_F(PlcChannelSyncTest, AReadTakesTheDataIntoTheTagImage)
{
    Start();
    driver->SetWord(200, 4321);
    EXPECT_TRUE(ReadPlcMessage(kWordMessage, 1, true, true));
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 1), 4321u);
    ASSERT_EQ(driver->Requests().size(), 1u);
    EXPECT_EQ(driver->Requests()[0].Start(), 200);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlcChannelSyncTest, AReadFirstRunsTheTransferOfTheCycleToItsEnd)
{
    Start();
    driver->SetWord(100, 11);
    driver->SetWord(200, 22);
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    // More polls than the wait for it makes: the driver completes it.
    driver->Script({.polls = 500});
    Cycle();
    // The cyclic read of message 0 is still pending here. Tag 0 gets its 11 only if that transfer
    // is completed and its data taken before message 1 uses the driver.
    EXPECT_TRUE(ReadPlcMessage(kWordMessage, 1, true, true));
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 0), 11u);
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 1), 22u);
}

// Message 8 ends with its second text, and the panel's formatter leaves the "1" of a "%s1"
// that ends a text.
struct FailureCase {
    const char* name;
    // Passed on as the third argument of ReadPlcMessage; it decides whether the failure is
    // reported as message 8 with the channel or as message 31 without it.
    bool withChannel;
    int number;
    const char* text;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadFailureTest : public PlcChannelSyncTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ReadFailureTest, TwoFailedAttemptsAreReported)
{
    Start();
    FailTwice();
    EXPECT_FALSE(ReadPlcMessage(kWordMessage, 0, GetParam().withChannel, false));
    // Two attempts but one report: the first failure stays silent.
    EXPECT_EQ(driver->Requests().size(), 2u);
    ASSERT_EQ(Numbers(), std::vector<int>{GetParam().number});
    EXPECT_EQ(messages[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailureTest,
    testing::Values(FailureCase{"WithChannel", true, kReadFailedMessage, "Problem while reading message 'Speed' from COM1:1"},
                    FailureCase{"Synchronising", false, kSyncFailedMessage, "Problem while synchronise message 'Speed' !"}),
    test::CaseName);

// Only the first attempt has a script entry; the second succeeds and delivers the 5, and nothing
// is reported.
TEST_F(PlcChannelSyncTest, OneFailedAttemptIsRetried)
{
    Start();
    driver->SetWord(100, 5);
    driver->Script({.status = kTimeoutStatus});
    EXPECT_TRUE(ReadPlcMessage(kWordMessage, 0, true, false));
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 0), 5u);
    EXPECT_TRUE(messages.empty());
}

// The successful read leaves a finished state with result 0. A refused start changes nothing in
// the driver, so those leftovers must not be taken for the success of the next read.
TEST_F(PlcChannelSyncTest, AStartTheDriverRefusesIsAFailedAttemptWhateverTheStateBefore)
{
    Start();
    ASSERT_TRUE(ReadPlcMessage(kWordMessage, 1, true, false));
    ASSERT_EQ(g_channelStates[0].transferState, kTransferFinished);
    ASSERT_EQ(g_channelStates[0].result, 0);
    driver->Script({.refuseStart = true});
    driver->Script({.refuseStart = true});
    EXPECT_FALSE(ReadPlcMessage(kWordMessage, 0, true, false));
    EXPECT_EQ(Numbers(), std::vector<int>{kReadFailedMessage});
}

TEST_F(PlcChannelSyncTest, AWritePutsTheTagIntoThePlcAndTwoFailuresAreReported)
{
    Start();
    tagImage->SetValue(kWordTagType, 1, 0xBEEF);
    EXPECT_TRUE(WritePlcMessage(0, kWordMessage, 1, true, false));
    EXPECT_EQ(driver->Word(200), 0xBEEF);
    ASSERT_EQ(driver->Requests().size(), 1u);
    EXPECT_TRUE(driver->Requests()[0].write);
    // Words travel low byte first: 0xBEEF goes out as EF, BE.
    EXPECT_EQ(driver->Requests()[0].data, (std::vector<uint8_t>{0xEF, 0xBE}));
    FailTwice();
    EXPECT_FALSE(WritePlcMessage(0, kWordMessage, 1, true, false));
    ASSERT_EQ(Numbers(), std::vector<int>{kWriteFailedMessage});
    EXPECT_EQ(messages[0].text, "Problem while writing message 'Load' to COM1: !");
}

// The project has only channel 0 and the word messages 0 and 1. An unknown channel or message
// number counts as nothing to do, so the call returns true without a request.
TEST_F(PlcChannelSyncTest, AWriteOnAChannelWithoutTheMessageSendsNothing)
{
    Start();
    EXPECT_TRUE(WritePlcMessage(1, kWordMessage, 1, true, false));
    EXPECT_TRUE(WritePlcMessage(0, kWordMessage, 7, true, false));
    EXPECT_TRUE(driver->Requests().empty());
}

// For this type the number passed to ReadPlcMessage selects the channel, not the message. Two
// board channels come first so that the DRAV channel is number 2. The message has no tags; its
// data goes into g_clockRecord.
TEST_F(PlcChannelSyncTest, ATimeDateReadOfNumberTwoReadsMessageZeroOnChannelTwo)
{
    PlcProject layout;
    layout.channels = {BoardChannel(1, 0), BoardChannel(1, 1), DravChannel()};
    layout.messages = {{.type = kTimeDate, .channel = 2, .start = 300, .byteCount = 8, .dataKind = 8,
                      .elementType = 103, .tags = {}, .text = "Clock"}};
    Start(layout);
    // The earlier field is in the low byte: 0x2D is 45 and 0x0A is 10. Addresses count bytes, so
    // the four words are two apart and fill the 8 bytes of the message.
    driver->SetWord(300, 0x0A2D);  // 45 s, 10 min
    driver->SetWord(302, 0x000C);  // 12 h
    driver->SetWord(304, 0x0B1B);  // 27th of November
    driver->SetWord(306, 2026);
    EXPECT_TRUE(ReadPlcMessage(kTimeDate, 2, true, false));
    ASSERT_EQ(driver->Requests().size(), 1u);
    EXPECT_EQ(driver->Requests()[0].channel, 2);
    EXPECT_EQ(driver->Requests()[0].Start(), 300);
    EXPECT_EQ(g_clockRecord.seconds, 45);
    EXPECT_EQ(g_clockRecord.minutes, 10);
    EXPECT_EQ(g_clockRecord.hours, 12);
    EXPECT_EQ(g_clockRecord.day, 27);
    EXPECT_EQ(g_clockRecord.month, 11);
    EXPECT_EQ(g_clockRecord.year, 2026);
    // Channel 1 does not carry it: nothing to read.
    EXPECT_TRUE(ReadPlcMessage(kTimeDate, 1, true, false));
    EXPECT_EQ(driver->Requests().size(), 1u);
}

TEST_F(PlcChannelSyncTest, TheFullSynchronisationReadsEveryMessageAndMarksTheChannels)
{
    Start();
    driver->SetWord(100, 1);
    driver->SetWord(200, 2);
    // The second argument selects the direction, false reading from the PLC into the tags and true
    // writing the tags to the PLC.
    EXPECT_TRUE(ReadAllPlcData(1, false));
    EXPECT_EQ(Numbers(), std::vector<int>{kSynchronisingMessage});
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 0), 1u);
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 1), 2u);
    EXPECT_EQ(g_channelStates[0].synchronised, 1);
    // Bit 0x02 of the state word tells the synchronised state; bit 0x01 is the one set when the
    // channel starts.
    EXPECT_EQ(g_stateBlocks[0].words[0] & 2, 2);
}

TEST_F(PlcChannelSyncTest, TheFullSynchronisationStopsAtTheFirstMessageThatFailsTwice)
{
    Start();
    FailTwice();
    EXPECT_FALSE(ReadAllPlcData(1, false));
    EXPECT_EQ(Numbers(), (std::vector<int>{kSynchronisingMessage, kSyncFailedMessage}));
    // Both requests belong to message 0, so message 1 is not tried after the failure, and the
    // channel stays unsynchronised.
    EXPECT_EQ(driver->Requests().size(), 2u);
    EXPECT_EQ(g_channelStates[0].synchronised, 0);
    EXPECT_EQ(g_stateBlocks[0].words[0] & 2, 0);
}

TEST_F(PlcChannelSyncTest, TheFullSynchronisationInWriteModeWritesTheMessages)
{
    Start();
    tagImage->SetValue(kWordTagType, 0, 3);
    tagImage->SetValue(kWordTagType, 1, 4);
    EXPECT_TRUE(ReadAllPlcData(1, true));
    EXPECT_EQ(driver->Word(100), 3);
    EXPECT_EQ(driver->Word(200), 4);
}

// Protocol 3, station 1 and byte 7 = 1 together mark such a channel. The project is loaded but not
// started, so driver stays null here and must not be used. The read returns true without reporting
// anything.
TEST_F(PlcChannelSyncTest, AChannelWithoutSynchronousTransfersIsMarkedSynchronisedAtOnce)
{
    PlcProject layout = TwoWords();
    layout.channels[0].protocol = 3;
    layout.channels[0].station = 1;
    layout.channels[0].byte7 = 1;
    layout.channels[0].flags = 0x10;
    ASSERT_TRUE(Load(layout));
    EXPECT_TRUE(ReadAllPlcData(1, false));
    EXPECT_EQ(g_channelStates[0].synchronised, 1);
    EXPECT_TRUE(ReadPlcMessage(kWordMessage, 0, true, true));
    EXPECT_TRUE(messages.empty());
}

// Two driver channels; both reach the active driver, which keeps one PLC memory.
class PlcBridgeTest : public PlcChannelSyncTest {
protected:
    void SetUp() override
    {
        // The base SetUp must come first: it resets the global state and installs the clock that
        // Load and the start work with.
        PlcChannelSyncTest::SetUp();
        PlcProject layout = TwoWords();
        layout.channels = {DravChannel(), KeltraChannel()};
        layout.messages.push_back({.type = kBridge, .start = 500, .byteCount = 16, .elementType = 105, .tags = {},
                                 .text = "Bridge"});
        // The Keltra channel is opened last, so its driver is the active one and receives the
        // requests of both channels.
        Start(layout, kSlotKeltra);
    }
};

TEST_F(PlcBridgeTest, ABlockTravelsFromThisChannelToTheOther)
{
    driver->SetWord(0x0120, 0x1111);
    driver->SetWord(0x0122, 0x2222);
    // Half A: station 7, bytes 2 and 3 = 0x31, 0x32, word 0x4433, start 0x0120; 2 words out.
    // Half B: station 9, start 0x0300.
    const uint16_t block[8] = {0x8107, 0x3231, 0x4433, 0x0120, 0x0009, 0, 0, 0x0300};
    EXPECT_TRUE(TransferPlcBridge(0, block));
    ASSERT_EQ(driver->Requests().size(), 2u);
    const ScriptedRequest& read = driver->Requests()[0];
    EXPECT_EQ(read.channel, 0);
    EXPECT_FALSE(read.write);
    // Byte 3 is the station, 7. The word 0x3231 arrives high byte first as 0x32, 0x31, whereas
    // 0x4433 and the start 0x0120 arrive low byte first.
    EXPECT_EQ(read.head, (std::array<uint8_t, 10>{0x80, 4, 2, 7, 0x32, 0x31, 0x33, 0x44, 0x20, 0x01}));
    const ScriptedRequest& write = driver->Requests()[1];
    EXPECT_EQ(write.channel, 1);
    EXPECT_TRUE(write.write);
    EXPECT_EQ(write.head[3], 9);
    EXPECT_EQ(write.Start(), 0x0300);
    // The two words read from 0x0120 and 0x0122 are passed on unchanged, under the station and
    // start of half B.
    EXPECT_EQ(write.data, (std::vector<uint8_t>{0x11, 0x11, 0x22, 0x22}));
    EXPECT_EQ(driver->Word(0x0300), 0x1111);
}

TEST_F(PlcBridgeTest, AnOtherChannelOutsideTheProjectFailsWithoutATransfer)
{
    // The project has two channels, and none of these three values names a usable partner. The
    // failure is reported as a read failure although no request reaches the driver.
    for (uint16_t other : {0x80u, 0x83u, 0x87u}) {
        ClearMessages();
        const uint16_t block[8] = {0x8000, 0, 0, 0x0100, static_cast<uint16_t>(other << 8), 0, 0, 0x0200};
        EXPECT_FALSE(TransferPlcBridge(0, block)) << other;
        EXPECT_EQ(Numbers(), std::vector<int>{kReadFailedMessage}) << other;
        EXPECT_TRUE(driver->Requests().empty()) << other;
    }
    // The list is cleared at the start of each pass, so this is the message of the last one.
    EXPECT_EQ(messages[0].text, "Problem while reading message 'Bridge' from COM1:1");
}

TEST_F(PlcBridgeTest, AFailedSourceReadIsReportedWithTheSourceChannel)
{
    FailTwice();
    // The first word lacks the 0x8000 of the test above, which turns the direction round: the
    // other channel is now the source, and the report names COM2.
    const uint16_t block[8] = {0x0000, 0, 0, 0x0100, 0, 0, 0, 0x0200};
    EXPECT_FALSE(TransferPlcBridge(0, block));
    ASSERT_EQ(Numbers(), std::vector<int>{kReadFailedMessage});
    EXPECT_EQ(messages[0].text, "Problem while reading message 'Bridge' from COM2:1");
    // Unlike an ordinary message, the source read is not repeated, so the second script entry
    // stays unused. No write follows, as there is no data to pass on.
    EXPECT_EQ(driver->Requests().size(), 1u);
}

}  // namespace
}  // namespace test
