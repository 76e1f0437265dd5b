/*
 * Turns graph block records of a project file into ring buffers of tag samples, and starts, fills
 * and stops those rings by time, by tag conditions or by function code. The order is
 * LoadDefinitions, then InitRuntime, then StartRecordedBlocks; after that SampleSeconds and
 * CheckConditions drive the work. Starts and stops of a running project go through
 * SwitchBlockRecording, which keeps the state byte, polling, views and files in step. Definitions
 * and states are parallel vectors, so one block index addresses both. Tags, clock, polling and
 * retentive bytes are reached through hooks, most of which are tested before use.
 */
#include "inspector/core/TrendArchiveManager.h"

#include <algorithm>
#include <new>

#include "inspector/core/RuntimeFile.h"
#include "inspector/core/SystemMessages.h"

namespace {

constexpr char kBlockName[] = "GRAPH BLOCK";
constexpr char kGraphName[] = "GRAPH";
constexpr char kGraphTagName[] = "GRAPH TAG";
constexpr uint8_t kRecordingBit = 0x01;

// Assembles the value low byte first, so the bytes 34 12 (hex) give 0x1234 whatever the byte order
// or alignment of the host.
uint16_t Word(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint32_t Dword(const uint8_t* at)
{
    // Each byte is widened to unsigned before its shift; a byte of 0x80 or more shifted by 24 as a
    // plain int would reach the sign bit.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

// Reads 8 bytes: a signed constant, the tag index, the tag type and the comparison code that
// EvaluateCondition switches on.
CTrendArchiveManager::SGraphCondition ParseCondition(const uint8_t* at)
{
    CTrendArchiveManager::SGraphCondition condition;
    condition.constant = static_cast<int32_t>(Dword(at));
    condition.tag = Word(at + 4);
    condition.type = at[6];
    condition.comparison = at[7];
    return condition;
}

// The text up to the first zero byte of a field.
std::string ZeroEnded(const std::vector<uint8_t>& bytes, size_t from, size_t size)
{
    std::string text;
    // Stops at the field's end as well as at a zero byte, so a field filled to its last character
    // needs no terminator.
    for (size_t i = from; i < from + size && i < bytes.size() && bytes[i] != 0; ++i)
        text += static_cast<char>(bytes[i]);
    return text;
}

}  // namespace

// Decodes a fixed layout by byte offset, so the caller must supply kBlockRecordSize readable
// bytes. The folder text and tag names stay empty here; LoadDefinitions fills them from the
// positions. The start condition takes bytes 32 to 39 and the stop condition begins at 44, so the
// four bytes between them are not read.
CTrendArchiveManager::COneGrBlock CTrendArchiveManager::COneGrBlock::Parse(const uint8_t* record)
{
    COneGrBlock block;
    block.number = Word(record);
    block.tagCount = record[2];
    block.flags = record[3];
    block.capacity = Dword(record + 4);
    block.period = Dword(record + 8);
    block.tagPosition = Dword(record + 12);
    block.maskFlags = record[16];
    block.storage = record[17];
    for (size_t k = 0; k < block.masks.size(); ++k)
        block.masks[k] = Word(record + 18 + 2 * k);
    block.maxFiles = Word(record + 28);
    block.dateFormat = Word(record + 30);
    block.start = ParseCondition(record + 32);
    block.stop = ParseCondition(record + 44);
    block.stopCount = Dword(record + 52);
    block.folderPosition = Dword(record + 56);
    block.namesPosition = Dword(record + 60);
    return block;
}

// Steps forward and wraps to 0 after the last slot: with capacity 10, 8 gives 9 and 9 gives 0. A
// zero capacity also yields 0.
int32_t CTrendArchiveManager::NextIndex(int32_t i, uint32_t capacity)
{
    return capacity == 0 || i >= static_cast<int32_t>(capacity) - 1 ? 0 : i + 1;
}

// Steps back and wraps from 0 to the last slot, which needs a capacity above zero.
int32_t CTrendArchiveManager::PrevIndex(int32_t i, uint32_t capacity)
{
    return i == 0 ? static_cast<int32_t>(capacity) - 1 : i - 1;
}

// Goes k slots back from i. The capacity is added at most once, so k must not exceed i plus the
// capacity. With capacity 10, 5 back from slot 2 is 12 - 5 = 7.
int32_t CTrendArchiveManager::IndexBack(int32_t i, int32_t k, uint32_t capacity)
{
    return (i < k ? i + static_cast<int32_t>(capacity) : i) - k;
}

// Counts the slots from the older index j up to the newer index i, both included. With capacity
// 10, i = 2 and j = 8 give 12 - 8 + 1 = 5: slots 8, 9, 0, 1 and 2.
uint32_t CTrendArchiveManager::RingCount(int32_t i, int32_t j, uint32_t capacity)
{
    return static_cast<uint32_t>((i < j ? i + static_cast<int32_t>(capacity) : i) - j + 1);
}

void CTrendArchiveManager::SetProjectIdentity(std::string name, uint32_t compileStamp)
{
    m_projectName = name.substr(0, 8);
    m_compileStamp = compileStamp;
}

// Replaces the definitions only, not the states, so InitRuntime has to run afterwards to bring
// both vectors to the same length.
bool CTrendArchiveManager::LoadDefinitions(CRuntimeFile& file, uint16_t tagCount, uint32_t tagOffset,
                                           uint16_t blockCount, uint32_t blockOffset)
{
    std::vector<uint8_t> tags;
    std::vector<uint8_t> blocks;
    // Both tables are read before any member changes, so a failed read leaves the earlier
    // definitions in place.
    if (!file.ReadAllocAt(tags, static_cast<uint32_t>(tagCount) * kTagRefSize, tagOffset) ||
        !file.ReadAllocAt(blocks, static_cast<uint32_t>(blockCount) * kBlockRecordSize, blockOffset))
        return false;
    m_tagSectionOffset = tagOffset;
    m_tagRefs.clear();
    // Takes the index and the type from each 4-byte record; its last byte is not used.
    for (size_t at = 0; at + kTagRefSize <= tags.size(); at += kTagRefSize)
        m_tagRefs.push_back({Word(&tags[at]), tags[at + 2]});
    m_blocks.clear();
    for (size_t at = 0; at + kBlockRecordSize <= blocks.size(); at += kBlockRecordSize) {
        COneGrBlock block = COneGrBlock::Parse(&blocks[at]);
        // The folder text and the tag names lie in the same file; one that lies beyond it
        // leaves the block without files and without names.
        std::vector<uint8_t> bytes;
        // The text has no stored length, so up to kMaxFolderText bytes are requested, cut to what
        // is left of the file. A position at or past the end gives size 0 instead of an unsigned
        // underflow.
        const uint32_t folderSize = std::min<uint32_t>(
            kMaxFolderText, block.folderPosition < file.Length() ? file.Length() - block.folderPosition : 0);
        // Position 0 means that the block has no folder text.
        if (block.folderPosition != 0 && file.ReadAllocAt(bytes, folderSize, block.folderPosition))
            block.folderText = ZeroEnded(bytes, 0, bytes.size());
        const uint32_t namesSize = static_cast<uint32_t>(block.tagCount * kTagNameSize);
        // Both branches leave exactly tagCount names, so a name can be indexed by the same k as
        // its tag even when the read failed.
        if (file.ReadAllocAt(bytes, namesSize, block.namesPosition))
            for (size_t k = 0; k < block.tagCount; ++k)
                block.tagNames.push_back(ZeroEnded(bytes, k * kTagNameSize, kTagNameSize));
        else
            block.tagNames.assign(block.tagCount, std::string());
        m_blocks.push_back(std::move(block));
    }
    return true;
}

// Finds the k-th tag of a block in the shared table. With the section at 1000 and a tagPosition of
// 1012, the block starts at entry 12 / 4 = 3, and k = 2 gives entry 5. A bad position or an entry
// past the table gives a default tag with index 0xFFFF. k is not compared with the block's
// tagCount.
CTrendArchiveManager::COneGraphTag CTrendArchiveManager::GetTagRef(int block, int k) const
{
    const COneGrBlock& definition = Block(block);
    // A block names its first tag by the file offset of its record, which must lie in the
    // section on a record boundary.
    if (definition.tagPosition < m_tagSectionOffset || (definition.tagPosition - m_tagSectionOffset) % kTagRefSize != 0)
        return {};
    const size_t entry = (definition.tagPosition - m_tagSectionOffset) / kTagRefSize + static_cast<size_t>(k);
    return entry < m_tagRefs.size() ? m_tagRefs[entry] : COneGraphTag{};
}

// Translates a block number from the project into the index used by the other methods. With
// duplicate numbers the first block wins; -1 means that none has it.
int CTrendArchiveManager::FindBlock(uint16_t number) const
{
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i].number == number)
            return static_cast<int>(i);
    return -1;
}

