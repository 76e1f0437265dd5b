/*
 * Checks the file SRAM.DAT, which holds the message history followed by a block of parameters, and
 * the classes that read and write it. Most tests let CheckSramValidity create a file, change
 * single bytes or the project behind its back, run the check again and compare bytes and messages.
 * The check decides by size, marker, project name, compile stamp and history counters what is kept
 * and what is cleared. The last tests use the parameter and history stores directly and compare
 * how they report failures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "RuntimeTestSupport.h"
#include "inspector/core/RetentiveStore.h"
#include "inspector/core/SramAccess.h"
#include "inspector/core/SramFile.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/SramLayout.h"
#include "platform/FileBytes.h"
#include "support/CaseNames.h"
#include "support/Fifo.h"

namespace {

namespace fs = std::filesystem;

// The parameter offsets in sram count from here, while history offsets count from the start of the
// file. Tests that look at raw bytes must add this base themselves.
constexpr uint32_t kParams = sram::kParamBase;

class Sram : public test::RuntimeTest {
protected:
    void SetUp() override
    {
        // The base class resets the runtime globals, so the project name can only be set after it.
        test::RuntimeTest::SetUp();
        g_projectName = "Press";
        WriteProjectFile(7);
        fs::create_directories(folder.Path() / "DATA");
    }
    void WriteProjectFile(uint8_t stamp)
    {
        // Bytes 16 to 19 come back as the stored compile stamp: with stamp 7 they are 7, 0, 0,
        // 0x12. A different first byte stands for a recompiled project.
        std::string project(32, '\0');
        project[16] = static_cast<char>(stamp);
        project[19] = 0x12;
        Write("APPL/Press.VFX", project);
    }
    std::vector<uint8_t> Bytes() const { return platform::ReadFileBytes(folder.Path() / "DATA" / "SRAM.DAT").bytes; }
    // Rewrites the whole file with some bytes replaced. The file must exist and reach beyond the
    // last poked byte, as the copy doesn't check the range.
    void Poke(uint32_t offset, std::vector<uint8_t> bytes)
    {
        std::vector<uint8_t> all = Bytes();
        std::copy(bytes.begin(), bytes.end(), all.begin() + offset);
        ASSERT_TRUE(platform::WriteFileBytes(folder.Path() / "DATA" / "SRAM.DAT", all).ok);
    }
    std::vector<uint8_t> At(uint32_t offset, size_t count) const
    {
        const std::vector<uint8_t> all = Bytes();
        return std::vector<uint8_t>(all.begin() + offset, all.begin() + offset + static_cast<long>(count));
    }
    // A checked file of this project with history records and switches set.
    void PrepareUsedFile()
    {
        // This call creates the file, so it has to come before the first Poke.
        CheckSramValidity();
        Poke(0, {1, 2, 3});
        // Two 16-bit counters, low byte first: write 3 and read 1. They are a valid pair, so the
        // check alone gives no reason to clear the history.
        Poke(kParams + sram::kHistoryWriteCounter, {3, 0, 1, 0});
        Poke(kParams + sram::kWindowPositions, {10, 0, 20, 0});
        Poke(kParams + sram::kDateFormat, {1, 1, 4});
        Poke(kParams + sram::kRecipePositions, {9});
        // Leaves only the messages of the step under test for the comparison.
        messages.clear();
    }
};

TEST_F(Sram, AMissingFileIsCreatedWithItsMarkerAndTheProjectIdentity)
{
    CheckSramValidity();
    const std::vector<uint8_t> bytes = Bytes();
    // 9360 history records of 14 bytes are 131040 bytes; with 2048 bytes of parameters that makes
    // 133088.
    ASSERT_EQ(bytes.size(), 133088u);
    EXPECT_EQ(bytes[0], 0xFF) << "history cleared";
    EXPECT_EQ(bytes[sram::kHistorySize - 1], 0xFF);
    // Eight bytes of name padded with zeros, four of compile stamp, the four marker bytes AA 55 CC
    // 77, and four zeros.
    const std::vector<uint8_t> identity = {'P', 'r', 'e', 's', 's', 0, 0, 0, 7, 0, 0, 0x12, 0xAA, 0x55, 0xCC, 0x77, 0, 0, 0, 0};
    EXPECT_EQ(At(kParams + sram::kProjectName, 20), identity);
    EXPECT_TRUE(messages.empty()) << "a new file is not reported: " << (messages.empty() ? "" : messages[0]);
}

TEST_F(Sram, TheSameProjectInAnotherCaseKeepsHistoryAndSwitches)
{
    PrepareUsedFile();
    // The project file is still called Press.VFX, so both the file search and the comparison with
    // the stored name must ignore case.
    g_projectName = "PRESS";
    CheckSramValidity();
    EXPECT_EQ(At(0, 3), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(At(kParams + sram::kDateFormat, 3), (std::vector<uint8_t>{1, 1, 4}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Sram, ARecompiledProjectClearsHistoryAndSwitchesButKeepsWindowsAndSummerTime)
{
    PrepareUsedFile();
    // Same name, new stamp: this alone must clear the history.
    WriteProjectFile(8);
    CheckSramValidity();
    EXPECT_EQ(At(0, 3), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(At(kParams + sram::kHistoryWriteCounter, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    // The three bytes were 1, 1, 4. The outer two are reset and the middle one is kept.
    EXPECT_EQ(At(kParams + sram::kDateFormat, 3), (std::vector<uint8_t>{0, 1, 0})) << "769 survives";
    EXPECT_EQ(At(kParams + sram::kWindowPositions, 4), (std::vector<uint8_t>{10, 0, 20, 0}));
    EXPECT_EQ(At(kParams + sram::kRecipePositions, 1), std::vector<uint8_t>{0});
    EXPECT_EQ(At(kParams + sram::kCompileStamp, 1), std::vector<uint8_t>{8});
}

TEST_F(Sram, AnotherProjectStoresItsEightCharacterNameWithoutTouchingTheStamp)
{
    PrepareUsedFile();
    g_projectName = "LongProjectName";
    // The project file is looked up by the project name, so it has to be renamed too. Its content
    // stays, and with it the stamp 7.
    fs::rename(folder.Path() / "APPL" / "Press.VFX", folder.Path() / "APPL" / "LongProjectName.VFX");
    CheckSramValidity();
    // The cut name fills all eight bytes, so no terminator separates it from the stamp. Code that
    // reads the name must stop after eight characters.
    const std::vector<uint8_t> identity = {'L', 'o', 'n', 'g', 'P', 'r', 'o', 'j', 7, 0, 0, 0x12};
    EXPECT_EQ(At(kParams + sram::kProjectName, 12), identity);
    EXPECT_EQ(At(0, 1), std::vector<uint8_t>{0xFF});
    // The cut name is the same project next time.
    Poke(0, {5});
    CheckSramValidity();
    EXPECT_EQ(At(0, 1), std::vector<uint8_t>{5});
}

TEST_F(Sram, AShortFileIsExtendedAndReported)
{
    PrepareUsedFile();
    std::vector<uint8_t> bytes = Bytes();
    // What remains is the start of the history; the whole parameter block with the marker is gone.
    bytes.resize(1000);
    ASSERT_TRUE(platform::WriteFileBytes(folder.Path() / "DATA" / "SRAM.DAT", bytes).ok);
    CheckSramValidity();
    EXPECT_EQ(Bytes().size(), 133088u);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "<19> Size of file SRAM.DAT is not correct !");
    // The marker was lost with the cut part: the parameters are reset too.
    EXPECT_EQ(At(kParams + sram::kMarker, 4), (std::vector<uint8_t>{0xAA, 0x55, 0xCC, 0x77}));
    EXPECT_EQ(At(1, 2), (std::vector<uint8_t>{0xFF, 0xFF}));
}

TEST_F(Sram, ALongFileIsCutAndReported)
{
    PrepareUsedFile();
    std::vector<uint8_t> bytes = Bytes();
    // The surplus lies behind the parameters. Cutting it leaves marker, identity and counters
    // valid, so the size is the only thing reported.
    bytes.resize(140000, 0x11);
    ASSERT_TRUE(platform::WriteFileBytes(folder.Path() / "DATA" / "SRAM.DAT", bytes).ok);
    CheckSramValidity();
    EXPECT_EQ(Bytes().size(), 133088u);
    EXPECT_EQ(messages, std::vector<std::string>{"<19> Size of file SRAM.DAT is not correct !"});
    EXPECT_EQ(At(0, 3), (std::vector<uint8_t>{1, 2, 3})) << "the content stays";
}

TEST_F(Sram, ADamagedMarkerResetsTheParametersKeepingBytes538AndIsReported)
{
    PrepareUsedFile();
    Poke(kParams + sram::kKeptByReset, {0x38, 0x39});
    // One wrong byte out of four is enough to make the marker invalid.
    Poke(kParams + sram::kMarker, {0xAA, 0x55, 0xCC, 0x00});
    CheckSramValidity();
    EXPECT_EQ(messages, std::vector<std::string>{"<18> Header of file SRAM.DAT is not correct !"});
    EXPECT_EQ(At(kParams + sram::kKeptByReset, 2), (std::vector<uint8_t>{0x38, 0x39}));
    EXPECT_EQ(At(kParams + sram::kWindowPositions, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(At(kParams + sram::kMarker, 4), (std::vector<uint8_t>{0xAA, 0x55, 0xCC, 0x77}));
    EXPECT_EQ(At(0, 1), std::vector<uint8_t>{0xFF});
    EXPECT_EQ(At(kParams + sram::kProjectName, 5), (std::vector<uint8_t>{'P', 'r', 'e', 's', 's'}));
}

struct CounterCase {
    const char* name;
    uint16_t write;
    uint16_t read;
    bool valid;
};

void PrintTo(const CounterCase& c, std::ostream* os)
{
    *os << c.name;
}

class SramCounters : public Sram, public testing::WithParamInterface<CounterCase> {};

TEST_P(SramCounters, InvalidCountersClearTheHistoryAndAreReported)
{
    PrepareUsedFile();
    const CounterCase& c = GetParam();
    // Stored low byte first, write counter before read counter.
    Poke(kParams + sram::kHistoryWriteCounter, {static_cast<uint8_t>(c.write & 0xFF), static_cast<uint8_t>(c.write >> 8),
                                                static_cast<uint8_t>(c.read & 0xFF), static_cast<uint8_t>(c.read >> 8)});
    CheckSramValidity();
    // PrepareUsedFile left a 1 in the first history byte; a cleared history has 0xFF there.
    EXPECT_EQ(At(0, 1), std::vector<uint8_t>{static_cast<uint8_t>(c.valid ? 1 : 0xFF)});
    EXPECT_EQ(messages.empty(), c.valid);
}

// The write counter may reach 9360 and at most 4096 records may be unread. 9360 - 5264 = 4096 is
// still valid, 5000 - 903 = 4097 is not. 0x8001 and 0x8000 are only one apart, but both lie
// outside the range.
INSTANTIATE_TEST_SUITE_P(Table, SramCounters,
                         testing::Values(CounterCase{"Empty", 0, 0, true}, CounterCase{"Full", 9360, 5264, true},
                                         CounterCase{"ReadAboveWrite", 3, 4, false},
                                         CounterCase{"WriteBeyondTheLog", 9361, 9361, false},
                                         CounterCase{"MoreThan4096Unread", 5000, 903, false},
                                         CounterCase{"BothNegative", 0x8001, 0x8000, false}),
                         test::CaseName);

TEST_F(Sram, AMissingProjectFileSkipsTheCheck)
{
    fs::remove(folder.Path() / "APPL" / "Press.VFX");
    CheckSramValidity();
    // Not even the 0xFF filling of the history or the marker is written, in contrast to a new file
    // with a project.
    EXPECT_EQ(Bytes(), std::vector<uint8_t>(133088, 0)) << "created, nothing else";
}

struct SpecialCase {
    const char* name;
    bool fifo;  // else a folder
};

void PrintTo(const SpecialCase& c, std::ostream* os)
{
    *os << c.name;
}

class SramInPlaceOfSpecial : public Sram, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SramInPlaceOfSpecial, IsReportedUnreadableAndLeftAsItIs)
{
    const fs::path path = folder.Path() / "DATA" / "SRAM.DAT";
    if (GetParam().fifo)
        test::MakeFifo(folder.Path() / "DATA", "SRAM.DAT");
    else
        fs::create_directory(path);
    // Asks for the type without opening the path, since opening a fifo can block until the other
    // end is opened.
    const fs::file_type before = fs::symlink_status(path).type();
    EXPECT_FALSE(CreateSramFile());
    CheckSramValidity();
    EXPECT_EQ(fs::symlink_status(path).type(), before) << "never replaced by a regular file";
    // One message from CreateSramFile and one from the check.
    EXPECT_EQ(messages, std::vector<std::string>(2, "<17> Can't find or read from file SRAM.DAT !"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SramInPlaceOfSpecial,
                         ::testing::Values(SpecialCase{"Fifo", true}, SpecialCase{"Folder", false}), test::CaseName);

TEST_F(Sram, RetentiveStoreReportsItsFailuresNamingTheFile)
{
    CRetentiveStore store;
    uint8_t byte = 1;
    EXPECT_FALSE(store.Read(0, 1, &byte));
    EXPECT_FALSE(store.Write(0, 1, &byte));
    ASSERT_TRUE(CreateSramFile());
    // Two bytes at 2047 would end at 2049, one past the 2048 bytes of parameters. This is reported
    // as a wrong size, not as a failed write.
    EXPECT_FALSE(store.Write(2047, 2, &byte));
    const std::vector<std::string> expected = {"<17> Can't find or read from file SRAM.DAT !",
                                               "<16> Can't create or write to file SRAM.DAT !",
                                               "<19> Size of file SRAM.DAT is not correct !"};
    EXPECT_EQ(messages, expected);
    // The store adds the parameter base itself, so the offset is passed without kParams.
    EXPECT_TRUE(store.Write(sram::kSystemLanguage, 1, &byte));
    EXPECT_EQ(At(kParams + sram::kSystemLanguage, 1), std::vector<uint8_t>{1});
}

TEST_F(Sram, SramAccessFailsSilently)
{
    CSramAccess access;
    uint8_t byte = 0;
    // The same kind of failure that CRetentiveStore reports; here the return value is the only
    // sign of it.
    EXPECT_FALSE(access.ReadParam(0, 1, &byte));
    ASSERT_TRUE(CreateSramFile());
    byte = 9;
    EXPECT_TRUE(access.WriteParam(sram::kFullScreen, 1, &byte));
    byte = 0;
    EXPECT_TRUE(access.ReadParam(sram::kFullScreen, 1, &byte));
    EXPECT_EQ(byte, 9);
    EXPECT_FALSE(access.ReadParam(2048, 1, &byte));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Sram, HistoryRecordsAreReadFromEitherEnd)
{
    ASSERT_TRUE(CreateSramFile());
    // Three records of 14 bytes numbered through, so their first bytes are 0, 14 and 28.
    std::vector<uint8_t> records(3 * 14);
    for (size_t i = 0; i < records.size(); ++i)
        records[i] = static_cast<uint8_t>(i);
    CSramHistoryStore history;
    // Starts at byte 14, which leaves record 0 empty and makes these records 1 to 3.
    ASSERT_TRUE(history.Write(14, static_cast<uint32_t>(records.size()), records.data()));
    // With 1 and 4 the readable records are 1 to 3. The oldest is record 1 with first byte 0, the
    // newest is record 3 with first byte 28.
    const uint8_t* oldest = history.ReadRecords(true, 1, 4);
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest[0], 0);
    const uint8_t* newest = history.ReadRecords(false, 1, 4);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest[0], 28);
    EXPECT_TRUE(history.FreeRecords());
    // The first call released the records, so there is nothing left to free.
    EXPECT_FALSE(history.FreeRecords());
    // Equal positions mean that there is no record to read.
    EXPECT_EQ(history.ReadRecords(true, 0, 0), nullptr);
    ASSERT_TRUE(history.FillFF(20));
    // Bytes 0 to 19 are filled. Byte 20 is untouched and still holds 20 - 14 = 6 from the records
    // above.
    EXPECT_EQ(At(19, 2), (std::vector<uint8_t>{0xFF, 6}));
}

}  // namespace
