/*
 * Checks how a switch sheet derives its number range, mask texts, enabled controls and state
 * labels from the switch type and the tag width. The types fall into two families: set and toggle
 * work with bit masks, step up and step down with positions. Masks make a round trip, from numbers
 * to one binary text per byte in BuildMaskTexts and back in MaskOfTexts. The last tests cover what
 * happens to the selected state and to the stored state list when the number of positions changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/editor/EnglishTexts.h"
#include "designer/model/VfTestSupport.h"
#include "designer/objects/SwitchSheetRules.h"
#include "support/CaseNames.h"

namespace {

using namespace SwitchSheetRules;
using test::PrintTo;

struct RangeCase {
    const char* name;
    int switchType;
    int dataType;
    int stored;
    NumberRange range;
    int clamped;
};

class SwitchNumberRange : public testing::TestWithParam<RangeCase> {};

TEST_P(SwitchNumberRange, ComesFromTheTypeAndTheTagWidth)
{
    const RangeCase& c = GetParam();
    // The clamp uses the range just computed, so a wrong range usually fails both expectations.
    const NumberRange range = RangeOf(c.switchType, BitCount(c.dataType));
    EXPECT_EQ(range, c.range);
    EXPECT_EQ(ClampNumber(c.stored, range), c.clamped);
}

// Data types 0, 1 and 2 are 8, 16 and 32 bits wide, and -1 counts as 8. Mask types number bits
// from 0 to width - 1, step types count positions from 1 to width. A stored 16 on a byte tag
// therefore becomes 7 for a mask type and 8 for a step type.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchNumberRange,
    testing::Values(RangeCase{"StepUpOnByteLowers16To8", kStepUp, 0, 16, {1, 8}, 8},
                    RangeCase{"SetMaskOnByteLowers16To7", kSetMask, 0, 16, {0, 7}, 7},
                    RangeCase{"StepDownRaises0To1", kStepDown, 1, 0, {1, 16}, 1},
                    RangeCase{"ToggleOnDoubleWordKeeps31", kToggleMasks, 2, 31, {0, 31}, 31},
                    RangeCase{"UnknownTagCountsAsByte", kStepUp, -1, 40, {1, 8}, 8},
                    RangeCase{"StoredBeyond32IsClamped", kSetMask, 2, 4000, {0, 31}, 31}),
    test::CaseName);

struct MaskEntryCase {
    const char* name;
    int switchType;
    int number;
    uint32_t maskOn;
    uint32_t maskOff;
    bool maskEntry;
};

class SwitchMaskEntryOnOpen : public testing::TestWithParam<MaskEntryCase> {};

TEST_P(SwitchMaskEntryOnOpen, IsSetOnlyForMasksTheNumberDoesNotGive)
{
    const MaskEntryCase& c = GetParam();
    EXPECT_EQ(OpensWithMaskEntry(c.switchType, c.number, c.maskOn, c.maskOff), c.maskEntry);
}

// Mask entry is needed when the stored masks say more than the number can. Number 3 stands for 1
// << 3 = 8, so 8 needs no entry but 9 does. The OFF mask counts only for the toggle type, where
// anything but 0 needs entry; the set type ignores the 5. Bit 31 works only if the comparison is
// unsigned.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchMaskEntryOnOpen,
    testing::Values(MaskEntryCase{"SetMaskOfTheSingleBit", kSetMask, 3, 8, 5, false},
                    MaskEntryCase{"SetMaskOfOtherBits", kSetMask, 3, 9, 0, true},
                    MaskEntryCase{"ToggleOfSingleBitAndZeroOff", kToggleMasks, 0, 1, 0, false},
                    MaskEntryCase{"ToggleOfSingleBitKeepsItsOffMask", kToggleMasks, 0, 1, 6, true},
                    MaskEntryCase{"StepTypesNever", kStepUp, 2, 77, 5, false},
                    MaskEntryCase{"HighestBitIsUnsigned", kSetMask, 31, 0x80000000u, 0, false}),
    test::CaseName);

TEST(SwitchMaskTexts, NumberTenOnWordTagShowsItsBitInTheSecondByte)
{
    // Without mask entry the number alone decides and both masks passed as 1 are ignored. Bit 10
    // sits in byte 10 / 8 = 1 at position 10 % 8 = 2, hence "00000100" and 1 << 10 = 1024. Texts 0
    // to 3 hold the ON mask, lowest byte first, and the OFF mask starts at 4.
    const MaskTexts texts = BuildMaskTexts(kSetMask, false, 16, 10, 1, 1);
    EXPECT_EQ(texts[0], "00000000");
    EXPECT_EQ(texts[1], "00000100");
    EXPECT_EQ(texts[2], "");
    EXPECT_EQ(texts[3], "");
    EXPECT_EQ(texts[4], "00000000");
    EXPECT_EQ(texts[5], "00000000");
    EXPECT_EQ(MaskOfTexts(texts, false), 1024u);
    EXPECT_EQ(MaskOfTexts(texts, true), 0u);
}

TEST(SwitchMaskTexts, MaskEntryShowsTheBytesOfBothMasksWithinTheTagWidth)
{
    // The lowest byte comes first: 0x81 fills text 0 and 0xF0 fills text 3.
    const MaskTexts texts = BuildMaskTexts(kToggleMasks, true, 32, 0, 0xF0A50381u, 0x00000102u);
    EXPECT_EQ(texts[0], "10000001");
    EXPECT_EQ(texts[1], "00000011");
    EXPECT_EQ(texts[2], "10100101");
    EXPECT_EQ(texts[3], "11110000");
    EXPECT_EQ(texts[4], "00000010");
    EXPECT_EQ(texts[5], "00000001");
    // Byte 3 at 128 and above stays an unsigned mask.
    EXPECT_EQ(MaskOfTexts(texts, false), 0xF0A50381u);
    EXPECT_EQ(MaskOfTexts(texts, true), 0x102u);
}

TEST(SwitchMaskTexts, ByteTagLeavesTheHigherBytesEmptyAndZero)
{
    // The upper byte of 0xFFFF lies outside an 8-bit tag, so it is neither shown nor stored again.
    const MaskTexts texts = BuildMaskTexts(kSetMask, true, 8, 0, 0xFFFF, 0);
    EXPECT_EQ(texts[0], "11111111");
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(MaskOfTexts(texts, false), 0xFFu);
}

TEST(SwitchMaskTexts, StepTypesShowNoMaskAndStoreZero)
{
    // Mask entry is requested here, but a step type overrides it and the masks passed as 5
    // disappear.
    const MaskTexts texts = BuildMaskTexts(kStepUp, true, 32, 3, 5, 5);
    for (const std::string& text : texts)
        EXPECT_EQ(text, "");
    EXPECT_EQ(MaskOfTexts(texts, false), 0u);
    EXPECT_EQ(MaskOfTexts(texts, true), 0u);
}

struct ByteCase {
    const char* name;
    const char* text;
    uint32_t value;
};

class SwitchMaskByte : public testing::TestWithParam<ByteCase> {};

TEST_P(SwitchMaskByte, ReadsBinaryDigitsOnly)
{
    EXPECT_EQ(ParseMaskByte(GetParam().text), GetParam().value);
}

// One character that is not a binary digit voids the whole text: "12" gives 0, not the 1 of its
// valid start.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchMaskByte,
                         testing::Values(ByteCase{"Empty", "", 0}, ByteCase{"Short", "101", 5},
                                         ByteCase{"Full", "11111111", 255}, ByteCase{"NotBinary", "12", 0}),
                         test::CaseName);

TEST(SwitchEnabling, ByteTagEnablesOnlyTheFirstOnEdit)
{
    // One edit is enabled per byte of the tag, so 8 bits enable 8 / 8 = 1 and 32 bits all 4.
    const Enabling enabling = EnablingOf(kSetMask, true, 8);
    EXPECT_EQ(enabling.on, (std::array<bool, 4>{true, false, false, false}));
    // The OFF mask belongs to the toggle type only.
    EXPECT_EQ(enabling.off, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_TRUE(enabling.maskEntry);
    EXPECT_FALSE(enabling.wrapAround);
    EXPECT_TRUE(enabling.lowerLabel);
    EXPECT_FALSE(enabling.upperLabel);
    EXPECT_EQ(enabling.numberLabel, 33046);
}

TEST(SwitchEnabling, ToggleOnDoubleWordWithMaskEntryEnablesAllEightAndTheUpperLabel)
{
    const Enabling enabling = EnablingOf(kToggleMasks, true, 32);
    EXPECT_EQ(enabling.on, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(enabling.off, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(enabling.upperLabel);
}

TEST(SwitchEnabling, WithoutMaskEntryNoEditAndStepTypesOfferWrapAround)
{
    EXPECT_EQ(EnablingOf(kToggleMasks, false, 32).on, (std::array<bool, 4>{}));
    // Mask entry is passed as true, yet a step type switches it off along with the edits.
    const Enabling step = EnablingOf(kStepDown, true, 16);
    EXPECT_TRUE(step.wrapAround);
    EXPECT_FALSE(step.maskEntry);
    EXPECT_EQ(step.on, (std::array<bool, 4>{}));
    EXPECT_EQ(step.numberLabel, 33047);
}

TEST(SwitchLabels, FollowTheTypeAndTheNumber)
{
    test::EnglishTexts texts;
    // The expected labels are formatted from the same texts, so without them the comparisons would
    // prove nothing. The check that 33099 and 33100 differ guards against both yielding the same
    // string.
    ASSERT_TRUE(texts.Loaded());
    EXPECT_EQ(StateLabels(kSetMask, 10),
              (std::vector<std::string>{FormatResString(33099, {10}), FormatResString(33100, {10})}));
    // A step type gets one label per position, numbered from 0, so 3 positions end at 2; a mask
    // type gets two labels for its single bit.
    EXPECT_EQ(StateLabels(kStepUp, 3), (std::vector<std::string>{FormatResString(33100, {0}),
                                                                 FormatResString(33100, {1}),
                                                                 FormatResString(33100, {2})}));
    EXPECT_NE(FormatResString(33099, {10}), FormatResString(33100, {10}));
}

struct CurrentCase {
    const char* name;
    int switchType;
    int labels;
    int current;
    int expected;
};

class SwitchCurrentState : public testing::TestWithParam<CurrentCase> {};

TEST_P(SwitchCurrentState, StaysListed)
{
    const CurrentCase& c = GetParam();
    EXPECT_EQ(CurrentStateAfterRefill(c.switchType, c.labels, c.current), c.expected);
}

// A step type falls back to the last position, 3 - 1 = 2, and to 0 instead of -1 when there is
// none. A mask type has only states 0 and 1, so 5 goes to 0 rather than to the last label.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchCurrentState,
    testing::Values(CurrentCase{"FewerPositionsSelectTheNewLast", kStepUp, 3, 7, 2},
                    CurrentCase{"ListedPositionIsKept", kStepDown, 8, 7, 7},
                    CurrentCase{"NoPositionGivesZero", kStepUp, 0, 4, 0},
                    CurrentCase{"BitTypeAboveOneGivesZero", kSetMask, 2, 5, 0},
                    CurrentCase{"BitTypeOneIsKept", kToggleMasks, 2, 1, 1}),
    test::CaseName);

TEST(SwitchStates, AnOlderRecordIsPaddedToThePositionsOfANewOne)
{
    test::VfTestContext context;
    StateList states;
    states.push_back(std::make_unique<CStateVfObject>(5));
    PadStates(states);
    // This has to stop the test on failure, because states[32] is read below.
    ASSERT_EQ(states.size(), 33u);
    EXPECT_EQ(states[0]->m_value, 5);
    EXPECT_EQ(states[32]->m_value, 0);
    // Padding a full list again must add nothing, so the call can be repeated.
    PadStates(states);
    EXPECT_EQ(states.size(), 33u);
}

}  // namespace
