#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CompilerFixture.h"
#include "designer/compiler/CompileFixtures.h"
#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CurveDiagramCompile.h"
#include "designer/compiler/DynamicObjectCompile.h"
#include "designer/compiler/MskHeader.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfTestSupport.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"
#include "support/CompileTestSupport.h"

namespace {

using test::PrintTo;

// Curve archive block 3 "Oven", an archive block of 1000 values of the tags.
CGraphBlock* AddOven(CProjectData& project, std::vector<std::string> tags)
{
    auto oven = std::make_unique<CGraphBlock>();
    oven->m_name = "Oven";
    oven->m_number = 3;
    oven->m_sampleCount = 1000;
    oven->m_options = CGraphBlock::kOptionLargeSamples;
    oven->m_tagNames = std::move(tags);
    CGraphBlock* added = oven.get();
    project.m_graphBlocks.push_back(std::move(oven));
    return added;
}

// A curve archive block 3 "Oven" (an archive block of 1000 values) of the word tags LEVEL
// and SPEED, and a 100 x 80 diagram of it at (10, 20) in a sunken frame with both
// scales and grids, two values per pixel, diagram number 7, the ruler shown while the bit
// tag LAMP is 1, the Y minimum from LEVEL and the Y maximum 500. Its curve definitions 0
// to 2 name SPEED, NOPE (not in the block) and LEVEL, whose ruler tag is LEVELRULER. The
// setting "Graph: MinSpaceX" is 20.
class CurveDiagramCompileTest : public test::CompilerFixture {
public:
    CurveDiagramCompileTest()
    {
        app.Settings().m_nGraphMinSpaceX = 20;
        // List 0 in name order.
        AddWord("LEVEL", 2);
        AddWord("LEVELHEX", 10).m_format = TagFormat::Hexadecimal;
        AddWord("LEVELRULER", 6);
        AddWord("LEVELSCALED", 11).m_scale1Offset = 5;
        AddWord("SPEED", 3);
        block = AddOven(project, {"LEVEL", "SPEED"});
        properties = diagram.PropertiesAs<CVfCurveDiagram>();
        properties->m_archiveName = "oven";
        properties->m_timeDivider = 1;
        properties->m_timeFactor = 2;
        properties->m_diagramOption = 7;
        properties->m_curveMode = 0x12;
        properties->m_modeTag = "LAMP";
        properties->m_axisByte = 0x33;
        properties->m_spacingX1 = 10;
        properties->m_spacingY1 = 20;
        properties->m_spacingX2 = 40;
        properties->m_spacingY2 = 25;
        int32_t* colors[] = {&properties->m_color1, &properties->m_color2, &properties->m_color3,
                             &properties->m_color4, &properties->m_color5, &properties->m_color6,
                             &properties->m_color7};
        for (int i = 0; i < 7; ++i)
            *colors[i] = i + 1;
        properties->m_optionWord1 = 10;
        properties->m_optionByte = 0x01;
        properties->m_text1 = "LEVEL";
        properties->m_optionWord4 = 500;
        properties->m_states[0]->m_name = "SPEED";
        properties->m_states[1]->m_name = "NOPE";
        properties->m_states[2]->m_name = "LEVEL";
        properties->m_states[2]->m_font = 0x10123;
        properties->m_states[2]->m_foreColor = 0x1F5;
        properties->m_curveTags2[2] = "LEVELRULER";
        position = ObjectPositionText(diagram);
    }

    // The Y range 0 to 100 that diagrams of trend blocks show.
    void UseBlockLimits()
    {
        properties->m_optionByte = 0;
        properties->m_optionWord4 = 100;
    }

    COneTagInfo& AddWord(const std::string& name, uint16_t number)
    {
        test::AddCompiledTag(project, 0, name, TagDataType::Word, 0, number);
        return *project.m_tagLists[0].back();
    }

    std::vector<uint8_t> Compile()
    {
        platform::Archive archive;
        CompileCurveDiagramObj(context, archive, diagram, position, &previous, 4, &rulerSum);
        return archive.Bytes();
    }

