/*
 * Checks WriteCurveBlockSection byte by byte, together with the log lines, totals and names it
 * leaves behind. The fixture owns a model context with a tiny catalogue, a project with two tags
 * and one mask, and an archive that the section is appended to. A test adds standard blocks with
 * AddBlock, changes single fields, calls Write and then reads the archive, the returned places or
 * the compile context. Expected offsets and sizes are worked out by hand from the record layout,
 * so a change of layout shows up here first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CurveBlockSection.h"
#include "designer/model/Funcs.h"
#include "designer/model/MaskData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneDateTime.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"
#include "support/CompileTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

using test::CompileErrorLine;


// The catalogue's date/time formats and the archive function of category 12, the panel
// (hardware kind 2 stores archives), and the side-file updates asked for.
class CurveModelContext : public ModelContext {
public:
    CurveModelContext()
    {
        funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm:ss", 0));
        funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("DD.MM.YY", 1));
        auto function = std::make_unique<COneFunc>();
        // This is the catalogue's single function. The error for mask A quotes its name, while the
        // one for mask C finds no name and quotes an empty text.
        function->m_category = 12;
        function->m_number = 13;
        function->m_name = "Show archive";
        funcs.m_functions.push_back(std::move(function));
        SetHardwareKind(2);
        // Registers this object globally, after its catalogue is filled. The destructor clears the
        // pointer again, so that it does not outlive the object.
        SetModelContext(this);
    }
    ~CurveModelContext() override { SetModelContext(nullptr); }
    // The kind sits above the low six bits of the feature word: kind 2 gives 2 << 6 = 128. The
    // other feature bits are cleared.
    void SetHardwareKind(uint32_t kind) { panel.m_features = kind << 6; }

    const CFuncs* GetFuncs() const override { return &funcs; }
    const COnePanel* GetCurrentPanel() const override { return &panel; }
    int UpdateProjectSideFile(int selector) override
    {
        updates.push_back(selector);
        return 1;
    }

    CFuncs funcs;
    COnePanel panel;
    std::vector<int> updates;
};

class CurveBlockSectionTest : public testing::Test {
protected:
    CurveBlockSectionTest()
    {
        AddTag(0, "Speed", TagDataType::Byte, 0, 2);
        AddTag(2, "Mixer", TagDataType::Bit, 0, 9);
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "oven.msk";
        // Blocks refer to a mask by this number, 10, but the record stores the mask's id, 3.
        mask->m_maskNumber = 10;
        mask->m_maskId = 3;
        project.m_masks.push_back(std::move(mask));
    }
    void AddTag(int list, const std::string& name, int dataType, int tagClass, uint16_t number)
    {
        test::AddCompiledTag(project, list, name, dataType, tagClass, number);
    }
    // An archive block shown by a diagram, stored on the panel, with both conditions and
    // masks A and C.
    CGraphBlock& AddBlock(const std::string& name = "Oven", int number = 7)
    {
        // The standard block raises no error or warning with the default limit, so a line in an
        // error test stems from the field that the test changed.
        auto block = std::make_unique<CGraphBlock>();
        block->m_name = name;
        block->m_number = number;
        block->m_sampleCount = 100;
        block->m_samplingPeriod = 30;
        block->m_options = CGraphBlock::kOptionLargeSamples | CGraphBlock::kOptionCompiledAsIs |
                           CGraphBlock::kOptionGroup1 | CGraphBlock::kOptionGroup2;
        // The first switch stays off, so m_mask1 may name mask 99, which the project lacks,
        // without an error; the record then holds 0xFDE8 for it. In the record m_mask2 is mask A,
        // m_mask1 is mask B and m_mask3 is mask C.
        block->m_maskSwitches = CGraphBlock::kSwitchMask2 | CGraphBlock::kSwitchMask3;
        block->m_mask1 = 99;
        block->m_mask2 = 10;
        block->m_mask3 = 10;
        block->m_group1Value = 5;
        block->m_group1Tag = "Mixer";
        // The record holds 3 as the comparison for this 0x13, so the higher bits do not reach the
        // file.
        block->m_group1Selector = 0x13;
        block->m_group1Extra = 7;
        block->m_group2Value = -1;
        block->m_group2Tag = "Speed";
        block->m_group2Selector = 2;
        block->m_group2Extra = 20;
        block->m_timeFormat = 0;
        block->m_filePath = "C:\\LOG\\OVEN";
        block->m_fileByte = 1;
        block->m_archiveOption = 3;
        block->m_tagNames = {"Speed", "Mixer"};
        block->m_inUse = 1;
        project.m_graphBlocks.push_back(std::move(block));
        // The block lives on the heap, so the reference stays valid when later calls make the list
        // grow.
        return *project.m_graphBlocks.back();
    }
    CurveSectionPlaces Write(uint32_t maxValueCount = 8000000)
    {
        return WriteCurveBlockSection(context, archive, project.m_projInfo, maxValueCount);
    }
    // The 64-byte record of the last block in the archive.
    Bytes LastRecord() const
    {
        // Block records close the section, so the last 64 bytes belong to the last block written.
        // At least one block must have been written before.
        const Bytes& bytes = archive.Bytes();
        return Bytes(bytes.end() - 64, bytes.end());
    }

    // Declared first and therefore destroyed last: the context is registered before the project
    // and the compile context are built and remains so until they are gone.
    CurveModelContext model;
    CProjectData project;
    CCompileContext context{project};
    platform::Archive archive;
};

TEST_F(CurveBlockSectionTest, WritesTagRecordsNamesPathAndBlockRecordInThatOrder)
{
    AddBlock();
    context.m_totalCurves = 3;
    // Four bytes ahead of the section show that offsets count from the start of the archive. Two
    // tag records of 4 bytes lead from 4 to 12, two names of 18 bytes to 48, and the path of 12
    // bytes to 60, where the block record starts.
    archive.WriteU32(0xAAAAAAAA);
    const CurveSectionPlaces places = Write();
    const Bytes expected = {
        0xAA, 0xAA, 0xAA, 0xAA,  // what came before
        // tag records at 4: Speed (number 2, kind 5), Mixer (number 9, kind 2)
        2, 0, 5, 0, 9, 0, 2, 0,
        // tag names at 12, 18 bytes each
        'S', 'p', 'e', 'e', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        'M', 'i', 'x', 'e', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // archive path at 48: 11 characters and the zero, even already
        'C', ':', '\\', 'L', 'O', 'G', '\\', 'O', 'V', 'E', 'N', 0,
        // the block record at 60
        7, 0,                    // block number
        2,                       // tag count
        0x36,                    // archive block, bit 2, start and stop conditions
        100, 0, 0, 0,            // value count
        30, 0, 0, 0,             // period
        4, 0, 0, 0,              // tag record offset
        0x05,                    // masks A and C
        1,                       // storage (hardware kind 2)
        3, 0,                    // mask A: file number of mask 10
        0xE8, 0xFD,              // mask B: none
        3, 0,                    // mask C
        0, 0, 0, 0,              // reserved
        3, 0,                    // file count
        0, 0,                    // date format: name table entry 0
        5, 0, 0, 0,              // start value
        9, 0, 2, 3,              // start tag Mixer, kind 2, comparison 3
        7, 0, 0, 0,              // start reserved
        0xFF, 0xFF, 0xFF, 0xFF,  // stop value -1
        2, 0, 5, 2,              // stop tag Speed, kind 5, comparison 2
        20, 0, 0, 0,             // stop count
        48, 0, 0, 0,             // path offset
        12, 0, 0, 0,             // names offset
    };
    EXPECT_EQ(archive.Bytes(), expected);
    EXPECT_EQ(places.m_tags.m_offset, 4u);
    EXPECT_EQ(places.m_tags.m_count, 2u);
    EXPECT_EQ(places.m_blocks.m_offset, 60u);
    EXPECT_EQ(places.m_blocks.m_count, 1u);
    EXPECT_EQ(places.m_totalCurves, 3);
    // The format's text goes into the shared name table, and the record stores its index there,
    // here 0.
    EXPECT_EQ(context.m_names, std::vector<std::string>{"hh:mm:ss"});
    EXPECT_EQ(context.SummaryLines(), std::vector<std::string>{FormatResString(193, {1, LoadResString(154)})});
}

TEST_F(CurveBlockSectionTest, TheTotalsOfTheCompiledBlocksAreKeptAndStored)
{
    AddBlock();
    // Not shown by a diagram, so neither its memory nor its 100 samples may appear in the totals.
    AddBlock("Idle", 8).m_inUse = 0;
    CGraphBlock& trend = AddBlock("Trend", 9);
    // Without options the block counts as a trend block, whose memory is one unit for each tag and
    // sample and not 4 for each tag plus 8.
    trend.m_options = 0;
    trend.m_tagNames = {"Speed", "Mixer", "Speed"};
    trend.m_sampleCount = 1000;
    // A leftover value shows that the totals are set anew and not added to: 99 must not appear in
    // the result.
    project.m_projInfo.m_archiveMemoryTotal = 99.0;
    Write();
    // 100 x (4 x 2 + 8) + 22 for the archive block, 3 x 1000 + 22 for the trend block.
    EXPECT_EQ(project.m_projInfo.m_archiveMemoryTotal, 1622.0 + 3022.0);
    // 100 from the archive block and 1000 from the trend block.
    EXPECT_EQ(project.m_projInfo.m_sampleTotal, 1100.0);
    EXPECT_EQ(model.updates, std::vector<int>{1});
}

// 8000000 x (4 x 255 + 8) + 22 is 8224000022, well above the 4294967296 at which 32 bits wrap. The
// expected value is computed in floating point, so the test does not wrap either.
TEST_F(CurveBlockSectionTest, TheTotalsDoNotWrapAtThirtyTwoBits)
{
    CGraphBlock& block = AddBlock();
    block.m_tagNames.assign(255, "Speed");
    block.m_sampleCount = 8000000;
    Write();
    EXPECT_EQ(project.m_projInfo.m_archiveMemoryTotal, 8000000.0 * (4 * 255 + 8) + 22);
}

TEST_F(CurveBlockSectionTest, OnlyBlocksADiagramShowsAreWritten)
{
    AddBlock("First", 1).m_inUse = 0;
    AddBlock("Second", 2);
    AddBlock("Third", 3).m_inUse = 0;
    // Two bytes ahead move the section's start to 2, so an offset counted from the section would
    // read 0 and fail.
    archive.WriteU16(0);
    const CurveSectionPlaces places = Write();
    EXPECT_EQ(places.m_blocks.m_count, 1u);
    EXPECT_EQ(places.m_tags.m_offset, 2u);
    EXPECT_EQ(LastRecord()[0], 2);
    EXPECT_EQ(LastRecord()[12], 2) << "the block's tag records start at the section's";
    // One warning for each skipped block. They come in the order of the blocks and ahead of the
    // other summary lines.
    EXPECT_EQ(context.m_warningCount, 2);
    EXPECT_EQ(context.SummaryLines()[0], test::CompileWarningLine(FormatResString(639, {"First"})));
    EXPECT_EQ(context.SummaryLines()[1], test::CompileWarningLine(FormatResString(639, {"Third"})));
}

// Block A has three tags and B has two, so a wrong running offset for the second block cannot pass
// by chance.
TEST_F(CurveBlockSectionTest, TagRecordsOfAllBlocksComeFirstAndTheNamesFollowBlockByBlock)
{
    AddBlock("A", 1).m_tagNames = {"Speed", "Mixer", "Speed"};
    AddBlock("B", 2);
    const CurveSectionPlaces places = Write();
    EXPECT_EQ(places.m_tags.m_count, 5u);
    const Bytes& bytes = archive.Bytes();
    const size_t second = bytes.size() - 64;
    const size_t first = second - 64;
    const auto word32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(word32(first + 12), 0u);
    // Behind A's three tag records of 4 bytes.
    EXPECT_EQ(word32(second + 12), 12u);
    EXPECT_EQ(word32(first + 60), 20u);
    // The names start behind all five tag records, at 5 x 4 = 20, and B's follow A's three names
    // at 20 + 54 = 74. A's path of 12 bytes does not lie between them, so paths come after the
    // names of all blocks.
    EXPECT_EQ(word32(second + 60), 20u + 3 * 18);
}

TEST_F(CurveBlockSectionTest, AConditionThatIsOffKeepsItsFieldsAtZero)
{
    CGraphBlock& block = AddBlock();
    // Just the two option bits go; the values and tags of both conditions stay set in the block,
    // so the zeros below come from the writer.
    block.m_options &= ~(CGraphBlock::kOptionGroup1 | CGraphBlock::kOptionGroup2);
    Write();
    const Bytes record = LastRecord();
    // The full options give 0x36, and the two conditions account for 0x30 of it.
    EXPECT_EQ(record[3], 0x06);
    // Two conditions of 12 bytes each: a value, the tag with its kind and comparison, and four
    // more bytes. They fill bytes 32 to 55 of the record.
    EXPECT_EQ(Bytes(record.begin() + 32, record.begin() + 56), Bytes(24, 0));
}

// A change to the standard block and the lines it gives, in order.
struct CurveErrorCase {
    const char* name;
    std::function<void(CGraphBlock&, CurveModelContext&)> change;
    std::vector<std::string> (*lines)();
    uint8_t storage;
};
using test::PrintTo;

std::vector<std::string> NoLines()
{
    return {};
}

// Each case breaks one thing in the standard block, except the last, which changes the panel too.
// The value counts 0 and 501 lie just outside the range that a limit of 500 allows. A path ending
// in a backslash has no file name, which gives an error and also turns storage off; the other
// errors on this panel leave storage at 1.
std::vector<CurveErrorCase> CurveErrorCases()
{
    return {
        {"ValueCountZero", [](CGraphBlock& b, CurveModelContext&) { b.m_sampleCount = 0; },
         [] { return std::vector<std::string>{CompileErrorLine(FormatResString(363, {"Oven", 0}))}; }, 1},
        {"ValueCountAboveThePanel", [](CGraphBlock& b, CurveModelContext&) { b.m_sampleCount = 501; },
         [] { return std::vector<std::string>{CompileErrorLine(FormatResString(363, {"Oven", 501}))}; }, 1},
        {"MaskANotListed", [](CGraphBlock& b, CurveModelContext&) { b.m_mask2 = 11; },
         [] { return std::vector<std::string>{CompileErrorLine(FormatResString(926, {"Oven", "Show archive"}))}; }, 1},
        {"MaskCNotListedNorInTheCatalogue", [](CGraphBlock& b, CurveModelContext&) { b.m_mask3 = 11; },
         [] { return std::vector<std::string>{CompileErrorLine(FormatResString(926, {"Oven", ""}))}; }, 1},
        {"StartTagMissing", [](CGraphBlock& b, CurveModelContext&) { b.m_group1Tag = "Nope"; },
         [] { return std::vector<std::string>{CompileErrorLine(FormatResString(927, {"Oven", "Nope"}))}; }, 1},
        {"StopTagMissing", [](CGraphBlock& b, CurveModelContext&) { b.m_group2Tag = ""; },
         [] { return std::vector<std::string>{CompileErrorLine(FormatResString(927, {"Oven", ""}))}; }, 1},
        {"BlockTagMissing", [](CGraphBlock& b, CurveModelContext&) { b.m_tagNames = {"Speed", "Gone"}; },
         [] { return std::vector<std::string>{CompileErrorLine(FormatResString(620, {"Gone", "Oven"}))}; }, 1},
        {"PathWithoutFileName", [](CGraphBlock& b, CurveModelContext&) { b.m_filePath = "C:\\LOG\\"; },
         [] { return std::vector<std::string>{CompileErrorLine(FormatResString(974, {"Oven"}))}; }, 0},
        {"FormatWithoutSeconds", [](CGraphBlock& b, CurveModelContext&) { b.m_timeFormat = 1; },
         [] { return std::vector<std::string>{CompileErrorLine(FormatResString(982, {"DD.MM.YY", "Oven"}))}; }, 1},
        {"NoStorageOnOtherPanels",
         [](CGraphBlock& b, CurveModelContext& m) {
             // The path and the format are the ones that each give an error on hardware kind 2.
             // With kind 1 the block is not stored, so neither may be reported.
             m.SetHardwareKind(1);
             b.m_filePath = "C:\\LOG\\";
             b.m_timeFormat = 1;
         },
         NoLines, 0},
    };
}

class CurveBlockErrorTest : public CurveBlockSectionTest, public testing::WithParamInterface<CurveErrorCase> {};

// An error is logged but does not drop the block: it is still counted, and the closing summary
// line still follows the error.
TEST_P(CurveBlockErrorTest, GivesTheLinesAndStillWritesTheBlock)
{
    CGraphBlock& block = AddBlock();
    GetParam().change(block, model);
    // The standard block's 100 values stay below this limit, so it affects just the case with 501.
    const CurveSectionPlaces places = Write(500);
    std::vector<std::string> expected = GetParam().lines();
    expected.push_back(FormatResString(193, {1, LoadResString(154)}));
    EXPECT_EQ(context.SummaryLines(), expected);
    EXPECT_EQ(places.m_blocks.m_count, 1u);
    EXPECT_EQ(LastRecord()[17], GetParam().storage);
}

INSTANTIATE_TEST_SUITE_P(Lines, CurveBlockErrorTest, testing::ValuesIn(CurveErrorCases()),
                         test::CaseName);

TEST_F(CurveBlockSectionTest, APathWithoutFileNameWritesAnEmptyPaddedString)
{
    AddBlock().m_filePath = "C:\\LOG\\";
    Write();
    const Bytes& bytes = archive.Bytes();
    // Tag records 8 bytes, names 36, then the empty path: its zero and the pad.
    EXPECT_EQ(bytes.size(), 8u + 36 + 2 + 64);
    EXPECT_EQ(bytes[44], 0);
    EXPECT_EQ(bytes[45], 0);
    // The record points to the empty string at 8 + 36 = 44 and does not hold 0 for a missing path.
    EXPECT_EQ(LastRecord()[56], 44);
}

TEST_F(CurveBlockSectionTest, ANumberUsedTwiceIsAnError)
{
    AddBlock("A", 4);
    AddBlock("B", 4);
    Write();
    // The error names the second block with the number; the first one, A, is accepted. It stands
    // ahead of the closing summary line.
    EXPECT_EQ(context.SummaryLines()[0], CompileErrorLine(FormatResString(621, {"B", 4})));
}

}  // namespace
