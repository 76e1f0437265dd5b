#pragma once

#include <string>
#include <vector>

#include "designer/model/StateVfObject.h"

class CGraphBlock;

// The checks and value translations of the curve diagram sheet and its pages (general,
// axes, ruler, curve definitions). The record's fields go by the model's names:
// m_headStyle the frame style, m_archiveName the block name, m_timeDivider pixels per
// value, m_timeFactor values per pixel, m_diagramOption the diagram number, m_curveMode
// the ruler mode, m_axisByte the axis flags, m_spacingX1/Y1 the grid and m_spacingX2/Y2
// the scale distances, m_color1..7 the X scale, Y scale, X grid, Y grid, plot,
// background and ruler colours, m_optionWord1 the view value, m_optionByte the limit
// flags, m_optionWord2/4 the Y minimum and maximum, m_text1/m_text3 their tags,
// m_modeTag the ruler tag, m_curveTags2 the curves' ruler tags, m_states the curves.

namespace CurveSheet {
inline constexpr int kCurveCount = 32;
// A new curve definition: one dot at each value.
inline constexpr int kDefaultCurveOptions = 0x0010;
inline constexpr int kLineOption = 0x8000;
inline constexpr int kStepOption = 0x4000;
inline constexpr int kDotOptions = 0x01FF;
inline constexpr int kDiagramNumberMax = 32767;
inline constexpr int kViewValueMax = 100;
// Axis flags.
inline constexpr int kXScaleShown = 0x01;
inline constexpr int kYScaleShown = 0x02;
inline constexpr int kXGridShown = 0x10;
inline constexpr int kYGridShown = 0x20;
// Limit flags: the Y minimum, the Y maximum from a tag.
inline constexpr int kMinFromTag = 0x1;
inline constexpr int kMaxFromTag = 0x2;
inline constexpr int kSpinCap = 32000;
inline constexpr int kYDistanceMax = 100;
inline constexpr int kYLimitMax = 100;
// The frame style the X page's plot width always takes.
inline constexpr int kPlotWidthFrameStyle = 3;
}  // namespace CurveSheet

// The sheet's working curves: padded to 32 definitions with the defaults of a new record
// (colour index n + 1, one dot), so every page can index all 32.
void PadCurveDefinitions(StateList& curves);
// The working ruler tags: padded to 32 empty names.
void PadRulerTags(std::vector<std::string>& rulerTags);

// The view value after a spin step d (a negative step raises it): up to the block's
// value count, which may be above the typed limit of 100, and down to 1.
int StepCurveViewValue(int value, int delta, int valueCount);
// The background colour can be picked unless there is no frame and neither scale shows.
bool CurveBackColorEnabled(int frameChoice, bool xScaleShown, bool yScaleShown);

// The curve option word after the line checks (bit 15 line, bit 14 step) or the nine
// dot checks (bits 0 to 8, check n the bit n): the other group is kept, all other bits 0.
int CurveOptionsWithLines(int options, bool line, bool step);
int CurveOptionsWithDots(int options, int dots);
// The line and step checks exclude each other: the one just set clears the other.
void ExcludeLineChecks(bool& line, bool& step, bool lineJustSet);

// The X axis page's values after the block or the plot width changed.
struct CurveXAxisValues {
    int plotWidth = 0;
    // The block's value count, 1 without a block.
    int valueCount = 1;
    bool archive = false;
    int xGridDistance = 10;
    int xScaleDistance = 10;
    int pixelsPerValue = 1;
    int valuesPerPixel = 1;
    // Outputs: the largest values per pixel, and the spin ranges (upper ends; lower 1).
    int valuesPerPixelLimit = 1;
    int distanceSpinMax = 1;
    int valuesPerPixelSpinMax = 1;
    int pixelsPerValueMax = 1;
};
// Cuts the distances to the value count, the values per pixel to its limit (for an
// archive block the value count over the plot width, rounded up; else 1) and the pixels
// per value to half the plot width. Both factors stay at least 1 and no range ends
// below 1, whatever the plot width.
void ApplyCurveXAxisLimits(CurveXAxisValues& values);
// The values across the plot: width / pixels per value below 2 values per pixel, else
// width x values per pixel.
int CurveValuesShown(int plotWidth, int pixelsPerValue, int valuesPerPixel);
// Typing one factor above 1 sets the other to 1; true when the other changed.
bool KeepOneCurveFactor(int typed, int& other);

// The Y range is checked only for an archive block with both limits constant: the
// minimum must be below the maximum (message 911 otherwise).
bool CurveYRangeValid(bool archive, int minChoice, int maxChoice, int yMin, int yMax);

// The first curve (index) whose tag is the name ignoring case; -1 for an empty name or
// when no curve has it.
int CurveUsingTag(const StateList& curves, const std::string& tagName);
// Removes the block's empty tag names before its lines are built; true when one went.
bool RemoveEmptyBlockTagNames(CGraphBlock& block);
// Clears the tag of every curve (another block was chosen); colours and options stay.
void ClearCurveTags(StateList& curves);

// A curve list line's name column: the tag shown only when the block records it.
std::string CurveTagShown(const CGraphBlock* block, const std::string& tagName);
