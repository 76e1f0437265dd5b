/*
 * Checks two steps of compiling curve diagrams: registering a diagram number and turning one Y
 * limit setting into its compiled value and flags. Each test builds its own project and compile
 * context, calls the step directly, then compares the outputs and the context's summary lines. The
 * limit test is table-driven, so each row runs against a fresh context and errors can't carry over
 * between rows.
 */
#include "designer/compiler/CurveCompile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfCurveDiagram.h"
#include "support/CaseNames.h"

namespace {

std::string ErrorLine(const std::string& text)
{
    return "\t--> " + LoadResString(372) + text;
}

TEST(AddCompiledGraphBlockTest, ANumberUsedTwiceNamesTheFirstMask)
{
    CProjectData project;
    CCompileContext context(project);
    EXPECT_EQ(AddCompiledGraphBlock(context, 7, "Curve diagram 1", "start.msk"), 1);
    EXPECT_EQ(AddCompiledGraphBlock(context, 8, "Curve diagram 2", "start.msk"), 1);
    // Number 7 is already held by start.msk, so the call returns 0 and adds no entry. The error
    // names the rejected diagram but the mask of the first holder.
    EXPECT_EQ(AddCompiledGraphBlock(context, 7, "Curve diagram 3", "plant.msk"), 0);
    ASSERT_EQ(context.m_diagramNumbers.size(), 2u);
    EXPECT_EQ(context.m_diagramNumbers[0].m_maskFile, "start.msk");
    EXPECT_EQ(context.m_errorCount, 1);
    EXPECT_EQ(context.SummaryLines(),
              std::vector<std::string>{ErrorLine(FormatResString(631, {7, "Curve diagram 3", "start.msk"}))});
}

// One Y limit setting of a diagram, compiled for a block of a kind, and what it gives.
struct AxisLimitCase {
    const char* name;
    int block;  // 0 none, 1 trend block, 2 archive block
    // 0 compiles the minimum, with its tag in m_text1; 1 compiles the maximum, with its tag in
    // m_text3.
    int which;
    int32_t yMin;
    int32_t yMax;
    // Bit 1 takes the minimum from a tag and bit 2 the maximum. The compiled flags use 1 and 4
    // instead, so a 2 here becomes 0x4 in flagsAfter.
    int32_t recordFlags;
    std::string tag;
    uint8_t flagsBefore;
    uint32_t limit;
    uint8_t flagsAfter;
    bool error976;
};
using test::PrintTo;

class CompileCurveAxisLimitTest : public testing::TestWithParam<AxisLimitCase> {};

TEST_P(CompileCurveAxisLimitTest, CompilesTheLimitForTheBlock)
{
    const AxisLimitCase& c = GetParam();
    CProjectData project;
    auto level = std::make_unique<COneTagInfo>();
    level->m_name = "Level";
    level->m_dataType = TagDataType::Word;
    level->m_class = 0;
    // Becomes the low word of a tag limit; the high word is the kind, 7 for this word tag of class
    // 0, giving (7 << 16) | 3.
    level->m_compiledIndex = 3;
    project.m_tagLists[0].push_back(std::move(level));
    CCompileContext context(project);
    CVfCurveDiagram record(1);
    record.m_optionWord2 = c.yMin;
    record.m_optionWord4 = c.yMax;
    record.m_optionByte = c.recordFlags;
    (c.which == 0 ? record.m_text1 : record.m_text3) = c.tag;
    CGraphBlock block;
    block.m_options = c.block == 2 ? CGraphBlock::kOptionLargeSamples : 0;
    // A value no row expects, so a call that leaves the limit unwritten fails.
    uint32_t limit = 0x12345678;
    uint8_t flags = c.flagsBefore;
    CompileCurveAxisLimit(context, c.which, limit, flags, record, nullptr, c.block ? &block : nullptr, "Diagram 1");
    EXPECT_EQ(limit, c.limit);
    EXPECT_EQ(flags, c.flagsAfter);
    const std::vector<std::string> expected =
        c.error976 ? std::vector<std::string>{ErrorLine(FormatResString(976, {"Diagram 1"}))}
                   : std::vector<std::string>{};
    EXPECT_EQ(context.SummaryLines(), expected);
}

// Without an archive block only the range 0 to 100 passes: a minimum of 5 gives error 976 and
// compiles as 0. A constant of -20 is stored as two's complement, 0xFFFFFFEC. Each call changes
// just its own limit's bit, so 0x5 becomes 0x4 for a constant minimum.
INSTANTIATE_TEST_SUITE_P(
    Limits, CompileCurveAxisLimitTest,
    testing::Values(
        AxisLimitCase{"ArchiveConstantMinimum", 2, 0, -20, 80, 0, "", 0x5, 0xFFFFFFECu, 0x4, false},
        AxisLimitCase{"ArchiveConstantMaximum", 2, 1, -20, 80, 0, "", 0x5, 80, 0x1, false},
        AxisLimitCase{"ArchiveMinimumFromTag", 2, 0, 0, 100, 1, "Level", 0, (7u << 16) | 3, 0x1, false},
        AxisLimitCase{"ArchiveMaximumFromTag", 2, 1, 0, 100, 2, "Level", 0, (7u << 16) | 3, 0x4, false},
        AxisLimitCase{"ArchiveUnknownTagStaysNone", 2, 1, 0, 100, 2, "Missing", 0, 0xFFFF, 0x4, false},
        AxisLimitCase{"TrendDefaultMinimumIsQuiet", 1, 0, 0, 100, 0, "", 0, 0, 0, false},
        AxisLimitCase{"TrendDefaultMaximumIsQuiet", 1, 1, 0, 100, 0, "", 0, 100, 0, false},
        AxisLimitCase{"TrendOwnMinimumIsRefused", 1, 0, 5, 100, 0, "", 0, 0, 0, true},
        AxisLimitCase{"TrendOwnMaximumIsRefused", 1, 1, 0, 90, 0, "", 0, 100, 0, true},
        AxisLimitCase{"TrendTagMaximumIsRefusedAndItsBitCleared", 1, 1, 0, 100, 2, "Level", 0x1, 100, 0x1, true},
        AxisLimitCase{"NoBlockIsLikeATrendBlock", 0, 0, 0, 100, 1, "Level", 0x1, 0, 0, true}),
    test::CaseName);

}  // namespace
