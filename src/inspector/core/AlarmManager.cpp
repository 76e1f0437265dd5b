/*
 * Logs alarm changes as fixed-size records and derives two lists from the log: m_actual with what
 * is still pending and m_history with what happened. A bit change enters through OnErrorBitChange,
 * updates the actual list and appends a record. m_write and m_read bound the visible part of the
 * log and are saved after each append, so LoadCounters has to run before an existing log is
 * continued. When the log is full, CompactHistory moves the visible records to its start and
 * rebuilds both lists. The drawing, scrolling and acknowledging methods work on the list that the
 * state bits select.
 */
#include "inspector/core/AlarmManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "inspector/core/AlarmListCanvas.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/SystemMessages.h"

namespace {
// Fields of a type-3 definition record.
constexpr size_t kDefMessageType = 1;
constexpr size_t kDefMessageNumber = 2;

// Holds the writing flag for a scope and clears it on every way out. It clears the flag instead of
// restoring it, so it may be used only where the flag was false before.
class CWritingGuard {
public:
    explicit CWritingGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CWritingGuard() { m_flag = false; }
    CWritingGuard(const CWritingGuard&) = delete;
    CWritingGuard& operator=(const CWritingGuard&) = delete;

private:
    bool& m_flag;
};
}  // namespace

CAlarmManager::CAlarmManager(CSramHistoryStore& log, CRetentiveStoreBase& params) : m_log(log), m_params(params)
{
    // Reserved up front so that the lists need not allocate while they fill.
    m_actual.reserve(kActualLimit + 2);
    m_history.reserve(kHistoryViewCapacity);
}

void CAlarmManager::SetHooks(SHooks hooks)
{
    m_hooks = std::move(hooks);
}

void CAlarmManager::AttachGroups(std::optional<SAlarmGroups> groups)
{
    m_groups = std::move(groups);
}

// Keeps the record's bytes only when its groups could be read. A filled m_object is therefore at
// least 40 bytes long, which the fixed field offsets used for drawing rely on. A null or short
// record detaches the object. The lists themselves are not rebuilt here.
void CAlarmManager::AttachListObject(const uint8_t* record, size_t size)
{
    m_object.clear();
    m_groups.reset();
    if (record != nullptr)
        m_groups = SAlarmGroups::FromObjectRecord(record, size);
    if (m_groups)
        m_object.assign(record, record + size);
    m_drawn = false;
    m_keepPosition = false;
    m_actualView = {};
    m_historyView = {};
}

void CAlarmManager::Report(int number, int32_t value)
{
    if (m_hooks.report)
        m_hooks.report(number, "", value);
    else
        ReportSystemMessage(number, "", value);
}

bool CAlarmManager::PassesGroups(uint8_t kind, uint16_t messageNumber) const
{
    // System messages pass even with no groups attached, while other kinds then fail, so without
    // groups no bit enters the actual list through AddActualEntry.
    if (kind == SAlarmRecord::kSystemError || kind == SAlarmRecord::kSystemInfo)
        return true;
    return m_groups && m_groups->Contains(kind, messageNumber);
}

SAlarmRecord CAlarmManager::MakeRecord(uint8_t kind, uint16_t messageNumber, uint16_t index, uint8_t state) const
{
    // Without a clock hook the record carries the values of a default clock.
    const CRuntimeClock clock = m_hooks.now ? m_hooks.now() : CRuntimeClock{};
    SAlarmRecord record;
    record.tagIndex = index;
    record.messageNumber = messageNumber;
    record.kind = kind;
    record.state = state;
    record.second = clock.second;
    record.minute = clock.minute;
    record.hour = clock.hour;
    record.day = clock.day;
    record.month = clock.month;
    record.year = clock.year;
    return record;
}

std::optional<size_t> CAlarmManager::FindActual(uint16_t index) const
{
    for (size_t i = 0; i < m_actual.size(); ++i) {
        // System records carry no bit, so their index must not match one.
        if (m_actual[i].tagIndex == index && m_actual[i].IsBitKind())
            return i;
    }
    return std::nullopt;
}

void CAlarmManager::OnErrorBitChange(uint16_t index, uint8_t state)
{
    const uint8_t* def = m_hooks.bitDefinition ? m_hooks.bitDefinition(index) : nullptr;
    if (def == nullptr)
        return;
    ApplyErrorBitChange(def, index, state);
}

