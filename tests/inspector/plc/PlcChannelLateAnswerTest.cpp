// A DRAV channel on a simulated controller after a late answer and a block without tags:
// every message read afterwards puts its own values into its own tags.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LateAnswerSupport.h"
#include "PlcChannelFixture.h"
#include "inspector/plc/DravDriverFixture.h"
#include "inspector/plc/PlcChannels.h"
#include "sim/DravPlcSimulator.h"

namespace test {
namespace {

using sim::DravArea;

struct WordBlock {
    uint16_t start;
    std::vector<uint16_t> tags;
    std::vector<uint16_t> values;
};

// Three WORD messages of two tags each, as the compiler lays out neighbouring blocks.
const std::vector<WordBlock> kBlocks = {
    {100, {0, 1}, {11, 22}},
    {200, {2, 3}, {1111, 2222}},
    {300, {4, 5}, {4444, 5555}},
};
// The fourth message has no tags: a block of no bytes at P500.
constexpr uint16_t kEmptyMessage = 3;

PlcProject ThreeBlocksAndAnEmptyOne()
{
    PlcProject layout;
    for (std::size_t i = 0; i < kBlocks.size(); ++i) {
        layout.messages.push_back({.type = kWordMessage,
                                   .start = kBlocks[i].start,
                                   .byteCount = 4,
                                   .tags = kBlocks[i].tags,
                                   .text = "Block " + std::to_string(i)});
        for (std::size_t t = 0; t < kBlocks[i].tags.size(); ++t)
            layout.wordTags.emplace_back(kWordMessage, static_cast<uint16_t>(i));
    }
    layout.messages.push_back({.type = kWordMessage, .start = 500, .byteCount = 0, .tags = {}, .text = "Empty"});
    return layout;
}

class PlcChannelLateAnswerTest : public PlcChannelTest {
protected:
    void SetUp() override
    {
        PlcChannelTest::SetUp();
        for (const WordBlock& block : kBlocks)
            for (std::size_t i = 0; i < block.values.size(); ++i)
                m_plc.SetValue(DravArea::P, block.start + static_cast<unsigned>(i), block.values[i]);
        driverFactory = [this](int slot, const std::string& key, const std::string& name) {
            if (slot != kSlotDrav)
                return std::unique_ptr<CPlcDriver>();
            auto made = std::make_unique<drav_test::TestableDravDriver>(key, name);
            m_driver = made.get();
            return std::unique_ptr<CPlcDriver>(std::move(made));
        };
        SetConnection(kSlotDrav, m_plc.Slave());
        ASSERT_TRUE(Load(ThreeBlocksAndAnEmptyOne()));
        ASSERT_TRUE(StartAllChannels());
    }

    // Two rounds over the blocks: each message is read, and each tag holds its own value.
    void ExpectEveryTagItsOwn()
    {
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < kBlocks.size(); ++i) {
                for (const uint16_t tag : kBlocks[i].tags)
                    tagImage->SetValue(kWordTagType, tag, 0);
                EXPECT_TRUE(ReadPlcMessage(kWordMessage, static_cast<uint16_t>(i), true, true));
                for (std::size_t t = 0; t < kBlocks[i].tags.size(); ++t)
                    EXPECT_EQ(tagImage->GetValue(kWordTagType, kBlocks[i].tags[t]), kBlocks[i].values[t])
                        << "tag " << kBlocks[i].tags[t];
            }
        }
    }

    sim::DravPlcSimulator m_plc;
    drav_test::TestableDravDriver* m_driver = nullptr;
};

TEST_F(PlcChannelLateAnswerTest, AfterAnswersThatCameLateEveryTagGetsItsOwnValue)
{
    m_plc.Faults().holdAnswers = true;
    const int sent = m_plc.Faults().answersSent;
    // Both attempts give up before the controller answers.
    EXPECT_FALSE(ReadPlcMessage(kWordMessage, 0, true, true));
    m_plc.Faults().holdAnswers = false;
    // Both attempts' answers: "11" and "22", each with its CR, twice.
    ASSERT_TRUE(WaitForLateAnswer(m_plc.Faults(), sent + 2, 12, [this] { return m_driver->InputCount(); }));
    ExpectEveryTagItsOwn();
}

TEST_F(PlcChannelLateAnswerTest, AMessageWithoutTagsIsReadWithoutTrafficAndEveryTagGetsItsOwnValue)
{
    // Connected first, so that only the reads themselves are on the line.
    ASSERT_TRUE(ReadPlcMessage(kWordMessage, 0, true, true));
    const std::size_t before = m_plc.Lines().size();
    EXPECT_TRUE(ReadPlcMessage(kWordMessage, kEmptyMessage, true, true));
    ExpectEveryTagItsOwn();
    const std::vector<sim::DravLine> lines = m_plc.Lines();
    ASSERT_EQ(lines.size(), before + 2 * kBlocks.size());
    for (std::size_t i = before; i < lines.size(); ++i)
        EXPECT_NE(lines[i].text, "P500..499");
}

}  // namespace
}  // namespace test
