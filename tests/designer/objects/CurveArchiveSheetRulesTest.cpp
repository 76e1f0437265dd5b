/*
 * Pins the rules behind the sheet that edits curve archive blocks. Block lists are edited as
 * copies and handed back to the project by a commit, which also marks the project modified; new
 * blocks take a free number from 0 to 99. Further tests cover the conversion of sampling periods
 * between units, the text and range of a condition, the splitting and joining of archive paths,
 * and the function lines with their bits and masks. Most tests build their own lists and blocks,
 * while the commit test also uses the shared model context and has to restore its modified flag.
 */
#include <gtest/gtest.h>

#include "designer/model/GraphBlock.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OwnedCopies.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/CurveArchiveSheetRules.h"
#include "support/CaseNames.h"
#include "support/CompileTestSupport.h"

using namespace CurveArchive;

namespace {

// Blocks named after their numbers, so 3 gives "b3". Order and duplicates are taken over as
// passed, which lets a test leave gaps such as {0, 2}.
GraphBlockList BlocksNumbered(std::initializer_list<int> numbers)
{
    GraphBlockList blocks;
    for (int number : numbers) {
        auto block = std::make_unique<CGraphBlock>();
        block->m_name = "b" + std::to_string(number);
        block->m_number = number;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

struct FreeNumberCase {
    const char* name;
    std::vector<int> taken;
    // The start number is itself a candidate: the empty list searched from 0 gives 0, not 1.
    int start;
    bool upwards;
    // The free number found, or -1 when all hundred are taken.
    int result;
};
using test::PrintTo;

class FreeBlockNumberTest : public testing::TestWithParam<FreeNumberCase> {};

// The search steps from the start in the given direction until no block has the number. With 5 and
// 6 taken, going up from 5 gives 7; with 4 and 5 taken, going down from 5 gives 3. At the ends it
// wraps, from 99 to 0 and from 0 to 99.
TEST_P(FreeBlockNumberTest, TheNextNumberNoBlockHasWrappingAt100)
{
    const FreeNumberCase& c = GetParam();
    GraphBlockList blocks;
    for (int number : c.taken) {
        auto block = std::make_unique<CGraphBlock>();
        block->m_number = number;
        blocks.push_back(std::move(block));
    }
    EXPECT_EQ(NextFreeBlockNumber(blocks, c.start, c.upwards), c.result);
}

// The complete range 0 to 99, which leaves the search nothing to find.
std::vector<int> AllNumbers()
{
    std::vector<int> all;
    for (int i = 0; i < 100; ++i)
        all.push_back(i);
    return all;
}

INSTANTIATE_TEST_SUITE_P(CurveArchiveSheetRules, FreeBlockNumberTest,
                         testing::Values(FreeNumberCase{"EmptyListGivesZero", {}, 0, true, 0},
                                         FreeNumberCase{"StepUpFromOwn", {5}, 5, true, 6},
                                         FreeNumberCase{"StepUpOverTaken", {5, 6}, 5, true, 7},
                                         FreeNumberCase{"StepDownOverTaken", {4, 5}, 5, false, 3},
                                         FreeNumberCase{"UpWrapsTo0", {99}, 99, true, 0},
                                         FreeNumberCase{"DownWrapsTo99", {0}, 0, false, 99},
                                         FreeNumberCase{"LowestFree", {0, 1, 3}, 0, true, 2},
                                         FreeNumberCase{"AllTaken", AllNumbers(), 0, true, -1}),
                         test::CaseName);

TEST(CurveArchiveSheetRules, ANewBlockTakesTheLowestFreeNumberAndFiveMinutes)
{
    GraphBlockList blocks = BlocksNumbered({0, 2});
    auto block = MakeNewGraphBlock(blocks, "Oven");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_name, "Oven");
    // 0 and 2 are taken, so the gap at 1 is used rather than 3, the number after the highest.
    EXPECT_EQ(block->m_number, 1);
    EXPECT_EQ(block->m_samplingPeriod, 300u);
    // Compared with a fresh block instead of a literal, so the test follows a change of the
    // default count.
    EXPECT_EQ(block->m_sampleCount, CGraphBlock().m_sampleCount);
    GraphBlockList full;
    for (int i = 0; i < 100; ++i)
        full.push_back(std::make_unique<CGraphBlock>());
    for (int i = 0; i < 100; ++i)
        full[static_cast<size_t>(i)]->m_number = i;
    // With every number from 0 to 99 in use no block is made, so a caller has to check for null.
    EXPECT_EQ(MakeNewGraphBlock(full, "x"), nullptr);
}

TEST(CurveArchiveSheetRules, NamesAreTakenIgnoringCase)
{
    GraphBlockList blocks = BlocksNumbered({3});
    EXPECT_TRUE(GraphBlockNameTaken(blocks, "B3"));
    EXPECT_FALSE(GraphBlockNameTaken(blocks, "b4"));
}

TEST(CurveArchiveSheetRules, CommitReplacesTheProjectsBlocksAndMarksItModified)
{
    CProjectData project;
    project.m_graphBlocks = BlocksNumbered({1, 2});
    // The working list must hold separate blocks: with shared ones the rename below would reach
    // the project before the commit.
    GraphBlockList work = CopiesOf(project.m_graphBlocks);
    ASSERT_EQ(work.size(), 2u);
    EXPECT_NE(work[0].get(), project.m_graphBlocks[0].get());
    work[0]->m_name = "renamed";
    work.pop_back();
    // The flag lives in the shared context; clearing it first makes sure that the commit is what
    // sets it.
    GetModelContext().SetProjectModified(false);
    CommitGraphBlocks(project, work);
    ASSERT_EQ(project.m_graphBlocks.size(), 1u);
    EXPECT_EQ(project.m_graphBlocks[0]->m_name, "renamed");
    // The commit takes the blocks out of the working list, so the list can't be used for a second
    // commit without being filled again.
    EXPECT_TRUE(work.empty());
    EXPECT_TRUE(GetModelContext().IsProjectModified());
    // Left set, the flag would carry over into later tests of the same process.
    GetModelContext().SetProjectModified(false);
}

struct PeriodCase {
    const char* name;
    uint32_t seconds;
    // 0 stands for seconds, 1 for minutes, 2 for hours.
    int unit;
    uint32_t value;
    // The same longest period in each unit: 500000 hours are 30000000 minutes or 1800000000
    // seconds.
    uint32_t maximum;
};

class PeriodToUnitTest : public testing::TestWithParam<PeriodCase> {};

// A larger unit is chosen only if it divides the period without a remainder: 7200 seconds show as
// 2 hours and 120 as 2 minutes, but 90 stay seconds because one and a half minutes would lose 30.
// Zero divides by everything and is still shown as seconds.
TEST_P(PeriodToUnitTest, TheLargestWholeUnitIsShown)
{
    const PeriodCase& c = GetParam();
    const PeriodInUnit shown = PeriodToUnit(c.seconds);
    EXPECT_EQ(shown.unit, c.unit);
    EXPECT_EQ(shown.value, c.value);
    EXPECT_EQ(shown.maximum, c.maximum);
}

INSTANTIATE_TEST_SUITE_P(CurveArchiveSheetRules, PeriodToUnitTest,
                         testing::Values(PeriodCase{"TwoHours", 7200, 2, 2, 500000},
                                         PeriodCase{"NinetySeconds", 90, 0, 90, 1800000000},
                                         PeriodCase{"TwoMinutes", 120, 1, 2, 30000000},
                                         PeriodCase{"OneHour", 3600, 2, 1, 500000},
                                         PeriodCase{"FiveSeconds", 5, 0, 5, 1800000000},
                                         PeriodCase{"ZeroStaysSeconds", 0, 0, 0, 1800000000}),
                         test::CaseName);

struct UnitChangeCase {
    const char* name;
    uint32_t value;
    int from;
    int to;
    uint32_t result;
};

class PeriodUnitChangeTest : public testing::TestWithParam<UnitChangeCase> {};

// The value goes through seconds and is cut to whole units of the target. 150 minutes become 2
// hours; 100 seconds would become 0 hours and are raised to 1, since a period of zero isn't valid.
// The largest hour value, 500000, gives 1800000000 seconds, which still fits in 32 bits.
TEST_P(PeriodUnitChangeTest, TheValueIsConvertedTruncatingAndAtLeastOne)
{
    const UnitChangeCase& c = GetParam();
    EXPECT_EQ(ConvertPeriodValue(c.value, c.from, c.to), c.result);
}

INSTANTIATE_TEST_SUITE_P(CurveArchiveSheetRules, PeriodUnitChangeTest,
                         testing::Values(UnitChangeCase{"SecondsToHoursGivesOne", 100, 0, 2, 1},
                                         UnitChangeCase{"SecondsToMinutes", 150, 0, 1, 2},
                                         UnitChangeCase{"MinutesToSeconds", 3, 1, 0, 180},
                                         UnitChangeCase{"HoursToMinutes", 2, 2, 1, 120},
                                         UnitChangeCase{"HoursToSeconds", 2, 2, 0, 7200},
                                         UnitChangeCase{"MinutesToHours", 150, 1, 2, 2},
                                         UnitChangeCase{"BoundedByTheUnitsMaximum", 500000, 2, 0, 1800000000}),
                         test::CaseName);

TEST(CurveArchiveSheetRules, ATypedPeriodIsStoredOnlyWithinItsUnitsRange)
{
    uint32_t seconds = 77;
    EXPECT_TRUE(PeriodFromValue(2, kHours, &seconds));
    EXPECT_EQ(seconds, 7200u);
    // 77 is no result of the calls below, so finding it afterwards proves that a refused value
    // leaves the stored period alone.
    seconds = 77;
    EXPECT_FALSE(PeriodFromValue(0, kSeconds, &seconds));
    // One above the maximum of the unit; the limit itself is still accepted, as the last call
    // shows for seconds.
    EXPECT_FALSE(PeriodFromValue(500001, kHours, &seconds));
    EXPECT_FALSE(PeriodFromValue(30000001, kMinutes, &seconds));
    EXPECT_EQ(seconds, 77u);
    EXPECT_TRUE(PeriodFromValue(1800000000u, kSeconds, &seconds));
    EXPECT_EQ(seconds, 1800000000u);
}

TEST(CurveArchiveSheetRules, TheValueCountSpinIsInvertedAndBounded)
{
    // A step of -1 raises the count and +1 lowers it. The result stays between 0 and the third
    // argument, so 100 can't go to 101.
    EXPECT_EQ(StepValueCount(10, -1, 100), 11);
    EXPECT_EQ(StepValueCount(10, 1, 100), 9);
    EXPECT_EQ(StepValueCount(100, -1, 100), 100);
    EXPECT_EQ(StepValueCount(0, 1, 100), 0);
}

struct ConditionTextCase {
    const char* name;
    const char* tag;
    // The comparison code as stored. 0 to 3 stand for ==, <, <= and >, while >= is 0x14, so the
    // codes can't be used as a running index.
    int compare;
    int value;
    const char* text;
};

class ConditionTextTest : public testing::TestWithParam<ConditionTextCase> {};

// The tag must exist in the project: an empty or unknown name gives an empty text instead of half
// a condition. An unknown comparison keeps tag and constant and leaves the operator out, hence the
// two spaces expected for code 7.
TEST_P(ConditionTextTest, TagComparisonAndConstant)
{
    const ConditionTextCase& c = GetParam();
    CProjectData project;
    test::AddCompiledTag(project, 0, "Level", TagDataType::Word, 0, 0);
    EXPECT_EQ(FormatConditionText(&project, c.tag, c.compare, c.value), c.text);
}

INSTANTIATE_TEST_SUITE_P(CurveArchiveSheetRules, ConditionTextTest,
                         testing::Values(ConditionTextCase{"Equal", "Level", 0, 5, "\"Level\" == 5"},
                                         ConditionTextCase{"Below", "Level", 1, -3, "\"Level\" < -3"},
                                         ConditionTextCase{"AtMost", "Level", 2, 0, "\"Level\" <= 0"},
                                         ConditionTextCase{"Above", "Level", 3, 1, "\"Level\" > 1"},
                                         ConditionTextCase{"AtLeast", "Level", 0x14, 1, "\"Level\" >= 1"},
                                         ConditionTextCase{"UnknownComparison", "Level", 7, 1, "\"Level\"  1"},
                                         ConditionTextCase{"NoTag", "", 0, 1, ""},
                                         ConditionTextCase{"TagGone", "Gone", 0, 1, ""}),
                         test::CaseName);

TEST(CurveArchiveSheetRules, BitAndErrorTagsLimitTheConstantToZeroAndOne)
{
    COneTagInfo tag;
    tag.m_minimum = -50;
    tag.m_maximum = 70;
    // Neither limit is 9 in the expected ranges, so an output that isn't written shows up as a
    // failure.
    int minimum = 9;
    int maximum = 9;
    // The tag's own limits of -50 and 70 are ignored for these types.
    for (int type : {TagDataType::Bit, TagDataType::ErrorBit}) {
        tag.m_dataType = type;
        ConditionRange(tag, &minimum, &maximum);
        EXPECT_EQ(minimum, 0);
        EXPECT_EQ(maximum, 1);
    }
    tag.m_dataType = TagDataType::Word;
    ConditionRange(tag, &minimum, &maximum);
    EXPECT_EQ(minimum, -50);
    EXPECT_EQ(maximum, 70);
    tag.m_dataType = TagDataType::DoubleWord;
    // The tag limit is wider than the int output. 4294967295 has to be cut to 2147483647, as a
    // plain conversion would give -1.
    tag.m_maximum = 0xFFFFFFFFll;
    ConditionRange(tag, &minimum, &maximum);
    EXPECT_EQ(maximum, INT32_MAX);
}

struct PathCase {
    const char* name;
    const char* path;
    const char* folder;
    const char* file;
};

class ArchivePathTest : public testing::TestWithParam<PathCase> {};

// The backslash stays with the folder, so folder and file put together give the path again. A
// forward slash is ordinary text: "a/b\\c" splits into "a/b\\" and "c".
TEST_P(ArchivePathTest, SplitOnTheLastBackslash)
{
    const PathCase& c = GetParam();
    std::string folder;
    std::string file;
    SplitArchivePath(c.path, &folder, &file);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(file, c.file);
}

INSTANTIATE_TEST_SUITE_P(CurveArchiveSheetRules, ArchivePathTest,
                         testing::Values(PathCase{"FolderAndName", "data\\trend\\oven", "data\\trend\\", "oven"},
                                         PathCase{"NameOnly", "oven", "", "oven"},
                                         PathCase{"SlashIsNoSeparator", "a/b\\c", "a/b\\", "c"},
                                         PathCase{"Empty", "", "", ""},
                                         PathCase{"TrailingBackslash", "data\\", "data\\", ""}),
                         test::CaseName);

// A backslash is added only if the folder doesn't end in one. An empty folder gets one too, so a
// bare name doesn't survive splitting and joining: "oven" comes back as "\\oven".
TEST(CurveArchiveSheetRules, ThePathJoinsFolderAndNameWithOneBackslash)
{
    EXPECT_EQ(JoinArchivePath("data\\", "oven"), "data\\oven");
    EXPECT_EQ(JoinArchivePath("data", "oven"), "data\\oven");
    EXPECT_EQ(JoinArchivePath("", "oven"), "\\oven");
    EXPECT_EQ(JoinArchivePath("", ""), "\\");
}

// Two steps that work one after the other: the first drops what stands before the colon, the
// second drops the colon itself. "c:\\data" becomes ":\\data" and then "\\data".
TEST(CurveArchiveSheetRules, StorageOneTakesTheDriveLetterAndTheColonAway)
{
    EXPECT_EQ(FolderFromFirstColon("c:\\data"), ":\\data");
    EXPECT_EQ(FolderFromFirstColon("data"), "data");
    int caret = 0;
    EXPECT_EQ(FolderWithoutColon(":\\data", &caret), "\\data");
    EXPECT_EQ(caret, 0);
    // The caret output is the index where the colon stood, here 1, so that the cursor can be put
    // there. Without a colon it is -1 and the text is unchanged.
    EXPECT_EQ(FolderWithoutColon("d:data", &caret), "ddata");
    EXPECT_EQ(caret, 1);
    EXPECT_EQ(FolderWithoutColon("data", &caret), "data");
    EXPECT_EQ(caret, -1);
}

struct FunctionLineCase {
    const char* name;
    int line;
    int function;
    uint32_t bit;
};

class ArchiveFunctionLineTest : public testing::TestWithParam<FunctionLineCase> {};

TEST_P(ArchiveFunctionLineTest, LineOrderIsNotBitOrder)
{
    const FunctionLineCase& c = GetParam();
    const ArchiveFunctionLine f = ArchiveFunctionOfLine(c.line);
    EXPECT_EQ(f.function, c.function);
    EXPECT_EQ(f.usedBit, c.bit);
}

INSTANTIATE_TEST_SUITE_P(CurveArchiveSheetRules, ArchiveFunctionLineTest,
                         testing::Values(FunctionLineCase{"First", 0, 12, 0x2}, FunctionLineCase{"Second", 1, 13, 0x1},
                                         FunctionLineCase{"Third", 2, 19, 0x4}, FunctionLineCase{"Beyond", 3, 0, 0},
                                         FunctionLineCase{"Negative", -1, 0, 0}),
                         test::CaseName);

TEST(CurveArchiveSheetRules, EachLineSetsItsOwnBitAndMask)
{
    CGraphBlock block;
    SetArchiveFunctionUsed(block, 0, true);
    SetArchiveFunctionMask(block, 0, 7);
    SetArchiveFunctionMask(block, 1, 8);
    // Only the low 16 bits are stored, so 0x10009 becomes 9.
    SetArchiveFunctionMask(block, 2, 0x10009);
    EXPECT_EQ(block.m_maskSwitches, CGraphBlock::kSwitchMask1);
    EXPECT_EQ(block.m_mask1, 7);
    EXPECT_EQ(block.m_mask2, 8);
    EXPECT_EQ(block.m_mask3, 9);
    EXPECT_TRUE(ArchiveFunctionUsed(block, 0));
    EXPECT_FALSE(ArchiveFunctionUsed(block, 1));
    EXPECT_EQ(ArchiveFunctionMask(block, 1), 8);
    // A line that doesn't exist reads as mask 65000 and as not used.
    EXPECT_EQ(ArchiveFunctionMask(block, 5), 65000);
    EXPECT_FALSE(ArchiveFunctionUsed(block, 5));
    SetArchiveFunctionUsed(block, 2, true);
    SetArchiveFunctionUsed(block, 0, false);
    EXPECT_EQ(block.m_maskSwitches, CGraphBlock::kSwitchMask3);
    // Writing to such a line is ignored and must not spill into one of the three masks.
    SetArchiveFunctionMask(block, 4, 1);
    EXPECT_EQ(block.m_mask1, 7);
}

// The archive option decides. With it, bit two is added and the storage byte is kept; without it,
// the storage byte is reset to 0 and the options stay as they are.
TEST(CurveArchiveSheetRules, LeavingTheOptionsSetsBitTwoOrDropsTheStorage)
{
    CGraphBlock block;
    block.m_options = kArchiveBlock;
    block.m_fileByte = 2;
    ApplyArchiveModeRules(block);
    EXPECT_EQ(block.m_options, kArchiveBlock | kOptionBit2);
    EXPECT_EQ(block.m_fileByte, 2);
    block.m_options = kOptionBit2;
    ApplyArchiveModeRules(block);
    EXPECT_EQ(block.m_options, kOptionBit2);
    EXPECT_EQ(block.m_fileByte, 0);
}

}  // namespace