// Sizes and creates the block's ring in one of two layouts. Returning true does not promise a
// ring: a block without tags or capacity, or one above the size limit, goes on without one, and
// the sampling methods test HasBuffer for that. Only a failed allocation leads to the fatal error
// path.
bool CTrendArchiveManager::AllocateBuffer(int block, GraphBlockState& state)
{
    const COneGrBlock& definition = Block(block);
    if (definition.tagCount == 0 || definition.capacity == 0)
        return true;
    // Computed in 64 bits because a 32-bit capacity times up to 255 tags can exceed 32 bits. A
    // plain ring of 1000 entries and 4 tags takes 4000 bytes; an enhanced one takes 16000 bytes of
    // values plus 1000 GraphSample entries.
    const uint64_t cells = static_cast<uint64_t>(definition.capacity) * definition.tagCount;
    const uint64_t bytes = definition.IsEnhanced()
                               ? cells * sizeof(uint32_t) + definition.capacity * uint64_t{sizeof(GraphSample)}
                               : cells;
    // A ring that cannot be had is this block's loss alone: it takes no samples.
    if (bytes > kMaxRingBytes) {
        ReportSystemMessage(sysmsg::NoMemory, kGraphTagName);
        return true;
    }
    try {
        if (definition.IsEnhanced()) {
            state.values.assign(static_cast<size_t>(cells), 0);
            state.samples.assign(definition.capacity, GraphSample{});
            // Entry i points at its own run of tagCount values inside state.values. That vector
            // must therefore not be resized later, and a copied state would still point into the
            // original's values.
            for (size_t i = 0; i < state.samples.size(); ++i)
                state.samples[i].values = &state.values[i * definition.tagCount];
        } else {
            state.plain.assign(static_cast<size_t>(cells), kGap);
        }
    } catch (const std::bad_alloc&) {
        // The enhanced branch may have allocated the values before the samples failed; clearing
        // all three makes HasBuffer false.
        state.values.clear();
        state.samples.clear();
        state.plain.clear();
        return ShowFatalError(ReportSystemMessage(sysmsg::NoMemory, kGraphTagName));
    }
    return true;
}

