#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/SramLayout.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The history log of SRAM.DAT in memory; a write can be made to fail.
class CMemoryLog : public CSramHistoryStore {
public:
    Bytes bytes = Bytes(sram::kHistorySize, 0xFF);
    bool failWrites = false;
    std::function<void()> onFailedWrite;

    bool Write(uint32_t offset, uint32_t count, const void* data) override
    {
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
        if (offset + count > bytes.size())
            return false;
        std::memcpy(data, bytes.data() + offset, count);
        return true;
    }
    Bytes Record(uint32_t n) const
    {
        return Bytes(bytes.begin() + n * 14, bytes.begin() + n * 14 + 14);
    }
};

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
    Bytes Counters() const { return Bytes(bytes.begin() + 512, bytes.begin() + 516); }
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
    return {0, type, static_cast<uint8_t>(message), static_cast<uint8_t>(message >> 8), 0, 0, 1, 0, 2, 0, 0x39, 0x30};
}

class AlarmManagerTest : public ::testing::Test {
protected:
    CMemoryLog log;
    CMemoryParams params;
    std::vector<Bytes> defs = {Definition(1, 7), Definition(2, 8), Definition(3, 9), Definition(1, 99)};
    std::vector<std::pair<int, int32_t>> reports;
    std::vector<std::pair<uint16_t, uint8_t>> restored;
    std::vector<std::pair<uint16_t, uint16_t>> moved;
    std::vector<bool> plcFlag;
    int written = 0;
    CAlarmManager alarms{log, params};

    void SetUp() override
    {
        CAlarmManager::SHooks hooks;
        hooks.bitDefinition = [this](uint16_t index) -> const uint8_t* {
            return index < defs.size() ? defs[index].data() : nullptr;
        };
        hooks.errorBitCount = [this] { return static_cast<uint16_t>(defs.size()); };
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
        return {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(message),
                static_cast<uint8_t>(message >> 8), kind, state, 5, 6, 7, 8, 9, 0, 0xEA, 0x07};
    }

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
    std::memcpy(record.data() + 40, lists, sizeof lists);
    const auto groups = SAlarmGroups::FromObjectRecord(record.data(), record.size());
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->errors, (std::vector<uint16_t>{7, 0x110}));
    EXPECT_EQ(groups->warnings, (std::vector<uint16_t>{8}));
    EXPECT_EQ(groups->messages, (std::vector<uint16_t>{9}));
    EXPECT_TRUE(groups->Contains(1, 0x110));
    EXPECT_FALSE(groups->Contains(2, 7));  // an error group does not show warnings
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
    EXPECT_EQ(log.Record(3), Bytes(14, 0xFF));
    EXPECT_EQ(params.Counters(), (Bytes{3, 0, 0, 0}));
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
    EXPECT_EQ(alarms.WriteCounter(), 3);
}

TEST_F(AlarmManagerTest, AWarningThatComesAndGoesWritesTwoRecordsAndIsListedOnlyWhileActive)
{
    alarms.OnErrorBitChange(1, 1);
    EXPECT_EQ(ActualStates(), (std::vector<uint8_t>{1}));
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
    EXPECT_TRUE(alarms.AppendHistory(100, 16, 0, 1));
    EXPECT_EQ(log.Record(0), Golden(0, 16, 100, 1));
    defs.clear();
    EXPECT_FALSE(alarms.AppendHistory(100, 16, 0, 1));
    EXPECT_EQ(alarms.WriteCounter(), 1);
}

TEST_F(AlarmManagerTest, TheRecordAfterAFullLogCompactsItToTheLastRecordsBeforeItIsWritten)
{
    FillLog(sram::kHistoryRecords);
    params.SetCounters(9360, 9360 - 4096);
    ASSERT_TRUE(alarms.LoadCounters());
    const Bytes oldest = log.Record(9360 - 4096);
    const Bytes newest = log.Record(9359);
    alarms.OnErrorBitChange(0, 1);
    EXPECT_EQ(log.Record(0), oldest);
    EXPECT_EQ(log.Record(4095), newest);
    EXPECT_EQ(log.Record(4096), Golden(0, 7, 1, 1));
    EXPECT_EQ(log.Record(4097), Bytes(14, 0xFF));
    // The new error is listed after the list was rebuilt from the compacted log.
    ASSERT_FALSE(alarms.ActualList().empty());
    EXPECT_EQ(alarms.ActualList().back().tagIndex, 0);
    EXPECT_EQ(alarms.ActualList().back().state, 1);
    // Still at most 4096 visible records.
    EXPECT_EQ(params.Counters(), (Bytes{0x01, 0x10, 1, 0}));
    // The printer hears that the history moved down.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], (std::pair<uint16_t, uint16_t>{4096, 9360 - 4096}));
}

