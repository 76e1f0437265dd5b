/*
 * Holds the current tag values in vectors by type, beside the definition records that describe
 * them. LoadDefinitions comes first, because BuildStatusIndex and InitValues size their vectors
 * from its table counts. GetTagDef moves a cursor per type, and the format, limit, display and
 * initial value getters read the record under that cursor, so they follow a GetTagDef for the same
 * type. SetValue stores a value and enters the tag in the change list. An operator's entry runs
 * through BeginValueEntry, ApplyEntryKey and StoreEnteredValue, in display units until the last
 * step turns it back into a raw value.
 */
#include "inspector/core/TagImage.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "inspector/core/RuntimeFile.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/TagScaling.h"

namespace {

// Indexed by type, with entry 0 unused. Number records hold five limit fields from byte 42, so
// they end at 42 + 5 * 2 = 52 for types 4 to 7 and at 42 + 5 * 4 = 62 for types 8 and 9.
constexpr uint32_t kRecordSize[10] = {0, 8, 8, 16, 52, 52, 52, 52, 62, 62};
// This list and HasStatus must agree: a type accepted there but absent here would have no start
// index of its own.
constexpr int kStatusTypes[] = {1, 2, 4, 5, 6, 7, 8, 9};

bool IsTableType(int type)
{
    return type >= 1 && type <= 9;
}

bool IsNumberType(int type)
{
    return type >= 4 && type <= 9;
}

bool HasStatus(int type)
{
    return IsTableType(type) && type != CTagImage::kErrorBit;
}

// Meant for number types: 4 and 5 take one byte, 6 and 7 two, 8 and 9 four.
int ValueSize(int type)
{
    return type <= 5 ? 1 : type <= 7 ? 2 : 4;
}

// Limits of a number record: maximum, first display limit, initial value, second display
// limit, minimum, each 16 bits wide for bytes and words and 32 bits for double words.
enum LimitField { kMaximum, kFirstLimit, kInitial, kSecondLimit, kMinimum };
constexpr size_t kLimitsAt = 42;

// The initial value is field 2, so it lies at byte 46 for types 4 to 7 and at byte 50 for types 8
// and 9. Byte tags use 16-bit fields as well, so callers cut the result where they need 8 bits.
uint32_t RawLimitField(int type, const uint8_t* record, int field)
{
    if (type >= 8)
        return Word32At(record, kLimitsAt + 4u * static_cast<size_t>(field));
    return Word16At(record, kLimitsAt + 2u * static_cast<size_t>(field));
}

// Two blocks of ten codes lie 512 apart; both 1075 and 1587 mean the digit 3.
bool IsDigitKey(int key)
{
    return (key >= 1072 && key <= 1081) || (key >= 1584 && key <= 1593);
}

// Call it only after IsDigitKey has accepted the key, since other codes give numbers outside 0 to
// 9.
int DigitOfKey(int key)
{
    return key >= 1584 ? key - 1584 : key - 1072;
}

// Unlisted keys give 0, so ApplyEntryKey can add the result without testing for an unknown key.
int StepOfKey(int key)
{
    switch (key) {
    case 1160: case 1672: case 1681: return -1;
    case 1161: case 1673: case 1682: return -10;
    case 1162: case 1674: case 1683: return 1;
    case 1163: case 1675: case 1684: return 10;
    default: return 0;
    }
}

// Keeps the low 32 bits and reads them as signed: 4294967295 becomes -1.
int64_t CutTo32Bits(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

// Both lists get their full length once; the counters beside them tell how many entries are in
// use.
CTagImage::CTagImage() : m_changes(kListSize), m_deferred(kListSize) {}

// Each table has a 6-byte header entry, a 16-bit count and then a 32-bit file position, so the
// entry of type 3 lies 12 bytes after the first. One table that cannot be read does not stop the
// others; the result is false if at least one failed.
bool CTagImage::LoadDefinitions(CRuntimeFile& file, const uint8_t* projectHeader)
{
    FreeDefinitions();
    bool read = true;
    for (int type = 1; type <= 9; ++type) {
        const size_t pair = header::kTagTables + 6u * static_cast<size_t>(type - 1);
        STable& table = m_tables[static_cast<size_t>(type)];
        table.count = Word16At(projectHeader, pair);
        // On failure the count must go with the records, because later index checks trust the
        // count alone.
        if (!file.ReadAllocAt(table.records, table.count * kRecordSize[type], Word32At(projectHeader, pair + 2))) {
            table = STable{};
            read = false;
        }
    }
    m_textVariableCount = Word16At(projectHeader, header::kPlcTextMessageCount);
    return read;
}

// Lines up the status bytes of the types one after another. With 10 tags of type 1 and 5 of type
// 2, type 4 starts at 15. It needs the loaded counts and sets all status bytes to 0.
void CTagImage::BuildStatusIndex()
{
    m_statusTotal = 0;
    for (int type : kStatusTypes) {
        m_statusStart[static_cast<size_t>(type)] = m_statusTotal;
        m_statusTotal += m_tables[static_cast<size_t>(type)].count;
    }
    m_status.assign(m_statusTotal, 0);
}

// Fills the vectors directly, so neither hooks nor the change list see the start values. Tags of
// type 3 start at 0.
void CTagImage::InitValues()
{
    for (int type = 1; type <= 9; ++type) {
        const STable& table = m_tables[static_cast<size_t>(type)];
        std::vector<uint32_t> initial(table.count, 0);
        for (uint16_t i = 0; i < table.count; ++i) {
            const uint8_t* record = table.records.data() + i * kRecordSize[type];
            // Bit tags keep their start state in bit 0 of record byte 6; number tags have a limit
            // field for it.
            if (type <= 2)
                initial[i] = record[6] & 1u;
            else if (IsNumberType(type))
                initial[i] = RawLimitField(type, record, kInitial);
        }
        // Copying into the narrower vectors keeps only the low 8 or 16 bits of the 32-bit start
        // value.
        if (type <= 5)
            m_byteValues[static_cast<size_t>(type)].assign(initial.begin(), initial.end());
        else if (type <= 7)
            m_wordValues[static_cast<size_t>(type - 6)].assign(initial.begin(), initial.end());
        else
            m_dwordValues[static_cast<size_t>(type - 8)] = initial;
        // Only types 1 and 2 have change flags, at positions 0 and 1.
        if (type <= 2)
            m_changeFlags[static_cast<size_t>(type - 1)].assign(table.count, 0);
    }
    m_texts.assign(m_textVariableCount, {});
    // The old pointer led into the text storage that was just replaced.
    m_currentText = nullptr;
}

// Replacing the whole table also drops its cursor, which pointed into the freed records. Values
// and status bytes stay until FreeValues.
void CTagImage::FreeDefinitions()
{
    for (STable& table : m_tables)
        table = STable{};
    m_textVariableCount = 0;
}

// The definitions and their counts remain, which is why the status functions also test for an
// empty m_status.
void CTagImage::FreeValues()
{
    for (auto& values : m_byteValues)
        values.clear();
    for (auto& values : m_wordValues)
        values.clear();
    for (auto& values : m_dwordValues)
        values.clear();
    for (auto& flags : m_changeFlags)
        flags.clear();
    m_texts.clear();
    m_currentText = nullptr;
    m_status.clear();
    m_statusTotal = 0;
    m_objectCache.clear();
}

// Gives 0 for no tag, an index past the end, an unknown type or a state bit without its hook, so a
// caller cannot tell these from a stored 0.
uint32_t CTagImage::GetValue(int type, uint16_t index) const
{
    if (index == kNoTag)
        return 0;
    if (type >= 1 && type <= 5) {
        const auto& values = m_byteValues[static_cast<size_t>(type)];
        return index < values.size() ? values[index] : 0;
    }
    if (type == 6 || type == 7) {
        const auto& values = m_wordValues[static_cast<size_t>(type - 6)];
        return index < values.size() ? values[index] : 0;
    }
    if (type == 8 || type == 9) {
        const auto& values = m_dwordValues[static_cast<size_t>(type - 8)];
        return index < values.size() ? values[index] : 0;
    }
    if (type == kStateBit)
        return m_hooks.getStateBit && m_hooks.getStateBit(index) ? 1 : 0;
    return 0;
}

// An equal value ends here, without a hook call or a change entry.
bool CTagImage::StoreByte(std::vector<uint8_t>& values, int type, uint16_t index, uint8_t value)
{
    if (index >= values.size() || values[index] == value)
        return false;
    values[index] = value;
    if (type == kErrorBit) {
        // The hook runs while the vector still holds the new state, so a hook that reads the tag
        // back sees 2 and not the 0 that replaces it.
        if (m_hooks.errorBitChanged)
            m_hooks.errorBitChanged(index, value);
        // An acknowledged inactive alarm is reported and then reads as inactive.
        if (value == 2)
            values[index] = 0;
    }
    NoteChange(type, index, false);
    return true;
}

// Only compares and stores; unlike StoreByte it leaves the change entry to SetValue.
template <typename Value>
static bool StoreValue(std::vector<Value>& values, uint16_t index, Value value)
{
    if (index >= values.size() || values[index] == value)
        return false;
    values[index] = value;
    return true;
}

// The value is cut to the width of the type, so 300 stored in a byte tag becomes 44. True normally
// means that the value differs from before; text variables and recipe changes hold no value here
// and give true each time.
bool CTagImage::SetValue(int type, uint16_t index, uint32_t value)
{
    if (index == kNoTag || type <= 0 || type > kRecipeChanged)
        return false;
    if (type <= 5)
        return StoreByte(m_byteValues[static_cast<size_t>(type)], type, index, static_cast<uint8_t>(value));
    bool changed = false;
    if (type == 6 || type == 7)
        changed = StoreValue(m_wordValues[static_cast<size_t>(type - 6)], index, static_cast<uint16_t>(value));
    else if (type == 8 || type == 9)
        changed = StoreValue(m_dwordValues[static_cast<size_t>(type - 8)], index, value);
    else if (type == kStateBit) {
        // The old state has to be read before the hook overwrites it. The change entry follows
        // even when the state is the same, while the result tells whether it differed.
        changed = (GetValue(type, index) != 0) != (value != 0);
        if (m_hooks.setStateBit)
            m_hooks.setStateBit(index, value != 0);
        NoteChange(type, index, false);
        return changed;
    } else if (type == kTextVariable || type == kRecipeChanged) {
        NoteChange(type, index, false);
        return true;
    }
    if (changed)
        NoteChange(type, index, false);
    return changed;
}

// Bypasses the hook, the change list and the turning of 2 into 0; an index past the end is
// ignored.
void CTagImage::SetErrorBitRaw(uint16_t index, uint8_t state)
{
    auto& values = m_byteValues[kErrorBit];
    if (index < values.size())
        values[index] = state;
}

// A found record becomes the cursor of its type, on which the getters below depend. A failed
// lookup gives null and leaves the earlier cursor in place. Text variables have no record: their
// result points to the text buffer itself, and no table cursor moves.
const uint8_t* CTagImage::GetTagDef(int type, uint16_t index)
{
    if (index == kNoTag)
        return nullptr;
    if (type == kTextVariable) {
        if (index >= m_texts.size())
            return nullptr;
        m_currentText = m_texts[index].data();
        return m_currentText;
    }
    if (!IsTableType(type))
        return nullptr;
    STable& table = m_tables[static_cast<size_t>(type)];
    if (index >= table.count)
        return nullptr;
    table.cursor = table.records.data() + index * kRecordSize[type];
    return table.cursor;
}

// Counts only types with a status byte, so kErrorBit gives 0 although its table may hold records.
uint16_t CTagImage::GetTagCount(int type) const
{
    return HasStatus(type) ? m_tables[static_cast<size_t>(type)].count : 0;
}

// The 0 for a tag outside the tables is also the index of the first tag of type 1, so callers
// check type and index first, as the two functions below do.
uint32_t CTagImage::GetStatusIndex(int type, uint16_t index) const
{
    if (!HasStatus(type) || index >= m_tables[static_cast<size_t>(type)].count)
        return 0;
    return m_statusStart[static_cast<size_t>(type)] + index;
}

// The definitions can be loaded while m_status is empty, before BuildStatusIndex or after
// FreeValues; the last test covers that.
bool CTagImage::TestStatusBit(int type, uint16_t index) const
{
    if (!HasStatus(type) || index >= m_tables[static_cast<size_t>(type)].count || m_status.empty())
        return false;
    return m_status[GetStatusIndex(type, index)] & 1u;
}

void CTagImage::SetStatusBit(int type, uint16_t index, bool on)
{
    if (!HasStatus(type) || index >= m_tables[static_cast<size_t>(type)].count || m_status.empty())
        return;
    uint8_t& status = m_status[GetStatusIndex(type, index)];
    // Only bit 0 changes; the other bits of the status byte are kept.
    status = static_cast<uint8_t>(on ? status | 1u : status & ~1u);
}

void CTagImage::SetChangeFlag(int type, uint16_t index, uint8_t flag)
{
    // Types other than 1 all land in the second list, so callers pass only 1 or 2.
    auto& flags = m_changeFlags[type == 1 ? 0 : 1];
    if (index < flags.size())
        flags[index] = flag;
}

// Reading clears the flag, so one SetChangeFlag is seen by one caller.
uint8_t CTagImage::TakeChangeFlag(int type, uint16_t index)
{
    auto& flags = m_changeFlags[type == 1 ? 0 : 1];
    if (index >= flags.size())
        return 0;
    const uint8_t flag = flags[index];
    flags[index] = 0;
    return flag;
}

const CTagImage::STable* CTagImage::Table(int type) const
{
    return IsTableType(type) ? &m_tables[static_cast<size_t>(type)] : nullptr;
}

const uint8_t* CTagImage::Cursor(int type) const
{
    const STable* table = Table(type);
    return table ? table->cursor : nullptr;
}

// Reads the record under the cursor. Byte tags are cut to 8 bits here, which matches what
// InitValues stores for them.
uint32_t CTagImage::GetInitialValue(int type) const
{
    const uint8_t* record = Cursor(type);
    if (!record || !IsNumberType(type))
        return 0;
    const uint32_t initial = RawLimitField(type, record, kInitial);
    return type <= 5 ? initial & 0xFFu : initial;
}

// Other types report format 0 and size 1. A number type without a cursor still gets its real size,
// with format 0.
void CTagImage::GetValueFormat(int type, int& format, int& size) const
{
    format = 0;
    size = 1;
    if (!IsNumberType(type))
        return;
    size = ValueSize(type);
    if (const uint8_t* record = Cursor(type))
        format = record[6];
}

// Record byte 7 equal to 2 means that the limit fields hold tag indices of the same type. A stored
// 12 is then the tag whose current value is the limit, so the limit can move while the runtime
// works; otherwise 12 is the limit itself.
uint32_t CTagImage::LimitField(int type, const uint8_t* record, int field) const
{
    const uint32_t stored = RawLimitField(type, record, field);
    return record[7] == 2 ? GetValue(type, static_cast<uint16_t>(stored)) : stored;
}

// The results are raw and not sign-extended; callers pass them through WidenValue before comparing
// them with signed values.
STagLimits CTagImage::GetLimits(int type) const
{
    const uint8_t* record = Cursor(type);
    if (!record || !IsNumberType(type))
        return STagLimits{};
    return STagLimits{LimitField(type, record, kMinimum), LimitField(type, record, kSecondLimit),
                      LimitField(type, record, kFirstLimit), LimitField(type, record, kMaximum)};
}

// Succeeds only when the limits come from tags, and lists their indices in the order in which
// GetLimits reads the fields. On false the array is left untouched.
bool CTagImage::GetLimitTags(int type, std::array<uint16_t, 4>& tags) const
{
    const uint8_t* record = Cursor(type);
    if (!record || !IsNumberType(type) || record[7] != 2)
        return false;
    const int fields[4] = {kMinimum, kSecondLimit, kFirstLimit, kMaximum};
    for (size_t i = 0; i < 4; ++i)
        tags[i] = static_cast<uint16_t>(RawLimitField(type, record, fields[i]));
    return true;
}

void CTagImage::SelectUnitSet(int group, uint8_t set)
{
    // Group 0 is the tag that has only unit set 0.
    if (group >= 1 && group <= 10)
        m_unitSelection[static_cast<size_t>(group)] = set;
}

// A record carries two sets of display parameters. The second applies when the tag's group is 1 to
// 10 and has a nonzero selection; with useSnapshot the selection comes from m_unitSnapshot instead
// of the current one.
STagDisplayParams CTagImage::GetDisplayParams(int type, bool useSnapshot) const
{
    const uint8_t* record = Cursor(type);
    if (!record || !IsNumberType(type))
        return STagDisplayParams{};
    const auto& selection = useSnapshot ? m_unitSnapshot : m_unitSelection;
    const uint8_t group = record[8];
    const size_t set = group >= 1 && group <= 10 && selection[group] != 0 ? 1 : 0;
    STagDisplayParams params;
    // Both modes share byte 9: with 0x21 set 0 has mode 1 and set 1 has mode 2. The longer fields
    // of set 1 follow 12 bytes after those of set 0 and end at byte 42, where the limits begin.
    params.mode = set ? record[9] >> 4 : record[9] & 0x0F;
    params.digits = record[10 + set];
    params.decimals = record[12 + set];
    params.unitText = static_cast<int16_t>(Word16At(record, 14 + 2 * set));
    params.factor = static_cast<int32_t>(Word32At(record, 18 + 12 * set));
    params.divisor = static_cast<int32_t>(Word32At(record, 22 + 12 * set));
    params.offset = static_cast<int32_t>(Word32At(record, 26 + 12 * set));
    // Zero is replaced by 1 here and for the divisor, so the scaling is never handed a zero for
    // either.
    if (params.factor == 0)
        params.factor = 1;
    if (params.divisor == 0)
        params.divisor = 1;
    return params;
}

// Only the low four bits count: 0 is signed, 1 is unsigned, and other codes are signed only for
// four-byte values.
bool CTagImage::IsSignedFormat(int format, int size)
{
    const int code = format & 0x0F;
    if (code == 0)
        return true;
    if (code == 1)
        return false;
    return size == 4;
}

// Reads just the bytes that belong to the size: raw 0xFF with size 1 gives -1 when signed and 255
// when not.
int64_t CTagImage::WidenValue(uint32_t raw, int format, int size, bool isSigned)
{
    int64_t value = 0;
    if (size == 1)
        value = isSigned ? int64_t{static_cast<int8_t>(raw)} : int64_t{static_cast<uint8_t>(raw)};
    else if (size == 2)
        value = isSigned ? int64_t{static_cast<int16_t>(raw)} : int64_t{static_cast<uint16_t>(raw)};
    else
        value = isSigned ? int64_t{static_cast<int32_t>(raw)} : int64_t{raw};
    // Code 5 is unsigned for one and two bytes, so after the widening no sign bits reach
    // DecodeBcd.
    if ((format & 0x0F) == 5)
        value = DecodeBcd(static_cast<uint32_t>(value));
    return value;
}

// When the tag has no record, the three outputs keep what the caller put in them.
bool CTagImage::ConvertRawValue(int type, uint16_t index, uint32_t raw, int64_t& value, int& format, int& size,
                                bool normalise)
{
    if (!GetTagDef(type, index))
        return false;
    GetValueFormat(type, format, size);
    value = WidenValue(raw, format, size, IsSignedFormat(format, size));
    // WidenValue has already decoded BCD; encoding it again hands the caller the value in the
    // tag's own coding.
    if ((format & 0x0F) == 5)
        value = EncodeBcd(value);
    // Reduces the format to 0 or 1: four-byte values become 0, shorter ones keep 0 and turn all
    // other formats into 1.
    if (normalise)
        format = size == 4 ? 0 : format != 0 ? 1 : 0;
    return true;
}

// Empty text, text without a number and text starting with a minus give the tag's initial value,
// which is not limited. Digits before other characters count, so 12a gives 12. With limits 0 and
// 100 the text 250 gives 100.
int64_t CTagImage::ParseValue(int type, uint16_t index, const std::string& text)
{
    GetTagDef(type, index);
    int format = 0;
    int size = 1;
    GetValueFormat(type, format, size);
    const bool isSigned = IsSignedFormat(format, size);
    char* end = nullptr;
    const unsigned long long number = text.empty() ? 0 : std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || end == text.c_str() || text[0] == '-')
        return WidenValue(GetInitialValue(type), format, size, isSigned);
    const STagLimits limits = GetLimits(type);
    // The cap comes before the cast, since a larger unsigned number could turn negative in 64
    // signed bits.
    const int64_t parsed = static_cast<int64_t>(std::min<unsigned long long>(number, UINT32_MAX));
    // std::clamp requires a lower bound not above the upper one. Taking the larger of both limits
    // as the upper bound ensures this; with minimum 10 and maximum 5 the result is 10.
    return std::clamp(parsed, WidenValue(limits.minimum, format, size, isSigned),
                      std::max(WidenValue(limits.minimum, format, size, isSigned),
                               WidenValue(limits.maximum, format, size, isSigned)));
}

// A tag appears once however often it changes. With keep set, bit 0 lets the entry outlive the
// next CompactChangeList; a later call without keep does not take that away.
void CTagImage::NoteChange(int type, uint16_t index, bool keep)
{
    for (uint16_t i = 0; i < m_changeCount; ++i) {
        SChange& change = m_changes[i];
        if (change.type == type && change.index == index) {
            if (keep)
                change.flags |= 1u;
            return;
        }
    }
    // A tag that no longer fits is dropped, and m_overflow records that the list is incomplete.
    if (m_changeCount >= kListSize) {
        m_overflow = true;
        return;
    }
    m_changes[m_changeCount++] = SChange{index, static_cast<uint8_t>(type), static_cast<uint8_t>(keep ? 1 : 0)};
}

bool CTagImage::IsInChangeList(int type, uint16_t index) const
{
    // A full list may have dropped changes, so each tag then counts as changed.
    if (m_changeCount >= kListSize)
        return true;
    for (uint16_t i = 0; i < m_changeCount; ++i) {
        const SChange& change = m_changes[i];
        // For kErrorBit one entry of that type is enough, whatever its index.
        if (change.type == type && (type == kErrorBit || change.index == index))
            return true;
    }
    return false;
}

// Moves the entries with bit 0 set to the front, in order, and drops the others. Clearing the bit
// gives an entry one extra round: the next call removes it unless it was noted with keep again.
// m_overflow is left as it is.
void CTagImage::CompactChangeList()
{
    uint16_t kept = 0;
    for (uint16_t i = 0; i < m_changeCount; ++i) {
        // kept never passes i, so the copy cannot overwrite an entry that is still to be looked
        // at.
        if (m_changes[i].flags & 1u) {
            m_changes[kept] = m_changes[i];
            m_changes[kept++].flags = 0;
        }
    }
    std::fill(m_changes.begin() + kept, m_changes.end(), SChange{});
    m_changeCount = kept;
}

// Collects tags apart from the change list, each once, until FlushDeferredChanges moves them over.
void CTagImage::DeferChange(int type, uint16_t index)
{
    for (uint16_t i = 0; i < m_deferredCount; ++i)
        if (m_deferred[i].type == type && m_deferred[i].index == index)
            return;
    if (m_deferredCount >= kListSize)
        return;
    m_deferred[m_deferredCount++] = SChange{index, static_cast<uint8_t>(type), 0};
}

void CTagImage::FlushDeferredChanges()
{
    // Going through NoteChange merges a tag that is already listed and handles a full list the
    // same way.
    for (uint16_t i = 0; i < m_deferredCount; ++i)
        NoteChange(m_deferred[i].type, m_deferred[i].index, false);
    m_deferredCount = 0;
}

void CTagImage::Beep() const
{
    if (m_hooks.beep)
        m_hooks.beep(500, 100);
}

// Widens the raw value first so that negative numbers scale correctly, then applies the selected
// unit set. Without a definition the raw value comes back unscaled. The call moves the cursor of
// the type.
int64_t CTagImage::DisplayValue(int type, uint16_t index, uint32_t raw)
{
    if (!GetTagDef(type, index))
        return raw;
    int format = 0;
    int size = 1;
    GetValueFormat(type, format, size);
    const STagDisplayParams params = GetDisplayParams(type, false);
    return ScaleToDisplay(WidenValue(raw, format, size, IsSignedFormat(format, size)), params.mode, params.factor,
                          params.divisor, params.offset);
}

SEntryValues CTagImage::GetEntryValue(const SValueEntry* entry, bool useSnapshot, int position, int type,
                                      uint16_t index)
{
    SEntryValues values;
    if (!GetTagDef(type, index))
        return values;
    const STagLimits limits = GetLimits(type);
    values.first = limits.first;
    values.second = limits.second;
    values.maximum = limits.maximum;
    values.minimum = limits.minimum;
    // While an entry is running, the typed number is shown instead of the tag's value, and raw is
    // what storing it would start from.
    if (entry) {
        values.display = entry->value;
        values.raw = EntryRawValue(*entry);
        return values;
    }
    // Selector 0 is the object's main value; with useSnapshot it comes from the cache that
    // CacheObjectValues filled, not from the tag.
    const uint32_t raw = GetObjectValue(0, position, useSnapshot, type, index);
    values.raw = raw;
    values.display = DisplayValue(type, index, raw);
    return values;
}

// Copies everything the entry needs out of the record, so that ApplyEntryKey works without the
// cursor. The tag itself does not change before StoreEnteredValue.
void CTagImage::BeginValueEntry(int type, uint16_t index, uint8_t keyboardKind, SValueEntry& entry)
{
    GetTagDef(type, index);
    int format = 0;
    int size = 1;
    GetValueFormat(type, format, size);
    const bool isSigned = IsSignedFormat(format, size);
    const STagDisplayParams params = GetDisplayParams(type, false);
    const STagLimits limits = GetLimits(type);
    entry = SValueEntry{};
    entry.value = WidenValue(GetValue(type, index), format, size, isSigned);
    entry.minimum = WidenValue(limits.minimum, format, size, isSigned);
    entry.maximum = WidenValue(limits.maximum, format, size, isSigned);
    entry.factor = params.factor;
    entry.divisor = params.divisor;
    entry.offset = params.offset;
    entry.mode = static_cast<uint8_t>(params.mode);
    entry.decimals = static_cast<uint8_t>(params.decimals);
    entry.format = static_cast<uint8_t>(format);
    // The counter is the number of digits behind the decimal point, and -1 means that there is no
    // point yet. A shown value with two decimals starts at 2, so deleting removes its fraction
    // digits first.
    entry.counter = params.decimals > 0 ? static_cast<int8_t>(params.decimals) : -1;
    entry.keyboardKind = keyboardKind;
    entry.type = static_cast<uint8_t>(type);
    entry.index = index;
    // The limits are scaled along with the value, so each key can be checked in display units.
    if (params.mode == 1 || params.mode == 2) {
        for (int64_t* value : {&entry.value, &entry.minimum, &entry.maximum})
            *value = ScaleToDisplay(*value, params.mode, params.factor, params.divisor, params.offset);
    }
    for (int64_t* value : {&entry.value, &entry.minimum, &entry.maximum})
        *value = CutTo32Bits(*value);
}

// The minimum is applied last, so it wins when it lies above the maximum.
void CTagImage::Limit(SValueEntry& entry, int64_t minimum, int64_t maximum) const
{
    if (entry.value > maximum) {
        entry.value = maximum;
        Beep();
    }
    if (entry.value < minimum) {
        entry.value = minimum;
        Beep();
    }
}

void CTagImage::ApplyEntryKey(int key, SValueEntry& entry, bool& firstKey)
{
    ApplyEntryKey(key, entry, firstKey, entry.minimum, entry.maximum);
}

// The value is a whole number whose decimal point exists only in the counter. With keyboard kind
// 9, two decimals and wide limits, the keys 1, 2, 1070 and 5 give the values 1, 12, 12 and 125 and
// the counters -1, -1, 0 and 1.
void CTagImage::ApplyEntryKey(int key, SValueEntry& entry, bool& firstKey, int64_t minimum, int64_t maximum)
{
    // Other keyboard kinds treat the value as a plain integer and do not limit the digits behind a
    // point.
    const bool countsFraction = entry.keyboardKind == 9 || entry.keyboardKind == 12;
    if (key == 1070) {
        if (entry.decimals == 0) {
            Beep();
        } else {
            // As the first key the point keeps the shown value and only restarts the counter; a
            // second point beeps.
            if (firstKey) {
                entry.counter = -1;
                firstKey = false;
            }
            if (entry.counter >= 0)
                Beep();
            else
                entry.counter = 0;
        }
        Limit(entry, minimum, maximum);
        return;
    }
    if (IsDigitKey(key)) {
        // The first digit replaces the shown value instead of being appended to it.
        if (firstKey) {
            entry.value = 0;
            entry.counter = -1;
        }
        // With two decimals, a third digit behind the point is refused with a beep and the value
        // stays.
        if (countsFraction && entry.counter >= static_cast<int>(entry.decimals)) {
            Beep();
        } else {
            if (countsFraction && entry.counter >= 0)
                ++entry.counter;
            const int digit = DigitOfKey(key);
            // A negative value grows away from zero: -12 and the digit 3 give -123.
            entry.value = entry.value < 0 ? entry.value * 10 - digit : entry.value * 10 + digit;
        }
    } else if (key == 1032 || key == 1544) {
        if (countsFraction && entry.counter >= 0) {
            // At counter 0 only the point goes: the counter becomes -1, the value stays and the
            // tag enters the change list. At counter 2 a value of 1250 becomes 125 and the counter
            // 1.
            if (entry.counter-- == 0)
                NoteChange(entry.type, entry.index, false);
            else
                entry.value /= 10;
        } else {
            entry.value /= 10;
        }
    } else if (key == 1069 || key == 1581) {
        entry.value = -entry.value;
    } else if (key == 1152 || key == 1664) {
        entry.value = 0;
        entry.counter = -1;
    } else {
        entry.value += StepOfKey(key);
    }
    // After a clearing key the next digit starts a new number; other keys end the first-key state.
    firstKey = key == 1152 || key == 1664;
    // The limits hold after each key: with a maximum of 100, the value 12 followed by 5 becomes
    // 125 and is set to 100 with a beep.
    Limit(entry, minimum, maximum);
}

// Undoes the display conversion in reverse order: scaling comes off first, then the number is
// coded as BCD for code 5, because the tag stores the coded form.
int64_t CTagImage::EntryRawValue(const SValueEntry& entry) const
{
    int64_t raw = entry.value;
    if (entry.mode == 1 || entry.mode == 2)
        raw = ScaleToRaw(raw, entry.mode, entry.factor, entry.divisor, entry.offset);
    if ((entry.format & 0x0F) == 5)
        raw = EncodeBcd(raw);
    return raw;
}

// Limits the raw value once more, since the entry was checked in display units and the scaling
// back can differ from the raw limits. False means no definition or an unchanged value.
bool CTagImage::StoreEnteredValue(int type, uint16_t index, const SValueEntry& entry)
{
    const uint8_t* record = GetTagDef(type, index);
    if (!record)
        return false;
    int format = 0;
    int size = 1;
    GetValueFormat(type, format, size);
    const STagLimits limits = GetLimits(type);
    int64_t raw = EntryRawValue(entry);
    if (raw >= 0 && raw > int64_t{limits.maximum})
        raw = limits.maximum;
    // A word minimum of 0xFFF6 means -10 in a signed format. Format 0 is passed so that only the
    // sign is extended and nothing is decoded.
    const int64_t minimum = IsSignedFormat(format, size) ? WidenValue(limits.minimum, 0, size, true)
                                                         : int64_t{limits.minimum};
    if (raw < minimum)
        raw = minimum;
    // The operator's value goes to the PLC whenever it changed the tag, even when the tag
    // was already waiting in the change list.
    const bool changed = SetValue(type, index, static_cast<uint32_t>(raw));
    // Record byte 1 is the message type and bytes 2 and 3 the message number; a type of 0 means
    // that there is no message to queue.
    if (changed && record[1] != 0 && m_hooks.queueWrite)
        m_hooks.queueWrite(record[1], Word16At(record, 2));
    return changed;
}

// Stores the tag values of the objects at one moment, so that later GetObjectValue calls with
// useCache see a consistent set. Places that no suitable record fills stay 0, and a negative
// objectCount gives an empty cache.
bool CTagImage::CacheObjectValues(const std::vector<uint8_t>& records, int objectCount, uint32_t clockSeconds)
{
    m_objectCache.assign(static_cast<size_t>(std::max(objectCount, 0)), {});
    size_t at = 0;
    // Fields up to byte 30 are read below, so at least 32 bytes must remain.
    for (int walked = 0; walked < objectCount && at + 32 <= records.size(); ++walked) {
        const uint8_t* record = records.data() + at;
        // The length counts 16-bit units, so 16 means 32 bytes. A zero length would never move on,
        // and one reaching past the buffer ends the walk.
        const size_t length = Word16At(record, 0) * 2u;
        if (length == 0 || at + length > records.size())
            break;
        const uint16_t code = Word16At(record, 4);
        const uint16_t position = Word16At(record, 26);
        // The place comes from the record, not from the order of the walk; a later record with the
        // same position replaces the earlier one.
        if (position < m_objectCache.size()) {
            auto& values = m_objectCache[position];
            if (code >= 1001 && code <= 1006)
                values = {GetValue(record[30], Word16At(record, 28)), GetValue(record[22], Word16At(record, 18)),
                          GetValue(record[23], Word16At(record, 20))};
            else if (code == 1011)
                values[0] = clockSeconds;
        }
        at += length;
    }
    return true;
}

// Adds marks to the sets without clearing those already there. Tags with message type 0 are
// skipped, and the result is the type seen last, or 0 for none. If the hook refuses a message, the
// walk ends but the marks made so far remain.
uint8_t CTagImage::MarkMessagesOfType(int channelCount, int tagType, std::vector<uint8_t>& readSet,
                                      std::vector<uint8_t>& writeSet) const
{
    const STable* table = HasStatus(tagType) ? Table(tagType) : nullptr;
    if (!table || !m_plcHooks.messageChannels)
        return 0;
    readSet.resize(kMessageSetSize, 0);
    writeSet.resize(kMessageSetSize, 0);
    uint8_t messageType = 0;
    for (uint16_t index = 0; index < table->count; ++index) {
        const uint8_t* record = table->records.data() + index * kRecordSize[tagType];
        if (record[1] == 0)
            continue;
        messageType = record[1];
        const uint16_t number = Word16At(record, 2);
        uint8_t carried = 0;
        uint8_t readAtStart = 0;
        if (!m_plcHooks.messageChannels(messageType, number, channelCount, carried, readAtStart))
            break;
        // Message 19 is bit 3 of byte 2.
        const uint8_t bit = static_cast<uint8_t>(1u << (number % 8));
        // The two masks are combined bit by bit, so one message can be marked for reading and for
        // writing at once.
        if (carried & readAtStart)
            readSet[number / 8] |= bit;
        if (carried & ~readAtStart)
            writeSet[number / 8] |= bit;
    }
    return messageType;
}

// Either writes all messages of the type or reads and writes just the marked ones. The first
// transfer that fails, or a needed hook that is not installed, ends it with false.
bool CTagImage::SyncMessagesOfType(int channelCount, bool writeAll, int tagType)
{
    const STable* table = HasStatus(tagType) ? Table(tagType) : nullptr;
    const uint16_t count = table ? table->count : 0;
    const auto write = [&](uint8_t type, uint16_t n) {
        for (int channel = 0; channel < channelCount; ++channel) {
            if (!m_plcHooks.writeMessage || !m_plcHooks.writeMessage(channel, type, n))
                return false;
        }
        return true;
    };
    if (writeAll) {
        if (count == 0)
            return true;
        // The type of the first record serves for all messages, and the numbers run from 0 to
        // count - 1 instead of coming from the records.
        const uint8_t type = table->records[1];
        for (uint16_t n = 0; n < count; ++n) {
            if (!write(type, n))
                return false;
        }
        return true;
    }
    std::vector<uint8_t> readSet;
    std::vector<uint8_t> writeSet;
    // Both sets get their full size here, where a lack of memory becomes false; the resize in
    // MarkMessagesOfType then has nothing to allocate.
    try {
        readSet.assign(kMessageSetSize, 0);
        writeSet.assign(kMessageSetSize, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const uint8_t type = MarkMessagesOfType(channelCount, tagType, readSet, writeSet);
    const auto marked = [](const std::vector<uint8_t>& set, uint16_t n) { return (set[n / 8] >> (n % 8)) & 1; };
    // All reads are done before the first write goes out.
    for (uint16_t n = 0; n < count; ++n) {
        if (marked(readSet, n) && (!m_plcHooks.readMessage || !m_plcHooks.readMessage(type, n)))
            return false;
    }
    for (uint16_t n = 0; n < count; ++n) {
        if (marked(writeSet, n) && !write(type, n))
            return false;
    }
    return true;
}

// With useCache the type and index are ignored; the position picks the object and the selector 0
// to 2 one of its three values. A place outside the cache gives 0.
uint32_t CTagImage::GetObjectValue(int selector, int position, bool useCache, int type, uint16_t index) const
{
    if (!useCache)
        return GetValue(type, index);
    if (position < 0 || static_cast<size_t>(position) >= m_objectCache.size() || selector < 0 || selector > 2)
        return 0;
    return m_objectCache[static_cast<size_t>(position)][static_cast<size_t>(selector)];
}
