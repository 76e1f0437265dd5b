/*
 * Checks and limits for curve settings, written as functions over plain values and the working
 * lists so that they need no window. The padding functions bring both lists to a fixed minimum
 * length before they are indexed. ApplyCurveXAxisLimits works through one struct in place,
 * deriving limits first and then cutting the values to them. The remaining functions translate
 * option bits, keep settings that exclude each other apart and look up or clear tags.
 */
#include "designer/objects/CurveDiagramSheetRules.h"

#include <algorithm>
#include <memory>

#include "designer/model/GraphBlock.h"
#include "platform/Files.h"

using namespace CurveSheet;

namespace {

constexpr int kNoFrameChoice = 2;

int AtLeastOne(int value)
{
    return value < 1 ? 1 : value;
}

}  // namespace

void PadCurveDefinitions(StateList& curves)
{
    // The list's size before each append is the new curve's index, so its colour comes out as
    // index + 1. Existing definitions are untouched, and a longer list is not cut.
    while (curves.size() < static_cast<size_t>(kCurveCount)) {
        auto curve = std::make_unique<CStateVfObject>();
        curve->m_foreColor = static_cast<int32_t>(curves.size()) + 1;
        curve->m_font = kDefaultCurveOptions;
        curves.push_back(std::move(curve));
    }
}

void PadRulerTags(std::vector<std::string>& rulerTags)
{
    // The test matters because resize would also shorten a list that is already longer.
    if (rulerTags.size() < static_cast<size_t>(kCurveCount))
        rulerTags.resize(kCurveCount);
}

int StepCurveViewValue(int value, int delta, int valueCount)
{
    if (delta < 0) {
        // Subtracting a negative step raises the value, in 64 bits so that it cannot overflow. The
        // count caps it: 10 with step -5 and count 12 gives 12.
        const long long raised = static_cast<long long>(value) - delta;
        return raised < valueCount ? static_cast<int>(raised) : valueCount;
    }
    if (delta > 0)
        return delta < value ? value - delta : 1;
    return value;
}

bool CurveBackColorEnabled(int frameChoice, bool xScaleShown, bool yScaleShown)
{
    return frameChoice != kNoFrameChoice || xScaleShown || yScaleShown;
}

int CurveOptionsWithLines(int options, bool line, bool step)
{
    // Options 0x8010 with only the step check set become 0x4010: the dot bit stays and the line
    // bit goes.
    return (options & kDotOptions) | (line ? kLineOption : 0) | (step ? kStepOption : 0);
}

int CurveOptionsWithDots(int options, int dots)
{
    return (options & (kLineOption | kStepOption)) | (dots & kDotOptions);
}

void ExcludeLineChecks(bool& line, bool& step, bool lineJustSet)
{
    // The flag tells which check changed. Clearing a check changes nothing in the other, so both
    // may be off.
    if (lineJustSet && line)
        step = false;
    else if (!lineJustSet && step)
        line = false;
}

void ApplyCurveXAxisLimits(CurveXAxisValues& v)
{
    // The count is corrected first, because the distances and the values per pixel limit below
    // depend on it.
    v.valueCount = AtLeastOne(v.valueCount);
    v.xGridDistance = std::min(v.xGridDistance, v.valueCount);
    v.xScaleDistance = std::min(v.xScaleDistance, v.valueCount);
    v.distanceSpinMax = AtLeastOne(std::min(v.plotWidth, kSpinCap));
    v.valuesPerPixelLimit = 1;
    // The numerator rounds the division up so that all values fit: 1000 values on 300 pixels need
    // 4 per pixel. The width test prevents a division by zero.
    if (v.archive && v.plotWidth > 0)
        v.valuesPerPixelLimit = (v.valueCount + v.plotWidth - 1) / v.plotWidth;
    v.valuesPerPixel = AtLeastOne(std::min(v.valuesPerPixel, v.valuesPerPixelLimit));
    v.valuesPerPixelSpinMax = AtLeastOne(std::min(v.valuesPerPixelLimit, kSpinCap));
    // A plot narrower than 2 pixels would give 0 pixels per value; one stays.
    v.pixelsPerValueMax = AtLeastOne(v.plotWidth / 2);
    v.pixelsPerValue = AtLeastOne(std::min(v.pixelsPerValue, v.pixelsPerValueMax));
}

int CurveValuesShown(int plotWidth, int pixelsPerValue, int valuesPerPixel)
{
    // With 300 pixels, 10 pixels per value show 30 values, while 4 values per pixel show 1200.
    if (valuesPerPixel < 2)
        return plotWidth / AtLeastOne(pixelsPerValue);
    return plotWidth * valuesPerPixel;
}

bool KeepOneCurveFactor(int typed, int& other)
{
    if (typed > 1 && other > 1) {
        other = 1;
        return true;
    }
    return false;
}

bool CurveYRangeValid(bool archive, int minChoice, int maxChoice, int yMin, int yMax)
{
    if (!archive || minChoice != 0 || maxChoice != 0)
        return true;
    return yMin < yMax;
}

int CurveUsingTag(const StateList& curves, const std::string& tagName)
{
    // An empty name must not match a curve that simply has no tag.
    if (tagName.empty())
        return -1;
    for (size_t i = 0; i < curves.size(); ++i)
        if (curves[i] && platform::NamesEqualIgnoringCase(curves[i]->m_name, tagName))
            return static_cast<int>(i);
    return -1;
}

bool RemoveEmptyBlockTagNames(CGraphBlock& block)
{
    const auto end = std::remove(block.m_tagNames.begin(), block.m_tagNames.end(), std::string());
    // This has to be read before the erase, which invalidates the iterators.
    const bool removed = end != block.m_tagNames.end();
    block.m_tagNames.erase(end, block.m_tagNames.end());
    return removed;
}

void ClearCurveTags(StateList& curves)
{
    for (auto& curve : curves)
        if (curve)
            curve->m_name.clear();
}

std::string CurveTagShown(const CGraphBlock* block, const std::string& tagName)
{
    return block && block->FindTagName(tagName) >= 0 ? tagName : std::string();
}