// The states are 1 for come, 0 for gone, 3 for acknowledged while present and 2 for acknowledged
// after going. An error that runs 1, 0, 2 leaves the list at the 2, and one that runs 1, 3, 0
// leaves it at the 0. After 1, 0 it stays listed and waits for its acknowledgement.
void CAlarmManager::ApplyErrorBitChange(const uint8_t* def, uint16_t index, uint8_t state)
{
    const uint8_t kind = def[kDefMessageType];
    const uint16_t number = Word16At(def, kDefMessageNumber);
    // Compacting rebuilds the lists from the log, so it comes before this change touches
    // them; otherwise the entry just added would be lost.
    if (m_write >= sram::kHistoryRecords && !m_writing && !CompactHistory())
        return;
    // Looked up after the compaction, which rebuilds m_actual and would make an earlier position
    // stale.
    const std::optional<size_t> found = FindActual(index);
    if (!found) {
        AddActualEntry(kind, number, index, state);
        // Logged even when AddActualEntry left the entry out because of the groups or a full list.
        AppendHistory(kind, number, index, state);
        return;
    }
    // A copy, because removing the entry shifts the vector and a reference would then show its
    // neighbour.
    const SAlarmRecord entry = m_actual[*found];
    if (entry.kind == SAlarmRecord::kError) {
        // The PLC still reporting an acknowledged error is no change.
        if (entry.state == state || (state == 1 && entry.state == 3))
            return;
        AppendHistory(entry.kind, entry.messageNumber, index, state);
        RemoveActualEntry(*found);
        // Acknowledged and gone, or an acknowledged error that went: no longer listed.
        if (state != 2 && !(state == 0 && entry.state == 3))
            AddActualEntry(entry.kind, entry.messageNumber, index, state);
    } else if (entry.kind == SAlarmRecord::kWarning || entry.kind == SAlarmRecord::kMessage) {
        // Warnings and messages need no acknowledgement, so a change of state takes them off the
        // list without a new entry.
        if (entry.state != state) {
            AppendHistory(entry.kind, entry.messageNumber, index, state);
            RemoveActualEntry(*found);
        }
    } else {
        RemoveActualEntry(*found);
    }
}

void CAlarmManager::AddActualEntry(uint8_t kind, uint16_t messageNumber, uint16_t index, uint8_t state)
{
    if (!PassesGroups(kind, messageNumber))
        return;
    if ((kind == SAlarmRecord::kWarning || kind == SAlarmRecord::kMessage) && state == 0)
        return;
    // A full list turns away the newest entry and reports it; the change still goes to the log
    // through the caller.
    if (m_actual.size() >= kActualLimit) {
        Report(kActualListFull, kActualLimit + 1);
        return;
    }
    m_actual.push_back(MakeRecord(kind, messageNumber, index, state));
}

void CAlarmManager::RemoveActualEntry(size_t position)
{
    if (position < m_actual.size())
        m_actual.erase(m_actual.begin() + static_cast<std::ptrdiff_t>(position));
}

// Drops the oldest entries in one go when the capacity is reached, leaving kMaxUnreadRecords, so
// appends between two trims shift nothing.
void CAlarmManager::AppendHistoryView(const SAlarmRecord& record)
{
    if (m_history.size() >= kHistoryViewCapacity)
        m_history.erase(m_history.begin(),
                        m_history.begin() + static_cast<std::ptrdiff_t>(m_history.size() - sram::kMaxUnreadRecords));
    m_history.push_back(record);
}

bool CAlarmManager::AppendHistory(uint8_t kind, uint16_t messageNumber, uint16_t index, uint8_t state)
{
    // Refuses to nest: a change set off by the store or by the recordWritten hook during an append
    // is not logged, since two writers would use the same m_write.
    if (m_writing)
        return false;
    // Without the count hook the limit is 0 and nothing is logged.
    const uint16_t bits = m_hooks.errorBitCount ? m_hooks.errorBitCount() : 0;
    if (index >= bits)
        return false;
    CWritingGuard guard(m_writing);
    if (m_write >= sram::kHistoryRecords && !CompactHistory())
        return false;
    const SAlarmRecord record = MakeRecord(kind, messageNumber, index, state);
    const auto bytes = record.Encode();
    // The counter is widened before the multiplication so that the byte offset is computed in 32
    // bits.
    if (!m_log.Write(uint32_t{m_write} * SAlarmRecord::kSize, SAlarmRecord::kSize, bytes.data()))
        return false;
    // Only a record that reached the log is shown in the history view.
    if (PassesGroups(kind, messageNumber) && kind != SAlarmRecord::kMessage)
        AppendHistoryView(record);
    ++m_write;
    // The visible window slides: once it is over its limit, the oldest record drops out of view
    // but stays in the log until the log is cleared.
    if (m_write - m_read > static_cast<int>(sram::kMaxUnreadRecords))
        ++m_read;
    if (m_hooks.recordWritten)
        m_hooks.recordWritten();
    // The counters are saved after the record. If the append is cut short between the two, the
    // stored counters still describe a valid log that just lacks the newest record.
    return SaveCounters();
}

bool CAlarmManager::LoadCounters()
{
    uint8_t counters[4] = {};
    if (!m_params.Read(sram::kHistoryWriteCounter, sizeof counters, counters))
        return false;
    // The write counter comes first, as SaveCounters stores it.
    m_write = Word16At(counters, 0);
    m_read = Word16At(counters, 2);
    if (AreCountersValid())
        return true;
    // Counters that point outside the log would write into the parameter area.
    Report(sysmsg::BadHeader, 0);
    return ResetHistory();
}

