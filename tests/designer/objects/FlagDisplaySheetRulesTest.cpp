/*
 * Checks the rules behind the flag display sheet: how many states a tag allows, how the frame and
 * selection mode map to stored numbers, which labels the bits get and how the state list is
 * resized. The data type gives a bit count, and the bit count with the selection mode gives the
 * largest state count. The tables cover ordinary values as well as ones outside the known range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/editor/EnglishTexts.h"
#include "designer/model/VfTestSupport.h"
#include "designer/objects/FlagDisplaySheetRules.h"
#include "designer/objects/FrameChoice.h"
#include "support/CaseNames.h"

namespace {

using namespace FlagDisplaySheetRules;
using test::PrintTo;

struct CountCase {
    const char* name;
    int dataType;
    int bitMode;
    int indexMode;
};

class FlagDisplayLargestCount : public testing::TestWithParam<CountCase> {};

TEST_P(FlagDisplayLargestCount, ComesFromTheTagBits)
{
    const CountCase& c = GetParam();
    const int bits = BitsOfDataType(c.dataType);
    EXPECT_EQ(LargestStateCount(kBitMode, bits), c.bitMode);
    EXPECT_EQ(LargestStateCount(kIndexMode, bits), c.indexMode);
}

// Bit mode allows one state per bit plus one for no bit, so 8 bits give 9. Index mode allows one
// state per value, 2 to the power of the bits, capped at 10000: 8 bits give 256, while 16 bits
// would give 65536 and are cut. An unknown data type such as 9 counts as a byte.
INSTANTIATE_TEST_SUITE_P(Cases, FlagDisplayLargestCount,
                         testing::Values(CountCase{"Byte", 0, 9, 256}, CountCase{"Word", 1, 17, 10000},
                                         CountCase{"DoubleWord", 2, 33, 10000}, CountCase{"ErrorTag", 3, 1, 1},
                                         CountCase{"BitTag", 4, 2, 2}, CountCase{"OutOfTableAsByte", 9, 9, 256}),
                         test::CaseName);

// The lower bound is 1, so a count of 0 still leaves one state.
TEST(FlagDisplayCount, IsClampedIntoOneToTheLargest)
{
    EXPECT_EQ(ClampStateCount(40, 9), 9);
    EXPECT_EQ(ClampStateCount(0, 9), 1);
    EXPECT_EQ(ClampStateCount(5, 9), 5);
}

struct FrameCase {
    const char* name;
    int32_t stored;
    int choice;
    // Differs from the stored value when the sheet cannot show that value: 0 and 7 both come back
    // as 3.
    int32_t storedBack;
};

class FlagDisplayFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(FlagDisplayFrame, SunkenIsTheFirstChoice)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(FrameChoiceShowingSunkenFirst(c.stored), c.choice);
    EXPECT_EQ(StoredOfFrameChoice(c.choice), c.storedBack);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlagDisplayFrame,
                         testing::Values(FrameCase{"SunkenOpensFirst", 3, 0, 3}, FrameCase{"SingleLine", 1, 1, 1},
                                         FrameCase{"NoFrame", 2, 2, 2}, FrameCase{"RaisedBecomesSunken", 0, 0, 3},
                                         FrameCase{"UnknownShowsFirst", 7, 0, 3}),
                         test::CaseName);

// The choice index for no frame is 2, the same number the record stores for it.
TEST(FlagDisplayFrame, ModesWithoutStatesForceNoFrame)
{
    EXPECT_TRUE(ForcesNoFrame(3));
    EXPECT_TRUE(ForcesNoFrame(4));
    EXPECT_FALSE(ForcesNoFrame(2));
    EXPECT_EQ(kNoFrameChoice, 2);
}

// The other bits of the record value are ignored: 3 has bit 0 set and means index mode, 2 has it
// clear and means bit mode.
TEST(FlagDisplaySelection, IsBitZeroOfTheIndexMode)
{
    EXPECT_EQ(SelectionModeOfRecord(3), kIndexMode);
    EXPECT_EQ(SelectionModeOfRecord(2), kBitMode);
    EXPECT_EQ(IndexModeOfSelection(kIndexMode), 1);
    EXPECT_EQ(IndexModeOfSelection(kBitMode), 0);
}

// The first label stands for no bit, so n states name the bits 0 to n - 2. The texts must be
// loaded before the labels are compared, hence the assertion that ends the test.
TEST(FlagDisplayLabels, ThreeStatesAreNoBitThenBitsZeroAndOne)
{
    test::EnglishTexts texts;
    ASSERT_TRUE(texts.Loaded());
    EXPECT_EQ(BitLabels(3), (std::vector<std::string>{LoadResString(33101), FormatResString(33100, {0}),
                                                      FormatResString(33100, {1})}));
    EXPECT_TRUE(BitLabels(0).empty());
}

TEST(FlagDisplayStates, ResizeAppendsDefaultsAndDeletesFromTheEnd)
{
    // Declared before the list, so the context is destroyed after the states.
    test::VfTestContext context;
    StateList states;
    states.push_back(std::make_unique<CStateVfObject>(11));
    states.push_back(std::make_unique<CStateVfObject>(12));
    // Growing from 2 to 4 keeps the existing states in place and appends new ones with value 0.
    // Shrinking to 1 keeps the front, here value 11.
    ResizeStates(states, 4);
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[1]->m_value, 12);
    EXPECT_EQ(states[3]->m_value, 0);
    ResizeStates(states, 1);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]->m_value, 11);
}

}  // namespace
