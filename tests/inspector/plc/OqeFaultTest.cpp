// The OQE driver through every fault of the line and the controller: no answer, a job
// that never ends, damaged, slow and refused answers, a controller's result, and frame
// lengths that do not fit; each ends the transfer with its status, never as a success,
// and the driver recovers when the line is whole again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "inspector/plc/OqeSimulatorFixture.h"
#include "support/CaseNames.h"
#include "support/PtyPeer.h"

namespace oqetest {
namespace {

using oqetest::PrintTo;

using test::Bytes;

const OqeRequestHead kHead{kWidthWords | kWidthHasWord2, 1, 'D', 0, 0, 0x40};
const std::string kSentinel = Bytes({0xEE, 0xEE, 0xEE, 0xEE});

// A frame with the checksum that makes it add up to 0.
std::string Framed(const std::string& bytes)
{
    return bytes + Bytes({sim::OqeChecksum(bytes)});
}

class OqeFaultTest : public OqeSimulatorTest {
protected:
    void SetUp() override
    {
        OqeSimulatorTest::SetUp();
        // Logged on, with one good exchange behind it.
        Write(kHead, Bytes({0x01, 0x02}));
        ASSERT_EQ(0, Result());
        m_plc.SetMemory(AreaOf(kHead), kHead.start, Bytes({0x11, 0x22, 0x33, 0x44}));
    }

    void ExpectRecovery()
    {
        Read(kHead, 4);
        EXPECT_EQ(0, Result());
        EXPECT_EQ(0, m_driver.GetStatusCode());
        EXPECT_EQ(Bytes({0x11, 0x22, 0x33, 0x44}), RequestData(4));
    }

