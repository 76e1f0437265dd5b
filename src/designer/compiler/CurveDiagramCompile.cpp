/*
 * Compiles one curve diagram into a diagram record followed by its curve records. The main
 * function finds the block the diagram shows, derives the plot size from it, and fills the record
 * from the properties while helpers check the values and log what does not fit. Errors do not stop
 * the compile, so a record is written even for a diagram without a block. The order matters: the
 * block comes first because the layout, limits and counts depend on it, and the record's length
 * must be known before it is serialized.
 */
#include "designer/compiler/CurveDiagramCompile.h"

#include <vector>

#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CurveCompile.h"
#include "designer/compiler/DObjGraph.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/compiler/OneGraphDef.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/CurveHelpers.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectGraphBlocks.h"
#include "designer/model/VfCurveDiagram.h"
#include "platform/Archive.h"

namespace {

// Entry of the type-size table.
constexpr int kCurveDiagramSize = 19;
// Length of one curve record in words, as counted in the diagram's length field; it has to match
// what COneGraphDef writes.
constexpr int kCurveRecordWords = 4;
constexpr int kRulerModeBits = 0x0F;
// The ruler shown while its bit tag is 1.
constexpr int kRulerFromTag = 2;
// Tag lists of CheckTagReference.
constexpr int kBitTags = 2;
constexpr int kBitThenValueTags = 3;

void LogError(CCompileContext& context, const std::string& line)
{
    context.CompileLogLine(line, CCompileContext::kError);
}

// Without the application (a compile outside the designer) there is no setting to take.
uint16_t MinSpaceSetting()
{
    CVantrelApp* app = CVantrelApp::Get();
    return app ? static_cast<uint16_t>(app->Settings().m_nGraphMinSpaceX) : 0;
}

bool IsArchiveBlock(const CGraphBlock* block)
{
    return block && block->GetOptionBit1();
}

// The diagram's block, marked as shown; none without a block name.
CGraphBlock* TakeDiagramBlock(CCompileContext& context, const CVfCurveDiagram& properties, CDObjGraph* record)
{
    if (properties.m_archiveName.empty())
        return nullptr;
    // A name that matches no block gives null, as an empty name does. CheckBlockFound later tells
    // the two cases apart by looking at the name again.
    CGraphBlock* block = FindGraphBlock(context.Project().m_graphBlocks, properties.m_archiveName, 0);
    if (block) {
        // WriteCurveBlockSection leaves out blocks without this mark, so the diagrams have to be
        // compiled before that section is written.
        block->m_inUse = 1;
        record->m_blockNumber = static_cast<uint16_t>(block->m_number);
    }
    return block;
}

// The plot area inside the record's rectangle; its width before the fit of the values and
// its height go to the outs.
void FillPlotRect(const CVfCurveDiagram& properties, const CGraphBlock* block, CDObjGraph* record, int* width,
                  int* height)
{
    // Reads the rectangle that BuildObjHeader put into the header, so the header must be built
    // first.
    const CCoRect& r = record->m_header.m_rect;
    CurvePlotRect plot;
    CalcCurveDiagramLayout(properties.m_headStyle, properties.m_axisByte, block, properties.m_timeDivider,
                           properties.m_timeFactor, CurvePlotRect{r.m_left, r.m_top, r.m_right, r.m_bottom}, &plot,
                           width, height);
    record->m_plotRect = CCoRect{static_cast<uint16_t>(plot.left), static_cast<uint16_t>(plot.top),
                                 static_cast<uint16_t>(plot.right), static_cast<uint16_t>(plot.bottom)};
}

void FillRulerTag(CCompileContext& context, const CDrawObj& object, const CVfCurveDiagram& properties,
                  CDObjGraph* record)
{
    record->m_rulerMode = static_cast<uint8_t>(properties.m_curveMode & kRulerModeBits);
    // The tag is looked up for this mode only. In other modes the record keeps its initial ruler
    // tag, and a tag name left in the properties is not checked.
    if (record->m_rulerMode == kRulerFromTag)
        record->m_rulerTag = context.CheckTagReference(kBitTags, CCompileContext::kUsageCurveDiagram,
                                                       properties.m_modeTag, nullptr, &object, &record->m_rulerKind);
}

void FillAxesAndColors(const CVfCurveDiagram& properties, CDObjGraph* record)
{
    record->m_axisFlags = static_cast<uint8_t>(properties.m_axisByte);
    record->m_xGridDistance = static_cast<uint16_t>(properties.m_spacingX1);
    record->m_yGridDistance = static_cast<uint16_t>(properties.m_spacingY1);
    record->m_xScaleDistance = static_cast<uint16_t>(properties.m_spacingX2);
    record->m_yScaleDistance = static_cast<uint16_t>(properties.m_spacingY2);
    record->m_xScaleColor = static_cast<uint8_t>(properties.m_color1);
    record->m_yScaleColor = static_cast<uint8_t>(properties.m_color2);
    record->m_xGridColor = static_cast<uint8_t>(properties.m_color3);
    record->m_yGridColor = static_cast<uint8_t>(properties.m_color4);
    record->m_plotColor = static_cast<uint8_t>(properties.m_color5);
    record->m_backColor = static_cast<uint8_t>(properties.m_color6);
    record->m_rulerColor = static_cast<uint8_t>(properties.m_color7);
    record->m_minSpaceX = MinSpaceSetting();
    record->m_viewValue = static_cast<uint16_t>(properties.m_optionWord1);
    // A raw copy of the option byte. CompileCurveAxisLimit then corrects the compiled bits in it,
    // so this has to run before the limits are compiled.
    record->m_limitFlags = static_cast<uint8_t>(properties.m_optionByte);
}

void CheckBlockFound(CCompileContext& context, const CVfCurveDiagram& properties, const CDObjGraph& record,
                     const std::string& position)
{
    // Error 616 means that no block was named, 617 that the named one does not exist.
    if (record.m_blockNumber != CDObjGraph::kNoBlock)
        return;
    if (properties.m_archiveName.empty())
        LogError(context, FormatResString(616, {position}));
    else
        LogError(context, FormatResString(617, {properties.m_archiveName, position}));
}

// The values shown across the plot: with one pixel per value the values per pixel times
// the width, which the block must hold; else the width over the pixels per value, at
// least 2. Signed, so a negative quotient stays below the width in the trend check.
int64_t CountValues(CCompileContext& context, const CVfCurveDiagram& properties, const CGraphBlock* block,
                    int width, const std::string& position)
{
    // With a factor of 3 and a width of 200 the plot shows 600 values, so a block of 500 is error
    // 942. With a divider of 4 the same width shows 200 / 4 = 50 values, and the block's size is
    // not checked.
    if (properties.m_timeDivider == 1) {
        const uint32_t count = static_cast<uint32_t>(properties.m_timeFactor) * static_cast<uint32_t>(width);
        if (block && count > block->m_sampleCount)
            LogError(context, FormatResString(942, {position}));
        return count;
    }
    // A damaged record's 0 shows no values.
    const int count = properties.m_timeDivider != 0 ? width / properties.m_timeDivider : 0;
    if (count < 2)
        LogError(context, FormatResString(942, {position}));
    return count;
}

// A trend diagram shows each of its block's values on a pixel of its own.
void CheckTrendPlot(CCompileContext& context, const CGraphBlock* block, int width, int height, int64_t values,
                    const std::string& position)
{
    // At one pixel per value and a factor of 2, a width of 200 would need 400 values, which is
    // more than the pixels there are, so error 618 is logged. Diagrams of archive blocks are
    // exempt, as is a missing block.
    if (block && !block->GetOptionBit1() && (width < values || height < 0))
        LogError(context, FormatResString(618, {position}));
}

// The ruler tag of curve j takes the curve's value: it must be as wide as the curve's tag,
// and should be defined and shown alike.
void CheckCurveRulerTag(CCompileContext& context, const COneTagInfo* curveTag, const COneTagInfo* rulerTag, size_t j,
                        const std::string& position)
{
    // Without both tags there is nothing to compare. An unknown ruler tag arrives here as null.
    if (!curveTag || !rulerTag)
        return;
    const std::vector<platform::FormatArg> args = {position, static_cast<int>(j), rulerTag->m_name, curveTag->m_name};
    // The three tests are independent, so one pair of tags can log the error and both warnings.
    if (curveTag->CompareDataWidth(*rulerTag) == 1)
        LogError(context, FormatResString(967, args));
    if (curveTag->CompareDefinition(*rulerTag) != 0)
        context.CompileLogLine(FormatResString(968, args), CCompileContext::kWarning);
    if (curveTag->m_format != rulerTag->m_format)
        context.CompileLogLine(FormatResString(969, args), CCompileContext::kWarning);
}

void WriteCurveRecords(CCompileContext& context, platform::Archive& archive, const CDrawObj& object,
                       const CVfCurveDiagram& properties, const CGraphBlock& block, const std::string& position)
{
    COneGraphDef record;
    // The position j is kept as the definition number even when definitions are skipped: if the
    // block lacks the tag of definition 1 out of 0, 1 and 2, the records carry 0 and 2.
    for (size_t j = 0; j < properties.m_states.size(); ++j) {
        const CStateVfObject& curve = *properties.m_states[j];
        const int index = block.FindTagName(curve.m_name);
        if (index < 0)
            continue;
        record.m_curveIndex = static_cast<uint8_t>(index);
        record.m_definition = static_cast<uint8_t>(j);
        record.m_curveColor = static_cast<uint8_t>(curve.m_foreColor);
        record.m_curveFlags = static_cast<uint16_t>(curve.m_font);
        record.m_curveRulerTag = CCompileContext::kNoTag;
        // The ruler tag list may be shorter than the list of curves; curves past its end keep
        // kNoTag.
        if (j < properties.m_curveTags2.size()) {
            COneTagInfo* rulerTag = nullptr;
            record.m_curveRulerTag =
                context.CheckTagReference(kBitThenValueTags, CCompileContext::kUsageCurveDiagram,
                                          properties.m_curveTags2[j], &rulerTag, &object, &record.m_curveRulerKind);
            // The lookup has to come first, because it fills rulerTag for this check.
            CheckCurveRulerTag(context, context.Project().FindTagByName(curve.m_name), rulerTag, j, position);
        }
        record.Serialize(archive);
    }
}

}  // namespace

