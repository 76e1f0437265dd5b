/*
 * Decodes the compiled bytes of one curve diagram object into an SCurveDiagramRecord. The
 * constants are byte offsets into the fixed head, and the curve entries follow that head directly.
 * Read checks the head's length before it takes the curve count from it, and the length of all
 * entries before it reads any other field, so the later reads need no checks of their own.
 */
#include "inspector/screen/CurveDiagramRecord.h"

namespace {

constexpr size_t kBlockNumber = 28;
constexpr size_t kObjectNumber = 30;
constexpr size_t kMinDistance = 32;
constexpr size_t kRulerMode = 34;
constexpr size_t kDivisionFlags = 35;
constexpr size_t kRulerTag = 36;
constexpr size_t kRulerTagType = 38;
constexpr size_t kPlotRect = 42;
constexpr size_t kTimeGrid = 50;
constexpr size_t kTimeMarks = 54;
constexpr size_t kValueDivision = 56;
constexpr size_t kColors = 58;
constexpr size_t kCurveCount = 65;
constexpr size_t kJumpPercent = 66;
constexpr size_t kVisibleSamples = 68;
constexpr size_t kLimitFlags = 72;
constexpr size_t kLowerLimit = 74;
constexpr size_t kUpperLimit = 82;
constexpr uint8_t kLowerFromTag = 0x01;
constexpr uint8_t kUpperFromTag = 0x04;

// The constant percent and the tag index begin at the same byte, so only the one that fromTag
// selects has a meaning.
SCurveLimit ReadLimit(const SObjectView& o, size_t at, bool fromTag)
{
    SCurveLimit limit;
    limit.fromTag = fromTag;
    limit.percent = o.Byte(at);
    limit.tagIndex = o.Word(at);
    limit.tagType = o.Byte(at + 2);
    return limit;
}

}  // namespace

// A record that is too short leaves curves empty and the other fields as they were. One refused
// for its plot size is filled completely although the result is false.
bool SCurveDiagramRecord::Read(const SObjectView& o)
{
    curves.clear();
    if (!o.Has(0, kHeadSize))
        return false;
    // The count is one byte, so a record needs at most 86 + 255 * 8 = 2126 bytes.
    const size_t count = o.Byte(kCurveCount);
    if (!o.Has(kHeadSize, count * SCurveDefinition::kSize))
        return false;
    blockNumber = o.Word(kBlockNumber);
    objectNumber = o.Word(kObjectNumber);
    minDivisionDistance = o.Word(kMinDistance);
    rulerMode = o.Byte(kRulerMode) & 0x0F;
    divisionFlags = o.Byte(kDivisionFlags);
    rulerTagIndex = o.Word(kRulerTag);
    rulerTagType = o.Byte(kRulerTagType);
    // The casts keep the sign, so coordinates left of or above the origin stay negative.
    plot = PanelRect{static_cast<int16_t>(o.Word(kPlotRect)), static_cast<int16_t>(o.Word(kPlotRect + 2)),
                     static_cast<int16_t>(o.Word(kPlotRect + 4)), static_cast<int16_t>(o.Word(kPlotRect + 6))};
    timeGridSpacing = o.Word(kTimeGrid);
    timeMarkSpacing = o.Word(kTimeMarks);
    valueDivision = o.Word(kValueDivision);
    timeAxisColor = o.Byte(kColors);
    valueAxisColor = o.Byte(kColors + 1);
    timeGridColor = o.Byte(kColors + 2);
    valueGridColor = o.Byte(kColors + 3);
    plotColor = o.Byte(kColors + 4);
    areaColor = o.Byte(kColors + 5);
    rulerColor = o.Byte(kColors + 6);
    jumpPercent = o.Word(kJumpPercent);
    visibleSamples = o.Long(kVisibleSamples);
    const uint8_t limitFlags = o.Byte(kLimitFlags);
    lower = ReadLimit(o, kLowerLimit, (limitFlags & kLowerFromTag) != 0);
    upper = ReadLimit(o, kUpperLimit, (limitFlags & kUpperFromTag) != 0);
    curves.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeadSize + i * SCurveDefinition::kSize;
        SCurveDefinition curve;
        curve.column = o.Byte(at);
        curve.marks1 = o.Byte(at + 2);
        curve.marks2 = o.Byte(at + 3);
        curve.color = o.Byte(at + 4);
        curve.outputType = o.Byte(at + 5);
        curve.outputIndex = o.Word(at + 6);
        curves.push_back(curve);
    }
    // A plot without width or height has nowhere to draw.
    return PlotWidth() > 1 && PlotHeight() > 1;
}
