/*
 * Runs one PLC channel cycle by cycle against a scripted driver and checks which transfers start,
 * what reaches the tags and what is reported. Cyclic reads and queued writes go into the message
 * manager; a cycle first deals with the transfer in flight and may then start the next one, which
 * the driver records as a request. Message 0 of the layout is 'Speed' at address 100 and message 1
 * is 'Load' at address 200, so the start address of a request tells which message was served.
 * Failures are scripted before the transfer they are meant for, and Start has to come before the
 * driver is used.
 */
#include <string>
#include <vector>

#include "PlcChannelFixture.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/PlcChannels.h"

namespace test {
namespace {

class PlcChannelCycleTest : public PlcChannelTest {
protected:
    void Start(const PlcProject& layout = TwoWords()) { StartChannels(layout, kSlotDrav); }
    size_t RequestCount() const { return driver->Requests().size(); }
    // Needs at least one request: back() on an empty list is undefined, so tests that are not sure
    // of one check the count first.
    const ScriptedRequest& LastRequest() const { return driver->Requests().back(); }
};

TEST_F(PlcChannelCycleTest, ACyclicReadStartsInOneCycleAndIsTakenInTheNext)
{
    Start();
    driver->SetWord(100, 0x1234);
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    Cycle();
    ASSERT_EQ(RequestCount(), 1u);
    EXPECT_FALSE(LastRequest().write);
    EXPECT_EQ(LastRequest().Start(), 100);
    EXPECT_EQ(LastRequest().head[1], 2);
    // The driver has the value by now, but the tag keeps its old one until the next cycle takes
    // the finished read.
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 0), 0u);
    Cycle();
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 0), 0x1234u);
    EXPECT_TRUE(Reported(kCommunicationOkMessage).empty());
}

TEST_F(PlcChannelCycleTest, AReadThatFinishesWhileItsMessageIsQueuedForWritingLeavesTheTag)
{
    Start();
    driver->SetWord(100, 0x1234);
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    Cycle();
    tagImage->SetValue(kWordTagType, 0, 5);
    // The new value 5 is still to be sent. If the finished read stored 1234 hex over it, the
    // change would be lost and the old value written back to the controller.
    messageManager->QueueWrite(1, kWordMessage, 0);
    Cycle();
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 0), 5u);
}

TEST_F(PlcChannelCycleTest, AfterAMaskChangeTheReadInFlightIsDroppedOnce)
{
    Start();
    driver->SetWord(100, 0x1234);
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    Cycle();
    SetMaskChangedFlags();
    Cycle();
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 0), 0u);
    // The mark is used up by the one read it drops; if it stayed set, later reads would be thrown
    // away too and the tag would never be filled.
    EXPECT_EQ(g_channelStates[0].discard, 0);
    Cycles(2);
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 0), 0x1234u);
}

TEST_F(PlcChannelCycleTest, AMaskChangeWhileNoReadRunsDropsNothing)
{
    Start();
    driver->SetWord(100, 0x1234);
    // No read is in flight at this point, so nothing may be marked for dropping, or the first read
    // started afterwards would lose its value.
    SetMaskChangedFlags();
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    Cycles(2);
    EXPECT_EQ(tagImage->GetValue(kWordTagType, 0), 0x1234u);
}

TEST_F(PlcChannelCycleTest, AFailedWriteIsQueuedAgainAndAFailedReadIsNot)
{
    Start();
    tagImage->SetValue(kWordTagType, 1, 77);
    messageManager->QueueWrite(1, kWordMessage, 1);
    driver->Script({.status = kTimeoutStatus});
    Cycle();
    ASSERT_EQ(RequestCount(), 1u);
    EXPECT_TRUE(LastRequest().write);
    EXPECT_EQ(LastRequest().Start(), 200);
    // A write leaves the queue when it starts, not when it succeeds, so a failed one has to be put
    // back.
    EXPECT_FALSE(messageManager->IsWriteQueued(kWordMessage, 1, 0));
    // Queued again, the write is the next transfer at once.
    Cycle();
    ASSERT_EQ(RequestCount(), 2u);
    EXPECT_TRUE(LastRequest().write);
    EXPECT_EQ(LastRequest().Start(), 200);
    const auto disturbed = Reported(kDisturbedMessage);
    ASSERT_EQ(disturbed.size(), 1u);
    EXPECT_EQ(disturbed[0].text, "Communication disturbed: message 'Load', COM1:, DRAV 1.10 (COM) Timeout !");
}