    // A read whose data area holds the sentinel before it starts.
    bool StartGuardedRead()
    {
        SetRequest(kHead, 4, kSentinel);
        return m_driver.StartRead(kChannel, 0);
    }
};

TEST_F(OqeFaultTest, NoAnswerToTheJobEndsTheTransferWithConnection)
{
    m_plc.Faults().silentAfterFrames = 0;

    EXPECT_FALSE(StartGuardedRead());
    EXPECT_EQ(kTransferRunning, State().transferState);
    EXPECT_TRUE(PollToEnd());

    EXPECT_EQ(kStatusConnection, Result());
    EXPECT_EQ("OQE 1.00 (COM) Connection", m_driver.GetStatusText());
    EXPECT_EQ(kSentinel, RequestData(4));
}

TEST_F(OqeFaultTest, NoAnswerToTheStatusAfterATakenJobEndsWithConnection)
{
    m_plc.Faults().silentAfterFrames = 1;

    EXPECT_TRUE(StartGuardedRead());
    EXPECT_TRUE(PollToEnd());

    EXPECT_EQ(kStatusConnection, Result());
    EXPECT_EQ(kSentinel, RequestData(4));
}

TEST_F(OqeFaultTest, ADriverWithoutAnswerTriesOnceInFortyOnePollsAndRecoversWhenTheLineIsBack)
{
    m_plc.Faults().silentAfterFrames = 0;
    StartGuardedRead();
    PollToEnd();

    EXPECT_FALSE(m_driver.IsBackingOff());
    for (int skipped = 0; skipped < 40; ++skipped)
        EXPECT_TRUE(m_driver.IsBackingOff()) << skipped;
    EXPECT_FALSE(m_driver.IsBackingOff());

    m_plc.Faults().silentAfterFrames = -1;
    ExpectRecovery();
    EXPECT_FALSE(m_driver.IsBackingOff());
}

TEST_F(OqeFaultTest, ACutLineGivesConnectionUntilItIsWholeAgain)
{
    m_plc.Faults().lineCut = true;
    Read(kHead, 4);
    EXPECT_EQ(kStatusConnection, Result());

    m_plc.Faults().lineCut = false;
    ExpectRecovery();
}

using Finisher = std::function<void(COqeDriver&)>;

struct FinisherCase {
    const char* name;
    Finisher finish;
};
using test::PrintTo;

const FinisherCase kByPolls{"ByPolls", [](COqeDriver& driver) {
                                for (int poll = 0; poll < 100000 && g_channelStates[kChannel].transferState ==
                                                                         kTransferRunning;
                                     ++poll)
                                    driver.Poll(kChannel);
                            }};
const FinisherCase kByComplete{"ByComplete", [](COqeDriver& driver) { driver.Complete(kChannel); }};

class OqeFinishedFaultTest : public OqeFaultTest, public ::testing::WithParamInterface<FinisherCase> {
protected:
    void Finish() { GetParam().finish(m_driver); }
};

TEST_P(OqeFinishedFaultTest, AJobStillRunningAfterFiveSecondsEndsWithTimeout)
{
    m_plc.SetJobPolls(1 << 30);
    const auto started = m_clock.Now();

    EXPECT_TRUE(StartGuardedRead());
    Finish();

    EXPECT_EQ(kStatusTimeout, Result());
    EXPECT_EQ("OQE 1.00 (COM) Timeout", m_driver.GetStatusText());
    EXPECT_GE(m_clock.Now() - started, std::chrono::milliseconds(4000));
    EXPECT_EQ(kSentinel, RequestData(4));
}

// The controller refuses the job with EOT: the transfer ends with the refusal, and a
// read brings nothing.
TEST_P(OqeFinishedFaultTest, ARefusedReadEndsFailedWithoutFetchingData)
{
    m_plc.Faults().refuseJobs = 1;

    EXPECT_FALSE(StartGuardedRead());
    Finish();

    EXPECT_EQ(kStatusFailed, Result());
    EXPECT_EQ("OQE 1.00 (COM) Failed", m_driver.GetStatusText());
    EXPECT_EQ(kSentinel, RequestData(4));
    EXPECT_FALSE(FetchWasSent());
}

TEST_P(OqeFinishedFaultTest, ARefusedWriteEndsFailedAndIsNotTakenAsWritten)
{
    m_plc.Faults().refuseJobs = 1;
    SetRequest(kHead, 2, Bytes({0x55, 0x66}));

    EXPECT_FALSE(m_driver.StartWrite(kChannel, 0));
    Finish();

    EXPECT_EQ(kStatusFailed, Result());
    EXPECT_EQ(Bytes({0x11, 0x22}), m_plc.Memory(AreaOf(kHead), kHead.start, 2));
}

TEST_P(OqeFinishedFaultTest, AControllerResultEndsTheJobWithItsCodeAndText)
{
    m_plc.SetJobResult(0x33, "Area not present");

    EXPECT_TRUE(StartGuardedRead());
    Finish();

    EXPECT_EQ(0x33, Result());
    EXPECT_EQ(0x33, m_driver.GetStatusCode());
    EXPECT_EQ("Area not present", m_driver.GetStatusText());
    EXPECT_EQ(kSentinel, RequestData(4));
    EXPECT_FALSE(FetchWasSent());
}

// The data reply is the one answer damaged: the read fails rather than taking what the
// data area held before.
TEST_P(OqeFinishedFaultTest, ADamagedDataReplyEndsTheReadWithChecksum)
{
    m_plc.ReplaceNextAnswer(Bytes({0x02, 0x08, 0x04, 0x11, 0x22, 0x33, 0x44, 0x00}), sim::OqeRequest::Fetch);

    EXPECT_TRUE(StartGuardedRead());
    Finish();

    EXPECT_EQ(kStatusChecksum, Result());
    EXPECT_EQ(kSentinel, RequestData(4));
}

INSTANTIATE_TEST_SUITE_P(Finishers, OqeFinishedFaultTest, ::testing::Values(kByPolls, kByComplete), test::CaseName);

TEST_F(OqeFaultTest, AStartAfterAControllerResultShowsItsTextAsReadyAndTheNextJobSucceeds)
{
    m_plc.SetJobResult(0x33, "Area not present");
    Read(kHead, 4);
    m_plc.SetJobResult(0, "Job done");

    EXPECT_TRUE(StartGuardedRead());
    EXPECT_EQ(0, m_driver.GetStatusCode());
    m_driver.Complete(kChannel);

    EXPECT_EQ(0, Result());
    EXPECT_EQ(Bytes({0x11, 0x22, 0x33, 0x44}), RequestData(4));
}

struct DamageCase {
    const char* name;
    // Damaged answers from the next one on, when set before the start or after it.
    bool afterStart;
    bool started;
    int result;
};

class OqeDamageTest : public OqeFaultTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(OqeDamageTest, ADamagedAnswerEndsTheTransferWithItsStatusAndTheNextOneSucceeds)
{
    if (!GetParam().afterStart)
        m_plc.Faults().damageAnswers = 1;
    EXPECT_EQ(GetParam().started, StartGuardedRead());
    if (GetParam().afterStart)
        m_plc.Faults().damageAnswers = 1;
    PollToEnd();