bool CAlarmManager::SaveCounters()
{
    // Low byte first: 300 is 0x012C and is stored as 2C 01.
    const uint8_t counters[4] = {static_cast<uint8_t>(m_write & 0xFF), static_cast<uint8_t>(m_write >> 8),
                                 static_cast<uint8_t>(m_read & 0xFF), static_cast<uint8_t>(m_read >> 8)};
    // The old flag is put back, not cleared, because this also runs inside AppendHistory,
    // CompactHistory and a purge, which still need it set.
    const bool nested = m_writing;
    m_writing = true;
    const bool saved = m_params.Write(sram::kHistoryWriteCounter, sizeof counters, counters);
    m_writing = nested;
    return saved;
}

bool CAlarmManager::AreCountersValid() const
{
    // Equal counters are valid and mean that nothing is visible.
    return m_read <= m_write && m_write <= sram::kHistoryRecords && !IsHistoryCountInvalid();
}

bool CAlarmManager::IsHistoryCountInvalid() const
{
    return m_write < m_read || static_cast<uint32_t>(m_write - m_read) > sram::kMaxUnreadRecords;
}

// Resets the counters in memory only; the caller has to save them, or the stored ones would still
// point at erased records.
bool CAlarmManager::ClearHistory()
{
    m_write = 0;
    m_read = 0;
    return m_log.FillFF(sram::kHistorySize);
}

// Takes a record number, not a byte offset, and joins the records into a single write. An empty
// list succeeds without touching the log.
bool CAlarmManager::WriteRecords(uint32_t first, const std::vector<SAlarmRecord>& records)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(records.size() * SAlarmRecord::kSize);
    for (const SAlarmRecord& record : records) {
        const auto encoded = record.Encode();
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    return bytes.empty() || m_log.Write(first * SAlarmRecord::kSize, static_cast<uint32_t>(bytes.size()), bytes.data());
}

// Returns the records from m_read up to m_write, oldest first. An empty result can also mean a
// failed read; callers that must not lose data tell the two apart by comparing the counters.
std::vector<SAlarmRecord> CAlarmManager::ReadVisibleRecords()
{
    std::vector<SAlarmRecord> records;
    if (!AreCountersValid() || m_write == m_read)
        return records;
    const uint8_t* bytes = m_log.ReadRecords(true, m_read, m_write);
    if (bytes == nullptr)
        return records;
    records.reserve(m_write - m_read);
    // The bytes belong to the log until FreeRecords, so the records are decoded into copies before
    // that call.
    for (uint32_t i = 0; i < static_cast<uint32_t>(m_write - m_read); ++i)
        records.push_back(SAlarmRecord::Decode(bytes + i * SAlarmRecord::kSize));
    m_log.FreeRecords();
    return records;
}

// Moves the visible records to the start of the log. With m_read 2 and m_write 5, three records
// are kept, the counters become 0 and 3, and the hook is told that 2 were dropped.
bool CAlarmManager::CompactHistory()
{
    const std::vector<SAlarmRecord> kept = ReadVisibleRecords();
    if (kept.empty() && m_write != m_read && AreCountersValid())
        return false;  // the log could not be read: leave it as it is
    // Taken before ClearHistory sets the counter to 0.
    const uint16_t dropped = m_read;
    const bool nested = m_writing;
    m_writing = true;
    bool done = ClearHistory() && WriteRecords(0, kept);
    m_write = static_cast<uint16_t>(kept.size());
    // SaveCounters stands first so that it runs even when clearing or writing failed; the counters
    // in storage must match those in memory.
    done = SaveCounters() && done;
    m_writing = nested;
    m_actual.clear();
    m_history.clear();
    // This refills the actual list as well as the history view.
    if (!kept.empty())
        BuildHistoryList(true);
    if (m_hooks.historyMoved)
        m_hooks.historyMoved(m_write, dropped);
    return done;
}

// Starts an empty log. The counters are saved even when the erase failed, and success needs both
// steps.
bool CAlarmManager::ResetHistory()
{
    const uint16_t dropped = m_read;
    const bool done = ClearHistory();
    const bool saved = SaveCounters();
    m_actual.clear();
    m_history.clear();
    if (m_hooks.historyMoved)
        m_hooks.historyMoved(0, dropped);
    return done && saved;
}

// Finds the two newest states of each bit by walking back from the newest record. A bit logged as
// 1, 3, 0 gives newest 0 and previous 3; older records are ignored. The table covers all 16-bit
// indexes, so no lookup needs a range check.
std::vector<CAlarmManager::SBitScan> CAlarmManager::ScanBits(const std::vector<SAlarmRecord>& records) const
{
    std::vector<SBitScan> bits(0x10000);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (!it->IsBitKind())
            continue;
        SBitScan& scan = bits[it->tagIndex];
        if (!scan.seen) {
            scan.seen = true;
            scan.newest = it->state;
        } else if (!scan.hasPrevious) {
            scan.hasPrevious = true;
            scan.previous = it->state;
        }
    }
    return bits;
}

// Decides from a bit's newest record whether it is still pending. A present alarm is shown, while
// a warning or message in another state is not. With acknowledging of present errors switched on,
// 1, 3 and 1, 0 are shown but 1, 3, 0 is not. With it switched off, a gone error stays until its
// state becomes 2.
bool CAlarmManager::IsStillShown(const SAlarmRecord& newest, const SBitScan& scan) const
{
    if (newest.state == 1)
        return true;
    if (newest.kind != SAlarmRecord::kError)
        return false;
    if (!m_acknowledgeActive)
        return newest.state == 0;
    const bool after3 = scan.hasPrevious && scan.previous == 3;
    const bool after1 = scan.hasPrevious && scan.previous == 1;
    return (newest.state == 3 && after1) || (newest.state == 0 && !after3);
}