TEST_F(PlcChannelCycleTest, AFailedReadIsNotQueuedForWriting)
{
    Start();
    // Without a delay the driver does not skip polls after the failure, so the cycles that follow
    // really go on.
    driver->SetRetryDelay(0);
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    driver->Script({.status = kTimeoutStatus});
    Cycles(2);
    EXPECT_FALSE(messageManager->IsWriteQueued(kWordMessage, 0, 0));
    for (const ScriptedRequest& request : driver->Requests())
        EXPECT_FALSE(request.write);
    ASSERT_EQ(Reported(kDisturbedMessage).size(), 1u);
    EXPECT_EQ(Reported(kDisturbedMessage)[0].text, "Communication disturbed: message 'Speed', COM1:, DRAV 1.10 (COM) Timeout !");
}

TEST_F(PlcChannelCycleTest, AChannelInErrorIsReportedAgainAfterThirtySecondsAndAtOnceOnANewCode)
{
    Start();
    driver->SetRetryDelay(0);
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    // More failures than the 33 cycles below can use up, so the channel does not recover halfway.
    for (int i = 0; i < 40; ++i)
        driver->Script({.status = kTimeoutStatus});
    Cycle(1);
    Cycle(1);
    ASSERT_EQ(Reported(kDisturbedMessage).size(), 1u);
    // With one second per cycle the repeat is still held back at 30 seconds and comes with the
    // next one.
    Cycles(30, 1);
    EXPECT_EQ(Reported(kDisturbedMessage).size(), 1u);
    Cycle(1);
    EXPECT_EQ(Reported(kDisturbedMessage).size(), 2u);
}

TEST_F(PlcChannelCycleTest, ANewErrorCodeIsReportedAtOnceAndRecoveryWithTheStatusText)
{
    Start();
    driver->SetRetryDelay(0);
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    driver->Script({.status = kTimeoutStatus});
    driver->Script({.status = kProtocolStatus});
    // The first cycle starts a read, the second reports the timeout and starts another, the third
    // reports the protocol error although the 30 seconds are far from over.
    Cycles(3);
    ASSERT_EQ(Reported(kDisturbedMessage).size(), 2u);
    EXPECT_EQ(Reported(kDisturbedMessage)[1].text, "Communication disturbed: message 'Speed', COM1:, DRAV 1.10 (COM) Protocol !");
    Cycle();
    ASSERT_EQ(Reported(kCommunicationOkMessage).size(), 1u);
    EXPECT_EQ(Reported(kCommunicationOkMessage)[0].text, "Communication OK on COM1: : DRAV 1.10 (COM) Ready !");
}

TEST_F(PlcChannelCycleTest, ATransferFinishedBeforeTheDriverBacksOffIsJudgedOnlyOnce)
{
    PlcProject layout = TwoWords();
    layout.messages[0].cycle = 3;
    layout.messages[1].cycle = 3;
    Start(layout);
    driver->Script({.status = kTimeoutStatus});
    driver->Script({.status = kTimeoutStatus});
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    Cycles(2, 1);
    ASSERT_EQ(Reported(kDisturbedMessage).size(), 1u);
    // The second read fails at the poll after the 40 the driver skips, and then nothing is
    // due while the driver skips 40 polls again.
    messageManager->AddCyclicRead(kWordMessage, 1, false);
    Cycles(42, 1);
    ASSERT_EQ(Reported(kDisturbedMessage).size(), 2u);
    EXPECT_EQ(g_channelStates[0].transferState, kTransferFinished);
    // These 40 seconds are longer than the 30 after which an error is repeated, so judging the old
    // result again would show up as a third report.
    Cycles(40, 1);
    EXPECT_EQ(Reported(kDisturbedMessage).size(), 2u);
}

TEST_F(PlcChannelCycleTest, AfterSixtyErrorFreeCyclesWithoutSynchronisationTheDataIsSynchronisedAgain)
{
    Start();
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    // One count per cycle that reports seconds, whatever their number.
    Cycles(60, 5);
    EXPECT_EQ(g_channelStates[0].unsynchronisedSeconds, 60);
    EXPECT_TRUE(Reported(kSynchronisingMessage).empty());
    Cycle(1);
    EXPECT_EQ(Reported(kSynchronisingMessage).size(), 1u);
    EXPECT_EQ(g_channelStates[0].unsynchronisedSeconds, 0);
    EXPECT_EQ(g_channelStates[0].synchronised, 1);
}