// Brings back the recording bit and the last file number for blocks below kRetentiveBlocks; block
// 5 has its byte at 794 + 5 = 799. If nothing can be read, the state byte keeps its initial 0,
// meaning not recording. The function's state bit is set to match in either case.
void CTrendArchiveManager::RestoreBlockState(int block, GraphBlockState& state)
{
    const uint16_t number = Block(block).number;
    uint8_t byte = 0;
    if (number < kRetentiveBlocks && m_hooks.readParam && m_hooks.readParam(kStateParamBase + number, byte))
        state.stateByte = byte;
    if (m_hooks.setStateBit)
        m_hooks.setStateBit(static_cast<uint16_t>(kBlockFunctionBase + number), state.Recording());
}

void CTrendArchiveManager::WriteStateByte(int block)
{
    const uint16_t number = Block(block).number;
    if (number < kRetentiveBlocks && m_hooks.writeParam)
        m_hooks.writeParam(kStateParamBase + number, State(block).stateByte);
}

// Builds fresh states, discarding any earlier rings, and stops at the first fatal allocation
// failure. Without blocks it succeeds but IsReady stays false, so the runtime methods do nothing.
bool CTrendArchiveManager::InitRuntime()
{
    if (m_blocks.empty())
        return true;
    try {
        // All states exist before the first ring is allocated, so the vector does not move or copy
        // them once their samples hold pointers.
        m_states.assign(m_blocks.size(), GraphBlockState{});
    } catch (const std::bad_alloc&) {
        return ShowFatalError(ReportSystemMessage(sysmsg::NoMemory, kGraphName));
    }
    for (int block = 0; block < BlockCount(); ++block) {
        if (!AllocateBuffer(block, State(block)))
            return false;
        RestoreBlockState(block, State(block));
    }
    return true;
}