    CGraphBlock* block = nullptr;
    CDrawRect diagram{MaskRect{10, -20, 110, -100}, ObjectKind::CurveDiagram};
    CVfCurveDiagram* properties = nullptr;
    std::string position;
    uint16_t previous = 12;
    uint32_t rulerSum = 0;
};

// clang-format off
const std::vector<uint8_t> kDiagramBytes = {
    // header
    0x33, 0x00,                          // m_length 43 + 2 curves x 4 words = 51
    0x0C, 0x00,                          // m_prevLength 12
    0xEF, 0x03,                          // m_type 1007
    0x0A, 0x00, 0x14, 0x00, 0x6E, 0x00, 0x64, 0x00,  // m_rect 10, 20, 110, 100
    0x03,                                // m_frameStyle 3
    0x00,                                // m_inputMode: no touch
    0x00,                                // m_displayMode
    0x00,                                // m_condFlags
    0xFF, 0xFF,                          // m_disableTag
    0xFF, 0xFF,                          // m_hideTag
    0x00, 0x00,                          // m_disableKind, m_hideKind
    0x00, 0x00,                          // m_disableColor, m_disableMode
    0x04, 0x00,                          // m_objectIndex 4
    // curve diagram
    0x03, 0x00,                          // m_blockNumber 3
    0x07, 0x00,                          // m_diagramNumber 7
    0x14, 0x00,                          // m_minSpaceX 20
    0x02,                                // m_rulerMode: low 4 bits of 0x12
    0x33,                                // m_axisFlags
    0x04, 0x00,                          // m_rulerTag LAMP
    0x02,                                // m_rulerKind: bit tag of class 0
    0x00, 0x00, 0x00,                    // spare
    // m_plotRect: left 10 + 1 + 14, top 20 + 1 + 3, right left + 2 x (80 / 2), bottom 100 - 1 - 14
    0x19, 0x00, 0x18, 0x00, 0x69, 0x00, 0x55, 0x00,
    0x0A, 0x00,                          // m_xGridDistance 10
    0x14, 0x00,                          // m_yGridDistance 20
    0x28, 0x00,                          // m_xScaleDistance 40
    0x19, 0x00,                          // m_yScaleDistance 25
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,  // colours: X scale, Y scale, X grid, Y grid, plot, back, ruler
    0x02,                                // m_curveCount
    0x0A, 0x00,                          // m_viewValue 10
    0xA0, 0x00, 0x00, 0x00,              // m_valueCount: 2 values x 80 pixels
    0x01,                                // m_limitFlags: Y minimum from a tag
    0x00,                                // spare
    0x02, 0x00, 0x07, 0x00,              // m_yMin: LEVEL, kind 7 << 16 | 2
    0x00, 0x00, 0x00, 0x00,              // spare
    0xF4, 0x01, 0x00, 0x00,              // m_yMax 500
    // curve of definition 0
    0x01,                                // m_curveIndex: SPEED is the block's second tag
    0x00,                                // m_definition 0
    0x10, 0x00,                          // m_curveFlags 16
    0x01,                                // m_curveColor 1
    0x00,                                // m_curveRulerKind
    0xFF, 0xFF,                          // m_curveRulerTag: none
    // curve of definition 2 (definition 1 names no tag of the block)
    0x00,                                // m_curveIndex: LEVEL
    0x02,                                // m_definition 2
    0x23, 0x01,                          // m_curveFlags: low 16 bits of 0x10123
    0xF5,                                // m_curveColor: low byte of 0x1F5
    0x07,                                // m_curveRulerKind: word tag of class 0
    0x06, 0x00,                          // m_curveRulerTag LEVELRULER
};
// clang-format on

TEST_F(CurveDiagramCompileTest, SmallDiagramGivesItsRecordAndTheCurvesOfItsBlock)
{
    CurveDiagramCompileTest& t = *this;
    EXPECT_EQ(t.Compile(), kDiagramBytes);
    EXPECT_EQ(compile_fixture::ProblemLines(t.context.SummaryLines()), std::vector<std::string>{});
    EXPECT_EQ(t.previous, 51);
    // An archive block's diagram with a ruler tag adds its plot height, 85 - 24.
    EXPECT_EQ(t.rulerSum, 61u);
    EXPECT_EQ(t.block->m_inUse, 1);
    // The definition whose tag the block does not record keeps it.
    EXPECT_EQ(t.properties->m_states[1]->m_name, "NOPE");
    ASSERT_EQ(t.context.m_diagramNumbers.size(), 1u);
    EXPECT_EQ(t.context.m_diagramNumbers[0].m_number, 7);
}

TEST_F(CurveDiagramCompileTest, DiagramWithoutBlockHasNoCurvesAndKeepsBlockHundred)
{
    CurveDiagramCompileTest& t = *this;
    t.properties->m_archiveName.clear();
    const std::vector<uint8_t> bytes = t.Compile();
    ASSERT_EQ(bytes.size(), 86u);
    EXPECT_EQ(bytes[0], 43);
    EXPECT_EQ(bytes[28] | bytes[29] << 8, 100);
    EXPECT_EQ(bytes[65], 0);
    EXPECT_EQ(t.block->m_inUse, 0);
    EXPECT_EQ(t.rulerSum, 0u);
}

TEST_F(CurveDiagramCompileTest, FourCurvesOfTheBlockAmongSixDefinitions)
{
    CurveDiagramCompileTest& t = *this;
    const char* names[] = {"SPEED", "NOPE", "LEVEL", "SPEED", "OTHER", "LEVEL"};
    for (size_t i = 0; i < 6; ++i)
        t.properties->m_states[i]->m_name = names[i];
    t.properties->m_curveTags2[2].clear();
    const std::vector<uint8_t> bytes = t.Compile();
    ASSERT_EQ(bytes.size(), 86u + 4u * 8u);
    EXPECT_EQ(bytes[0], 43 + 16);
    EXPECT_EQ(bytes[65], 4);
    const uint8_t definitions[] = {0, 2, 3, 5};
    const uint8_t indexes[] = {1, 0, 1, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bytes[86 + 8 * i], indexes[i]) << i;
        EXPECT_EQ(bytes[87 + 8 * i], definitions[i]) << i;
    }
    EXPECT_EQ(t.properties->m_states[1]->m_name, "NOPE");
    EXPECT_EQ(t.properties->m_states[4]->m_name, "OTHER");
}