// An error that went counts as acknowledged only when the state just before was 3.
bool CAlarmManager::IsUnacknowledged(const SBitScan& scan)
{
    return scan.newest == 1 || (scan.newest == 0 && !(scan.hasPrevious && scan.previous == 3));
}

// Rebuilds the pending alarms from the log alone, so it also serves after a restart or a
// compaction. The walk starts at the newest record, so when there are too many, the oldest are
// left out.
void CAlarmManager::RebuildActualList(bool filtered)
{
    m_actual.clear();
    const std::vector<SAlarmRecord> records = ReadVisibleRecords();
    if (records.empty())
        return;
    const std::vector<SBitScan> bits = ScanBits(records);
    std::vector<bool> done(0x10000, false);
    std::vector<SAlarmRecord> taken;
    for (auto it = records.rbegin(); it != records.rend() && taken.size() < kActualLimit; ++it) {
        // System messages are never listed as actual.
        if (!it->IsBitKind() || done[it->tagIndex])
            continue;
        // Marked before the filter and the state are tested; otherwise an older record of the same
        // bit would be taken for its newest.
        done[it->tagIndex] = true;
        if (filtered && !PassesGroups(it->kind, it->messageNumber))
            continue;
        if (IsStillShown(*it, bits[it->tagIndex]))
            taken.push_back(*it);
    }
    // Collected newest first, so the order is turned round to oldest first, as AddActualEntry
    // appends.
    m_actual.assign(taken.rbegin(), taken.rend());
    if (m_hooks.restoreErrorBit) {
        // The hook runs inside a loop over m_actual and must not lead to a change of that list.
        for (const SAlarmRecord& record : m_actual)
            m_hooks.restoreErrorBit(record.tagIndex, record.state);
    }
}

// Without groups the history view stays empty, yet the actual list is still rebuilt. Plain
// messages are left out of the view, as in AppendHistory.
void CAlarmManager::BuildHistoryList(bool filtered)
{
    m_history.clear();
    if (m_groups) {
        for (const SAlarmRecord& record : ReadVisibleRecords()) {
            const bool errorOrWarning = record.kind == SAlarmRecord::kError || record.kind == SAlarmRecord::kWarning;
            if (record.IsSystemMessage() || (errorOrWarning && (!filtered || PassesGroups(record.kind, record.messageNumber))))
                AppendHistoryView(record);
        }
    }
    RebuildActualList(filtered);
}

// Tells the hook whether an unacknowledged error exists. The actual list answers without reading
// the log but knows only the errors it holds; the log also covers errors outside the attached
// groups.
void CAlarmManager::RefreshPlcErrorFlag(bool fromActualList)
{
    const uint16_t bits = m_hooks.errorBitCount ? m_hooks.errorBitCount() : 0;
    bool unacknowledged = false;
    if (fromActualList) {
        unacknowledged = std::any_of(m_actual.begin(), m_actual.end(), [bits](const SAlarmRecord& entry) {
            // States 0 and 1 are the unacknowledged ones, 2 and 3 the acknowledged ones.
            return entry.kind == SAlarmRecord::kError && entry.tagIndex < bits && entry.state <= 1;
        });
    } else {
        const std::vector<SAlarmRecord> records = ReadVisibleRecords();
        std::vector<SAlarmRecord> errors;
        std::copy_if(records.begin(), records.end(), std::back_inserter(errors),
                     [](const SAlarmRecord& record) { return record.kind == SAlarmRecord::kError; });
        const std::vector<SBitScan> scans = ScanBits(errors);
        for (uint32_t index = 0; index < bits && !unacknowledged; ++index)
            unacknowledged = scans[index].seen && IsUnacknowledged(scans[index]);
    }
    if (m_hooks.unacknowledgedErrors)
        m_hooks.unacknowledgedErrors(unacknowledged);
}

// Gives the state that acknowledging leads to: 0 becomes 2, and 1 becomes 3 if present errors may
// be acknowledged. A result of 0 means there is nothing to acknowledge, as for warnings and for
// errors already in state 2 or 3.
uint8_t CAlarmManager::AcknowledgedState(const SAlarmRecord& entry) const
{
    if (entry.kind != SAlarmRecord::kError)
        return 0;
    if (entry.state == 0)
        return 2;
    return entry.state == 1 && m_acknowledgeActive ? 3 : 0;
}

void CAlarmManager::AcknowledgeAll(bool onlyShown)
{
    // Built without the filter so that, unless onlyShown is set, errors outside the groups are
    // acknowledged too.
    RebuildActualList(false);
    // Acknowledging changes the list, so the bits are chosen first.
    std::vector<std::pair<uint16_t, uint8_t>> chosen;
    for (const SAlarmRecord& entry : m_actual) {
        const uint8_t state = AcknowledgedState(entry);
        if (state != 0 && (!onlyShown || PassesGroups(entry.kind, entry.messageNumber)))
            chosen.emplace_back(entry.tagIndex, state);
    }
    if (m_hooks.setErrorBit) {
        for (const auto& [index, state] : chosen)
            m_hooks.setErrorBit(index, state);
    }
    // Read back from the log, so an acknowledgement counts here only once its record has been
    // logged. The flag is worked out from this list and must come after it.
    RebuildActualList(true);
    RefreshPlcErrorFlag(true);
}

