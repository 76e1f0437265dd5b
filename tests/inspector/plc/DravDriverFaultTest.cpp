#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "inspector/plc/DravDriverFixture.h"
#include "sim/DravPlcSimulator.h"

namespace {

using drav_test::kChannel;
using sim::DravArea;
using std::chrono::milliseconds;

// A clock that moves on a little at every look, so that even a loop that never waits on
// the line sees its seconds pass.
class MovingClock : public platform::MonotonicClock {
public:
    milliseconds Now() override { return m_now += milliseconds(1); }
    milliseconds WaitSlice(milliseconds remaining) override
    {
        const milliseconds step = std::clamp(remaining, milliseconds(0), milliseconds(20));
        m_now += step;
        return std::min(step, milliseconds(5));
    }
    void Sleep(milliseconds duration) override
    {
        m_now += duration;
        std::this_thread::sleep_for(std::min(duration, milliseconds(1)));
    }

private:
    milliseconds m_now{0};
};

// The driver against a controller that fails in the ways the tests switch on.
class DravDriverFaultTest : public drav_test::DravDriverFixture {
protected:
    void SetUp() override
    {
        DravDriverFixture::SetUp();
        OpenAndConnect();
    }

    // Opens the channel and makes a first good transfer, so that the handshake is done.
    void OpenAndConnect()
    {
        Open(m_plc.Slave());
        m_plc.SetValue(DravArea::P, 1, 11);
        m_plc.SetValue(DravArea::P, 2, 22);
        m_plc.SetValue(DravArea::P, 3, 33);
        ASSERT_TRUE(Read('P', 1, 2));
        ASSERT_EQ(State().result, 0);
    }

    // The polls the driver manager skips before it polls again, asked as it asks them.
    int SkippedPolls()
    {
        int skipped = 0;
        while (m_driver->IsBackingOff() && skipped < 1000)
            ++skipped;
        return skipped;
    }