TEST_F(CurveDiagramCompileTest, TrendBlockTakesNoRulerHeight)
{
    CurveDiagramCompileTest& t = *this;
    t.block->m_options = 0;
    t.UseBlockLimits();
    t.properties->m_timeFactor = 1;
    t.Compile();
    EXPECT_EQ(compile_fixture::ProblemLines(t.context.SummaryLines()), std::vector<std::string>{});
    EXPECT_EQ(t.rulerSum, 0u);
}

// A change of the small diagram and the log lines it gives, each an error (0) or a warning
// (1), made from the object's position text once the texts are loaded.
using Lines = std::vector<std::pair<int, std::string>>;

struct BrokenDiagram {
    const char* name;
    std::function<void(CurveDiagramCompileTest&)> change;
    std::function<Lines(const std::string& position)> lines;
};

class CurveDiagramLogTest : public CurveDiagramCompileTest, public testing::WithParamInterface<BrokenDiagram> {};

TEST_P(CurveDiagramLogTest, GivesItsLogLines)
{
    const BrokenDiagram& c = GetParam();
    c.change(*this);
    Compile();
    std::vector<std::string> expected;
    for (const auto& [kind, text] : c.lines(position))
        expected.push_back(kind == 0 ? test::CompileErrorLine(text) : test::CompileWarningLine(text));
    EXPECT_EQ(compile_fixture::ProblemLines(context.SummaryLines()), expected);
}

std::string Text(unsigned id, const std::vector<platform::FormatArg>& args)
{
    return FormatResString(id, args);
}

