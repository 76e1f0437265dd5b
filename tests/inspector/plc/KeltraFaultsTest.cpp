// The KELTRA driver through every fault the simulated PLC can show: the status and the
// channel result of each, the spacing of the tries while the fault lasts, and the
// recovery when the PLC answers again. Time-outs run on the stepping clock.

#include <cstdint>
#include <ostream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "KeltraTestLine.h"
#include "sim/KeltraPlcSimulator.h"
#include "support/CaseNames.h"

namespace {

using test::Bytes;

// Runs KELTRA reads and writes against a simulated PLC and checks the reported status, the channel
// result and the data left on both sides. One fixture joins the line and the PLC; the table-driven
// test makes a single transfer under each fault, while the recovery tests transfer again on the
// same open line. Faults are switched on after Open, whose base read is already the first entry in
// the PLC's Frames(). That count shows which polls really sent something.
constexpr uint16_t kAddress = 0x0040;
constexpr uint16_t kBase = 0x0200;
const std::string kPlcBytes = Bytes({0x10, 0x20, 0x30});
const std::string kEarlierData = Bytes({0xEE, 0xEE, 0xEE});
const std::string kNewData = Bytes({0x01, 0x02, 0x03});

// Has no ::testing::Test base, because the classes built on it bring their own: TestWithParam in
// one case, Test in the other. A Test base here as well would give each of them two.
class KeltraFaultFixture {
protected:
    KeltraFaultFixture()
    {
        // With a base other than zero, the bytes lie at 0x0200 + 0x0040 = 0x0240, so a driver that
        // forgot to add the base would miss them.
        m_plc.SetBaseAddress(kBase);
        m_plc.SetMemory(kBase + kAddress, kPlcBytes);
    }

    // A read whose request holds earlier data, which a failed read must leave.
    bool Read()
    {
        test::KeltraLine::SetRequest(0, kAddress, static_cast<uint8_t>(kEarlierData.size()), kEarlierData);
        // True means only that the read was started and polled. A read that failed returns true
        // too; its outcome is in State().result.
        return m_line.Manager().StartRead(0, 0) && m_line.Manager().Poll(0);
    }
    bool Write() { return m_line.Write(kAddress, kNewData); }
    std::string Status() const { return m_line.Driver()->GetStatusText(); }

    // Must stay declared before m_plc, which is built from this line's peer and clock and is
    // destroyed first.
    test::KeltraLine m_line;
    test::KeltraPlcSimulator m_plc{m_line.Peer(), m_line.Clock()};
};

struct FaultCase {
    const char* name;
    bool write;
    std::function<void(test::PlcFaults&)> fault;
    int status;
    const char* word;
};

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name;
}

// The same fault gives different codes by the point it strikes. A reply without its 0C start byte,
// or no reply at all, is Connection; a full reply with a wrong XOR is Checksum. A write waits for
// the single byte 06, so a damaged or refusing answer is Protocol. With silentAfterFrames = 1 the
// write request is still acknowledged and only the data frame stays unanswered, which gives
// Timeout.
const FaultCase kFaultCases[] = {
    {"ReadWithoutAnswer", false, [](test::PlcFaults& f) { f.silentAfterFrames = 0; }, kStatusConnection,
     "Connection"},
    {"ReadOnACutLine", false, [](test::PlcFaults& f) { f.lineCut = true; }, kStatusConnection, "Connection"},
    {"ReadWithADamagedReply", false, [](test::PlcFaults& f) { f.damageAnswers = 1; }, kStatusChecksum,
     "Checksum"},
    {"ReadRefused", false, [](test::PlcFaults& f) { f.refuseJobs = 1; }, kStatusConnection, "Connection"},
    {"ReadAnsweredTooLate", false, [](test::PlcFaults& f) { f.answerDelayMs = 400; }, kStatusConnection,
     "Connection"},
    {"WriteWithoutAnswer", true, [](test::PlcFaults& f) { f.silentAfterFrames = 0; }, kStatusConnection,
     "Connection"},
    {"WriteWithoutAnswerToTheData", true, [](test::PlcFaults& f) { f.silentAfterFrames = 1; }, kStatusTimeout,
     "Timeout"},
    {"WriteOnACutLine", true, [](test::PlcFaults& f) { f.lineCut = true; }, kStatusConnection, "Connection"},
    {"WriteWithADamagedAcknowledgement", true, [](test::PlcFaults& f) { f.damageAnswers = 1; },
     kStatusProtocol, "Protocol"},
    {"WriteRefused", true, [](test::PlcFaults& f) { f.refuseJobs = 1; }, kStatusProtocol, "Protocol"},
    {"WriteAnsweredTooLate", true, [](test::PlcFaults& f) { f.answerDelayMs = 400; }, kStatusConnection,
     "Connection"},
};

class KeltraFaultTest : public KeltraFaultFixture, public ::testing::TestWithParam<FaultCase> {};

TEST_P(KeltraFaultTest, EndsTheTransferWithTheStatusAndLeavesTheDataAsTheyWere)
{
    ASSERT_TRUE(m_line.Open());
    // Set only after Open, because opening reads the base address and a fault counted once, such
    // as damageAnswers = 1, would be spent on that reply.
    GetParam().fault(m_plc.Faults());
    ASSERT_TRUE(GetParam().write ? Write() : Read());
    EXPECT_EQ(m_line.State().transferState, kTransferFinished);
    EXPECT_EQ(m_line.State().result, GetParam().status);
    EXPECT_EQ(m_line.Driver()->GetStatusCode(), GetParam().status);
    EXPECT_EQ(Status(), std::string(test::kKeltraName) + GetParam().word);
    EXPECT_EQ(m_line.Driver()->GetStatus().GetFlag(), 1);
    // A failed write must leave the PLC's old bytes, even when the data frame went out unanswered;
    // a failed read must leave the EE bytes in the request.
    if (GetParam().write)
        EXPECT_EQ(m_plc.Memory(kBase + kAddress, kPlcBytes.size()), kPlcBytes);
    else
        EXPECT_EQ(test::KeltraLine::RequestData(0, kEarlierData.size()), kEarlierData);
}