TEST_F(PlcChannelCycleTest, AWriteAtOnceRemovesOnlyItsOwnQueuedWrite)
{
    Start();
    // A change of tag 0 waits in the queue when a write-at-once button changes tag 1.
    messageManager->QueueWrite(1, kWordMessage, 0);
    tagImage->SetValue(kWordTagType, 1, 9);
    messageManager->QueueWrite(1, kWordMessage, 1);
    // Starts the transfer itself without waiting for a cycle. Its own queued write is removed, as
    // the same value would otherwise be sent twice.
    EXPECT_TRUE(WritePlcMessageOnce(0, kWordMessage, 1));
    ASSERT_EQ(RequestCount(), 1u);
    EXPECT_EQ(LastRequest().Start(), 200);
    EXPECT_TRUE(messageManager->IsWriteQueued(kWordMessage, 0, 0));
    EXPECT_FALSE(messageManager->IsWriteQueued(kWordMessage, 1, 0));
    Cycles(2);
    EXPECT_EQ(driver->Word(200), 9);
    // Two requests and not three: the write at once and the one that had been waiting for tag 0.
    ASSERT_EQ(RequestCount(), 2u);
    EXPECT_EQ(LastRequest().Start(), 100);
}

TEST_F(PlcChannelCycleTest, AWriteAtOnceAfterAServedWriteKeepsTheWriteQueuedSince)
{
    Start();
    messageManager->QueueWrite(1, kWordMessage, 1);
    Cycles(2);  // the write of tag 1 is served and done; its slot is free again
    // Tag 0 is queued first and can get the slot that tag 1 had before. A removal that went by the
    // old slot would delete this write instead of tag 1's.
    messageManager->QueueWrite(1, kWordMessage, 0);
    messageManager->QueueWrite(1, kWordMessage, 1);
    EXPECT_TRUE(WritePlcMessageOnce(0, kWordMessage, 1));
    EXPECT_TRUE(messageManager->IsWriteQueued(kWordMessage, 0, 0));
}

TEST_F(PlcChannelCycleTest, AWriteAtOnceThatFailsIsQueuedAgainByTheCycle)
{
    Start();
    driver->Script({.status = kTimeoutStatus});
    // True means that the write was started, not that it worked. The failure is found by the next
    // cycle, which queues the write and starts it again at once.
    EXPECT_TRUE(WritePlcMessageOnce(0, kWordMessage, 1));
    Cycle();
    ASSERT_EQ(RequestCount(), 2u);
    EXPECT_TRUE(LastRequest().write);
    EXPECT_EQ(LastRequest().Start(), 200);
}

TEST_F(PlcChannelCycleTest, WhileADriverCommandIsTypedNoTransferStarts)
{
    Start();
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    SetDriverCommandEntry(true);
    Cycles(3);
    EXPECT_EQ(RequestCount(), 0u);
    SetDriverCommandEntry(false);
    // The read was held back but not lost, and starts in the first cycle after the entry ends.
    Cycle();
    EXPECT_EQ(RequestCount(), 1u);
}

TEST_F(PlcChannelCycleTest, AnOfflineChannelIsNotServiced)
{
    Start();
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    messageManager->SetChannelOnline(0, false);
    Cycles(3);
    // The driver is not even polled, so an offline channel cannot report errors either.
    EXPECT_EQ(driver->Polls(), 0);
}

TEST_F(PlcChannelCycleTest, AfterAFinishedWriteADueReadGoesFirst)
{
    Start();
    messageManager->AddCyclicRead(kWordMessage, 0, false);
    messageManager->QueueWrite(1, kWordMessage, 1);
    messageManager->QueueWrite(1, kWordMessage, 0);
    Cycle();
    EXPECT_TRUE(LastRequest().write);
    // Tag 0's write is still waiting, but the due read gets this turn. If queued writes went first
    // every time, a steady run of them would keep the reads from being served.
    Cycle();
    EXPECT_FALSE(LastRequest().write);
    Cycle();
    EXPECT_TRUE(LastRequest().write);
}

}  // namespace
}  // namespace test