void CheckCurveGridSpacing(CCompileContext& context, const CVfCurveDiagram& properties, const std::string& position,
                           int plotWidth, int plotHeight)
{
    auto warn = [&](unsigned id, const char* axis) {
        // text numbers: 984, 985
        context.CompileLogLine(FormatResString(id, {position, axis}), CCompileContext::kWarning);
    };
    // A distance equal to the plot size is accepted: with a width of 100, a spacing of 100 passes
    // and 101 warns.
    if (plotWidth < properties.m_spacingX1)
        warn(984, "X");
    if (plotWidth < properties.m_spacingX2)
        warn(985, "X");
    if (plotHeight < properties.m_spacingY1)
        warn(984, "Y");
    if (plotHeight < properties.m_spacingY2)
        warn(985, "Y");
}

void CompileCurveDiagramObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                            const std::string& position, uint16_t* previousLength, uint16_t objectIndex,
                            uint32_t* rulerHeightSum)
{
    // An object without curve diagram properties writes nothing and leaves the previous length
    // alone, so the length chain stays intact.
    auto* properties = object.PropertiesAs<CVfCurveDiagram>();
    if (!properties)
        return;
    CDObjGraph record;
    BuildObjHeader(context, record.m_header, CDObjGraph::kType, object, properties->m_headStyle, 0, 0, 0,
                   properties->m_disable, objectIndex, 1, 0, 0);
    // From here on a null block means none was named or found. The steps below accept that, and
    // the curve records are left out.
    const CGraphBlock* block = TakeDiagramBlock(context, *properties, &record);
    const int curves = CountCurvesInBlock(*properties, block);
    int width = 0;
    int height = 0;
    FillPlotRect(*properties, block, &record, &width, &height);
    record.m_diagramNumber = static_cast<uint16_t>(properties->m_diagramOption);
    // The result is ignored on purpose: a duplicate number is already logged, and the record keeps
    // it.
    AddCompiledGraphBlock(context, record.m_diagramNumber, position,
                          object.m_pDoc ? object.m_pDoc->GetMaskFileName() : std::string());
    FillRulerTag(context, object, *properties, &record);
    CheckCurveGridSpacing(context, *properties, position, width, height);
    FillAxesAndColors(*properties, &record);
    // Both limits work on the same flags byte, each changing only its own bit.
    CompileCurveAxisLimit(context, 0, record.m_yMin, record.m_limitFlags, *properties, &object, block, position);
    CompileCurveAxisLimit(context, 1, record.m_yMax, record.m_limitFlags, *properties, &object, block, position);
    CheckBlockFound(context, *properties, record, position);
    const int64_t values = CountValues(context, *properties, block, width, position);
    record.m_valueCount = static_cast<uint32_t>(values);
    CheckTrendPlot(context, block, width, height, values, position);
    // The count is stored ahead of the curve records, so CountCurvesInBlock has to agree with the
    // number of definitions that WriteCurveRecords does not skip.
    record.m_curveCount = static_cast<uint8_t>(curves);
    if (curves == 0)
        LogError(context, FormatResString(619, {position}));
    // The length covers the curve records too: three curves add 3 * 4 = 12 words to the size from
    // the table.
    record.m_header.m_length =
        static_cast<uint16_t>(context.m_typeSizes.Get(kCurveDiagramSize) + kCurveRecordWords * curves);
    // The old length is stored before the next line replaces it; swapped, the record would name
    // its own length as the previous one.
    record.m_header.m_prevLength = *previousLength;
    *previousLength = record.m_header.m_length;
    record.Serialize(archive);
    // The curve records must follow their diagram record directly, because its length already
    // includes them.
    if (block)
        WriteCurveRecords(context, archive, object, *properties, *block, position);
    // Adds the plot height only for an archive block with a resolved ruler tag; a caller that does
    // not need the sum can pass null.
    if (IsArchiveBlock(block) && record.m_rulerTag != CCompileContext::kNoTag && rulerHeightSum)
        *rulerHeightSum += static_cast<uint32_t>(height);
}