INSTANTIATE_TEST_SUITE_P(Faults, KeltraFaultTest, ::testing::ValuesIn(kFaultCases),
                         test::CaseName);

class KeltraRecoveryTest : public KeltraFaultFixture, public ::testing::Test {
protected:
    // Starts a read when none runs, then polls once through the manager; true when the
    // poll was made.
    bool CyclePoll()
    {
        // A skipped poll leaves its transfer running, so the 40 skipped polls share one started
        // read, and the poll that ends the back-off completes it.
        if (m_line.State().transferState != kTransferRunning) {
            test::KeltraLine::SetRequest(0, kAddress, static_cast<uint8_t>(kEarlierData.size()), kEarlierData);
            EXPECT_TRUE(m_line.Manager().StartRead(0, 0));
        }
        return m_line.Manager().Poll(0);
    }
};

TEST_F(KeltraRecoveryTest, ASilentPlcIsTriedOnceIn41PollsAndServedAgainWhenItAnswers)
{
    ASSERT_TRUE(m_line.Open());
    m_plc.Faults().silentAfterFrames = 0;
    // The failing poll, then the one that loads the back-off, then 40 skipped.
    EXPECT_TRUE(CyclePoll());
    EXPECT_EQ(Status(), "KELTRA 7xx 1.00 (COM) Connection");
    EXPECT_EQ(m_line.State().result, kStatusConnection);
    EXPECT_TRUE(CyclePoll());
    for (int skipped = 0; skipped < 40; ++skipped)
        ASSERT_FALSE(CyclePoll()) << skipped;
    const std::size_t framesWhileSilent = m_plc.Frames().size();
    // The base read at opening and one request from each of the two failing polls; the skipped
    // polls sent nothing.
    EXPECT_EQ(framesWhileSilent, 3u);
    m_plc.Faults().silentAfterFrames = -1;
    EXPECT_TRUE(CyclePoll());
    EXPECT_EQ(Status(), "KELTRA 7xx 1.00 (COM) Ready");
    EXPECT_EQ(m_line.State().result, 0);
    EXPECT_EQ(test::KeltraLine::RequestData(0, kPlcBytes.size()), kPlcBytes);
    // Without an error no poll is skipped.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(CyclePoll()) << i;
    // One frame for the read that recovered and one for each of the three after it, so the base
    // address is not read again.
    EXPECT_EQ(m_plc.Frames().size(), framesWhileSilent + 4);
}

TEST_F(KeltraRecoveryTest, ACutLineRecoversWithTheNextTryWhenItIsWholeAgain)
{
    ASSERT_TRUE(m_line.Open());
    m_plc.Faults().lineCut = true;
    ASSERT_TRUE(Write());
    EXPECT_EQ(m_line.State().result, kStatusConnection);
    m_plc.Faults().lineCut = false;
    // A single failure does not hold up the next try; the back-off is loaded only by a second
    // failing poll in a row.
    ASSERT_TRUE(Write());
    EXPECT_EQ(m_line.State().result, 0);
    EXPECT_EQ(Status(), "KELTRA 7xx 1.00 (COM) Ready");
    EXPECT_EQ(m_plc.Memory(kBase + kAddress, kNewData.size()), kNewData);
}

TEST_F(KeltraRecoveryTest, OneDamagedReplySpoilsOnlyItsOwnRead)
{
    ASSERT_TRUE(m_line.Open());
    m_plc.Faults().damageAnswers = 1;
    ASSERT_TRUE(Read());
    EXPECT_EQ(m_line.State().result, kStatusChecksum);
    ASSERT_TRUE(Read());
    EXPECT_EQ(m_line.State().result, 0);
    EXPECT_EQ(test::KeltraLine::RequestData(0, kPlcBytes.size()), kPlcBytes);
}

TEST_F(KeltraRecoveryTest, ARefusedWriteChangesNothingAndSendsNoData)
{
    ASSERT_TRUE(m_line.Open());
    m_plc.Faults().refuseJobs = 1;
    ASSERT_TRUE(Write());
    EXPECT_EQ(m_line.State().result, kStatusProtocol);
    // The base read and the refused request; the data frame never went out.
    EXPECT_EQ(m_plc.Frames().size(), 2u);
    // refuseJobs = 1 covers one job, so this write gets both its acknowledgements.
    ASSERT_TRUE(Write());
    EXPECT_EQ(m_line.State().result, 0);
    EXPECT_EQ(m_plc.Memory(kBase + kAddress, kNewData.size()), kNewData);
}

TEST_F(KeltraRecoveryTest, AnAnswerWithinItsTimeOutIsTaken)
{
    ASSERT_TRUE(m_line.Open());
    // Below the 250 ms the driver waits for the first byte of an answer; the 400 ms in the fault
    // table lies beyond it.
    m_plc.Faults().answerDelayMs = 100;
    ASSERT_TRUE(Read());
    EXPECT_EQ(m_line.State().result, 0);
    EXPECT_EQ(test::KeltraLine::RequestData(0, kPlcBytes.size()), kPlcBytes);
    ASSERT_TRUE(Write());
    EXPECT_EQ(m_line.State().result, 0);
    EXPECT_EQ(m_plc.Memory(kBase + kAddress, kNewData.size()), kNewData);
}

}  // namespace