// Resumes the blocks whose restored state byte says they were recording and puts the others into
// waiting for their start condition. It relies on InitRuntime having restored those bytes.
void CTrendArchiveManager::StartRecordedBlocks()
{
    if (!IsReady())
        return;
    for (int block = 0; block < BlockCount(); ++block) {
        GraphBlockState& state = State(block);
        if (state.Recording() && Block(block).number < kRetentiveBlocks) {
            // The file left from the previous run has to be closed first, since the TakeSample
            // below begins a recording and creates a new current file for an enhanced block.
            CloseCurrentFile(block, state, std::string());
            SetConditionPolling(block, true);
            TakeSample(block, state, false);
        } else {
            DeleteCurrentFile(block);
            PollStartCondition(block);
        }
    }
    for (int block = 0; block < BlockCount(); ++block)
        SetTagPolling(block, State(block).Recording());
    // The values read at the start were consumed by the first drawing of the entry mask
    // before any cycle could see them change: a condition that already holds acts now.
    StartBlocksWhoseConditionHolds();
}

void CTrendArchiveManager::PollStartCondition(int block)
{
    const COneGrBlock& definition = Block(block);
    // A block that does not record waits for its start condition, so its tag is read.
    if (m_hooks.pollTag && (definition.flags & kStartCondition) != 0)
        m_hooks.pollTag(definition.start.type, definition.start.tag, true);
}

void CTrendArchiveManager::StartBlocksWhoseConditionHolds()
{
    for (int block = 0; block < BlockCount(); ++block) {
        const COneGrBlock& definition = Block(block);
        // A stop condition that holds has priority, otherwise the block would start although its
        // stop condition is already met.
        const bool stopHolds = (definition.flags & kStopCondition) != 0 && EvaluateCondition(definition.stop);
        if (!State(block).Recording() && !stopHolds && (definition.flags & kStartCondition) != 0 &&
            EvaluateCondition(definition.start))
            SwitchBlockRecording(static_cast<uint16_t>(kBlockFunctionBase + definition.number), false);
    }
}

// Adds the elapsed seconds to each recording block and takes one sample per full period. With a
// period of 5 and 4 seconds pending, a call with 8 gives 12: two samples, and the remaining 2 are
// dropped. When several periods have passed, the samples are all taken now with the current tag
// values.
void CTrendArchiveManager::SampleSeconds(uint32_t seconds)
{
    if (!IsReady())
        return;
    for (int block = 0; block < BlockCount(); ++block) {
        const COneGrBlock& definition = Block(block);
        GraphBlockState& state = State(block);
        if (!state.Recording() || definition.period == 0 || !state.HasBuffer())
            continue;
        state.seconds += seconds;
        if (state.seconds < definition.period)
            continue;
        while (state.seconds >= definition.period) {
            // The ring moves before the write because writeIndex names the newest entry, not the
            // next free one.
            AdvanceRing(block, state);
            TakeSample(block, state, true);
            NoteNewSample(block);
            // The countdown armed by CheckConditions counts samples, so a stopCount of 3 stops the
            // block right after the third further sample.
            if ((definition.flags & kStopCondition) != 0 && state.stopCountdown > 0 && --state.stopCountdown == 0) {
                SwitchBlockRecording(static_cast<uint16_t>(kBlockFunctionBase + definition.number), true);
                // Makes the subtraction below leave 0, which ends the loop so that a block just
                // stopped takes no more samples.
                state.seconds = definition.period;
            }
            state.seconds -= definition.period;
        }
        // Seconds beyond the last full period are dropped.
        state.seconds = 0;
    }
}