// Returns one flag per record, in the same order. Apart from the system message mode, it keeps
// what the next rebuild needs to list the same alarms: at most the two newest records of a bit.
std::vector<bool> CAlarmManager::ChooseKept(const std::vector<SAlarmRecord>& records, bool filtered, int mode) const
{
    const std::vector<SBitScan> bits = ScanBits(records);
    std::vector<uint8_t> seen(0x10000, 0);
    std::vector<bool> newestKept(0x10000, false);
    std::vector<bool> kept(records.size(), false);
    for (size_t n = records.size(); n-- > 0;) {
        const SAlarmRecord& record = records[n];
        if (mode == kPurgeSystemMessages) {
            // This mode drops the system messages and leaves all other records alone.
            kept[n] = !record.IsSystemMessage();
            continue;
        }
        // A normal purge leaves system messages and, when filtered, the records of other groups
        // untouched.
        if (record.IsSystemMessage() || (filtered && record.IsBitKind() && !PassesGroups(record.kind, record.messageNumber))) {
            kept[n] = true;
            continue;
        }
        if (!record.IsBitKind())
            continue;
        const uint8_t count = seen[record.tagIndex];
        if (count >= 2)
            continue;
        seen[record.tagIndex] = static_cast<uint8_t>(count + 1);
        const SBitScan& scan = bits[record.tagIndex];
        if (count == 0) {
            kept[n] = IsStillShown(record, scan);
            newestKept[record.tagIndex] = kept[n];
        } else {
            // The coming of an error that is still shown as acknowledged.
            kept[n] = newestKept[record.tagIndex] && scan.newest == 3 && record.state == 1;
        }
    }
    return kept;
}

// Brackets the purge with the wait picture, which is taken down again whether or not the purge
// succeeded.
bool CAlarmManager::PurgeHistory(bool filtered, int mode)
{
    if (m_hooks.waitPicture)
        m_hooks.waitPicture(true);
    const bool done = PurgeVisibleHistory(filtered, mode);
    if (m_hooks.waitPicture)
        m_hooks.waitPicture(false);
    return done;
}

bool CAlarmManager::PurgeVisibleHistory(bool filtered, int mode)
{
    // Nothing is visible, so only the lists are emptied; the log stays as it is and historyMoved
    // is not called.
    if (m_write == m_read) {
        m_actual.clear();
        m_history.clear();
        return true;
    }
    const std::vector<SAlarmRecord> records = ReadVisibleRecords();
    if (records.empty())
        return false;  // the log could not be read: nothing is dropped
    const std::vector<bool> choice = ChooseKept(records, filtered, mode);
    std::vector<SAlarmRecord> kept;
    for (size_t n = 0; n < records.size(); ++n) {
        if (choice[n])
            kept.push_back(records[n]);
    }
    bool done = true;
    const uint16_t dropped = static_cast<uint16_t>(records.size() - kept.size());
    if (dropped > 0) {
        const bool nested = m_writing;
        m_writing = true;
        // If there is room, the kept records go behind the old ones: with counters 10 and 50 and 4
        // kept, they land at 50 to 53 and the counters become 50 and 54. The old records stay
        // intact until the counters are saved. Otherwise the log is cleared and the kept records
        // start at 0.
        if (uint32_t{m_write} + kept.size() <= sram::kHistoryRecords)
            m_read = m_write;
        else
            done = ClearHistory();
        // ClearHistory has set m_read to 0, so the same expression fits both cases.
        done = done && WriteRecords(m_read, kept);
        m_write = static_cast<uint16_t>(m_read + kept.size());
        done = SaveCounters() && done;
        m_writing = nested;
    }
    // Called even when nothing was dropped, with the number of records now visible.
    if (m_hooks.historyMoved)
        m_hooks.historyMoved(static_cast<uint16_t>(m_write - m_read), dropped);
    BuildHistoryList(filtered);
    return done;
}

namespace {
// Fields of the alarm list object record.
constexpr size_t kObjectX1 = 6;
constexpr size_t kObjectY1 = 8;
constexpr size_t kObjectX2 = 10;
constexpr size_t kObjectY2 = 12;
constexpr size_t kObjectTimeFormat = 28;
constexpr size_t kObjectColumns = 30;
constexpr size_t kObjectFont = 31;
constexpr uint8_t kTextColumnBit = 0x01;
constexpr uint8_t kNumberColumnBit = 0x02;
constexpr uint8_t kTimeColumnBit = 0x04;
// Fields of a type-3 definition record the list shows.
constexpr size_t kDefErrorText = 6;
constexpr size_t kDefHelpText = 8;
constexpr size_t kDefErrorNumber = 10;
constexpr int kColumnGap = 8;
constexpr int kBeepHertz = 500;
constexpr int kBeepMs = 100;
// The order is both the order from left to right and the index into m_columns; DrawLine loops from
// the first to the last, so the values must stay without gaps.
enum Column { kStateColumn, kNumberColumn, kTimeColumn, kTextColumn };
// Colours of the error display by index.
constexpr int kBackground = 0;
constexpr int kUnacknowledged = 1;
constexpr int kWarningColour = 3;
constexpr int kMessageColour = 5;
constexpr int kAcknowledged = 7;
}  // namespace

