/*
 * Connects the curve archives with the curve diagrams in both directions. The diagrams pull ring
 * descriptions, samples and tag limits by block number, and each request looks the block up again,
 * so no index is kept between calls. The archives push their notes by block index, which is turned
 * into the block number before it reaches the diagrams. Both sides are held by reference only, and
 * the object registers itself as the view sink of the archives for its lifetime.
 */
#include "inspector/screen/TrendCurveSource.h"

#include <algorithm>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/screen/CurveDiagrams.h"

CTrendCurveSource::CTrendCurveSource(CTrendArchiveManager& archives, CCurveDiagrams& diagrams)
    : m_archives(archives), m_diagrams(diagrams)
{
    m_archives.SetViewSink(this);
}

// The test compares addresses only, so it does not touch archives that may already be gone.
CTrendCurveSource::~CTrendCurveSource()
{
    // Only archives still loaded are told; a project unloaded took its archives first.
    if (g_trendArchiveHolder != nullptr && g_trendArchiveHolder->Manager() == &m_archives)
        m_archives.SetViewSink(nullptr);
}

// A block found here may still have no buffer, so the callers check the buffer or the sample
// bounds themselves.
int CTrendCurveSource::RingBlock(uint16_t number) const
{
    const int block = m_archives.FindBlock(number);
    if (block < 0 || block >= m_archives.BlockCount())
        return -1;
    return block;
}

// False leaves ring as it was. A known block without a buffer returns true with only the fields
// from its definition and the recording state set; the rest keep the defaults of SCurveRing.
bool CTrendCurveSource::FindRing(uint16_t number, SCurveRing& ring) const
{
    const int block = RingBlock(number);
    if (block < 0)
        return false;
    const CTrendArchiveManager::COneGrBlock& definition = m_archives.Block(block);
    const CTrendArchiveManager::GraphBlockState& state = m_archives.State(block);
    ring = SCurveRing{};
    ring.enhanced = definition.IsEnhanced();
    ring.clearOnStart = (definition.flags & CTrendArchiveManager::kClearAtStart) != 0;
    ring.recording = state.Recording();
    ring.tagCount = definition.tagCount;
    ring.period = definition.period;
    // A block without a ring shows no samples.
    if (!state.HasBuffer())
        return true;
    ring.capacity = definition.capacity;
    ring.count = state.count;
    ring.total = state.total;
    // Clamped while still signed: with a capacity of 100, -1 becomes 0 and 100 becomes 99, where a
    // direct cast would turn -1 into a huge index.
    ring.writeIndex = static_cast<uint32_t>(std::clamp<int32_t>(state.writeIndex, 0, static_cast<int32_t>(ring.capacity) - 1));
    // After a start the count is one less than the samples written. Plain rings mark the
    // slots without a sample as gaps, so their count alone says how far they reach.
    const bool holds = state.holdsSamples || !ring.enhanced;
    // With a capacity of 100, a count of 41 gives 42 stored samples and a count of 100 stays at
    // 100. An enhanced ring that holds no samples gives 0, since its count of 0 would otherwise
    // pass for one sample.
    ring.stored = holds ? std::min(state.count + 1, ring.capacity) : 0;
    return true;
}

// The index is a slot of the ring, not an age, and is not wrapped. The 0 returned for a missing
// sample looks the same as a stored 0, so callers should keep to the range FindRing reports.
uint32_t CTrendCurveSource::RawValue(uint16_t number, uint32_t index, uint8_t column) const
{
    const int block = RingBlock(number);
    if (block < 0 || column >= m_archives.Block(block).tagCount)
        return 0;
    const CTrendArchiveManager::GraphBlockState& state = m_archives.State(block);
    if (index >= state.samples.size() || state.samples[index].values == nullptr)
        return 0;
    return state.samples[index].values[column];
}

uint32_t CTrendCurveSource::SampleTime(uint16_t number, uint32_t index) const
{
    const int block = RingBlock(number);
    if (block < 0)
        return 0;
    const CTrendArchiveManager::GraphBlockState& state = m_archives.State(block);
    return index < state.samples.size() ? state.samples[index].time : 0;
}

uint8_t CTrendCurveSource::PlainValue(uint16_t number, uint32_t index, uint8_t column) const
{
    const int block = RingBlock(number);
    if (block < 0)
        return CTrendArchiveManager::kGap;
    const CTrendArchiveManager::COneGrBlock& definition = m_archives.Block(block);
    const CTrendArchiveManager::GraphBlockState& state = m_archives.State(block);
    // Plain samples lie column after column: with a capacity of 100, slot 5 of column 2 is at 205.
    // The index is checked against the capacity as well, because slot 100 of column 0 would
    // otherwise read the first sample of column 1.
    const size_t at = size_t{column} * definition.capacity + index;
    if (column >= definition.tagCount || index >= definition.capacity || at >= state.plain.size())
        return CTrendArchiveManager::kGap;
    return state.plain[at];
}

// On false, type and index keep the values the caller passed in.
bool CTrendCurveSource::ColumnTag(uint16_t number, uint8_t column, int& type, uint16_t& index) const
{
    const int block = RingBlock(number);
    if (block < 0 || column >= m_archives.Block(block).tagCount)
        return false;
    const CTrendArchiveManager::COneGraphTag tag = m_archives.GetTagRef(block, column);
    type = tag.type;
    index = tag.index;
    return true;
}

bool CTrendCurveSource::TagRange(int type, uint16_t index, int64_t& low, int64_t& range) const
{
    // The limits the archives scale their plain samples by.
    const auto& limits = m_archives.Hooks().limits;
    int64_t value = 0;
    int64_t upper = 0;
    // The hook may be unset, which also gives false. It reports the current value too, which is
    // not needed here. Limits of -50 and 150 give a low of -50 and a range of 200.
    if (!limits || !limits(type, index, value, low, upper))
        return false;
    range = upper - low;
    return true;
}

void CTrendCurveSource::NoteNewSample(int block)
{
    // An index outside the loaded blocks is dropped, since Block is needed to find the number the
    // diagrams know.
    if (block >= 0 && block < m_archives.BlockCount())
        m_diagrams.NoteNewSample(m_archives.Block(block).number);
}

void CTrendCurveSource::NoteRestart(int block)
{
    if (block >= 0 && block < m_archives.BlockCount())
        m_diagrams.NoteRestart(m_archives.Block(block).number);
}

void CTrendCurveSource::RebindBlockViews(int block)
{
    if (block >= 0 && block < m_archives.BlockCount())
        m_diagrams.RebindBlockViews(m_archives.Block(block).number);
}