// Compares the tag with the constant after both went through the same conversion, so that they are
// compared on the tag's own scale and sign. A missing hook, a failed conversion or an unknown
// comparison code counts as not met.
bool CTrendArchiveManager::EvaluateCondition(const SGraphCondition& condition) const
{
    if (!m_hooks.convertRaw || !m_hooks.getValue)
        return false;
    int64_t constant = 0;
    int64_t value = 0;
    if (!m_hooks.convertRaw(condition.type, condition.tag, static_cast<uint32_t>(condition.constant), constant) ||
        !m_hooks.convertRaw(condition.type, condition.tag, m_hooks.getValue(condition.type, condition.tag), value))
        return false;
    switch (condition.comparison) {
    case 0: return value == constant;
    case 1: return value < constant;
    case 2: return value <= constant;
    case 3: return value > constant;
    case 4: return value >= constant;
    default: return false;
    }
}

// Reacts only to blocks with a condition tag in the change list, so a condition that holds without
// a change does not trigger again. The stop condition is looked at first; while it holds, the
// start condition is ignored.
void CTrendArchiveManager::CheckConditions()
{
    if (!IsReady() || !m_hooks.isInChangeList)
        return;
    for (int block = 0; block < BlockCount(); ++block) {
        const COneGrBlock& definition = Block(block);
        GraphBlockState& state = State(block);
        const bool hasStop = (definition.flags & kStopCondition) != 0;
        const bool hasStart = (definition.flags & kStartCondition) != 0;
        const bool touched = (hasStop && m_hooks.isInChangeList(definition.stop.type, definition.stop.tag)) ||
                             (hasStart && m_hooks.isInChangeList(definition.start.type, definition.start.tag));
        if (!touched)
            continue;
        const auto code = static_cast<uint16_t>(kBlockFunctionBase + definition.number);
        if (hasStop && EvaluateCondition(definition.stop)) {
            if (!state.Recording())
                continue;
            if (definition.stopCount == 0)
                SwitchBlockRecording(code, true);
            else if (state.stopCountdown == 0)
                state.stopCountdown = static_cast<int32_t>(std::min<uint32_t>(definition.stopCount, INT32_MAX));
        } else if (!state.Recording() && hasStart && EvaluateCondition(definition.start)) {
            SwitchBlockRecording(code, false);
        }
    }
}

// Answers for the start condition when which is 0 and for the stop condition otherwise, without
// changing the block. An unknown code or a condition the block does not use gives false.
bool CTrendArchiveManager::IsBlockConditionMet(int which, uint16_t code) const
{
    if (!IsReady() || code < kBlockFunctionBase)
        return false;
    const int block = FindBlock(static_cast<uint16_t>(code - kBlockFunctionBase));
    if (block < 0)
        return false;
    const COneGrBlock& definition = Block(block);
    if (which == 0)
        return (definition.flags & kStartCondition) != 0 && EvaluateCondition(definition.start);
    return (definition.flags & kStopCondition) != 0 && EvaluateCondition(definition.stop);
}

// Swaps the polled condition tag when a block changes state. The old tag is released before the
// new one is registered, so if both conditions name the same tag, the last call is the one that
// registers it.
void CTrendArchiveManager::SetConditionPolling(int block, bool recording)
{
    if (!m_hooks.pollTag)
        return;
    const COneGrBlock& definition = Block(block);
    // While recording the stop condition's tag is read, while not the start condition's.
    const bool hasStop = (definition.flags & kStopCondition) != 0;
    const bool hasStart = (definition.flags & kStartCondition) != 0;
    if (recording) {
        if (hasStart)
            m_hooks.pollTag(definition.start.type, definition.start.tag, false);
        if (hasStop)
            m_hooks.pollTag(definition.stop.type, definition.stop.tag, true);
    } else {
        if (hasStop)
            m_hooks.pollTag(definition.stop.type, definition.stop.tag, false);
        if (hasStart)
            m_hooks.pollTag(definition.start.type, definition.start.tag, true);
    }
}