CAlarmManager::ViewKind CAlarmManager::CurrentView() const
{
    // The system history wins when both bits are set. Without the hook the actual list is shown.
    if (m_hooks.stateBit && m_hooks.stateBit(kSystemHistoryBit))
        return ViewKind::SystemHistory;
    if (m_hooks.stateBit && m_hooks.stateBit(kErrorHistoryBit))
        return ViewKind::ErrorHistory;
    return ViewKind::Actual;
}

// The pointers lead into m_actual or m_history and dangle as soon as that list changes, so they
// must not be kept across a call that may log or acknowledge.
std::vector<const SAlarmRecord*> CAlarmManager::ViewEntries() const
{
    std::vector<const SAlarmRecord*> entries;
    const ViewKind view = CurrentView();
    const std::vector<SAlarmRecord>& list = view == ViewKind::Actual ? m_actual : m_history;
    for (const SAlarmRecord& record : list) {
        const bool shown = view == ViewKind::SystemHistory
                               ? record.IsSystemMessage()
                               : !record.IsSystemMessage() && PassesGroups(record.kind, record.messageNumber);
        if (shown)
            entries.push_back(&record);
    }
    return entries;
}

int16_t CAlarmManager::ObjectCoordinate(size_t at) const
{
    // Low byte first and signed: the bytes F6 FF make 0xFFF6, which is -10.
    return static_cast<int16_t>(ObjectByte(at) | ObjectByte(at + 1) << 8);
}

uint8_t CAlarmManager::Colour(int index) const
{
    return m_hooks.colour ? m_hooks.colour(index) : static_cast<uint8_t>(index);
}

void CAlarmManager::ErrorBeep() const
{
    if (m_hooks.beep)
        m_hooks.beep(kBeepHertz, kBeepMs);
}

uint8_t CAlarmManager::TextColour(const SAlarmRecord& record) const
{
    const bool acknowledged = record.state == 2 || record.state == 3;
    switch (record.kind) {
    case SAlarmRecord::kError:
    case SAlarmRecord::kSystemError: return Colour(acknowledged ? kAcknowledged : kUnacknowledged);
    case SAlarmRecord::kWarning: return Colour(kWarningColour);
    default: return Colour(kMessageColour);
    }
}

// Works out the line height, the line count and the columns from the attached record. It has to
// run before lines are drawn and again when another object was drawn in between.
void CAlarmManager::LayOut()
{
    m_canvas->SelectFont(ObjectByte(kObjectFont));
    // A font 16 pixels high gives lines of 20. The lower limit of 1 keeps the division below from
    // dividing by zero.
    m_lineHeight = m_canvas->FontHeight() * 5 / 4;
    if (m_lineHeight < 1)
        m_lineHeight = 1;
    // A list lower than its border still shows one line, never a negative count.
    m_visibleLines = std::max(1, (ObjectCoordinate(kObjectY2) - ObjectCoordinate(kObjectY1) - 2) / m_lineHeight);
    const int right = ObjectCoordinate(kObjectX2);
    const uint8_t options = ObjectByte(kObjectColumns);
    int x = ObjectCoordinate(kObjectX1);
    // A hidden column ends one pixel before it starts, which DrawCell takes as nothing to draw.
    // Columns are cut at the right edge: with x 100, width 40 and edge 120, the column covers 100
    // to 120 and the next would start at 121, so it is empty.
    const auto place = [&](int column, bool shown, int width) {
        m_columns[column] = SColumn{x, shown ? std::min(x + width - 1, right) : x - 1};
        if (shown)
            x = std::min(x + width, right + 1);
    };
    // A sample time with two-digit parts sets the width, so that the column does not depend on the
    // entries shown.
    SAlarmRecord sample;
    sample.day = 28;
    sample.month = 12;
    sample.year = 2088;
    sample.hour = 18;
    sample.minute = 58;
    sample.second = 58;
    const std::string sampleTime = m_hooks.timeText ? m_hooks.timeText(sample, Word16At(m_object.data(), kObjectTimeFormat)) : "";
    place(kStateColumn, true, m_canvas->TextWidth("0") + kColumnGap);
    place(kNumberColumn, (options & kNumberColumnBit) != 0, m_canvas->TextWidth("88888") + kColumnGap);
    place(kTimeColumn, (options & kTimeColumnBit) != 0, m_canvas->TextWidth(sampleTime) + kColumnGap);
    place(kTextColumn, (options & kTextColumnBit) != 0, right - x + 1);
}