struct SCounterCase {
    const char* name;
    uint16_t write;
    uint16_t read;
    bool valid;
    friend void PrintTo(const SCounterCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmCounterTest : public AlarmManagerTest, public ::testing::WithParamInterface<SCounterCase> {};

TEST_P(AlarmCounterTest, CountersOutsideTheLogResetTheHistoryAndAreReported)
{
    const SCounterCase& c = GetParam();
    std::memset(log.bytes.data(), 0, log.bytes.size());
    params.SetCounters(c.write, c.read);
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
    EXPECT_EQ(log.Record(9359), Bytes(14, 0xFF));
    // A record now goes to the start of the log, never into the parameter area.
    alarms.OnErrorBitChange(0, 1);
    EXPECT_EQ(log.Record(0), Golden(0, 7, 1, 1));
}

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
        ASSERT_LT(failures, 3);
        alarms.AppendHistory(100, 16, 0, 1);
    };
    alarms.OnErrorBitChange(1, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(alarms.WriteCounter(), 0);
    EXPECT_EQ(params.Counters(), (Bytes{0, 0, 0, 0}));
    // A record that never reached the log is not in the history view either.
    EXPECT_TRUE(alarms.HistoryList().empty());
    EXPECT_EQ(written, 0);
}

TEST_F(AlarmManagerTest, AFullActualListRefusesTheNextEntryAndReportsItsLimit)
{
    for (uint16_t i = 0; i < CAlarmManager::kActualLimit; ++i)
        alarms.AddActualEntry(1, 7, 0, 1);
    EXPECT_TRUE(reports.empty());
    alarms.AddActualEntry(1, 7, 0, 1);
    EXPECT_EQ(alarms.ActualList().size(), 1023u);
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
    hooks.errorBitCount = [this] { return static_cast<uint16_t>(defs.size()); };
    hooks.restoreErrorBit = [this](uint16_t index, uint8_t state) { restored.emplace_back(index, state); };
    next.SetHooks(hooks);
    next.AttachGroups(SAlarmGroups{{7}, {8}, {9}});
    ASSERT_TRUE(next.LoadCounters());
    EXPECT_EQ(next.WriteCounter(), 5);
    next.BuildHistoryList(true);
    // The error that went unacknowledged is still listed; the gone warning and the error of
    // no group are not.
    ASSERT_EQ(next.ActualList().size(), 1u);
    EXPECT_EQ(next.ActualList()[0].tagIndex, 0);
    EXPECT_EQ(next.ActualList()[0].state, 0);
    EXPECT_EQ(restored, (std::vector<std::pair<uint16_t, uint8_t>>{{0, 0}}));
    EXPECT_EQ(next.HistoryList().size(), 4u);
    // Without the group filter the error of no group is listed as well, oldest first.
    next.RebuildActualList(false);
    ASSERT_EQ(next.ActualList().size(), 2u);
    EXPECT_EQ(next.ActualList()[0].tagIndex, 3);
    EXPECT_EQ(next.ActualList()[1].tagIndex, 0);
}

TEST_F(AlarmManagerTest, BothSourcesOfThePlcErrorFlagAgreeOnAnAcknowledgedErrorThatWent)
{
    alarms.SetAcknowledgeActive(true);
    alarms.OnErrorBitChange(0, 1);
    alarms.RefreshPlcErrorFlag(true);
    alarms.RefreshPlcErrorFlag(false);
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
    EXPECT_TRUE(alarms.ActualList().empty());
    EXPECT_TRUE(alarms.HistoryList().empty());
}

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
    EXPECT_FALSE(plcFlag[0]);
}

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
    EXPECT_EQ(log.Record(start), Bytes(14, 0xFF));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], (std::pair<uint16_t, uint16_t>{2, 3}));
}

struct SPurgeCase {
    const char* name;
    bool acknowledgeActive;
    bool filtered;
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
    const std::vector<Bytes>& history = c.acknowledgeActive ? active : plain;
    for (uint32_t n = 0; n < history.size(); ++n)
        std::memcpy(log.bytes.data() + n * 14, history[n].data(), 14);
    params.SetCounters(static_cast<uint16_t>(history.size()), 0);
    ASSERT_TRUE(alarms.LoadCounters());
    ASSERT_TRUE(alarms.PurgeHistory(c.filtered, c.mode));
    // What is kept fits behind the old records, which leave the visible history.
    const auto first = static_cast<uint32_t>(history.size());
    EXPECT_EQ(alarms.ReadCounter(), first);
    ASSERT_EQ(alarms.WriteCounter(), first + c.kept.size());
    for (uint32_t n = 0; n < c.kept.size(); ++n)
        EXPECT_EQ(log.Record(first + n), history[c.kept[n]]) << n;
    EXPECT_EQ(params.Counters()[0], first + c.kept.size());
}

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