INSTANTIATE_TEST_SUITE_P(
    CurveDiagrams, CurveDiagramLogTest,
    testing::Values(
        BrokenDiagram{"NoBlockName",
                      [](auto& t) {
                          t.properties->m_archiveName.clear();
                          t.UseBlockLimits();
                      },
                      [](const std::string& p) { return Lines{{0, Text(616, {p})}, {0, Text(619, {p})}}; }},
        BrokenDiagram{"UnknownBlock",
                      [](auto& t) {
                          t.properties->m_archiveName = "Furnace";
                          t.UseBlockLimits();
                      },
                      [](const std::string& p) { return Lines{{0, Text(617, {"Furnace", p})}, {0, Text(619, {p})}}; }},
        BrokenDiagram{"NoCurveOfTheBlock",
                      [](auto& t) {
                          t.properties->m_states[0]->m_name.clear();
                          t.properties->m_states[2]->m_name = "NOPE";
                      },
                      [](const std::string& p) { return Lines{{0, Text(619, {p})}}; }},
        BrokenDiagram{"DiagramNumberTaken",
                      [](auto& t) { t.context.m_diagramNumbers.push_back({7, "other.msk"}); },
                      [](const std::string& p) { return Lines{{0, Text(631, {7, p, "other.msk"})}}; }},
        BrokenDiagram{"MoreValuesThanTheBlockHolds", [](auto& t) { t.block->m_sampleCount = 159; },
                      [](const std::string& p) { return Lines{{0, Text(942, {p})}}; }},
        BrokenDiagram{"OneValueAcrossThePlot",
                      [](auto& t) {
                          // Frame 2 and no scales: the plot is the object, 5 pixels wide.
                          t.diagram.m_rect = MaskRect{10, -20, 15, -100};
                          t.properties->m_headStyle = 2;
                          t.properties->m_axisByte = 0;
                          t.properties->m_timeDivider = 3;
                          t.properties->m_timeFactor = 1;
                          t.properties->m_spacingX1 = 1;
                          t.properties->m_spacingX2 = 1;
                      },
                      [](const std::string& p) { return Lines{{0, Text(942, {p})}}; }},
        BrokenDiagram{"TrendBlockWiderThanThePlot",
                      [](auto& t) {
                          t.block->m_options = 0;
                          t.UseBlockLimits();
                      },
                      [](const std::string& p) { return Lines{{0, Text(618, {p})}}; }},
        BrokenDiagram{"TrendDiagramWithoutHeight",
                      [](auto& t) {
                          t.block->m_options = 0;
                          t.UseBlockLimits();
                          t.properties->m_timeFactor = 1;
                          t.diagram.m_rect = MaskRect{10, -20, 110, -30};
                      },
                      [](const std::string& p) {
                          return Lines{{1, Text(984, {p, "Y"})}, {1, Text(985, {p, "Y"})}, {0, Text(618, {p})}};
                      }},
        BrokenDiagram{"TrendDiagramWithOwnLimits",
                      [](auto& t) {
                          t.block->m_options = 0;
                          t.properties->m_timeFactor = 1;
                      },
                      [](const std::string& p) { return Lines{{0, Text(976, {p})}, {0, Text(976, {p})}}; }},
        BrokenDiagram{"GridAndScaleWiderThanThePlot",
                      [](auto& t) {
                          t.properties->m_spacingX1 = 81;
                          t.properties->m_spacingX2 = 81;
                      },
                      [](const std::string& p) {
                          return Lines{{1, Text(984, {p, "X"})}, {1, Text(985, {p, "X"})}};
                      }},
        BrokenDiagram{"GridAndScaleHigherThanThePlot",
                      [](auto& t) {
                          t.properties->m_spacingY1 = 62;
                          t.properties->m_spacingY2 = 62;
                      },
                      [](const std::string& p) {
                          return Lines{{1, Text(984, {p, "Y"})}, {1, Text(985, {p, "Y"})}};
                      }},
        BrokenDiagram{"UnknownRulerTag", [](auto& t) { t.properties->m_modeTag = "GONE"; },
                      [](const std::string& p) {
                          return Lines{{0, Text(33011, {GetObjectTypeText(ObjectKind::CurveDiagram), p, "GONE"})}};
                      }},
        BrokenDiagram{"UnknownCurveRulerTag", [](auto& t) { t.properties->m_curveTags2[0] = "GONE"; },
                      [](const std::string& p) {
                          return Lines{{0, Text(33011, {GetObjectTypeText(ObjectKind::CurveDiagram), p, "GONE"})}};
                      }},
        BrokenDiagram{"CurveRulerTagOfAnotherWidth", [](auto& t) { t.properties->m_curveTags2[2] = "LAMP"; },
                      [](const std::string& p) { return Lines{{0, Text(967, {p, 2, "LAMP", "LEVEL"})}}; }},
        BrokenDiagram{"CurveRulerTagDefinedOtherwise",
                      [](auto& t) { t.properties->m_curveTags2[2] = "LEVELSCALED"; },
                      [](const std::string& p) { return Lines{{1, Text(968, {p, 2, "LEVELSCALED", "LEVEL"})}}; }},
        BrokenDiagram{"CurveRulerTagShownOtherwise", [](auto& t) { t.properties->m_curveTags2[2] = "LEVELHEX"; },
                      [](const std::string& p) { return Lines{{1, Text(969, {p, 2, "LEVELHEX", "LEVEL"})}}; }}),
    test::CaseName);

