// The OQE driver after a late reply, a damaged last byte and a block without tags: every
// block read afterwards brings its own bytes, never those of the frame before. And the
// pause after a wrong reply keeps the window's events flowing and ends when the program
// quits.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "LateAnswerSupport.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/plc/OqeSimulatorFixture.h"
#include "support/PtyPeer.h"

namespace oqetest {
namespace {

using std::chrono::milliseconds;
using test::Bytes;

constexpr int kConnection = 100;
constexpr int kTimeout = 102;
constexpr int kProtocol = 103;
constexpr int kChecksum = 104;
constexpr milliseconds kRecoveryPause{5000};

struct Block {
    OqeRequestHead head;
    std::string bytes;
};

// Blocks of the same length in one area, so that a reply for one fits the request of another.
const std::vector<Block> kBlocks = {
    {{kWidthBytes, 1, 'D', 0, 0, 0x10}, "ABCD"},
    {{kWidthBytes, 1, 'D', 0, 0, 0x20}, "EFGH"},
    {{kWidthBytes, 1, 'D', 0, 0, 0x30}, "IJKL"},
};

class OqeLateAnswerTest : public OqeSimulatorTest {
protected:
    void SetUp() override
    {
        OqeSimulatorTest::SetUp();
        for (const Block& block : kBlocks)
            m_plc.SetMemory(AreaOf(block.head), block.head.start, block.bytes);
        // Logged on, with one good exchange behind it.
        Read(kBlocks[0].head, 4);
        ASSERT_EQ(0, Result());
    }
    void TearDown() override
    {
        CPlcDriver::InstallMessagePump({});
        g_inputChar = 0;
    }

    // A read whose job the controller has taken; its status queries are still to come.
    void StartTakenRead()
    {
        SetRequest(kBlocks[0].head, 4);
        ASSERT_TRUE(m_driver.StartRead(kChannel, 0));
    }

    // The status query of a taken read gives up before the controller's reply (or only its
    // last byte) comes; the reply then arrives before the next frame.
    void PollWithLateAnswer(bool lastByteOnly)
    {
        StartTakenRead();
        m_plc.Faults().holdLastByteOnly = lastByteOnly;
        m_plc.Faults().holdAnswers = true;
        const int sent = m_plc.Faults().answersSent;
        ASSERT_TRUE(PollToEnd());
        m_plc.Faults().holdAnswers = false;
        // The status reply frame (02 05 state flags cs), or its checksum alone.
        const std::size_t late = lastByteOnly ? 1 : 5;
        ASSERT_TRUE(test::WaitForLateAnswer(m_plc.Faults(), sent + 1, late,
                                            [this] { return m_driver.SerialPort()->GetInputCount(); }));
    }

    // Two rounds over all blocks: each read ends well and holds its own bytes.
    void ExpectEveryBlockItsOwn()
    {
        for (int round = 0; round < 2; ++round) {
            for (const Block& block : kBlocks) {
                Read(block.head, static_cast<uint8_t>(block.bytes.size()));
                EXPECT_EQ(0, Result()) << block.bytes;
                EXPECT_EQ(block.bytes, RequestData(block.bytes.size()));
            }
        }
    }
};

TEST_F(OqeLateAnswerTest, AReplyThatComesAfterTheTimeOutIsNeverTakenForALaterFrame)
{
    PollWithLateAnswer(false);
    EXPECT_EQ(kConnection, Result());
    ExpectEveryBlockItsOwn();
}

TEST_F(OqeLateAnswerTest, AChecksumByteThatComesAfterTheTimeOutIsNeverTakenForALaterFrame)
{
    PollWithLateAnswer(true);
    EXPECT_EQ(kTimeout, Result());
    ExpectEveryBlockItsOwn();
}

TEST_F(OqeLateAnswerTest, AReplyWithADamagedLastByteFailsItsTransferAndNoLaterOne)
{
    StartTakenRead();
    m_plc.Faults().damageAnswers = 1;
    ASSERT_TRUE(PollToEnd());
    EXPECT_EQ(kChecksum, Result());
    ExpectEveryBlockItsOwn();
}

TEST_F(OqeLateAnswerTest, ABlockWithoutTagsIsDoneAtOnceWithoutTraffic)
{
    const std::size_t before = m_plc.Frames().size();
    Read(kBlocks[1].head, 0);
    EXPECT_EQ(0, Result());
    Write(kBlocks[1].head, std::string());
    EXPECT_EQ(0, Result());
    EXPECT_EQ(before, m_plc.Frames().size());
    ExpectEveryBlockItsOwn();
}

TEST_F(OqeLateAnswerTest, TheRecoveryPauseKeepsTheWindowsEventsFlowing)
{
    int pumped = 0;
    CPlcDriver::InstallMessagePump([&] { ++pumped; });
    StartTakenRead();
    m_plc.ReplaceNextAnswer(Bytes({sim::OqePlcSimulator::kNak}), sim::OqeRequest::Status);
    const milliseconds start = m_clock.Now();
    ASSERT_TRUE(PollToEnd());
    EXPECT_EQ(kProtocol, Result());
    EXPECT_GE(m_clock.Now() - start, kRecoveryPause);
    // The window's events are handled all through the pause, not once at its end.
    EXPECT_GE(pumped, 100);
    ExpectEveryBlockItsOwn();
}

TEST_F(OqeLateAnswerTest, AQuitDuringTheRecoveryPauseEndsItPromptly)
{
    int pumped = 0;
    // The window's close request comes while the driver pauses.
    CPlcDriver::InstallMessagePump([&] {
        if (++pumped == 3)
            RequestQuit();
    });
    StartTakenRead();
    m_plc.ReplaceNextAnswer(Bytes({sim::OqePlcSimulator::kNak}), sim::OqeRequest::Status);
    const milliseconds start = m_clock.Now();
    ASSERT_TRUE(PollToEnd());
    EXPECT_EQ(kProtocol, Result());
    EXPECT_EQ(3, pumped);
    EXPECT_LT(m_clock.Now() - start, milliseconds(1000));
}

}  // namespace
}  // namespace oqetest
