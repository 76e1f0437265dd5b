#pragma once

#include <cstdint>

// The ring of one graph block as the curve diagrams read it: its mode, its size and where
// its newest sample lies. Stored counts the samples the ring holds (the start sample too).
struct SCurveRing {
    bool enhanced = false;
    bool clearOnStart = false;
    bool recording = false;
    uint8_t tagCount = 0;
    uint32_t capacity = 0;
    uint32_t count = 0;
    uint32_t stored = 0;
    uint32_t total = 0;
    uint32_t writeIndex = 0;
    uint32_t period = 0;
};

// What the curve diagrams read of the curve archives: the rings by block number, the
// samples by ring index and the tag of each column. The archives install themselves; the
// diagrams draw axes without curves while none is installed.
class CCurveSampleSource {
public:
    virtual ~CCurveSampleSource() = default;

    // False for a block number the project does not define.
    virtual bool FindRing(uint16_t block, SCurveRing& ring) const = 0;
    // Enhanced blocks: the raw 32-bit value of the column at the ring index, and the time
    // of that sample in seconds.
    virtual uint32_t RawValue(uint16_t block, uint32_t index, uint8_t column) const = 0;
    virtual uint32_t SampleTime(uint16_t block, uint32_t index) const = 0;
    // Plain blocks: twice the percent of the value between its limits, 255 for a gap.
    virtual uint8_t PlainValue(uint16_t block, uint32_t index, uint8_t column) const = 0;
    // The tag of the block's column; false when the column is beyond the block's tags.
    virtual bool ColumnTag(uint16_t block, uint8_t column, int& type, uint16_t& index) const = 0;
    // The low end and the width of a tag's range as its samples are scaled (its limit
    // tags applied); false for a tag without definition.
    virtual bool TagRange(int type, uint16_t index, int64_t& low, int64_t& range) const = 0;
};