// Registers or releases the block's sampled tags, limited to four tag types; index 0xFFFF marks a
// tag that GetTagRef could not resolve.
void CTrendArchiveManager::SetTagPolling(int block, bool recording)
{
    if (!m_hooks.pollTag)
        return;
    for (int k = 0; k < Block(block).tagCount; ++k) {
        const COneGraphTag tag = GetTagRef(block, k);
        if (tag.index != 0xFFFF && (tag.type == 2 || tag.type == 5 || tag.type == 7 || tag.type == 9))
            m_hooks.pollTag(tag.type, tag.index, recording);
    }
}

// Carries out a start or stop for a function code, which is the block number plus 2304. It does
// not check whether the block is already in the wanted state, so a repeated start begins the
// recording anew.
void CTrendArchiveManager::SwitchBlockRecording(uint16_t code, bool stop)
{
    const int block = code >= kBlockFunctionBase ? FindBlock(static_cast<uint16_t>(code - kBlockFunctionBase)) : -1;
    if (!IsReady() || block < 0) {
        ReportSystemMessage(sysmsg::NotFound, kBlockName, code - kBlockFunctionBase);
        return;
    }
    const COneGrBlock& definition = Block(block);
    GraphBlockState& state = State(block);
    // Drops a countdown still pending, so it cannot stop a recording started later.
    state.stopCountdown = 0;
    NoteRestart(block);
    SetConditionPolling(block, !stop);
    // Replaces only bit 0, because the upper seven bits hold the last archive file number: 0x0B,
    // file 5 and recording, becomes 0x0A on a stop.
    state.stateByte = static_cast<uint8_t>((state.stateByte & ~kRecordingBit) | (stop ? 0 : kRecordingBit));
    if (m_hooks.setStateTag)
        m_hooks.setStateTag(code, !stop);
    if (!stop) {
        // An enhanced ring is emptied at every start, while a plain one keeps its old curve unless
        // the block has kClearAtStart.
        if (definition.IsEnhanced() || (definition.flags & kClearAtStart) != 0)
            ResetRing(state);
        TakeSample(block, state, false);
    } else if (definition.IsEnhanced()) {
        CloseCurrentFile(block, state, std::string());
    } else if (state.HasBuffer()) {
        AppendGap(block, state);
        NoteNewSample(block);
    }
    // Stored after the steps above, so the retentive byte reflects the state byte as they left it.
    WriteStateByte(block);
    SetTagPolling(block, !stop);
}

// Empties the ring in place. The vectors keep their sizes, so the value pointers of the samples
// stay valid.
void CTrendArchiveManager::ResetRing(GraphBlockState& state)
{
    state.writeIndex = 0;
    state.count = 0;
    state.total = 0;
    state.holdsSamples = false;
    std::fill(state.plain.begin(), state.plain.end(), kGap);
    std::fill(state.values.begin(), state.values.end(), 0);
    for (GraphSample& sample : state.samples)
        sample.time = 0;
}

// Makes the next slot current, overwriting the oldest entry once the ring is full. count stops at
// the capacity while total goes on. The sample of a start is written without this step and so is
// not counted in either.
void CTrendArchiveManager::AdvanceRing(int block, GraphBlockState& state)
{
    const uint32_t capacity = Block(block).capacity;
    ++state.total;
    if (state.count < capacity)
        ++state.count;
    state.writeIndex = NextIndex(state.writeIndex, capacity);
}