std::string CAlarmManager::CellText(int column, const SAlarmRecord& record, const uint8_t* def) const
{
    switch (column) {
    // Both acknowledged states, 2 and 3, show as "X".
    case kStateColumn: return record.state <= 1 ? std::to_string(record.state) : record.state <= 3 ? "X" : "?";
    case kNumberColumn: {
        // System records carry no bit: their own message number is shown.
        const unsigned number = record.IsSystemMessage() || def == nullptr ? record.messageNumber
                                                                           : Word16At(def, kDefErrorNumber);
        char text[16];
        // Padded to five digits, 42 shows as 00042.
        std::snprintf(text, sizeof text, "%05u", number);
        return text;
    }
    case kTimeColumn:
        return m_hooks.timeText ? m_hooks.timeText(record, Word16At(m_object.data(), kObjectTimeFormat)) : "";
    default: {
        std::string text;
        if (record.IsSystemMessage())
            text = GetSystemMessageEntry(record.messageNumber).text;
        else if (def != nullptr && m_hooks.errorText)
            text = m_hooks.errorText(Word16At(def, kDefErrorText));
        // Only the first line of a text fits the list; without a carriage return the whole text is
        // taken.
        return text.substr(0, text.find('\r'));
    }
    }
}

void CAlarmManager::DrawCell(const SColumn& column, int top, const std::string& text, uint8_t colour)
{
    if (column.x2 < column.x1)
        return;
    // The background is painted even for an empty text, which is how old content gets erased.
    m_canvas->Fill(column.x1, top, column.x2, top + m_lineHeight - 1, Colour(kBackground));
    // Cut to the column, never drawn over its neighbour.
    std::string shown = text;
    while (!shown.empty() && m_canvas->TextWidth(shown) > column.x2 - column.x1 + 1)
        shown.pop_back();
    if (!shown.empty())
        m_canvas->Text(column.x1, top, shown, colour);
}

void CAlarmManager::DrawLine(int line, const std::vector<const SAlarmRecord*>& entries)
{
    const int top = ObjectCoordinate(kObjectY1) + 1 + line * m_lineHeight;
    const SViewPosition& view = View();
    const int entry = view.first + line;
    // Lines past the last entry are blanked, or entries from an earlier drawing would remain.
    if (entry < 0 || entry >= static_cast<int>(entries.size())) {
        for (const SColumn& column : m_columns)
            DrawCell(column, top, "", 0);
        return;
    }
    const SAlarmRecord& record = *entries[static_cast<size_t>(entry)];
    const uint8_t* def = !record.IsSystemMessage() && m_hooks.bitDefinition ? m_hooks.bitDefinition(record.tagIndex)
                                                                             : nullptr;
    const uint8_t colour = TextColour(record);
    for (int column = kStateColumn; column <= kTextColumn; ++column)
        DrawCell(m_columns[column], top, CellText(column, record, def), colour);
    // The marking lines lie one pixel inside the line; at a height of 3 they fall on the same row,
    // and below that they would change places.
    if (entry == view.selected && m_lineHeight > 2) {
        const int left = m_columns[kStateColumn].x1;
        const int right = ObjectCoordinate(kObjectX2);
        m_canvas->HorizontalLine(left, right, top + 1, colour);
        m_canvas->HorizontalLine(left, right, top + m_lineHeight - 2, colour);
    }
}

void CAlarmManager::DrawAlarmList(bool firstDraw)
{
    // A repeated call draws only when a redraw was asked for. The request is cleared even if there
    // is no canvas or object.
    if (!firstDraw && !m_redraw)
        return;
    m_redraw = false;
    if (m_canvas == nullptr || m_object.empty())
        return;
    LayOut();
    if (firstDraw)
        m_canvas->Fill(ObjectCoordinate(kObjectX1), ObjectCoordinate(kObjectY1), ObjectCoordinate(kObjectX2),
                       ObjectCoordinate(kObjectY2), Colour(kBackground));
    const std::vector<const SAlarmRecord*> entries = ViewEntries();
    const int count = static_cast<int>(entries.size());
    SViewPosition& view = View();
    // Unless the position is to be kept, the view follows the newest entry: 10 entries on 4 lines
    // give selected 9 and first 6. A kept position is clamped, since the list may have shrunk.
    if (!m_keepPosition) {
        view.selected = std::max(0, count - 1);
        view.first = count > m_visibleLines ? count - m_visibleLines : 0;
    } else {
        view.selected = std::clamp(view.selected, 0, std::max(0, count - 1));
        view.first = std::clamp(view.first, 0, std::max(0, count - 1));
    }
    for (int line = 0; line < m_visibleLines; ++line)
        DrawLine(line, entries);
    // ScrollList and TouchList do nothing until this is set, because they rely on the layout made
    // here.
    m_drawn = true;
}

void CAlarmManager::DrawOtherAlarmList(const uint8_t* record, size_t size)
{
    // AttachListObject resets the object, its groups and the view state, so all of it is set aside
    // and put back after the other list is drawn.
    std::vector<uint8_t> object = std::move(m_object);
    std::optional<SAlarmGroups> groups = std::move(m_groups);
    const SViewPosition actual = m_actualView;
    const SViewPosition history = m_historyView;
    const bool drawn = m_drawn;
    const bool keep = m_keepPosition;
    const bool redraw = m_redraw;
    AttachListObject(record, size);
    DrawAlarmList(true);
    m_object = std::move(object);
    m_groups = std::move(groups);
    m_actualView = actual;
    m_historyView = history;
    m_drawn = drawn;
    m_keepPosition = keep;
    m_redraw = redraw;
    // The scrolling of the list on screen goes on with its own lines.
    if (m_canvas != nullptr && !m_object.empty())
        LayOut();
}