    sim::DravPlcSimulator m_plc;
};

TEST_F(DravDriverFaultTest, AControllerThatStopsAnsweringEndsTheReadAfterTheTimeLimitWithConnection)
{
    m_plc.Faults().silentAfterFrames = 0;
    SetRequest('P', 1, 6);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    const int polls = PollToEnd();
    EXPECT_EQ(State().transferState, kTransferFinished);
    EXPECT_EQ(State().result, 100);
    EXPECT_EQ(StatusText(), Named("Connection"));
    // More than four second changes at 10 ms a poll.
    EXPECT_GT(polls, 400);
    EXPECT_LE(polls, 501);
}

TEST_F(DravDriverFaultTest, AReadThatStopsHalfWayEndsWithTimeoutAndKeepsWhatCame)
{
    m_plc.ReplaceNextAnswer("7\r8\r");
    ASSERT_TRUE(Read('P', 1, 6));
    EXPECT_EQ(State().result, 102);
    EXPECT_EQ(StatusText(), Named("Timeout"));
    EXPECT_EQ(Data(4), (std::vector<int>{7, 0, 8, 0}));
}

TEST_F(DravDriverFaultTest, CompleteEndsAnUnfinishedReadWithConnectionEvenWhenDataCame)
{
    m_plc.ReplaceNextAnswer("7\r8\r");
    SetRequest('P', 1, 6);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    EXPECT_TRUE(m_driver->Complete(kChannel));
    EXPECT_EQ(State().transferState, kTransferFinished);
    EXPECT_EQ(State().result, 100);
    EXPECT_EQ(Data(4), (std::vector<int>{7, 0, 8, 0}));
}

TEST_F(DravDriverFaultTest, AWriteWithoutAnswerEndsAtOnceWithConnection)
{
    m_plc.Faults().silentAfterFrames = 0;
    SetRequest('M', 1, 6);
    ASSERT_TRUE(m_driver->StartWrite(kChannel, 0));
    EXPECT_EQ(PollToEnd(), 1);
    EXPECT_EQ(State().result, 100);
    EXPECT_EQ(StatusText(), Named("Connection"));
}

TEST_F(DravDriverFaultTest, AfterAFailureTheDriverTriesOnceEvery41PollsUntilTheNextStart)
{
    m_plc.Faults().silentAfterFrames = 0;
    ASSERT_TRUE(Write('M', 1, {1, 0}));
    ASSERT_EQ(State().result, 100);
    EXPECT_EQ(SkippedPolls(), 0);
    EXPECT_EQ(SkippedPolls(), 40);
    EXPECT_EQ(SkippedPolls(), 40);
    // A start sets Ready, so a running transfer is never held back.
    m_plc.Faults().silentAfterFrames = -1;
    SetRequest('M', 1, 2);
    ASSERT_TRUE(m_driver->StartWrite(kChannel, 0));
    EXPECT_FALSE(m_driver->IsBackingOff());
}

TEST_F(DravDriverFaultTest, WhenTheLineComesBackTheNextTransferShakesHandsAndSucceeds)
{
    m_plc.Faults().silentAfterFrames = 0;
    ASSERT_TRUE(Read('P', 1, 6));
    ASSERT_EQ(State().result, 100);
    m_plc.Faults().silentAfterFrames = -1;
    ASSERT_TRUE(Read('P', 1, 6));
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(StatusText(), Named("Ready"));
    EXPECT_EQ(Data(6), (std::vector<int>{11, 0, 22, 0, 33, 0}));
    EXPECT_EQ(m_plc.Handshakes(), 2);
}

TEST_F(DravDriverFaultTest, ACutLineFailsTheTransferAndTheDriverRecoversWhenItIsMended)
{
    m_plc.Faults().lineCut = true;
    ASSERT_TRUE(Write('M', 5, {5, 0}));
    EXPECT_EQ(State().result, 100);
    EXPECT_EQ(m_plc.Value(DravArea::M, 5), 0);
    m_plc.Faults().lineCut = false;
    ASSERT_TRUE(Write('M', 5, {6, 0}));
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(m_plc.Value(DravArea::M, 5), 6);
}

TEST_F(DravDriverFaultTest, ADamagedAcceptanceIsAProtocolError)
{
    m_plc.Faults().damageAnswers = 1;
    ASSERT_TRUE(Write('M', 1, {1, 0, 2, 0}));
    EXPECT_EQ(State().result, 103);
    EXPECT_EQ(StatusText(), Named("Protocol"));
    // The rest of the write was given up.
    EXPECT_EQ(m_plc.Value(DravArea::M, 2), 0);
}

TEST_F(DravDriverFaultTest, ADamagedValueStoresNothingButTheOthersArrive)
{
    m_plc.Faults().damageAnswers = 1;
    SetData({0xAA, 0xBB});
    ASSERT_TRUE(Read('P', 1, 6));
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(Data(6), (std::vector<int>{0xAA, 0xBB, 22, 0, 33, 0}));
}

TEST_F(DravDriverFaultTest, ARefusedWriteIsAProtocolErrorAndLeavesThePlcAlone)
{
    m_plc.Faults().refuseJobs = 1;
    ASSERT_TRUE(Write('M', 9, {9, 0}));
    EXPECT_EQ(State().result, 103);
    EXPECT_EQ(StatusText(), Named("Protocol"));
    EXPECT_EQ(m_plc.Value(DravArea::M, 9), 0);
}

TEST_F(DravDriverFaultTest, ARefusedReadIsAProtocolError)
{
    m_plc.Faults().refuseJobs = 1;
    ASSERT_TRUE(Read('P', 1, 6));
    EXPECT_EQ(State().result, 103);
    EXPECT_EQ(StatusText(), Named("Protocol"));
}

TEST_F(DravDriverFaultTest, BelAfterSomeValuesEndsTheReadAtOnce)
{
    m_plc.ReplaceNextAnswer("7\r\a");
    SetRequest('P', 1, 6);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    // Polls that come before the next byte make no step, however many the load allows.
    EXPECT_LT(PollToEnd(), 2000);
    EXPECT_EQ(State().result, 103);
    EXPECT_EQ(Data(2), (std::vector<int>{7, 0}));
}

TEST_F(DravDriverFaultTest, AReplyLineThatNeverEndsIsReadInPartsAndNeverStoredAsAValue)
{
    m_plc.ReplaceNextAnswer(std::string(10000, '9'));
    SetRequest('P', 1, 2);
    SetData({0xAA, 0xBB});
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    PollToEnd();
    EXPECT_EQ(State().result, 100);
    EXPECT_EQ(Data(2), (std::vector<int>{0xAA, 0xBB}));
}

TEST_F(DravDriverFaultTest, AnOversizedReplyLineCountsAsOneValueAndTheLineStaysInStep)
{
    m_plc.ReplaceNextAnswer("65535" + std::string(10000, 'x') + "\r" + std::string(5000, '1') + "\r3\r");
    ASSERT_TRUE(Read('P', 1, 6));
    EXPECT_EQ(State().result, 0);
    const std::vector<int> data = Data(6);
    EXPECT_EQ(data[0], 0xFF);
    EXPECT_EQ(data[1], 0xFF);
    EXPECT_EQ(data[4], 3);
    EXPECT_EQ(data[5], 0);
}

// A controller that streams bytes without ever ending its line.
class DravDriverStreamTest : public DravDriverFaultTest {
protected:
    void SetUp() override
    {
        UseClock(std::make_unique<MovingClock>());
        DravDriverFaultTest::SetUp();
        // Nothing but the stream comes back.
        m_plc.Faults().silentAfterFrames = 0;
    }
    void TearDown() override
    {
        m_plc.Stream(false);
        DravDriverFaultTest::TearDown();
    }
};

TEST_F(DravDriverStreamTest, AnEndlessReplyLineHoldsThePollOnlyUntilTheTimeLimit)
{
    m_plc.Stream(true);
    SetRequest('P', 1, 2);
    SetData({0xAA, 0xBB});
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    // A poll that meets the stream between two bytes makes no step, so the number of polls
    // depends on the machine's load; what counts is that the transfer ends at its limit.
    EXPECT_LT(PollToEnd(), 2000);
    EXPECT_EQ(State().transferState, kTransferFinished);
    EXPECT_EQ(State().result, 100);
    EXPECT_EQ(Data(2), (std::vector<int>{0xAA, 0xBB}));
}

TEST_F(DravDriverStreamTest, CompleteEndsAnEndlessReplyLineAtTheTimeLimitToo)
{
    m_plc.Stream(true);
    SetRequest('P', 1, 2);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    EXPECT_TRUE(m_driver->Complete(kChannel));
    EXPECT_EQ(State().result, 100);
}

// Answers that take their time, measured against the driver's 500 ms for a byte.
class DravDriverSlowTest : public DravDriverFaultTest {
protected:
    void UseStep(int ms) { UseClock(std::make_unique<platform::SteppingClock>(milliseconds(ms))); }
};

TEST_F(DravDriverSlowTest, ASlowAnswerWithinTheByteTimeOutArrives)
{
    m_driver.reset();
    // Each wait lasts at least 500 real slices, far beyond the answer's delay.
    UseStep(1);
    OpenAndConnect();
    m_plc.Faults().answerDelayMs = 30;
    ASSERT_TRUE(Write('M', 3, {3, 0}));
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(m_plc.Value(DravArea::M, 3), 3);
    ASSERT_TRUE(Read('P', 1, 6));
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(Data(6), (std::vector<int>{11, 0, 22, 0, 33, 0}));
}

TEST_F(DravDriverSlowTest, AnAnswerLaterThanTheByteTimeOutEndsTheWriteWithConnection)
{
    m_driver.reset();
    // One short real wait is the whole 500 ms, so neither the handshake nor the write
    // gets its answer in time.
    UseStep(1000);
    Open(m_plc.Slave());
    m_plc.Faults().answerDelayMs = 300;
    ASSERT_TRUE(Write('M', 3, {3, 0}));
    EXPECT_EQ(State().result, 100);
    EXPECT_EQ(StatusText(), Named("Connection"));
}

TEST_F(DravDriverFaultTest, AReadWhoseCommandCannotBeSentEndsWithHardwareAtTheNextPoll)
{
    m_driver->Close();
    SetRequest('P', 1, 6);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    EXPECT_EQ(PollToEnd(), 1);
    EXPECT_EQ(State().result, 101);
    EXPECT_EQ(StatusText(), Named("Hardware"));
}

}  // namespace
