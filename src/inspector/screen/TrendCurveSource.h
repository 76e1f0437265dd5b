#pragma once

#include <cstdint>

#include "inspector/core/TrendArchiveManager.h"
#include "inspector/screen/CurveSampleSource.h"

class CCurveDiagrams;

// The curve archives as the curve diagrams read them: the rings of the blocks by number,
// and the archives' notes of new samples, restarts and loaded files passed on to the
// diagrams of those blocks.
class CTrendCurveSource : public CCurveSampleSource, public CTrendViewSink {
public:
    CTrendCurveSource(CTrendArchiveManager& archives, CCurveDiagrams& diagrams);
    CTrendCurveSource(const CTrendCurveSource&) = delete;
    CTrendCurveSource& operator=(const CTrendCurveSource&) = delete;
    ~CTrendCurveSource() override;

    const CTrendArchiveManager& Archives() const { return m_archives; }

    bool FindRing(uint16_t block, SCurveRing& ring) const override;
    uint32_t RawValue(uint16_t block, uint32_t index, uint8_t column) const override;
    uint32_t SampleTime(uint16_t block, uint32_t index) const override;
    uint8_t PlainValue(uint16_t block, uint32_t index, uint8_t column) const override;
    bool ColumnTag(uint16_t block, uint8_t column, int& type, uint16_t& index) const override;
    bool TagRange(int type, uint16_t index, int64_t& low, int64_t& range) const override;

    void NoteNewSample(int block) override;
    void NoteRestart(int block) override;
    void RebindBlockViews(int block) override;

private:
    // The index of the block with a ring, or -1.
    int RingBlock(uint16_t number) const;

    CTrendArchiveManager& m_archives;
    CCurveDiagrams& m_diagrams;
};
