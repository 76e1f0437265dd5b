/*
 * Checks which blocks a text display sheet offers, when it reports the record's block name, and
 * how its general values travel from the record through LoadGeneral, an edit and StoreGeneral back
 * into the record. Storing is not a plain copy: the frame depends on the input function, and an
 * empty block name leaves the record's own in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BlockListSupport.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/objects/TextDisplaySheetRules.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

namespace Rules = TextDisplaySheetRules;
using Names = std::vector<std::string>;

BlockList Blocks()
{
    // Type 13 marks a text block; ALARMS, with type 0, sits between two of them to show that
    // filtering keeps the order.
    return objects_test::MakeBlocks({{"NEWS", 13}, {"ALARMS", 0}, {"LINES", 13}});
}

TEST(TextDisplaySheetRules, TheComboListsTheTextBlocksInProjectOrder)
{
    EXPECT_EQ(Rules::TextBlockNames(Blocks()), (Names{"NEWS", "LINES"}));
}

struct ReportCase {
    const char* name;
    const char* block;
    bool reported;
};

class TextDisplayBlockReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(TextDisplayBlockReport, ANameThatIsNoTextBlockIsReported)
{
    const ReportCase& c = GetParam();
    const BlockList blocks = Blocks();
    EXPECT_EQ(Rules::ReportsBlock(blocks, Rules::TextBlockNames(blocks), c.block), c.reported);
}

// An empty name means no block and is not reported. Names are compared case-sensitively, so "news"
// does not match NEWS.
INSTANTIATE_TEST_SUITE_P(Cases, TextDisplayBlockReport,
                         ::testing::Values(ReportCase{"TextBlock", "LINES", false}, ReportCase{"Empty", "", false},
                                           ReportCase{"OtherType", "ALARMS", true}, ReportCase{"Gone", "OLD", true},
                                           ReportCase{"CaseDiffers", "news", true}),
                         test::CaseName);

struct FrameCase {
    const char* name;
    int stored;
    int function;
    int storedBack;
};

class TextDisplayFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TextDisplayFrame, TheFirstButtonFollowsTheInputFunction)
{
    const FrameCase& c = GetParam();
    CVfTextDisplay record(1);
    record.m_headStyle = c.stored;
    Rules::GeneralValues values = Rules::LoadGeneral(record);
    values.function = c.function;
    Rules::StoreGeneral(values, record);
    EXPECT_EQ(record.m_headStyle, c.storedBack);
}

// The first button stands for style 3 without a function and 0 with one, so 3 becomes 0 once
// function 5 is chosen. A stored 0 without a function survives as long as nothing is changed.
INSTANTIATE_TEST_SUITE_P(Cases, TextDisplayFrame,
                         ::testing::Values(FrameCase{"UntouchedRaisedWithoutFunctionIsKept", 0, 0, 0},
                                           FrameCase{"SunkenWithFunctionRises", 3, 5, 0},
                                           FrameCase{"SingleLine", 1, 0, 1}),
                         test::CaseName);

TEST(TextDisplaySheetRules, NoBlockChosenKeepsTheRecordsBlock)
{
    CVfTextDisplay record(1);
    record.m_dataBlockName = "NEWS";
    Rules::GeneralValues values = Rules::LoadGeneral(record);
    // An empty choice skips only the block name; the touch option and the function are still
    // stored.
    values.block.clear();
    values.delayedTouch = 1;
    values.function = 3;
    Rules::StoreGeneral(values, record);
    EXPECT_EQ(record.m_dataBlockName, "NEWS");
    EXPECT_EQ(record.m_frameSwitchA, 1);
    EXPECT_EQ(record.m_inputSwitch, 3);
    values.block = "LINES";
    Rules::StoreGeneral(values, record);
    EXPECT_EQ(record.m_dataBlockName, "LINES");
}

}  // namespace
