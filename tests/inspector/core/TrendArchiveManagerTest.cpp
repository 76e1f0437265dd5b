/*
 * Checks how the trend manager records a graph block, from the start sample to a restart of the
 * runtime. A test describes its blocks, loads them, starts one with SwitchBlockRecording and lets
 * seconds pass, then reads the block's state, the state bits and the stored params. The fixture's
 * containers stand in for the tags, and messages collects the reports. State() counts the blocks
 * in load order, while function codes go by block number.
 */
#include <gtest/gtest.h>

#include "inspector/core/TrendArchiveManager.h"
#include "TrendArchiveFixture.h"

namespace {

using test::BlockSpec;
using Manager = CTrendArchiveManager;

// A block's function code is the base plus its number, so this one addresses block 1.
constexpr uint16_t kCode = Manager::kBlockFunctionBase + 1;

BlockSpec PlainBlock()
{
    BlockSpec block;
    block.flags = 0;
    block.storage = Manager::kNoFiles;
    return block;
}

class TrendSampling : public test::TrendArchiveTest {};

TEST_F(TrendSampling, FiveSecondsWithAPeriodOfTwoTakeTwoSamplesAndDropTheFifth)
{
    Load({PlainBlock()});
    // The second argument is the stop flag: false starts the block, true stops it.
    manager->SwitchBlockRecording(kCode, false);
    manager->SampleSeconds(5);
    EXPECT_EQ(manager->State(0).total, 2u);
    // The fifth second is gone: one more second is not yet a period.
    manager->SampleSeconds(1);
    EXPECT_EQ(manager->State(0).total, 2u);
    manager->SampleSeconds(1);
    EXPECT_EQ(manager->State(0).total, 3u);
}

TEST_F(TrendSampling, AStartWritesItsSampleWithoutAdvancing)
{
    Load({PlainBlock()});
    values[{6, 100}] = 500;
    manager->SwitchBlockRecording(kCode, false);
    const Manager::GraphBlockState& state = manager->State(0);
    EXPECT_EQ(state.count, 0u);
    EXPECT_EQ(state.writeIndex, 0);
    // 500 of 0..1000 is 50 percent, stored twice.
    EXPECT_EQ(state.plain[0], 100);
    EXPECT_TRUE(stateBits[kCode]);
    // Bit 0 of block 1's param mirrors the recording state, which a restart can then pick up.
    EXPECT_EQ(params[Manager::kStateParamBase + 1] & 1, 1);
}

TEST_F(TrendSampling, APlainSampleOfLimitsMoreThan31BitsApartKeepsItsPercent)
{
    Load({PlainBlock()});
    manager->Hooks().limits = [](int, uint16_t, int64_t& value, int64_t& lower, int64_t& upper) {
        // 0xC0000000 of 0xFFFFFFFF is just over 75 percent. Neither number fits a signed 32-bit
        // integer, so the percent needs wider arithmetic.
        value = 0xC0000000;
        lower = 0;
        upper = 0xFFFFFFFF;
        return true;
    };
    manager->SwitchBlockRecording(kCode, false);
    // Three quarters of the unsigned 32-bit range, stored twice.
    EXPECT_EQ(manager->State(0).plain[0], 2 * 75);
}

TEST_F(TrendSampling, APlainBlockThatStopsShowsAGap)
{
    Load({PlainBlock()});
    manager->SwitchBlockRecording(kCode, false);
    manager->SwitchBlockRecording(kCode, true);
    const Manager::GraphBlockState& state = manager->State(0);
    // The stop moves the write index from 0 to 1 and puts the gap there. Index 11 is the same
    // place ten entries further on and gets the gap too.
    EXPECT_EQ(state.writeIndex, 1);
    EXPECT_EQ(state.plain[1], Manager::kGap);
    EXPECT_EQ(state.plain[10 + 1], Manager::kGap);
    EXPECT_FALSE(stateBits[kCode]);
    EXPECT_EQ(params[Manager::kStateParamBase + 1] & 1, 0);
}

TEST_F(TrendSampling, APeriodOfZeroRecordsOnlyTheStartSample)
{
    BlockSpec block = PlainBlock();
    block.period = 0;
    Load({block});
    manager->SwitchBlockRecording(kCode, false);
    manager->SampleSeconds(100);
    // The start sample is not part of total, so 0 means that no periodic sample followed.
    EXPECT_EQ(manager->State(0).total, 0u);
}

TEST_F(TrendSampling, ABlockWithoutTagsOrCapacityHasNoRing)
{
    BlockSpec none = PlainBlock();
    none.tagCount = 0;
    BlockSpec empty = PlainBlock();
    empty.number = 2;
    empty.capacity = 0;
    Load({none, empty});
    EXPECT_FALSE(manager->State(0).HasBuffer());
    EXPECT_FALSE(manager->State(1).HasBuffer());
    // Starting and sampling a block without a ring has to pass without storing anything.
    manager->SwitchBlockRecording(kCode, false);
    manager->SampleSeconds(10);
    EXPECT_EQ(manager->State(0).total, 0u);
}

TEST_F(TrendSampling, AStartConditionMetStartsTheBlockWhenItsTagChanged)
{
    BlockSpec block = PlainBlock();
    block.flags |= Manager::kStartCondition;
    block.start = {5, 7, 6, 4};  // tag (6, 7) >= 5
    Load({block});
    // 6 already meets the condition, yet the check passes over it until the tag is in the changed
    // set.
    values[{6, 7}] = 6;
    manager->CheckConditions();
    EXPECT_FALSE(manager->State(0).Recording()) << "the tag did not change";
    changed.insert({6, 7});
    manager->CheckConditions();
    EXPECT_TRUE(manager->State(0).Recording());
    EXPECT_TRUE(stateBits[kCode]);
}

TEST_F(TrendSampling, AStopConditionWithAStopCountTakesExactlyThatManyMoreSamples)
{
    BlockSpec block = PlainBlock();
    block.flags |= Manager::kStopCondition;
    block.stop = {1, 8, 6, 0};  // tag (6, 8) == 1
    block.stopCount = 3;
    block.period = 1;
    Load({block});
    manager->SwitchBlockRecording(kCode, false);
    values[{6, 8}] = 1;
    changed.insert({6, 8});
    manager->CheckConditions();
    EXPECT_TRUE(manager->State(0).Recording());
    // The met condition does not stop the block at once but loads the countdown with stopCount. At
    // a period of 1, two seconds leave one sample to go and the third ends the recording.
    EXPECT_EQ(manager->State(0).stopCountdown, 3);
    Pass(2);
    EXPECT_TRUE(manager->State(0).Recording());
    Pass(1);
    EXPECT_FALSE(manager->State(0).Recording());
    // Three samples, then the gap of the stop.
    EXPECT_EQ(manager->State(0).total, 4u);
    Pass(5);
    EXPECT_EQ(manager->State(0).total, 4u);
}

// Both conditions compare the same tag with 1 and come true in the same check, where the stop
// wins.
TEST_F(TrendSampling, AStopConditionThatHoldsWithTheStartConditionKeepsTheBlockStopped)
{
    BlockSpec block = PlainBlock();
    block.flags |= Manager::kStartCondition | Manager::kStopCondition;
    block.start = {1, 8, 6, 0};
    block.stop = {1, 8, 6, 0};
    Load({block});
    values[{6, 8}] = 1;
    changed.insert({6, 8});
    manager->CheckConditions();
    EXPECT_FALSE(manager->State(0).Recording());
}

TEST_F(TrendSampling, TheConditionTagsArePolledByTheRecordingState)
{
    BlockSpec block = PlainBlock();
    block.flags |= Manager::kStartCondition | Manager::kStopCondition;
    block.start = {1, 8, 7, 0};
    block.stop = {0, 9, 7, 0};
    Load({block});
    manager->SwitchBlockRecording(kCode, false);
    // The map holds the net of polls added and removed. The start adds the stop tag (7, 9) and
    // drops the start tag (7, 8); the stop swaps them back, so both end at 0.
    EXPECT_EQ((polled[{7, 9}]), 1);
    EXPECT_EQ((polled[{7, 8}]), -1);
    manager->SwitchBlockRecording(kCode, true);
    EXPECT_EQ((polled[{7, 9}]), 0);
    EXPECT_EQ((polled[{7, 8}]), 0);
}

TEST_F(TrendSampling, AnUnknownBlockIsReportedAndChangesNothing)
{
    Load({PlainBlock()});
    manager->SwitchBlockRecording(Manager::kBlockFunctionBase + 7, false);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("GRAPH BLOCK number 7 not found"), std::string::npos) << messages.back();
    EXPECT_FALSE(manager->State(0).Recording());
    EXPECT_TRUE(params.empty());
}

