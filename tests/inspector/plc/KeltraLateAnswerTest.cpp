// The KELTRA driver after a late reply, a damaged last byte and a block without tags:
// every block read afterwards brings its own bytes, never those of the block before.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KeltraTestLine.h"
#include "LateAnswerSupport.h"
#include "inspector/plc/SerialPort.h"
#include "sim/KeltraPlcSimulator.h"

namespace {

constexpr uint16_t kBase = 0x0200;
constexpr int kConnection = 100;
constexpr int kTimeout = 102;
constexpr int kChecksum = 104;

// The driver with its port's receive queue in view.
class TestableKeltraDriver : public CKeltraDriver {
public:
    using CKeltraDriver::CKeltraDriver;
    // The bytes waiting in the port's receive queue.
    std::size_t InputCount() const
    {
        auto* port = dynamic_cast<CSerialPort*>(Port());
        return port != nullptr ? port->GetInputCount() : 0;
    }
};

std::unique_ptr<CPlcDriver> MakeDriver(int slot, const std::string& programKey, const std::string& name)
{
    if (slot == kSlotKeltra)
        return std::make_unique<TestableKeltraDriver>(programKey, name);
    return CreateProtocolDriver(slot, programKey, name);
}

struct Block {
    uint16_t address;
    std::string bytes;
};

// Blocks of the same length, so that a reply of one fits the request of another.
const std::vector<Block> kBlocks = {
    {0x0010, "ABCD"},
    {0x0020, "EFGH"},
    {0x0030, "IJKL"},
};

class KeltraLateAnswerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_plc.SetBaseAddress(kBase);
        for (const Block& block : kBlocks)
            m_plc.SetMemory(static_cast<uint16_t>(kBase + block.address), block.bytes);
        ASSERT_TRUE(m_line.Open());
    }

    TestableKeltraDriver* Driver() const { return dynamic_cast<TestableKeltraDriver*>(m_line.Driver()); }

    // One read run to its end, past the polls a driver in error skips.
    bool ReadBlock(uint16_t address, uint8_t count)
    {
        test::KeltraLine::SetRequest(0, address, count);
        if (!m_line.Manager().StartRead(0, 0))
            return false;
        for (int poll = 0; poll < 100 && m_line.State().transferState == kTransferRunning; ++poll)
            m_line.Manager().Poll(0);
        return m_line.State().transferState == kTransferFinished;
    }

    // Two rounds over all blocks: each read ends well and holds its own bytes.
    void ExpectEveryBlockItsOwn()
    {
        for (int round = 0; round < 2; ++round) {
            for (const Block& block : kBlocks) {
                ASSERT_TRUE(ReadBlock(block.address, static_cast<uint8_t>(block.bytes.size())));
                EXPECT_EQ(m_line.State().result, 0) << block.bytes;
                EXPECT_EQ(test::KeltraLine::RequestData(0, block.bytes.size()), block.bytes);
            }
        }
    }

    // The first block's read gives up before the PLC's reply (or only its last byte) comes;
    // the reply, of the very length the next request asks for, then arrives before it.
    void ReadWithLateAnswer(bool lastByteOnly)
    {
        m_plc.Faults().holdLastByteOnly = lastByteOnly;
        m_plc.Faults().holdAnswers = true;
        const int sent = m_plc.Faults().answersSent;
        ASSERT_TRUE(ReadBlock(kBlocks[0].address, 4));
        m_plc.Faults().holdAnswers = false;
        // 0C, three header bytes, four data bytes and the XOR; or the XOR alone.
        const std::size_t late = lastByteOnly ? 1 : 9;
        ASSERT_TRUE(test::WaitForLateAnswer(m_plc.Faults(), sent + 1, late, [this] { return Driver()->InputCount(); }));
    }

    test::KeltraLine m_line{MakeDriver};
    test::KeltraPlcSimulator m_plc{m_line.Peer(), m_line.Clock()};
};

TEST_F(KeltraLateAnswerTest, AReplyThatComesAfterTheTimeOutIsNeverTakenForALaterBlock)
{
    ReadWithLateAnswer(false);
    EXPECT_EQ(m_line.State().result, kConnection);
    ExpectEveryBlockItsOwn();
}

TEST_F(KeltraLateAnswerTest, AnXorByteThatComesAfterTheTimeOutIsNeverTakenForALaterBlock)
{
    ReadWithLateAnswer(true);
    EXPECT_EQ(m_line.State().result, kTimeout);
    ExpectEveryBlockItsOwn();
}

TEST_F(KeltraLateAnswerTest, AReplyWithADamagedLastByteFailsItsReadAndNoLaterOne)
{
    m_plc.Faults().damageAnswers = 1;
    ASSERT_TRUE(ReadBlock(kBlocks[0].address, 4));
    EXPECT_EQ(m_line.State().result, kChecksum);
    ExpectEveryBlockItsOwn();
}

TEST_F(KeltraLateAnswerTest, ABlockWithoutTagsIsDoneAtOnceWithoutTraffic)
{
    const std::size_t before = m_plc.Frames().size();
    ASSERT_TRUE(ReadBlock(0x0050, 0));
    EXPECT_EQ(m_line.State().result, 0);
    test::KeltraLine::SetRequest(0, 0x0050, 0);
    ASSERT_TRUE(m_line.Manager().StartWrite(0, 0));
    ASSERT_TRUE(m_line.Manager().Complete(0));
    EXPECT_EQ(m_line.State().transferState, kTransferFinished);
    EXPECT_EQ(m_line.State().result, 0);

    ExpectEveryBlockItsOwn();
    // Only the blocks' own requests reached the PLC.
    EXPECT_EQ(m_plc.Frames().size(), before + 2 * kBlocks.size());
}

}  // namespace
