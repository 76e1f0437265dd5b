/*
 * Drives a PLC driver through its channel calls and checks what lands in the process-wide channel,
 * request and board records. The fixture clears those records around each test and installs a
 * stepping PLC clock, so seconds pass without real waiting. Start checks and timeouts come first,
 * then the back-off after an error, access to the records and their bounds, and the waits that run
 * a message pump.
 */
#include <chrono>
#include <cstring>
#include <string>

#include <QDateTime>
#include <gtest/gtest.h>

#include "PlcTestSupport.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcClock.h"
#include "platform/WallClock.h"

namespace {

using std::chrono::milliseconds;

class PlcDriverFixture : public ::testing::Test {
protected:
    PlcDriverFixture() { ResetChannelRecords(); }
    ~PlcDriverFixture() override { ResetChannelRecords(); }

    // The panel's time stands still at a whole second; only the PLC clock moves.
    platform::ScopedWallClock m_wall{QDateTime(QDate(2026, 3, 1), QTime(12, 0, 0))};
    platform::SteppingClock m_clock{milliseconds(10)};
    // Declared after the clock it installs, so it is built after that clock and taken down before
    // it.
    ScopedPlcClock m_installed{m_clock};
    test::RecordingDriver m_driver{kInspectorProgramKey, kProtocolSlotNames[kSlotDrav]};
};

}  // namespace

TEST_F(PlcDriverFixture, ResetChannelMakesADriverChannelAndKeepsTheTiming)
{
    CChannelState& state = g_channelStates[2];
    // 0x55 differs from each value the reset writes (33, 0 and 1), so the checks below tell a
    // written field from one left alone.
    state = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};
    m_driver.ResetChannel(2);
    EXPECT_EQ(state.kind, 33);
    EXPECT_EQ(state.transferState, 0);
    EXPECT_EQ(state.result, 0);
    EXPECT_EQ(state.lastReportedResult, 0);
    EXPECT_EQ(state.synchronised, 0);
    EXPECT_EQ(state.activeFlags, 1);
    EXPECT_EQ(state.secondStamp, 0x55);
    EXPECT_EQ(state.secondsCounter, 0x55);
    EXPECT_EQ(state.discard, 0x55);
    EXPECT_EQ(g_channelStates[1].kind, 0);
}

TEST_F(PlcDriverFixture, CanStartOnlyAnIdleOrFinishedDriverChannel)
{
    EXPECT_FALSE(m_driver.CanStart(0));
    m_driver.ResetChannel(0);
    EXPECT_TRUE(m_driver.CanStart(0));
    m_driver.SetTransferState(0, kTransferFinished);
    EXPECT_TRUE(m_driver.CanStart(0));
    m_driver.SetTransferState(0, kTransferRunning);
    EXPECT_FALSE(m_driver.CanStart(0));
    // A fresh state leaves the transfer idle, so the refusal below comes from the board kind
    // alone.
    g_channelStates[0] = CChannelState();
    g_channelStates[0].kind = kChannelBoardRequest;
    EXPECT_FALSE(m_driver.CanStart(0));
}

TEST_F(PlcDriverFixture, CanStartClampsTheByteCountTo128)
{
    m_driver.ResetChannel(1);
    for (const int count : {0, 1, 127, 128, 129, 200, 255}) {
        m_driver.SetRequestCount(1, static_cast<uint8_t>(count));
        // Asking whether the channel may start also writes the clamped count back: 129, 200 and
        // 255 each leave 128 in byte 1 of the request, while 127 stays 127.
        ASSERT_TRUE(m_driver.CanStart(1));
        EXPECT_EQ(m_driver.GetRequestByte(1, 1), count > 128 ? 128 : count) << count;
    }
}