    EXPECT_EQ(GetParam().result, Result());
    EXPECT_EQ(kSentinel, RequestData(4));
    ExpectRecovery();
}

INSTANTIATE_TEST_SUITE_P(Answers, OqeDamageTest,
                         ::testing::Values(DamageCase{"JobAcknowledgement", false, false, kStatusProtocol},
                                           DamageCase{"StatusReply", true, true, kStatusChecksum}),
                         test::CaseName);

TEST_F(OqeFaultTest, ASlowAnswerWithinTheByteTimeOutIsTaken)
{
    m_plc.Faults().answerDelayMs = 30;

    ExpectRecovery();
}

TEST_F(OqeFaultTest, AnAnswerLaterThanTheByteTimeOutEndsWithConnection)
{
    m_plc.Faults().answerDelayMs = 5000;

    EXPECT_FALSE(StartGuardedRead());
    PollToEnd();

    EXPECT_EQ(kStatusConnection, Result());
    EXPECT_EQ(kSentinel, RequestData(4));
}

struct LengthCase {
    const char* name;
    sim::OqeRequest to;
    std::string reply;
    int result;
};

std::string DataReply(std::size_t length, std::size_t count)
{
    std::string bytes = Bytes({0x02, static_cast<int>(length), static_cast<int>(count)});
    bytes.resize(length - 1, '\x5A');
    return Framed(bytes);
}

class OqeLengthTest : public OqeFaultTest, public ::testing::WithParamInterface<LengthCase> {};

// Lengths from the line are bounded by the buffers and by the frame they come in; a
// frame that does not fit is read to its end and refused, and the line stays in step.
TEST_P(OqeLengthTest, AFrameWhoseLengthsDoNotFitEndsWithProtocolAndTheLineStaysInStep)
{
    m_plc.ReplaceNextAnswer(GetParam().reply, GetParam().to);

    StartGuardedRead();
    PollToEnd();

    EXPECT_EQ(GetParam().result, Result());
    EXPECT_EQ(kSentinel, RequestData(4));
    ExpectRecovery();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, OqeLengthTest,
    ::testing::Values(
        LengthCase{"DataCountBeyondTheFrame", sim::OqeRequest::Fetch, Framed(Bytes({0x02, 0x06, 0x09, 0x11, 0x22})),
                   kStatusProtocol},
        LengthCase{"DataCountAbove128", sim::OqeRequest::Fetch, DataReply(134, 130), kStatusProtocol},
        LengthCase{"DataFrameLongerThanItsBuffer", sim::OqeRequest::Fetch, DataReply(210, 4), kStatusProtocol},
        LengthCase{"StatusFrameLongerThanItsBuffer", sim::OqeRequest::Status, DataReply(255, 0), kStatusProtocol},
        LengthCase{"InfoFrameShorterThanAnInfoReply", sim::OqeRequest::Info, Framed(Bytes({0x02, 0x06, 0x00, 'O', 'k'})),
                   kStatusProtocol}),
    test::CaseName);

TEST_F(OqeFaultTest, AFetchOfFewerBytesThanAskedTakesOnlyThoseAndSaysHowMany)
{
    m_plc.ReplaceNextAnswer(Framed(Bytes({0x02, 0x06, 0x02, 0x11, 0x22})), sim::OqeRequest::Fetch);

    EXPECT_TRUE(StartGuardedRead());
    PollToEnd();

    EXPECT_EQ(0, Result());
    EXPECT_EQ(2, Request().bytes[kRequestCount]);
    EXPECT_EQ(Bytes({0x11, 0x22, 0xEE, 0xEE}), RequestData(4));
}


struct FaultTextCase {
    const char* name;
    std::function<void(sim::OqePlcSimulator&)> fault;
    int result;
    const char* text;
};

class OqeFaultTextTest : public OqeFaultTest, public ::testing::WithParamInterface<FaultTextCase> {};

// The controller's last result ("Job done") belongs to the job before; the fault of this
// one is what the channel's text and its message show.
TEST_P(OqeFaultTextTest, TheStatusTextAfterAFaultNamesTheFaultNotTheControllersLastResult)
{
    m_driver.WriteStatusText(kChannel);
    ASSERT_EQ("Job done", TextPart());
    GetParam().fault(m_plc);

    StartGuardedRead();
    PollToEnd();
    ASSERT_EQ(GetParam().result, Result());
    m_driver.WriteStatusText(kChannel);

    EXPECT_EQ(GetParam().text, TextPart());
    EXPECT_EQ(GetParam().text, m_driver.GetStatusText());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OqeFaultTextTest,
    ::testing::Values(FaultTextCase{"DamagedStatusReply", [](sim::OqePlcSimulator& plc) {
                                        // Its bytes do not add up to 0.
                                        plc.ReplaceNextAnswer(Bytes({0x02, 0x05, 0x00, 0x02, 0x55}),
                                                              sim::OqeRequest::Status);
                                    },
                                    kStatusChecksum, "OQE 1.00 (COM) Checksum"},
                      FaultTextCase{"RefusedJob", [](sim::OqePlcSimulator& plc) { plc.Faults().refuseJobs = 1; },
                                    kStatusFailed, "OQE 1.00 (COM) Failed"}),
    test::CaseName);

}  // namespace
}  // namespace oqetest