// Works on the plain layout only, so the caller must have ruled out enhanced blocks and missing
// rings. The value 255 lies outside the 0 to 200 range of samples.
void CTrendArchiveManager::AppendGap(int block, GraphBlockState& state)
{
    const COneGrBlock& definition = Block(block);
    AdvanceRing(block, state);
    for (size_t k = 0; k < definition.tagCount; ++k)
        state.plain[k * definition.capacity + static_cast<size_t>(state.writeIndex)] = kGap;
}

// Maps the value onto 0 to 100 between the tag's limits: 30 within 10 to 50 gives 20 * 100 / 40 =
// 50. Values outside are clamped; missing limits or equal ones that the value matches give 0,
// which avoids a division by zero.
uint8_t CTrendArchiveManager::ScaleToPercent(const COneGraphTag& tag) const
{
    int64_t value = 0;
    int64_t lower = 0;
    int64_t upper = 0;
    if (!m_hooks.limits || !m_hooks.limits(tag.type, tag.index, value, lower, upper))
        return 0;
    if (value > upper)
        return 100;
    if (value < lower)
        return 0;
    // The range of unsigned 32-bit limits may exceed 31 bits: it stays 64-bit.
    const int64_t range = upper - lower;
    return range == 0 ? 0 : static_cast<uint8_t>((value - lower) * 100 / range);
}

// Writes the current tag values into the slot at writeIndex without moving it; a periodic caller
// advances the ring first. continuing is false for the first sample of a recording. Without a ring
// nothing happens, so no current file is created either.
void CTrendArchiveManager::TakeSample(int block, GraphBlockState& state, bool continuing)
{
    const COneGrBlock& definition = Block(block);
    if (!state.HasBuffer())
        return;
    const auto at = static_cast<size_t>(state.writeIndex);
    if (!definition.IsEnhanced()) {
        // Each tag has its own row of capacity bytes, so with capacity 100, tag 2 at slot 7 lies
        // at 207. Doubling the percentage gives the stored range of 0 to 200, where 50 percent
        // becomes 100.
        for (int k = 0; k < definition.tagCount; ++k)
            state.plain[static_cast<size_t>(k) * definition.capacity + at] =
                static_cast<uint8_t>(2 * ScaleToPercent(GetTagRef(block, k)));
        return;
    }
    const uint32_t time = m_hooks.now ? m_hooks.now() : 0;
    state.lastSampleTime = time;
    state.holdsSamples = true;
    GraphSample& sample = state.samples[at];
    sample.time = time;
    for (int k = 0; k < definition.tagCount; ++k) {
        const COneGraphTag tag = GetTagRef(block, k);
        sample.values[k] = m_hooks.getValue ? m_hooks.getValue(tag.type, tag.index) : 0;
    }
    // The file has to be created before the append below, so that this first sample can become its
    // first record.
    if (!continuing) {
        state.startTime = time;
        CreateCurrentFile(block, state, time);
    }
    AppendCurrentRecord(block, state);
}

void CTrendArchiveManager::NoteNewSample(int block)
{
    if (m_views != nullptr)
        m_views->NoteNewSample(block);
}

void CTrendArchiveManager::NoteRestart(int block)
{
    if (m_views != nullptr)
        m_views->NoteRestart(block);
}

// Creates the manager only if there is none: an existing one is kept and the arguments are
// ignored, so DeleteManager must come first to load another project. If the definitions cannot be
// read, the new manager is removed again and Manager() returns null.
bool CTrendArchiveHolder::CreateManager(CRuntimeFile& file, uint16_t tagCount, uint32_t tagOffset,
                                        uint16_t blockCount, uint32_t blockOffset)
{
    if (m_manager != nullptr)
        return true;
    m_manager = new (std::nothrow) CTrendArchiveManager();
    if (m_manager == nullptr)
        return false;
    if (m_manager->LoadDefinitions(file, tagCount, tagOffset, blockCount, blockOffset))
        return true;
    DeleteManager();
    return false;
}

void CTrendArchiveHolder::DeleteManager()
{
    delete m_manager;
    // Clearing the pointer keeps the destructor from deleting the manager twice and lets
    // CreateManager build a new one.
    m_manager = nullptr;
}