TEST_F(PlcDriverFixture, ATransferTimesOutAfterFiveChangesOfTheSecond)
{
    m_driver.StartTimeout(0);
    EXPECT_EQ(g_channelStates[0].secondStamp, 0);
    // 99 steps of 10 ms end at 990 ms, still in second 0; the next step reaches 1000 ms and gives
    // the first change.
    for (int i = 0; i < 99; ++i) {
        m_clock.Sleep(milliseconds(10));
        m_driver.TickTimeout(0);
    }
    EXPECT_EQ(g_channelStates[0].secondsCounter, 0);
    m_clock.Sleep(milliseconds(10));
    m_driver.TickTimeout(0);
    EXPECT_EQ(g_channelStates[0].secondsCounter, 1);
    for (int second = 2; second <= 4; ++second) {
        m_clock.Sleep(milliseconds(1000));
        m_driver.TickTimeout(0);
    }
    EXPECT_EQ(g_channelStates[0].secondsCounter, 4);
    EXPECT_FALSE(m_driver.IsTimedOut(0));
    m_clock.Sleep(milliseconds(1000));
    m_driver.TickTimeout(0);
    EXPECT_TRUE(m_driver.IsTimedOut(0));
}

TEST_F(PlcDriverFixture, TheCounterCountsSecondChangesSeenNotSecondsPassed)
{
    m_driver.StartTimeout(3);
    m_clock.Sleep(milliseconds(3000));
    // The first tick sees the second go from 0 to 3 and counts one change; the second tick finds
    // the stamp equal and adds nothing.
    m_driver.TickTimeout(3);
    m_driver.TickTimeout(3);
    EXPECT_EQ(g_channelStates[3].secondsCounter, 1);
    EXPECT_EQ(g_channelStates[3].secondStamp, 3);
    m_driver.StartTimeout(3);
    EXPECT_EQ(g_channelStates[3].secondsCounter, 0);
}

TEST_F(PlcDriverFixture, TheLocalSecondFollowsThePlcClockFromTheInstalledWallTime)
{
    // These stand in for the fixture's clocks during this test. From 58.500 s, 499 ms gives 58.999
    // and 1 ms more 59.000; another whole second wraps to 0.
    platform::ScopedWallClock wall(QDateTime(QDate(2026, 3, 1), QTime(8, 30, 58, 500)));
    platform::SteppingClock clock;
    ScopedPlcClock installed(clock);
    EXPECT_EQ(PlcLocalSecond(), 58);
    clock.Sleep(milliseconds(499));
    EXPECT_EQ(PlcLocalSecond(), 58);
    clock.Sleep(milliseconds(1));
    EXPECT_EQ(PlcLocalSecond(), 59);
    clock.Sleep(milliseconds(1000));
    EXPECT_EQ(PlcLocalSecond(), 0);
}

TEST_F(PlcDriverFixture, ADriverInErrorSkipsFortyPollsAndMakesOne)
{
    EXPECT_FALSE(m_driver.IsBackingOff());
    EXPECT_FALSE(m_driver.IsBackingOff());
    m_driver.SetStatusCode(kStatusTimeout);
    std::string pattern;
    // 83 polls are 1 + 40 + 1 + 40 + 1: the first poll in error goes through, and each one let
    // through is followed by forty skipped.
    for (int poll = 0; poll < 83; ++poll)
        pattern += m_driver.IsBackingOff() ? 's' : 'P';
    EXPECT_EQ(pattern, "P" + std::string(40, 's') + "P" + std::string(40, 's') + "P");
    m_driver.SetStatusCode(kStatusReady);
    EXPECT_FALSE(m_driver.IsBackingOff());
}

TEST_F(PlcDriverFixture, RequestAccessorsReadAndWriteTheChannelsRecord)
{
    m_driver.SetRequestFlags(2, kRequestStartedWrite);
    EXPECT_TRUE(m_driver.IsWriteRequest(2));
    m_driver.SetRequestFlags(2, kRequestStartedRead);
    EXPECT_FALSE(m_driver.IsWriteRequest(2));
    g_requestRecords[2].bytes[3] = 'M';
    EXPECT_TRUE(m_driver.IsRequestArea(2, 'M'));
    EXPECT_FALSE(m_driver.IsRequestArea(2, 'P'));
    // The data begins at byte 10, so offset 255 is byte 265, the last of the 266-byte record.
    m_driver.SetRequestDataByte(2, 255, 0xAB);
    EXPECT_EQ(g_requestRecords[2].bytes[265], 0xAB);
    EXPECT_EQ(m_driver.GetRequestDataByte(2, 255), 0xAB);
    EXPECT_EQ(m_driver.GetRequestData(2, 5), &g_requestRecords[2].bytes[15]);
    m_driver.SetChannelResult(2, 0x1FF);
    EXPECT_EQ(g_channelStates[2].result, 0xFF);
}