void CAlarmManager::ScrollList(int command)
{
    if (!m_drawn || m_canvas == nullptr || m_object.empty())
        return;
    const std::vector<const SAlarmRecord*> entries = ViewEntries();
    const int count = static_cast<int>(entries.size());
    if (count == 0)
        return;
    SViewPosition& view = View();
    const int last = count - 1;
    const int oldSelected = view.selected;
    const int oldFirst = view.first;
    int target = view.selected;
    const bool up = command == kLineUp || command == kPageUp || command == kFirst;
    switch (command) {
    case kLineUp: target -= 1; break;
    case kLineDown: target += 1; break;
    case kPageUp: target -= m_visibleLines; break;
    case kPageDown: target += m_visibleLines; break;
    case kFirst: target = 0; break;
    case kLast: target = last; break;
    default: return;
    }
    // At the end of the list the selection cannot move in that direction, so a beep is the only
    // reaction.
    if ((up && view.selected <= 0) || (!up && view.selected >= last)) {
        ErrorBeep();
        return;
    }
    if (up) {
        target = std::max(target, 0);
        view.selected = target;
        // Going up, the view moves only when the selection leaves it at the top.
        if (target < view.first)
            view.first = target;
    } else {
        // A page past the end stops at the last page: with 10 entries, 4 lines and 7 selected, the
        // target 11 becomes selected 9 and first 6.
        if (target > last) {
            view.selected = last;
            view.first = std::max(0, count - m_visibleLines);
        } else {
            view.selected = target;
            // Scrolls just far enough: with first 2 and 4 lines, target 6 gives first 3 and lands
            // on the bottom line.
            if (target >= view.first + m_visibleLines)
                view.first = target - m_visibleLines + 1;
        }
    }
    if (view.first == oldFirst) {
        // Only the two lines whose marking changed.
        for (int entry : {oldSelected, view.selected})
            if (entry - view.first >= 0 && entry - view.first < m_visibleLines)
                DrawLine(entry - view.first, entries);
        return;
    }
    for (int line = 0; line < m_visibleLines; ++line)
        DrawLine(line, entries);
}

void CAlarmManager::AcknowledgeSelected()
{
    if (CurrentView() != ViewKind::Actual) {
        ErrorBeep();
        return;
    }
    const std::vector<const SAlarmRecord*> entries = ViewEntries();
    const int selected = View().selected;
    if (selected < 0 || selected >= static_cast<int>(entries.size())) {
        ErrorBeep();
        return;
    }
    // Copied because setting the bit may change the list that the pointer leads into.
    const SAlarmRecord entry = *entries[static_cast<size_t>(selected)];
    const uint8_t state = AcknowledgedState(entry);
    if (state == 0) {
        ErrorBeep();
        return;
    }
    if (m_hooks.setErrorBit)
        m_hooks.setErrorBit(entry.tagIndex, state);
    RefreshPlcErrorFlag(true);
}

// System messages have no help text of their own here, hence the beep. An entry without a
// definition is passed over in silence.
void CAlarmManager::ShowSelectedHelp()
{
    if (CurrentView() == ViewKind::SystemHistory) {
        ErrorBeep();
        return;
    }
    const std::vector<const SAlarmRecord*> entries = ViewEntries();
    const int selected = View().selected;
    if (selected < 0 || selected >= static_cast<int>(entries.size()))
        return;
    const uint8_t* def = m_hooks.bitDefinition ? m_hooks.bitDefinition(entries[static_cast<size_t>(selected)]->tagIndex)
                                               : nullptr;
    if (def != nullptr && m_hooks.showHelp)
        m_hooks.showHelp(Word16At(def, kDefHelpText));
}

void CAlarmManager::TouchList(int x, int y)
{
    if (!m_drawn || m_object.empty() || x < ObjectCoordinate(kObjectX1) || x > ObjectCoordinate(kObjectX2))
        return;
    const int line = (y - ObjectCoordinate(kObjectY1) - 1) / m_lineHeight;
    // The top edge needs its own test, because -1 / 20 rounds to 0 and would hit the first line.
    if (y <= ObjectCoordinate(kObjectY1) || line >= m_visibleLines)
        return;
    const std::vector<const SAlarmRecord*> entries = ViewEntries();
    SViewPosition& view = View();
    const int entry = view.first + line;
    if (entry >= static_cast<int>(entries.size()))
        return;
    const int old = view.selected;
    view.selected = entry;
    if (m_canvas != nullptr) {
        for (int redrawn : {old, entry})
            if (redrawn - view.first >= 0 && redrawn - view.first < m_visibleLines)
                DrawLine(redrawn - view.first, entries);
    }
    // A touch selects and acknowledges in one step; in the history views it therefore ends in a
    // beep.
    AcknowledgeSelected();
}
