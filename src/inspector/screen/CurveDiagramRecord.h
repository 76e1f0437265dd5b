#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "inspector/screen/GraphicTypes.h"
#include "inspector/screen/ObjectStyles.h"

// One curve of a curve diagram: the column of its tag in the block, its dot and line
// bits, its colour and the tag that takes its value at the ruler.
struct SCurveDefinition {
    static constexpr size_t kSize = 8;
    static constexpr uint16_t kNoOutput = 0xFFFF;

    uint8_t column = 0;
    uint8_t marks1 = 0;
    uint8_t marks2 = 0;
    uint8_t color = 0;
    uint8_t outputType = 0;
    uint16_t outputIndex = kNoOutput;

    bool DrawsLine() const { return (marks2 & 0x80) != 0; }
    bool DrawsStep() const { return (marks2 & 0x40) != 0; }
};

// A limit of the value axis: a constant percent, or the value of a tag.
struct SCurveLimit {
    bool fromTag = false;
    uint8_t percent = 0;
    uint16_t tagIndex = 0;
    uint8_t tagType = 0;
};

// The compiled record of a curve diagram object (86 bytes and its curves), read once and
// checked against the record's size: a record too short for its curves is refused.
struct SCurveDiagramRecord {
    static constexpr size_t kHeadSize = 86;

    enum DivisionFlag : uint8_t { TimeMarks = 0x01, ValueMarks = 0x02, TimeGrid = 0x10, ValueGrid = 0x20 };
    enum RulerMode : uint8_t { RulerAlways = 1, RulerByTag = 2 };

    uint16_t blockNumber = 0;
    uint16_t objectNumber = 0;
    uint16_t minDivisionDistance = 0;
    uint8_t rulerMode = 0;
    uint8_t divisionFlags = 0;
    uint16_t rulerTagIndex = 0;
    uint8_t rulerTagType = 0;
    PanelRect plot;
    uint16_t timeGridSpacing = 0;
    uint16_t timeMarkSpacing = 0;
    uint16_t valueDivision = 0;
    uint8_t timeAxisColor = 0;
    uint8_t valueAxisColor = 0;
    uint8_t timeGridColor = 0;
    uint8_t valueGridColor = 0;
    uint8_t plotColor = 0;
    uint8_t areaColor = 0;
    uint8_t rulerColor = 0;
    uint16_t jumpPercent = 0;
    uint32_t visibleSamples = 0;
    SCurveLimit lower;
    SCurveLimit upper;
    std::vector<SCurveDefinition> curves;

    // False when the record is shorter than its head and its curves, or its plot
    // rectangle is empty: such an object is not drawn.
    bool Read(const SObjectView& object);
    int PlotWidth() const { return plot.x2 - plot.x1; }
    int PlotHeight() const { return plot.y2 - plot.y1; }
    bool Has(uint8_t flag) const { return (divisionFlags & flag) != 0; }
};