TEST_F(PlcDriverFixture, ChannelNumbersAndOffsetsOutsideTheRecordsTouchNoRecord)
{
    m_driver.ResetChannel(4);
    m_driver.ResetChannel(-1);
    // Counted from byte 10, offset 256 would lie one past the record and -1 would be byte 9, still
    // inside it, which is why byte 9 is checked below.
    m_driver.SetRequestDataByte(0, 256, 0x77);
    m_driver.SetRequestDataByte(0, -1, 0x77);
    m_driver.SetRequestFlags(7, 0xFF);
    m_driver.WriteChannelText(4, "stray", 128);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        EXPECT_EQ(g_channelStates[channel].kind, 0);
        EXPECT_EQ(g_requestRecords[channel].bytes[0], 0);
        EXPECT_EQ(g_boardAreas[channel].bytes[8], 0);
    }
    EXPECT_EQ(g_requestRecords[0].bytes[9], 0);
    EXPECT_EQ(m_driver.GetRequestDataByte(0, 300), 0);
    EXPECT_EQ(m_driver.GetRequestByte(0, 10), 0);
}

TEST_F(PlcDriverFixture, ChannelTextIsClearedThenCopiedWithItsEndKept)
{
    uint8_t* part = g_boardAreas[1].TextPart();
    // 0x41 everywhere makes a missing clear or a write before the text visible. The text part
    // starts at byte 8 and holds 128 bytes.
    std::memset(g_boardAreas[1].bytes, 0x41, kBoardAreaBytes);
    m_driver.WriteChannelText(1, "DRV", 128);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(part)), "DRV");
    EXPECT_EQ(part[127], 0);
    EXPECT_EQ(g_boardAreas[1].bytes[7], 0x41);
    m_driver.WriteChannelText(1, "Ready", 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(part)), "Re");
    m_driver.WriteChannelText(1, std::string(200, 'x'), 200);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(part)), std::string(127, 'x'));
}

TEST_F(PlcDriverFixture, WaitMsPassesOnThePlcClockWhileThePumpRuns)
{
    int pumped = 0;
    CPlcDriver::InstallMessagePump([&] { ++pumped; });
    const milliseconds start = m_clock.Now();
    CPlcDriver::WaitMs(200);
    // The installed pump holds a reference to a local of this test, so it must go before the
    // function returns.
    CPlcDriver::InstallMessagePump({});
    EXPECT_GE((m_clock.Now() - start).count(), 200);
    EXPECT_LT((m_clock.Now() - start).count(), 220);
    EXPECT_GE(pumped, 2);
}

TEST_F(PlcDriverFixture, AWaitInsideThePumpDoesNotRunThePumpAgain)
{
    int depth = 0;
    int deepest = 0;
    CPlcDriver::InstallMessagePump([&] {
        ++depth;
        deepest = std::max(deepest, depth);
        // This wait passes its 30 ms without calling the pump; if it did call it, depth would
        // reach 2.
        CPlcDriver::WaitMs(30);
        --depth;
    });
    CPlcDriver::WaitMs(50);
    CPlcDriver::InstallMessagePump({});
    EXPECT_EQ(deepest, 1);
}

// No fixture is used here, so the reset in the middle is also what leaves the records zeroed for
// later tests.
TEST(ChannelRecords, HaveTheirSizesAndStartAtZero)
{
    EXPECT_EQ(sizeof(CChannelState), 12u);
    EXPECT_EQ(sizeof(CRequestRecord), 266u);
    EXPECT_EQ(sizeof(CBoardArea), 136u);
    EXPECT_EQ(sizeof(CSystemBlock), 16u);
    g_stateBlocks[3].words[7] = 9;
    g_clockRecord.year = 2026;
    g_boardAreas[0].TextPart()[0] = 'x';
    g_channelStates[1].discard = 1;
    ResetChannelRecords();
    EXPECT_EQ(g_stateBlocks[3].words[7], 0);
    EXPECT_EQ(g_clockRecord.year, 0);
    EXPECT_EQ(g_boardAreas[0].bytes[8], 0);
    EXPECT_EQ(g_channelStates[1].discard, 0);
}
