/*
 * Drives the alarm manager against stores held in memory and compares what it leaves there byte by
 * byte. A bit change goes in through OnErrorBitChange, takes its definition and time from the
 * fixture's hooks, and comes out as a 14-byte record in the log, a raised write counter in the
 * parameter area and an entry in the actual list. Tests that plant records or counters themselves
 * write the store bytes first and then call LoadCounters, since the manager keeps its own copy of
 * the counters. The second half adds a canvas that records what is drawn, and works the list by
 * scrolling, touching and acknowledging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "inspector/core/AlarmListCanvas.h"
#include "inspector/core/AlarmManager.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/SramLayout.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The history log of SRAM.DAT in memory; a write can be made to fail.
class CMemoryLog : public CSramHistoryStore {
public:
    // The log starts as 0xFF, so a record nobody wrote compares equal to Bytes(14, 0xFF).
    Bytes bytes = Bytes(sram::kHistorySize, 0xFF);
    bool failWrites = false;
    // Runs inside the failing Write, before it returns false, so a test can call back into the
    // manager while its append is still under way.
    std::function<void()> onFailedWrite;

    bool Write(uint32_t offset, uint32_t count, const void* data) override
    {
        // A write that ends exactly at the last byte still passes; one byte more fails in the same
        // way as failWrites.
        if (failWrites || offset + count > bytes.size()) {
            if (onFailedWrite)
                onFailedWrite();
            return false;
        }
        std::memcpy(bytes.data() + offset, data, count);
        return true;
    }
    bool Read(uint32_t offset, uint32_t count, void* data) override
    {
        // Reading ignores failWrites, so a test with failing writes can still look at the log.
        if (offset + count > bytes.size())
            return false;
        std::memcpy(data, bytes.data() + offset, count);
        return true;
    }
    // Counts from the start of the log and not from the read counter: record 2 is bytes 28 to 41.
    // n must be a record within the log.
    Bytes Record(uint32_t n) const
    {
        return Bytes(bytes.begin() + n * 14, bytes.begin() + n * 14 + 14);
    }
};

// The parameter area in memory. It starts zeroed, so both history counters begin at 0, which is an
// empty history. Its writes do not fail, so a failure in a test comes from the log alone.
class CMemoryParams : public CRetentiveStoreBase {
public:
    Bytes bytes = Bytes(sram::kParamSize, 0);

    bool Write(uint32_t offset, uint32_t count, const void* data) override
    {
        std::memcpy(bytes.data() + offset, data, count);
        return true;
    }
    bool Read(uint32_t offset, uint32_t count, void* data) override
    {
        std::memcpy(data, bytes.data() + offset, count);
        return true;
    }
    // The write counter and then the read counter, two bytes each with the low byte first. A write
    // counter of 4097 (0x1001) and a read counter of 1 give {0x01, 0x10, 1, 0}.
    Bytes Counters() const { return Bytes(bytes.begin() + 512, bytes.begin() + 516); }
    // Changes the stored bytes only; the manager works with the new values once LoadCounters has
    // run.
    void SetCounters(uint16_t write, uint16_t read)
    {
        const uint8_t c[4] = {static_cast<uint8_t>(write), static_cast<uint8_t>(write >> 8), static_cast<uint8_t>(read),
                              static_cast<uint8_t>(read >> 8)};
        std::memcpy(bytes.data() + 512, c, 4);
    }
};

// Type-3 definitions: bit 0 an error of message 7 (error number 12345), bit 1 a warning of
// message 8, bit 2 a message of message 9, bit 3 an error of message 99 that no group shows.
Bytes Definition(uint8_t type, uint16_t message)
{
    // The message number lies in bytes 2 and 3 and the error number in the last two, both low byte
    // first: 0x39 + 0x30 * 256 = 57 + 12288 = 12345.
    return {0, type, static_cast<uint8_t>(message), static_cast<uint8_t>(message >> 8), 0, 0, 1, 0, 2, 0, 0x39, 0x30};
}

// Joins the manager to the two stores and keeps what the hooks are told in vectors and a counter.
// The tests compare these whole, so a call too many or too few fails as well as a wrong value.
class AlarmManagerTest : public ::testing::Test {
protected:
    CMemoryLog log;
    CMemoryParams params;
    std::vector<Bytes> defs = {Definition(1, 7), Definition(2, 8), Definition(3, 9), Definition(1, 99)};
    std::vector<std::pair<int, int32_t>> reports;
    std::vector<std::pair<uint16_t, uint8_t>> restored;
    std::vector<std::pair<uint16_t, uint16_t>> moved;
    // One entry for each call of the hook, so its length tells how often the flag was reported and
    // not just its last value.
    std::vector<bool> plcFlag;
    int written = 0;
    // Declared after log and params, because members are constructed in the order of their
    // declaration and the manager is built from both stores.
    CAlarmManager alarms{log, params};

    void SetUp() override
    {
        CAlarmManager::SHooks hooks;
        // The pointer leads into the storage of defs, so it holds only until a test changes defs.
        // An index past the last definition gives null.
        hooks.bitDefinition = [this](uint16_t index) -> const uint8_t* {
            return index < defs.size() ? defs[index].data() : nullptr;
        };
        // Read from defs at each call: a test that clears defs has a project without error bits
        // from then on, with no need to set the hooks again.
        hooks.errorBitCount = [this] { return static_cast<uint16_t>(defs.size()); };
        // The time stands still, so the records written here end in the same eight bytes as those
        // of Golden and can be compared whole.
        hooks.now = [] { return CRuntimeClock{0, 5, 6, 7, 8, 9, 2026}; };
        hooks.restoreErrorBit = [this](uint16_t index, uint8_t state) { restored.emplace_back(index, state); };
        // As the tag image does: a real change is reported back.
        hooks.setErrorBit = [this](uint16_t index, uint8_t state) { alarms.OnErrorBitChange(index, state); };
        hooks.recordWritten = [this] { ++written; };
        hooks.unacknowledgedErrors = [this](bool on) { plcFlag.push_back(on); };
        hooks.historyMoved = [this](uint16_t count, uint16_t dropped) { moved.emplace_back(count, dropped); };
        hooks.report = [this](int number, const char*, int32_t value) { reports.emplace_back(number, value); };
        alarms.SetHooks(hooks);
        alarms.AttachGroups(SAlarmGroups{{7}, {8}, {9}});
    }

    // The record as it stands in the log, written by hand: index, message number, kind,
    // state, 5 s 6 min 7 h, day 8, month 9, a spare byte, year 2026.
    static Bytes Golden(uint16_t index, uint16_t message, uint8_t kind, uint8_t state)
    {
        // The year comes low byte first: 2026 is 0x07EA, so 0xEA stands before 0x07.
        return {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(message),
                static_cast<uint8_t>(message >> 8), kind, state, 5, 6, 7, 8, 9, 0, 0xEA, 0x07};
    }

    // The states in list order. 1 is active and 3 acknowledged while active; 0 is gone but not
    // acknowledged, and 2 acknowledged after it went, which takes an error off the list.
    std::vector<uint8_t> ActualStates() const
    {
        std::vector<uint8_t> states;
        for (const SAlarmRecord& entry : alarms.ActualList())
            states.push_back(entry.state);
        return states;
    }

    // Fills the log with n warnings of bit 1 whose seconds count the record number.
    void FillLog(uint32_t n)
    {
        // The time makes the records tell apart: record 3725 gets 5 s, 2 min and 1 h. The bytes go
        // straight into the store, so the counters do not move and the caller has to set them.
        for (uint32_t i = 0; i < n; ++i) {
            Bytes record = Golden(1, 8, 2, 1);
            record[6] = static_cast<uint8_t>(i % 60);
            record[7] = static_cast<uint8_t>(i / 60 % 60);
            record[8] = static_cast<uint8_t>(i / 3600);
            std::memcpy(log.bytes.data() + i * 14, record.data(), 14);
        }
    }
};

TEST(AlarmRecord, EncodesAndDecodesTheFourteenBytesOfTheLog)
{
    SAlarmRecord record;
    record.tagIndex = 0x0102;
    record.messageNumber = 0x0304;
    record.kind = 1;
    record.state = 3;
    record.second = 5;
    record.minute = 6;
    record.hour = 7;
    record.day = 8;
    record.month = 9;
    record.year = 2026;
    // The two bytes of the index, of the message number and of the year all differ, so a swapped
    // pair would show. The twelfth byte belongs to no field and is 0.
    const std::array<uint8_t, 14> golden = {0x02, 0x01, 0x04, 0x03, 1, 3, 5, 6, 7, 8, 9, 0, 0xEA, 0x07};
    EXPECT_EQ(record.Encode(), golden);
    const SAlarmRecord back = SAlarmRecord::Decode(golden.data());
    EXPECT_EQ(back.Encode(), golden);
    EXPECT_EQ(back.year, 2026);
}

TEST(AlarmGroups, ReadsTheThreeListsOfTheAlarmListObject)
{
    Bytes record(48, 0);
    record[34] = 2;  // errors
    record[35] = 1;  // warnings
    record[36] = 1;  // messages
    const uint8_t lists[] = {7, 0, 0x10, 0x01, 8, 0, 9, 0};
    // The three lists follow one another from byte 40 without gaps, two bytes a number and low
    // byte first. Four numbers end exactly at byte 48, which is why a length of 47 is refused
    // below.
    std::memcpy(record.data() + 40, lists, sizeof lists);
    const auto groups = SAlarmGroups::FromObjectRecord(record.data(), record.size());
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->errors, (std::vector<uint16_t>{7, 0x110}));
    EXPECT_EQ(groups->warnings, (std::vector<uint16_t>{8}));
    EXPECT_EQ(groups->messages, (std::vector<uint16_t>{9}));
    EXPECT_TRUE(groups->Contains(1, 0x110));
    EXPECT_FALSE(groups->Contains(2, 7));  // an error group does not show warnings
    // 4711 stands in none of the lists: kind 100, the system messages, passes whatever the groups
    // hold.
    EXPECT_TRUE(groups->Contains(100, 4711));
    // Lists announced beyond the record are refused, not read.
    EXPECT_FALSE(SAlarmGroups::FromObjectRecord(record.data(), 47));
}

TEST_F(AlarmManagerTest, WithAcknowledgeActiveAnErrorThatComesIsAcknowledgedAndGoesWritesThreeRecords)
{
    alarms.SetAcknowledgeActive(true);
    alarms.OnErrorBitChange(0, 1);
    EXPECT_EQ(ActualStates(), (std::vector<uint8_t>{1}));
    alarms.OnErrorBitChange(0, 3);
    EXPECT_EQ(ActualStates(), (std::vector<uint8_t>{3}));
    alarms.OnErrorBitChange(0, 1);  // the PLC still reports the acknowledged error
    alarms.OnErrorBitChange(0, 0);
    EXPECT_TRUE(alarms.ActualList().empty());
    EXPECT_EQ(log.Record(0), Golden(0, 7, 1, 1));
    EXPECT_EQ(log.Record(1), Golden(0, 7, 1, 3));
    EXPECT_EQ(log.Record(2), Golden(0, 7, 1, 0));
    // The place behind the last record is still erased, so the fourth change did not write there.
    EXPECT_EQ(log.Record(3), Bytes(14, 0xFF));
    EXPECT_EQ(params.Counters(), (Bytes{3, 0, 0, 0}));
    // Four changes went in but three records came out: falling back from state 3 to 1 is no new
    // event, and the error stays acknowledged until it goes.
    EXPECT_EQ(written, 3);
}

TEST_F(AlarmManagerTest, WithoutAcknowledgeActiveAnErrorThatWentStaysListedUntilAcknowledged)
{
    alarms.OnErrorBitChange(0, 1);
    alarms.OnErrorBitChange(0, 0);
    EXPECT_EQ(ActualStates(), (std::vector<uint8_t>{0}));
    alarms.OnErrorBitChange(0, 2);
    EXPECT_TRUE(alarms.ActualList().empty());
    EXPECT_EQ(log.Record(2), Golden(0, 7, 1, 2));
    // The actual list is empty by now, yet the log keeps the coming, the going and the
    // acknowledgement.
    EXPECT_EQ(alarms.WriteCounter(), 3);
}

TEST_F(AlarmManagerTest, AWarningThatComesAndGoesWritesTwoRecordsAndIsListedOnlyWhileActive)
{
    alarms.OnErrorBitChange(1, 1);
    EXPECT_EQ(ActualStates(), (std::vector<uint8_t>{1}));
    // A warning needs no acknowledgement, so state 0 takes it off the list at once, where an error
    // would stay.
    alarms.OnErrorBitChange(1, 0);
    EXPECT_TRUE(alarms.ActualList().empty());
    EXPECT_EQ(log.Record(0), Golden(1, 8, 2, 1));
    EXPECT_EQ(log.Record(1), Golden(1, 8, 2, 0));
    EXPECT_EQ(alarms.WriteCounter(), 2);
    // The history view shows both, messages never.
    alarms.OnErrorBitChange(2, 1);
    EXPECT_EQ(alarms.HistoryList().size(), 2u);
}

TEST_F(AlarmManagerTest, AnErrorOutsideTheGroupsIsLoggedButNotListed)
{
    alarms.OnErrorBitChange(3, 1);
    EXPECT_TRUE(alarms.ActualList().empty());
    EXPECT_EQ(log.Record(0), Golden(3, 99, 1, 1));
}

TEST_F(AlarmManagerTest, ASystemMessageIsLoggedOnlyWhenTheProjectHasErrorBits)
{
    // The arguments are kind, message number, index and state, while Golden takes the index and
    // the message number first.
    EXPECT_TRUE(alarms.AppendHistory(100, 16, 0, 1));
    EXPECT_EQ(log.Record(0), Golden(0, 16, 100, 1));
    defs.clear();
    // With defs empty the hook counts 0 error bits. The append is then refused with false and the
    // write counter stays at 1.
    EXPECT_FALSE(alarms.AppendHistory(100, 16, 0, 1));
    EXPECT_EQ(alarms.WriteCounter(), 1);
}

TEST_F(AlarmManagerTest, TheRecordAfterAFullLogCompactsItToTheLastRecordsBeforeItIsWritten)
{
    FillLog(sram::kHistoryRecords);
    // The log is full with 9360 records, and the read counter 9360 - 4096 = 5264 leaves the last
    // 4096 of them visible. The next record has no place until those have moved to the start.
    params.SetCounters(9360, 9360 - 4096);
    ASSERT_TRUE(alarms.LoadCounters());
    // Both are copied out before the change, because the compaction rewrites the log from record 0
    // on. Old record 5264 becomes record 0, and 9359 becomes 9359 - 5264 = 4095.
    const Bytes oldest = log.Record(9360 - 4096);
    const Bytes newest = log.Record(9359);
    alarms.OnErrorBitChange(0, 1);
    EXPECT_EQ(log.Record(0), oldest);
    EXPECT_EQ(log.Record(4095), newest);
    EXPECT_EQ(log.Record(4096), Golden(0, 7, 1, 1));
    // FillLog had filled this place too; that it reads 0xFF shows the compaction erasing the old
    // records behind the kept ones.
    EXPECT_EQ(log.Record(4097), Bytes(14, 0xFF));
    // The new error is listed after the list was rebuilt from the compacted log.
    ASSERT_FALSE(alarms.ActualList().empty());
    EXPECT_EQ(alarms.ActualList().back().tagIndex, 0);
    EXPECT_EQ(alarms.ActualList().back().state, 1);
    // Still at most 4096 visible records.
    EXPECT_EQ(params.Counters(), (Bytes{0x01, 0x10, 1, 0}));
    // The printer hears that the history moved down.
    ASSERT_EQ(moved.size(), 1u);
    // The pair holds the records kept and the records dropped in front of them, so an old position
    // n is now n - 5264.
    EXPECT_EQ(moved[0], (std::pair<uint16_t, uint16_t>{4096, 9360 - 4096}));
}

// A pair of stored counters and whether LoadCounters takes them as they are or starts the history
// anew.
struct SCounterCase {
    const char* name;
    uint16_t write;
    uint16_t read;
    bool valid;
    // googletest finds this through argument-dependent lookup and prints the name instead of the
    // bytes of the struct.
    friend void PrintTo(const SCounterCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmCounterTest : public AlarmManagerTest, public ::testing::WithParamInterface<SCounterCase> {};

TEST_P(AlarmCounterTest, CountersOutsideTheLogResetTheHistoryAndAreReported)
{
    const SCounterCase& c = GetParam();
    // The log of the fixture is already 0xFF; zeroing it first is what makes the erasing by a
    // reset visible.
    std::memset(log.bytes.data(), 0, log.bytes.size());
    params.SetCounters(c.write, c.read);
    // True for the bad pairs as well: they are put right and reported, not treated as a failure to
    // load.
    EXPECT_TRUE(alarms.LoadCounters());
    if (c.valid) {
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(alarms.WriteCounter(), c.write);
        EXPECT_EQ(alarms.ReadCounter(), c.read);
        return;
    }
    EXPECT_EQ(reports, (std::vector<std::pair<int, int32_t>>{{18, 0}}));
    EXPECT_EQ(params.Counters(), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(log.Record(0), Bytes(14, 0xFF));
    // The last record is checked as well as the first, so a reset that erased just the start of
    // the log would fail.
    EXPECT_EQ(log.Record(9359), Bytes(14, 0xFF));
    // A record now goes to the start of the log, never into the parameter area.
    alarms.OnErrorBitChange(0, 1);
    EXPECT_EQ(log.Record(0), Golden(0, 7, 1, 1));
}

// A pair is valid when the write counter lies within 9360 records and write minus read is between
// 0 and 4096. 9360 - 5264 = 4096 just passes, while 5000 - 0 is too much. 9361 - 9000 and 0xFFFF -
// 0xFFF0 are small enough, but both write counters lie beyond the log.
INSTANTIATE_TEST_SUITE_P(Counters, AlarmCounterTest,
                         ::testing::Values(SCounterCase{"Empty", 0, 0, true}, SCounterCase{"FullLog", 9360, 5264, true},
                                           SCounterCase{"WriteBeyondTheLog", 9361, 9000, false},
                                           SCounterCase{"BothNegative", 0xFFFF, 0xFFF0, false},
                                           SCounterCase{"ReadAfterWrite", 3, 5, false},
                                           SCounterCase{"MoreThanTheVisibleHistory", 5000, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmManagerTest, AFailingLogWriteIsReportedWithoutLoggingTheReportAgain)
{
    int failures = 0;
    log.failWrites = true;
    // The store reports message 16, and reporting records it in the history.
    log.onFailedWrite = [&] {
        ++failures;
        // Ends the recursion should the manager log the report again: each nested append would
        // fail and come back here, and the assertion leaves the callback at the third call.
        ASSERT_LT(failures, 3);
        alarms.AppendHistory(100, 16, 0, 1);
    };
    alarms.OnErrorBitChange(1, 1);
    // The nested AppendHistory came back without trying a write, otherwise the callback would have
    // run a second time.
    EXPECT_EQ(failures, 1);
    // The counter moves only after a write that succeeded, so the next record will take the place
    // of the failed one.
    EXPECT_EQ(alarms.WriteCounter(), 0);
    EXPECT_EQ(params.Counters(), (Bytes{0, 0, 0, 0}));
    // A record that never reached the log is not in the history view either.
    EXPECT_TRUE(alarms.HistoryList().empty());
    // The recordWritten hook stays silent too, so nobody is told of a record that does not exist.
    EXPECT_EQ(written, 0);
}

TEST_F(AlarmManagerTest, AFullActualListRefusesTheNextEntryAndReportsItsLimit)
{
    // The same entry is added over and over: AddActualEntry does not look for one that is already
    // there, so a single bit is enough to fill the list.
    for (uint16_t i = 0; i < CAlarmManager::kActualLimit; ++i)
        alarms.AddActualEntry(1, 7, 0, 1);
    EXPECT_TRUE(reports.empty());
    alarms.AddActualEntry(1, 7, 0, 1);
    EXPECT_EQ(alarms.ActualList().size(), 1023u);
    // Report 2 names 1024 as its value although the list holds 1023 entries, and it comes with the
    // refused entry, not with the last one that fitted.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int32_t>>{{2, 1024}}));
}

TEST_F(AlarmManagerTest, ANewRunRebuildsTheActualListFromTheKeptLog)
{
    alarms.OnErrorBitChange(0, 1);
    alarms.OnErrorBitChange(1, 1);
    alarms.OnErrorBitChange(3, 1);
    alarms.OnErrorBitChange(0, 0);
    alarms.OnErrorBitChange(1, 0);
    CAlarmManager next(log, params);
    CAlarmManager::SHooks hooks;
    // The new manager gets no bitDefinition, so the kinds and message numbers of the rebuilt list
    // have to come from the log records.
    hooks.errorBitCount = [this] { return static_cast<uint16_t>(defs.size()); };
    hooks.restoreErrorBit = [this](uint16_t index, uint8_t state) { restored.emplace_back(index, state); };
    next.SetHooks(hooks);
    next.AttachGroups(SAlarmGroups{{7}, {8}, {9}});
    // The counters come first, since they mark the part of the log that the lists are built from.
    ASSERT_TRUE(next.LoadCounters());
    EXPECT_EQ(next.WriteCounter(), 5);
    next.BuildHistoryList(true);
    // The error that went unacknowledged is still listed; the gone warning and the error of
    // no group are not.
    ASSERT_EQ(next.ActualList().size(), 1u);
    EXPECT_EQ(next.ActualList()[0].tagIndex, 0);
    EXPECT_EQ(next.ActualList()[0].state, 0);
    // Restored is the bit that stays listed, with its last state. The warning that went and the
    // error outside the groups are not handed back.
    EXPECT_EQ(restored, (std::vector<std::pair<uint16_t, uint8_t>>{{0, 0}}));
    // Five records less the one of bit 3, whose message 99 is in no group.
    EXPECT_EQ(next.HistoryList().size(), 4u);
    // Without the group filter the error of no group is listed as well, oldest first.
    next.RebuildActualList(false);
    ASSERT_EQ(next.ActualList().size(), 2u);
    // The age counts from the last change: bit 3 came with the third record, while bit 0 went with
    // the fourth and so stands behind it.
    EXPECT_EQ(next.ActualList()[0].tagIndex, 3);
    EXPECT_EQ(next.ActualList()[1].tagIndex, 0);
}

TEST_F(AlarmManagerTest, BothSourcesOfThePlcErrorFlagAgreeOnAnAcknowledgedErrorThatWent)
{
    alarms.SetAcknowledgeActive(true);
    alarms.OnErrorBitChange(0, 1);
    // Each call reports the flag once, whatever its argument. The bit changes of this test report
    // nothing, so the four entries compared at the end belong to the four calls.
    alarms.RefreshPlcErrorFlag(true);
    alarms.RefreshPlcErrorFlag(false);
    // State 3 acknowledges the error while it is active, so its going needs nothing more and the
    // flag falls.
    alarms.OnErrorBitChange(0, 3);
    alarms.OnErrorBitChange(0, 0);
    alarms.RefreshPlcErrorFlag(true);
    alarms.RefreshPlcErrorFlag(false);
    EXPECT_EQ(plcFlag, (std::vector<bool>{true, true, false, false}));
}

TEST_F(AlarmManagerTest, AnErrorThatWentUnacknowledgedKeepsThePlcErrorFlagFromBothSources)
{
    alarms.OnErrorBitChange(0, 1);
    alarms.OnErrorBitChange(0, 0);
    alarms.RefreshPlcErrorFlag(true);
    alarms.RefreshPlcErrorFlag(false);
    // State 2 acknowledges the error after it went; until then its state 0 held the flag up
    // although the bit was no longer active.
    alarms.OnErrorBitChange(0, 2);
    alarms.RefreshPlcErrorFlag(true);
    alarms.RefreshPlcErrorFlag(false);
    EXPECT_EQ(plcFlag, (std::vector<bool>{true, true, false, false}));
}

TEST_F(AlarmManagerTest, LoadingARecompiledProjectClearsTheLogAndBothCounters)
{
    alarms.OnErrorBitChange(0, 1);
    ASSERT_TRUE(alarms.ResetHistory());
    EXPECT_EQ(params.Counters(), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(log.Record(0), Bytes(14, 0xFF));
    // Both lists are emptied by the reset itself; no rebuild is called in between.
    EXPECT_TRUE(alarms.ActualList().empty());
    EXPECT_TRUE(alarms.HistoryList().empty());
}

// One run of AcknowledgeAll: the option for active errors, the limit to the errors of the shown
// groups, and what is listed afterwards.
struct SAcknowledgeCase {
    const char* name;
    bool acknowledgeActive;
    bool onlyShown;
    // The bits still shown and their states, oldest change first.
    std::vector<std::pair<uint16_t, uint8_t>> listed;
    friend void PrintTo(const SAcknowledgeCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmAcknowledgeTest : public AlarmManagerTest, public ::testing::WithParamInterface<SAcknowledgeCase> {};

TEST_P(AlarmAcknowledgeTest, AcknowledgeAllAcknowledgesWhatMayBeAcknowledged)
{
    const SAcknowledgeCase& c = GetParam();
    alarms.SetAcknowledgeActive(c.acknowledgeActive);
    // Bit 0 comes and goes, bit 3 comes and stays; a warning of bit 1 is active.
    alarms.OnErrorBitChange(0, 1);
    alarms.OnErrorBitChange(0, 0);
    alarms.OnErrorBitChange(3, 1);
    alarms.OnErrorBitChange(1, 1);
    // Drops earlier reports, so the single one expected below belongs to what follows.
    plcFlag.clear();
    alarms.AcknowledgeAll(c.onlyShown);
    // The listed bits left, without the group filter.
    alarms.RebuildActualList(false);
    std::vector<std::pair<uint16_t, uint8_t>> listed;
    for (const SAlarmRecord& entry : alarms.ActualList())
        listed.emplace_back(entry.tagIndex, entry.state);
    EXPECT_EQ(listed, c.listed);
    // The warning stays active, and nothing of the groups is unacknowledged any more.
    ASSERT_EQ(plcFlag.size(), 1u);
    // In two of the cases bit 3 is still unacknowledged here. Its message 99 is in no group, so it
    // does not raise the flag.
    EXPECT_FALSE(plcFlag[0]);
}

// Acknowledging counts as a change and moves an entry to the end: in the second case bit 3 goes
// from state 1 to 3 and then stands behind the warning. In the third case it is outside the
// groups, so it keeps state 1 and its place.
INSTANTIATE_TEST_SUITE_P(
    Acknowledge, AlarmAcknowledgeTest,
    ::testing::Values(
        // Without the option only a gone error is acknowledged; it leaves the list.
        SAcknowledgeCase{"GoneErrorsOnly", false, false, {{3, 1}, {1, 1}}},
        // With it the active error of no group is acknowledged as well and stays listed.
        SAcknowledgeCase{"ActiveErrorsToo", true, false, {{1, 1}, {3, 3}}},
        SAcknowledgeCase{"OnlyTheShownGroups", true, true, {{3, 1}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmManagerTest, APurgeWhoseKeptRecordsDoNotFitBehindTheLogStartsTheLogAnew)
{
    const std::vector<Bytes> history = {Golden(0, 7, 1, 1), Golden(0, 7, 1, 0), Golden(0, 7, 1, 2),
                                        Golden(0, 16, 100, 1), Golden(1, 8, 2, 1)};
    // Five records from 9360 - 6 = 9354 on leave a single free place at the end of the log. The
    // purge keeps two, the system message and the warning, so they cannot go behind the old ones.
    const uint32_t start = sram::kHistoryRecords - 6;
    for (uint32_t n = 0; n < history.size(); ++n)
        std::memcpy(log.bytes.data() + (start + n) * 14, history[n].data(), 14);
    params.SetCounters(static_cast<uint16_t>(start + history.size()), static_cast<uint16_t>(start));
    ASSERT_TRUE(alarms.LoadCounters());
    ASSERT_TRUE(alarms.PurgeHistory(false, 22));
    EXPECT_EQ(params.Counters(), (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(log.Record(0), history[3]);
    EXPECT_EQ(log.Record(1), history[4]);
    EXPECT_EQ(log.Record(2), Bytes(14, 0xFF));
    // The old place is erased as well, so no stale record is left for the write counter to run
    // into later.
    EXPECT_EQ(log.Record(start), Bytes(14, 0xFF));
    ASSERT_EQ(moved.size(), 1u);
    // Two records were kept and three dropped, those of the finished error.
    EXPECT_EQ(moved[0], (std::pair<uint16_t, uint16_t>{2, 3}));
}

// One run of PurgeHistory: filtered limits it to the attached groups, and mode picks what is
// dropped.
struct SPurgeCase {
    const char* name;
    bool acknowledgeActive;
    bool filtered;
    // The cases use 21 and 22 for what is finished, errors and warnings alike, and 24 for system
    // messages.
    int mode;
    // The records kept, by their position in the history written below.
    std::vector<uint32_t> kept;
    friend void PrintTo(const SPurgeCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmPurgeTest : public AlarmManagerTest, public ::testing::WithParamInterface<SPurgeCase> {};

TEST_P(AlarmPurgeTest, KeepsWhatIsStillShownBehindTheWriteCounter)
{
    const SPurgeCase& c = GetParam();
    alarms.SetAcknowledgeActive(c.acknowledgeActive);
    // Without the option: bit 0 (of the groups) and bit 3 (of no group) each come, go and
    // are acknowledged; a warning of the groups comes and goes; a system message; a
    // warning of no group is still active.
    const std::vector<Bytes> plain = {Golden(0, 7, 1, 1),  Golden(0, 7, 1, 0),  Golden(0, 7, 1, 2), Golden(3, 99, 1, 1),
                                      Golden(3, 99, 1, 0), Golden(3, 99, 1, 2), Golden(1, 8, 2, 1), Golden(1, 8, 2, 0),
                                      Golden(0, 16, 100, 1), Golden(2, 9, 2, 1)};
    // With it: bits 0 and 3 come and are acknowledged while still active.
    const std::vector<Bytes> active = {Golden(0, 7, 1, 1), Golden(0, 7, 1, 3), Golden(3, 99, 1, 1),
                                       Golden(3, 99, 1, 3), Golden(1, 8, 2, 1), Golden(1, 8, 2, 0),
                                       Golden(0, 16, 100, 1), Golden(2, 9, 2, 1)};
    // The two histories differ in length, 10 and 8 records, so the positions in kept belong to the
    // one chosen here.
    const std::vector<Bytes>& history = c.acknowledgeActive ? active : plain;
    for (uint32_t n = 0; n < history.size(); ++n)
        std::memcpy(log.bytes.data() + n * 14, history[n].data(), 14);
    params.SetCounters(static_cast<uint16_t>(history.size()), 0);
    ASSERT_TRUE(alarms.LoadCounters());
    ASSERT_TRUE(alarms.PurgeHistory(c.filtered, c.mode));
    // What is kept fits behind the old records, which leave the visible history.
    const auto first = static_cast<uint32_t>(history.size());
    // The old records stay in the log, and the read counter simply moves past them. For the case
    // that keeps {8, 9}, ten records give a read counter of 10 and a write counter of 12.
    EXPECT_EQ(alarms.ReadCounter(), first);
    ASSERT_EQ(alarms.WriteCounter(), first + c.kept.size());
    for (uint32_t n = 0; n < c.kept.size(); ++n)
        EXPECT_EQ(log.Record(first + n), history[c.kept[n]]) << n;
    // Shows that the new write counter also reached the parameter area; the counts here are small
    // enough for its low byte.
    EXPECT_EQ(params.Counters()[0], first + c.kept.size());
}

// Mode 21 with the filter drops 0 to 2, the error of the groups, and 6 and 7, the warning that
// went; bit 3 stays because it is in no group. Without the filter 3 to 5 go too. Record 9 stays in
// each case, as its warning is still active.
INSTANTIATE_TEST_SUITE_P(
    Purge, AlarmPurgeTest,
    ::testing::Values(SPurgeCase{"FinishedErrorsOfTheGroups", false, true, 21, {3, 4, 5, 8, 9}},
                      SPurgeCase{"FinishedErrorsOfAllGroups", false, false, 22, {8, 9}},
                      SPurgeCase{"SystemMessages", false, false, 24, {0, 1, 2, 3, 4, 5, 6, 7, 9}},
                      // An error acknowledged while active is still shown: its coming stays
                      // with it.
                      SPurgeCase{"AcknowledgedActiveErrors", true, false, 22, {0, 1, 2, 3, 6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Draws into a grid of palette indexes, six pixels a character, fonts eight pixels high.
class CGridCanvas : public CAlarmListCanvas {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 120;
    // 255 is none of the colours in kColours, so a pixel nobody drew cannot pass for the
    // background.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kWidth * kHeight, 255);
    struct SText {
        int x;
        int y;
        std::string text;
        uint8_t colour;
    };
    std::vector<SText> texts;
    int font = -1;

    bool SelectFont(int number) override
    {
        font = number;
        return true;
    }
    int FontHeight() override { return 8; }
    int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * 6; }
    // Both corners belong to the area, so a fill from 10 to 10 is one pixel wide.
    void Fill(int x1, int y1, int x2, int y2, uint8_t colour) override
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                Set(x, y, colour);
    }
    void Text(int x, int y, std::string_view text, uint8_t colour) override
    {
        // Texts are noted but not drawn into pixels, so At sees fills and lines alone.
        texts.push_back({x, y, std::string(text), colour});
    }
    void HorizontalLine(int x1, int x2, int y, uint8_t colour) override { Fill(x1, y, x2, y, colour); }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y * kWidth + x)]; }
    // The texts drawn on the line whose top is y, left to right.
    std::vector<std::string> Line(int y) const
    {
        // The order is that of drawing. Texts of earlier draws count too, so a test that draws
        // again clears them first.
        std::vector<std::string> line;
        for (const SText& text : texts)
            if (text.y == y)
                line.push_back(text.text);
        return line;
    }

private:
    void Set(int x, int y, uint8_t colour)
    {
        // Drawing outside the grid is dropped without a sign, as clipping would do.
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
            pixels[static_cast<size_t>(y * kWidth + x)] = colour;
    }
};

// An alarm list object at (10, 20)..(309, 62): 4 lines of 10 pixels, state, number,
// date/time and text columns, font 2, the error group 7, the warning group 8.
Bytes AlarmListObject()
{
    // 44 bytes are the 22 words the record gives as its length. The two message numbers at bytes
    // 40 and 42 fill it to the end, and the count of messages in byte 36 stays 0.
    Bytes record(44, 0);
    record[0] = 22;  // words
    record[4] = 0xF1;  // 1009
    record[5] = 0x03;
    record[6] = 10;
    record[8] = 20;
    record[10] = 0x35;  // 309
    record[11] = 0x01;
    record[12] = 62;
    record[30] = 0x07;
    record[31] = 2;
    record[34] = 1;
    record[35] = 1;
    record[40] = 7;
    record[42] = 8;
    return record;
}

constexpr int kTop = 21;      // the first line's top
constexpr int kLine = 10;     // font height 8 x 5 / 4
// Each index has a value of its own, so a pixel or text shows which colour was asked for: 0 is the
// background, 1 an error and 3 a warning.
constexpr uint8_t kColours[8] = {40, 41, 42, 43, 44, 45, 46, 47};

// Adds the canvas, the list object and the display hooks to the base fixture, so a test can raise
// bits and look at the drawn lines.
class AlarmListTest : public AlarmManagerTest {
protected:
    CGridCanvas canvas;
    std::vector<std::pair<int, int>> beeps;
    std::vector<uint16_t> helps;
    std::vector<uint16_t> states;

    void SetUp() override
    {
        AlarmManagerTest::SetUp();
        // Starts from the hooks already set, because SetHooks takes the whole set and a fresh one
        // would lose those of the base fixture.
        CAlarmManager::SHooks hooks = alarms.Hooks();
        hooks.colour = [](int index) { return kColours[index]; };
        // The carriage return lets the tests see that a line shows the text only up to it.
        hooks.errorText = [](uint16_t number) { return "Text " + std::to_string(number) + "\rsecond line"; };
        hooks.timeText = [](const SAlarmRecord& record, uint16_t) { return "T" + std::to_string(record.second); };
        hooks.beep = [this](int hertz, int ms) { beeps.emplace_back(hertz, ms); };
        hooks.showHelp = [this](uint16_t number) { helps.push_back(number); };
        // The tests switch the view by putting its code into states; with states empty the actual
        // list is shown.
        hooks.stateBit = [this](uint16_t code) {
            return std::find(states.begin(), states.end(), code) != states.end();
        };
        alarms.SetHooks(hooks);
        alarms.SetCanvas(&canvas);
        const Bytes object = AlarmListObject();
        alarms.AttachListObject(object.data(), object.size());
        alarms.BuildHistoryList(true);
    }
    // Entries 0..n-1: errors of bits with message 7, each its own bit.
    void ListErrors(int n)
    {
        // The definitions are replaced before the bits are raised, so the bit count is n as well.
        // The bits come in rising order, which makes list entry i the one of bit i.
        defs.clear();
        for (int i = 0; i < n; ++i)
            defs.push_back(Definition(1, 7));
        for (int i = 0; i < n; ++i)
            alarms.OnErrorBitChange(static_cast<uint16_t>(i), 1);
    }
    static int LineTop(int line) { return kTop + line * kLine; }
};

TEST_F(AlarmListTest, TheFirstDrawShowsTheNewestEntriesInTheirColumnsAndMarksTheSelectedLine)
{
    alarms.OnErrorBitChange(0, 1);
    alarms.OnErrorBitChange(1, 1);
    alarms.DrawAlarmList(true);
    EXPECT_EQ(canvas.font, 2);
    EXPECT_EQ(alarms.LineHeight(), kLine);
    EXPECT_EQ(alarms.VisibleLines(), 4);
    // State "0" + 8 = 14 wide, number "88888" + 8 = 38, time "T58" + 8 = 26, then the text
    // cut at its carriage return.
    EXPECT_EQ(canvas.Line(LineTop(0)), (std::vector<std::string>{"1", "12345", "T5", "Text 1"}));
    // Two entries with four columns each; a text for an empty line would raise the count.
    ASSERT_EQ(canvas.texts.size(), 8u);
    EXPECT_EQ(canvas.texts[0].x, 10);
    // Each column starts where the one before ends: 10 + 14 = 24, 24 + 38 = 62, 62 + 26 = 88.
    EXPECT_EQ(canvas.texts[1].x, 24);
    EXPECT_EQ(canvas.texts[2].x, 62);
    EXPECT_EQ(canvas.texts[3].x, 88);
    EXPECT_EQ(canvas.texts[0].colour, kColours[1]);
    EXPECT_EQ(canvas.texts[4].colour, kColours[3]);  // the warning
    // The newest entry is selected: two lines one pixel inside its top and bottom.
    EXPECT_EQ(alarms.SelectedLine(), 1);
    EXPECT_EQ(canvas.At(300, LineTop(1) + 1), kColours[3]);
    EXPECT_EQ(canvas.At(300, LineTop(1) + kLine - 2), kColours[3]);
    EXPECT_EQ(canvas.At(300, LineTop(0) + 1), kColours[0]);
    // Lines without an entry and the object's border are the background.
    EXPECT_EQ(canvas.At(150, LineTop(3) + 4), kColours[0]);
    EXPECT_EQ(canvas.At(10, 20), kColours[0]);
}

TEST_F(AlarmListTest, TheCyclicUpdateDrawsOnlyWhenTheRedrawFlagIsSet)
{
    alarms.OnErrorBitChange(0, 1);
    alarms.DrawAlarmList(true);
    canvas.texts.clear();
    alarms.DrawAlarmList(false);
    EXPECT_TRUE(canvas.texts.empty());
    alarms.SetRedrawFlag(true);
    alarms.DrawAlarmList(false);
    EXPECT_FALSE(canvas.texts.empty());
    // The draw uses the flag up, so the next cyclic call draws nothing until it is set again.
    EXPECT_FALSE(alarms.IsRedrawFlagSet());
}

TEST_F(AlarmListTest, AnObjectLowerThanItsBorderStillShowsOneLine)
{
    Bytes object = AlarmListObject();
    object[12] = 21;  // one pixel high
    alarms.AttachListObject(object.data(), object.size());
    alarms.DrawAlarmList(true);
    // No line of 10 pixels fits between 20 and 21, so the count comes from its lower limit of one.
    EXPECT_EQ(alarms.VisibleLines(), 1);
}

TEST_F(AlarmListTest, ScrollingDownPastTheEndShowsTheLastLinesWithTheLastSelected)
{
    ListErrors(10);
    // Without this the newest entry would be selected, as in the first draw test.
    alarms.SetKeepPosition(true);
    alarms.DrawAlarmList(true);
    // Attaching starts the kept position at the first entry.
    EXPECT_EQ(alarms.SelectedLine(), 0);
    EXPECT_EQ(alarms.FirstShownLine(), 0);
    alarms.ScrollList(CAlarmManager::kPageDown);
    alarms.ScrollList(CAlarmManager::kPageDown);
    alarms.ScrollList(CAlarmManager::kPageDown);
    // Ten entries in four lines: the last page starts at 10 - 4 = 6 and is not scrolled further.
    EXPECT_EQ(alarms.FirstShownLine(), 6);
    EXPECT_EQ(alarms.SelectedLine(), 9);
    EXPECT_TRUE(beeps.empty());
    // The last entry is already selected, so nothing can move, and this is what beeps. The page
    // steps before it were silent.
    alarms.ScrollList(CAlarmManager::kLineDown);
    EXPECT_EQ(beeps, (std::vector<std::pair<int, int>>{{500, 100}}));
}

// One scroll command and the first shown and selected entries it should lead to.
struct SScrollCase {
    const char* name;
    int command;
    int first;
    int selected;
    friend void PrintTo(const SScrollCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmScrollTest : public AlarmListTest, public ::testing::WithParamInterface<SScrollCase> {};

// From the entry 5 selected with 2..5 shown, in a list of 10.
TEST_P(AlarmScrollTest, MovesTheSelectionAndTheShownLines)
{
    ListErrors(10);
    alarms.SetKeepPosition(true);
    alarms.DrawAlarmList(true);
    for (int i = 0; i < 5; ++i)
        alarms.ScrollList(CAlarmManager::kLineDown);
    // The selection goes 5, 4, 3, 4, 5. These entries are all among the shown 2..5, so the shown
    // lines stay where they are.
    alarms.ScrollList(CAlarmManager::kLineUp);
    alarms.ScrollList(CAlarmManager::kLineUp);
    alarms.ScrollList(CAlarmManager::kLineDown);
    alarms.ScrollList(CAlarmManager::kLineDown);
    ASSERT_EQ(alarms.FirstShownLine(), 2);
    ASSERT_EQ(alarms.SelectedLine(), 5);
    alarms.ScrollList(GetParam().command);
    EXPECT_EQ(alarms.FirstShownLine(), GetParam().first);
    EXPECT_EQ(alarms.SelectedLine(), GetParam().selected);
    EXPECT_TRUE(beeps.empty());
}

// One line down selects 6, which pushes the first shown line to 3. A page moves the selection by
// the four visible lines: up to 5 - 4 = 1, which becomes the first line, and down to 5 + 4 = 9,
// shown with the last page from 6.
INSTANTIATE_TEST_SUITE_P(Scroll, AlarmScrollTest,
                         ::testing::Values(SScrollCase{"LineUpStaysInView", CAlarmManager::kLineUp, 2, 4},
                                           SScrollCase{"LineDownStaysInView", CAlarmManager::kLineDown, 3, 6},
                                           SScrollCase{"PageUp", CAlarmManager::kPageUp, 1, 1},
                                           SScrollCase{"PageDown", CAlarmManager::kPageDown, 6, 9},
                                           SScrollCase{"ToTheFirst", CAlarmManager::kFirst, 0, 0},
                                           SScrollCase{"ToTheLast", CAlarmManager::kLast, 6, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmListTest, ScrollingUpAtTheFirstEntryOrAnEmptyListBeeps)
{
    alarms.DrawAlarmList(true);
    alarms.ScrollList(CAlarmManager::kLineUp);
    EXPECT_TRUE(beeps.empty());  // nothing listed: nothing happens
    alarms.OnErrorBitChange(0, 1);
    alarms.DrawAlarmList(true);
    alarms.ScrollList(CAlarmManager::kPageUp);
    // The single entry is already the first, so a page up has nowhere to go.
    EXPECT_EQ(beeps.size(), 1u);
}

TEST_F(AlarmListTest, AcknowledgingTheSelectedErrorFollowsTheAcknowledgeActiveOption)
{
    alarms.OnErrorBitChange(0, 1);
    alarms.DrawAlarmList(true);
    alarms.AcknowledgeSelected();
    EXPECT_EQ(beeps.size(), 1u);  // active, and the option is off
    EXPECT_EQ(ActualStates(), (std::vector<uint8_t>{1}));
    alarms.OnErrorBitChange(0, 0);
    alarms.DrawAlarmList(true);
    alarms.AcknowledgeSelected();
    EXPECT_TRUE(alarms.ActualList().empty());
    // Acknowledging reports the PLC flag by itself; no refresh is called here.
    EXPECT_EQ(plcFlag.back(), false);

    alarms.SetAcknowledgeActive(true);
    alarms.OnErrorBitChange(0, 1);
    alarms.DrawAlarmList(true);
    alarms.AcknowledgeSelected();
    EXPECT_EQ(ActualStates(), (std::vector<uint8_t>{3}));
    // Still the beep from the refusal above: with the option on, the active error is acknowledged
    // silently.
    EXPECT_EQ(beeps.size(), 1u);
}

TEST_F(AlarmListTest, TheHistoryViewsRefuseAcknowledgingAndShowTheirOwnRecords)
{
    alarms.OnErrorBitChange(0, 1);
    alarms.OnErrorBitChange(0, 0);
    alarms.AppendHistory(SAlarmRecord::kSystemError, 16, 0, 1);
    states = {CAlarmManager::kErrorHistoryBit};
    alarms.DrawAlarmList(true);
    // The coming and the going of the error; the system message belongs to the other view.
    EXPECT_EQ(alarms.ViewEntries().size(), 2u);
    alarms.AcknowledgeSelected();
    EXPECT_EQ(beeps.size(), 1u);
    alarms.ShowSelectedHelp();
    // The help number is the 2 in bytes 8 and 9 of the definition, not the message number 7.
    EXPECT_EQ(helps, (std::vector<uint16_t>{2}));

    states = {CAlarmManager::kSystemHistoryBit};
    // Both views draw on the same lines, so the old texts have to go before Line can tell what the
    // new view shows.
    canvas.texts.clear();
    alarms.DrawAlarmList(true);
    ASSERT_EQ(alarms.ViewEntries().size(), 1u);
    // A system record shows its own message number and the system message's text.
    EXPECT_EQ(canvas.Line(LineTop(0))[1], "00016");
    EXPECT_EQ(canvas.texts[0].colour, kColours[1]);
    alarms.ShowSelectedHelp();
    // A system record has no help to show, so the request beeps instead of calling the hook.
    EXPECT_EQ(beeps.size(), 2u);
}

TEST_F(AlarmListTest, APurgeShowsTheWaitPictureUntilItIsDone)
{
    std::vector<std::string> steps;
    CAlarmManager::SHooks hooks = alarms.Hooks();
    hooks.waitPicture = [&steps, this](bool shown) {
        // The write counter is read at the moment of the call, so each step also tells how far the
        // purge had come.
        steps.push_back(std::string(shown ? "shown " : "removed ") + std::to_string(alarms.WriteCounter()));
    };
    alarms.SetHooks(hooks);
    alarms.OnErrorBitChange(0, 1);
    alarms.OnErrorBitChange(0, 0);
    alarms.OnErrorBitChange(0, 2);
    alarms.PurgeHistory(true, 21);
    EXPECT_EQ(steps, (std::vector<std::string>{"shown 3", "removed 3"}));
    // The three records belong to one finished error and none is kept. The write counter therefore
    // stays at 3, and the read counter catches up with it, which leaves the history empty.
    EXPECT_EQ(alarms.ReadCounter(), 3);
}

TEST_F(AlarmListTest, ATouchOnALineSelectsItsEntryAndAcknowledgesIt)
{
    ListErrors(3);
    // The errors have to be gone, because the option is off and an active one would be refused.
    for (uint16_t i = 0; i < 3; ++i)
        alarms.OnErrorBitChange(i, 0);
    alarms.DrawAlarmList(true);
    EXPECT_EQ(alarms.SelectedLine(), 2);
    // One touch does both steps: it moves the selection from entry 2 to entry 0 and acknowledges
    // it.
    alarms.TouchList(100, LineTop(0) + 3);
    EXPECT_EQ(alarms.ActualList().size(), 2u);
    // Bit 0 has left the list, so the entry of bit 1 has moved up to the front.
    EXPECT_EQ(alarms.ActualList()[0].tagIndex, 1);
    // Below the last entry nothing is touched.
    alarms.TouchList(100, LineTop(3) + 3);
    EXPECT_EQ(alarms.ActualList().size(), 2u);
}

}  // namespace
