// The DRAV driver after a late answer, a damaged line end and a block without tags: every
// block read afterwards brings its own variables, never those of the block before.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LateAnswerSupport.h"
#include "inspector/plc/DravDriverFixture.h"
#include "sim/DravPlcSimulator.h"

namespace {

using drav_test::kChannel;
using sim::DravArea;

constexpr int kConnection = 100;

struct Block {
    unsigned first;
    std::vector<std::uint16_t> values;
    std::string command;
};

const std::vector<Block> kBlocks = {
    {1, {11, 22, 33}, "P1..3"},
    {11, {1111, 2222, 3333}, "P11..13"},
    {21, {4444, 5555, 6666}, "P21..23"},
};

// The request's data bytes of a block's values, low byte first.
std::vector<int> DataOf(const std::vector<std::uint16_t>& values)
{
    std::vector<int> bytes;
    for (const std::uint16_t value : values) {
        bytes.push_back(value & 0xFF);
        bytes.push_back(value >> 8);
    }
    return bytes;
}

class DravLateAnswerTest : public drav_test::DravDriverFixture {
protected:
    void SetUp() override
    {
        DravDriverFixture::SetUp();
        Open(m_plc.Slave());
        for (const Block& block : kBlocks)
            for (std::size_t i = 0; i < block.values.size(); ++i)
                m_plc.SetValue(DravArea::P, block.first + static_cast<unsigned>(i), block.values[i]);
        // The handshake is done, so the faults meet a connected driver.
        ASSERT_TRUE(ReadBlock(kBlocks[0]));
        ASSERT_EQ(State().result, 0);
    }

    bool ReadBlock(const Block& block)
    {
        return Read('P', block.first, static_cast<unsigned>(2 * block.values.size()));
    }

    // Two rounds over all blocks: each read ends well and holds its own values.
    void ExpectEveryBlockItsOwn()
    {
        for (int round = 0; round < 2; ++round) {
            for (const Block& block : kBlocks) {
                ASSERT_TRUE(ReadBlock(block));
                EXPECT_EQ(State().result, 0) << block.command;
                EXPECT_EQ(Data(2 * block.values.size()), DataOf(block.values)) << block.command;
            }
        }
    }

    // The first block's read gives up before the controller's answer (or only its last
    // byte) comes; the answer then arrives before the next request.
    void ReadWithLateAnswer(bool lastByteOnly)
    {
        m_plc.Faults().holdLastByteOnly = lastByteOnly;
        m_plc.Faults().holdAnswers = true;
        const int sent = m_plc.Faults().answersSent;
        SetRequest('P', kBlocks[0].first, 6);
        ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
        PollToEnd();
        ASSERT_EQ(State().transferState, kTransferFinished);
        m_plc.Faults().holdAnswers = false;
        // "11", "22" and "33" each with its CR; or the final CR alone.
        const std::size_t late = lastByteOnly ? 1 : 9;
        ASSERT_TRUE(test::WaitForLateAnswer(m_plc.Faults(), sent + 1, late, [this] { return m_driver->InputCount(); }));
    }

    sim::DravPlcSimulator m_plc;
};

TEST_F(DravLateAnswerTest, AnAnswerThatComesAfterTheTimeOutIsNeverTakenForALaterBlock)
{
    ReadWithLateAnswer(false);
    EXPECT_EQ(State().result, kConnection);
    ExpectEveryBlockItsOwn();
}

TEST_F(DravLateAnswerTest, AFinalCrThatComesAfterTheTimeOutIsNeverTakenForALaterBlock)
{
    const int handshakes = m_plc.Handshakes();
    ReadWithLateAnswer(true);
    EXPECT_NE(State().result, 0);
    ExpectEveryBlockItsOwn();
    // The late CR never stands in for the answer to the handshake the next start makes.
    EXPECT_EQ(m_plc.Handshakes(), handshakes + 1);
}

TEST_F(DravLateAnswerTest, ALineWhoseFinalCrIsDamagedFailsItsReadAndNoLaterOne)
{
    m_plc.ReplaceNextAnswer("11\r22\r33?");
    ASSERT_TRUE(ReadBlock(kBlocks[0]));
    EXPECT_NE(State().result, 0);
    ExpectEveryBlockItsOwn();
}

TEST_F(DravLateAnswerTest, ABlockWithoutTagsIsDoneAtOnceWithoutTraffic)
{
    const std::size_t before = m_plc.Lines().size();
    SetRequest('P', 500, 0);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    PollToEnd();
    EXPECT_EQ(State().transferState, kTransferFinished);
    EXPECT_EQ(State().result, 0);
    SetRequest('M', 7, 0);
    ASSERT_TRUE(m_driver->StartWrite(kChannel, 0));
    ASSERT_TRUE(m_driver->Complete(kChannel));
    EXPECT_EQ(State().transferState, kTransferFinished);
    EXPECT_EQ(State().result, 0);

    ExpectEveryBlockItsOwn();
    // Only the blocks' own commands reached the controller.
    const std::vector<sim::DravLine> lines = m_plc.Lines();
    ASSERT_EQ(lines.size(), before + 2 * kBlocks.size());
    for (std::size_t i = 0; i < 2 * kBlocks.size(); ++i)
        EXPECT_EQ(lines[before + i].text, kBlocks[i % kBlocks.size()].command);
}

}  // namespace