// A listed mask of the open project with two curve diagrams of an archive block, each
// with a ruler tag; the walk counts both and sums their plot heights.
class CurveDiagramWalkTest : public testing::Test {
protected:
    CurveDiagramWalkTest()
    {
        SetOpenProject(&project);
        compile_fixture::AddMask(project, "start.msk", 0, 10);
        doc.SetPathName("/nowhere/start.msk");
        test::AddCompiledTag(project, 0, "LEVEL", TagDataType::Word, 0, 2);
        test::AddCompiledTag(project, 2, "LAMP", TagDataType::Bit, 0, 4);
        AddOven(project, {"LEVEL"});
    }
    ~CurveDiagramWalkTest() override { SetOpenProject(nullptr); }

    // A diagram without frame and scales, so its plot height is the object's.
    void AddDiagram(MaskRect rect, int number)
    {
        std::unique_ptr<CDrawObj> object = std::make_unique<CDrawRect>(rect, ObjectKind::CurveDiagram);
        auto* properties = object->PropertiesAs<CVfCurveDiagram>();
        properties->m_archiveName = "Oven";
        properties->m_headStyle = 2;
        properties->m_diagramOption = number;
        properties->m_curveMode = 2;
        properties->m_modeTag = "LAMP";
        properties->m_spacingX1 = properties->m_spacingX2 = properties->m_spacingY1 = properties->m_spacingY2 = 1;
        properties->m_states[0]->m_name = "LEVEL";
        ASSERT_TRUE(doc.AddObject(object, true));
    }

    test::EnglishTexts texts;
    test::VfTestContext modelContext;
    CProjectData project;
    CVantrelDoc doc;
    CCompileContext context{project};
};

TEST_F(CurveDiagramWalkTest, DiagramsOfAMaskEnterTheCurveCountsAndTheRulerHeight)
{
    AddDiagram({0, 0, 100, -40}, 1);
    AddDiagram({0, -50, 100, -80}, 2);
    context.m_maxMaskCurves = 1;
    context.m_totalCurves = 5;
    context.m_maxMaskCurveData = 10;
    platform::Archive archive;
    CMskHeader header;
    CompileDynamicObject(doc, archive, header, context);
    EXPECT_EQ(compile_fixture::ProblemLines(context.SummaryLines()), std::vector<std::string>{});
    const std::vector<uint8_t> bytes = archive.Bytes();
    ASSERT_GE(bytes.size(), 2u * 94u);
    // Two diagram records of one curve each, their indexes 0 and 1, their masks named.
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 1007);
    EXPECT_EQ(bytes[94 + 4] | bytes[94 + 5] << 8, 1007);
    EXPECT_EQ(bytes[94 + 26], 1);
    EXPECT_EQ(header.m_lastDynamicOffset, 94u);
    EXPECT_EQ(context.m_maxMaskCurves, 2u);
    EXPECT_EQ(context.m_totalCurves, 7);
    EXPECT_EQ(context.m_maxMaskCurveData, 40u + 30u);
}

}  // namespace