TEST_F(TrendSampling, ARecordingBlockStartsAgainAfterARestart)
{
    const std::vector<BlockSpec> blocks{PlainBlock()};
    Load(blocks);
    manager->SwitchBlockRecording(kCode, false);
    Pass(4);
    Restart(blocks);
    EXPECT_TRUE(manager->State(0).Recording());
    EXPECT_TRUE(stateBits[kCode]);
    // The total begins anew: only the one sample of these two seconds counts, not those taken
    // before the restart.
    Pass(2);
    EXPECT_EQ(manager->State(0).total, 1u);
}

// Nothing is written to params for block 100, so the restart finds no state to resume.
TEST_F(TrendSampling, ABlockNumberedAboveTheRetentiveBytesKeepsItsStateInMemoryOnly)
{
    BlockSpec block = PlainBlock();
    block.number = 100;
    const std::vector<BlockSpec> blocks{block};
    Load(blocks);
    manager->SwitchBlockRecording(Manager::kBlockFunctionBase + 100, false);
    EXPECT_TRUE(manager->State(0).Recording());
    EXPECT_TRUE(params.empty());
    Restart(blocks);
    EXPECT_FALSE(manager->State(0).Recording());
}

// 255 tags times 0xFFFFFFFF samples would be about 1.1 trillion entries. The block is reported and
// left without a ring, and loading goes on to the next one.
TEST_F(TrendSampling, AnOversizedBlockGetsNoRingAndTheRuntimeGoesOn)
{
    BlockSpec huge = PlainBlock();
    huge.flags = Manager::kEnhanced;
    huge.capacity = 0xFFFFFFFF;
    huge.tagCount = 255;
    BlockSpec fine = PlainBlock();
    fine.number = 2;
    Load({huge, fine});
    EXPECT_FALSE(manager->State(0).HasBuffer());
    EXPECT_TRUE(manager->State(1).HasBuffer());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find("GRAPH TAG"), std::string::npos);
}

}  // namespace
