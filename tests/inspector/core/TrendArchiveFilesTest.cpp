/*
 * Checks the files a curve block leaves on disk: the binary current file written while it records,
 * and the numbered text archives made when it closes. Tests set tag values, start and stop a block
 * through its function code, let seconds pass and compare the files with the block's ring and its
 * retained state byte. Restarts are played by a new manager on the same folder and memory, often
 * after the current file has been damaged on purpose. Further tests cover export, listing, loading
 * and deleting archives, and names that would lead out of the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "TrendArchiveFixture.h"
#include "inspector/core/TrendArchiveManager.h"
#include "platform/Files.h"
#include "support/CaseNames.h"

namespace {

using test::BlockSpec;
using Manager = CTrendArchiveManager;

// Function code of block number 1. Functions that take a block number get 1 as well, while State,
// ArchiveFolder and FillArchiveFileList take the index 0.
constexpr uint16_t kCode = Manager::kBlockFunctionBase + 1;

class TrendFiles : public test::TrendArchiveTest {
protected:
    // The flag means "off": false starts the recording and true stops it.
    void Start() { manager->SwitchBlockRecording(kCode, false); }
    void Stop() { manager->SwitchBlockRecording(kCode, true); }
    // A recording of n samples, values counting up from first.
    void Record(int samples, uint32_t first = 1)
    {
        // Starting takes the first sample at once, so the value must be set before. Each further
        // sample needs 2 seconds, the default period: Record(3) ends 4 seconds after its start
        // with the values 1, 2 and 3. A block with another period would not give one sample per
        // step.
        values[{6, 100}] = first;
        Start();
        for (int i = 1; i < samples; ++i) {
            values[{6, 100}] = first + static_cast<uint32_t>(i);
            Pass(2);
        }
    }
    // Whole file as bytes, for comparing and measuring the binary current file.
    std::vector<uint8_t> Bytes(const std::string& relative) const
    {
        const std::string text = Text(relative);
        return {text.begin(), text.end()};
    }
};

TEST_F(TrendFiles, TheCurrentFileHasItsHeadAndOneRecordPerSample)
{
    Load({BlockSpec{}});
    values[{6, 100}] = 0x1234;
    values[{6, 101}] = 0xBEEF;
    Start();
    const std::vector<uint8_t> file = Bytes("ARCH/TREND.TDB");
    const uint32_t t = now;
    // The head takes 8 + 4 + 16 + 4 + 4 + 16 = 52 bytes, so the next record index lies at offset
    // 28. A record takes 4 bytes for the time and 4 for each tag, here 12. All numbers are stored
    // low byte first.
    const std::vector<uint8_t> expected{
        'P', 'R', 'E', 'S', 'S', 0, 0, 0,  // project name
        0x04, 0x03, 0x02, 0x01,            // compile stamp
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 0, 0, 0,  // next record index
        static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t >> 16),
        static_cast<uint8_t>(t >> 24),  // start time
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // record 0: time, then the two tags' raw values
        static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t >> 16),
        static_cast<uint8_t>(t >> 24), 0x34, 0x12, 0, 0, 0xEF, 0xBE, 0, 0};
    EXPECT_EQ(file, expected);
}

TEST_F(TrendFiles, StoppingClosesTheCurrentFileIntoTheNextNumberedArchiveFile)
{
    Load({BlockSpec{}});
    Record(3);
    Stop();
    ASSERT_TRUE(Exists("ARCH/TREND1.GDB"));
    const std::string text = Text("ARCH/TREND1.GDB");
    const std::string start = FormatDateTime(SecondsToDateTime(now - 4, 0), "DD.MM.YYYY hh:mm:ss");
    const std::string stop = FormatDateTime(SecondsToDateTime(now, 0), "DD.MM.YYYY hh:mm:ss");
    // The sample count in the head is the block's capacity of 10, not the three samples written,
    // and the time span is its period. The head's times have a four-digit year, while the column
    // format and the sample lines use the block's own format with two digits.
    const std::string expected = "File:\t" + platform::ToStoredName(Data("ARCH/TREND1.GDB")) +
                                 "\nGraph Block No.:\t1\nTag Count:\t2\nTime Span In Sec.:\t2\nStart Time:\t" + start +
                                 "\nStart Time File:\t" + start + "\nStop Time:\t" + stop +
                                 "\nSample Count:\t10\n#GDB#\nDD.MM.YY hh:mm:ss\tTag0\tTag1\n" + TimeText(now - 4) +
                                 "\t1\t0\n" + TimeText(now - 2) + "\t2\t0\n" + TimeText(now) + "\t3\t0\n";
    EXPECT_EQ(text, expected);
    // The state byte holds the last file number from bit 1 up and the recording flag in bit 0:
    // file 1, stopped.
    EXPECT_EQ(params[Manager::kStateParamBase + 1], 1 << 1);
}

TEST_F(TrendFiles, ClosingsRotateThroughTheMaximumFileCount)
{
    Load({BlockSpec{}});
    // Each round has its own values (10 and 11, 20 and 21 and so on), which shows the round a file
    // came from. With at most 3 files the fourth closing returns to number 1.
    for (uint32_t round = 1; round <= 4; ++round) {
        Record(2, round * 10);
        Stop();
    }
    EXPECT_FALSE(Exists("ARCH/TREND4.GDB"));
    // The fourth recording went into the first file again.
    EXPECT_NE(Text("ARCH/TREND1.GDB").find("\t40\t"), std::string::npos);
    EXPECT_NE(Text("ARCH/TREND2.GDB").find("\t20\t"), std::string::npos);
    EXPECT_NE(Text("ARCH/TREND3.GDB").find("\t30\t"), std::string::npos);
    EXPECT_EQ(params[Manager::kStateParamBase + 1], 1 << 1);
}

TEST_F(TrendFiles, ARestartOfARecordingBlockClosesItsFileIntoTheRotationAndStartsANewOne)
{
    const std::vector<BlockSpec> blocks{BlockSpec{}};
    Load(blocks);
    Record(3);
    // The inspector is killed while the block records: the current file stays.
    now += 100;
    // The state byte outlives the manager, and its recording bit tells the new one that a file is
    // still to be closed.
    Restart(blocks);
    ASSERT_TRUE(Exists("ARCH/TREND1.GDB"));
    EXPECT_EQ(SampleLines(Text("ARCH/TREND1.GDB")).size(), 3u);
    EXPECT_TRUE(manager->State(0).Recording());
    EXPECT_EQ(manager->State(0).startTime, now);
    // The new current file holds only the sample of the new start.
    EXPECT_EQ(Bytes("ARCH/TREND.TDB").size(), Manager::kFileHeaderSize + 12);
    // File number 1 with the recording bit set, since the block runs on after the restart.
    EXPECT_EQ(params[Manager::kStateParamBase + 1], 1 << 1 | 1);
    Pass(2);
    Stop();
    EXPECT_EQ(SampleLines(Text("ARCH/TREND2.GDB")).size(), 2u);
}

TEST_F(TrendFiles, WithOneFileARestartOverwritesThePreviousCurrentFile)
{
    BlockSpec block;
    // With a single file there is no rotation, so the restart closes nothing into TREND1.GDB and
    // the current file begins anew with one sample.
    block.maxFiles = 1;
    const std::vector<BlockSpec> blocks{block};
    Load(blocks);
    Record(3);
    Restart(blocks);
    EXPECT_FALSE(Exists("ARCH/TREND1.GDB"));
    EXPECT_EQ(Bytes("ARCH/TREND.TDB").size(), Manager::kFileHeaderSize + 12);
}

TEST_F(TrendFiles, AWrappedCurrentFileStartsItsTextAtTheNextRecordIndex)
{
    BlockSpec block;
    // Samples 4 and 5 overwrite records 0 and 1, which leaves the next index at 2. Record 2 holds
    // the value 3, the oldest one, so the text must begin there to stay in time order.
    block.capacity = 3;
    Load({block});
    Record(5);
    Stop();
    const std::vector<std::string> lines = SampleLines(Text("ARCH/TREND1.GDB"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], TimeText(now - 4) + "\t3\t0");
    EXPECT_EQ(lines[2], TimeText(now) + "\t5\t0");
}

TEST_F(TrendFiles, ACurrentFileOfAnotherCompilationIsDeletedAtTheClose)
{
    const std::vector<BlockSpec> blocks{BlockSpec{}};
    Load(blocks);
    Record(2);
    Load(blocks);
    // Replaces the stamp that Load has just set. It must come before the start of the recorded
    // blocks, because closing compares the identity in the file's head with the manager's.
    manager->SetProjectIdentity("PRESS", kStamp + 1);
    manager->StartRecordedBlocks();
    EXPECT_FALSE(Exists("ARCH/TREND1.GDB"));
    // A project folder renamed in another case is the same project.
    Record(2);
    // The current file was begun under "PRESS" with the same stamp, so only the case of the name
    // differs at the close.
    manager->SetProjectIdentity("press", kStamp + 1);
    Stop();
    EXPECT_TRUE(Exists("ARCH/TREND1.GDB"));
}

TEST_F(TrendFiles, ACurrentFileCutInsideARecordClosesWithItsWholeRecords)
{
    const std::vector<BlockSpec> blocks{BlockSpec{}};
    Load(blocks);
    Record(3);
    // A kill while the third record was being written.
    std::filesystem::resize_file(Data("ARCH/TREND.TDB"), Manager::kFileHeaderSize + 12 * 2 + 5);
    Restart(blocks);
    const std::vector<std::string> lines = SampleLines(Text("ARCH/TREND1.GDB"));
    ASSERT_EQ(lines.size(), 2u);
    // The restart doesn't move the clock, so the second sample is still 2 seconds back.
    EXPECT_EQ(lines[1], TimeText(now - 2) + "\t2\t0");
}

TEST_F(TrendFiles, ACurrentFileShorterThanItsHeadIsReportedAndReplaced)
{
    const std::vector<BlockSpec> blocks{BlockSpec{}};
    Load(blocks);
    Record(3);
    Stop();
    const std::string archive = Text("ARCH/TREND1.GDB");
    Record(2);
    // 20 bytes end inside the 52-byte head, so neither the record index nor the start time can be
    // read.
    std::filesystem::resize_file(Data("ARCH/TREND.TDB"), 20);
    // Drops earlier messages, so that the first one left comes from the restart.
    messages.clear();
    Restart(blocks);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find("Can't find or read from file"), std::string::npos) << messages.front();
    // The earlier archive is untouched and the block records on in a new current file.
    EXPECT_EQ(Text("ARCH/TREND1.GDB"), archive);
    EXPECT_FALSE(Exists("ARCH/TREND2.GDB"));
    EXPECT_TRUE(manager->State(0).Recording());
    EXPECT_EQ(Bytes("ARCH/TREND.TDB").size(), Manager::kFileHeaderSize + 12);
}

TEST_F(TrendFiles, ACurrentFileWithARecordIndexBeyondItsRecordsStillCloses)
{
    const std::vector<BlockSpec> blocks{BlockSpec{}};
    Load(blocks);
    Record(2);
    std::fstream file(Data("ARCH/TREND.TDB"), std::ios::in | std::ios::out | std::ios::binary);
    // Offset 28 is the next record index in the head. The bytes written make it 65535, though the
    // file has two records.
    file.seekp(28);
    const char index[4] = {char(0xFF), char(0xFF), 0, 0};
    file.write(index, 4);
    file.close();
    Restart(blocks);
    EXPECT_EQ(SampleLines(Text("ARCH/TREND1.GDB")).size(), 2u);
}

TEST_F(TrendFiles, ExportWritesEveryTagOfABlockWithMoreThan32Tags)
{
    BlockSpec block;
    // The block's tags run from 100 to 139, so the value set below belongs to the last column.
    block.tagCount = 40;
    Load({block});
    values[{6, 139}] = 77;
    Start();
    ASSERT_TRUE(manager->ExportToNamedFile(1, manager->ArchiveFolder(0), "WIDE"));
    const std::vector<std::string> lines = SampleLines(Text("ARCH/WIDE.GDB"));
    ASSERT_EQ(lines.size(), 1u);
    // One tab stands before each value: the time and 40 values make 40 tabs.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t'), 40);
    EXPECT_TRUE(lines[0].ends_with("\t77"));
    // The current file stays as it is.
    EXPECT_TRUE(Exists("ARCH/TREND.TDB"));
}

struct UnsafeName {
    const char* name;
    // Given as the export's file name without extension. The cases cover both kinds of slash, a
    // drive letter, a control character and an empty name.
    const char* text;
};
using test::PrintTo;

// The fixture already derives from gtest's Test class, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class TrendExportNames : public TrendFiles, public testing::WithParamInterface<UnsafeName> {};

TEST_P(TrendExportNames, ANameThatWouldLeaveTheFolderIsRefused)
{
    Load({BlockSpec{}});
    Start();
    messages.clear();
    EXPECT_FALSE(manager->ExportToNamedFile(1, manager->ArchiveFolder(0), GetParam().text));
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("Can't create or write to file"), std::string::npos);
    // Starting in DATA/ARCH, "../../x" would land here and "..\x" in DATA, if the back slash were
    // taken as a separator.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.GDB"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "DATA" / "x.GDB"));
}

INSTANTIATE_TEST_SUITE_P(Names, TrendExportNames,
                         testing::Values(UnsafeName{"ParentFolders", "../../x"}, UnsafeName{"BackSlashes", "..\\x"},
                                         UnsafeName{"Slash", "a/x"}, UnsafeName{"Drive", "C:x"},
                                         UnsafeName{"ControlCharacter", "a\tx"}, UnsafeName{"Empty", ""}),
                         test::CaseName);

TEST_F(TrendFiles, AnEmptyExportNameIsReportedAsTheBareExtension)
{
    Load({BlockSpec{}});
    Start();
    manager->ExportToNamedFile(1, manager->ArchiveFolder(0), "");
    ASSERT_FALSE(messages.empty());
    // The message is put together from the name and the extension, so an empty name leaves only
    // ".GDB".
    EXPECT_NE(messages.back().find("file .GDB !"), std::string::npos) << messages.back();
}

TEST_F(TrendFiles, SavingTheRingWritesTheNextFileAndKeepsItsNumber)
{
    const std::vector<BlockSpec> blocks{BlockSpec{}};
    Load(blocks);
    Record(2);
    Stop();
    Record(3, 50);
    ASSERT_TRUE(manager->SaveRingAsFile(1));
    // The last closed recording stays; the ring went into the next file.
    EXPECT_NE(Text("ARCH/TREND1.GDB").find("\t2\t"), std::string::npos);
    EXPECT_EQ(SampleLines(Text("ARCH/TREND2.GDB")).size(), 3u);
    // Saving moves the number on to 2 without ending the recording, so the later stop must use
    // file 3.
    EXPECT_EQ(params[Manager::kStateParamBase + 1], 2 << 1 | 1);
    Stop();
    EXPECT_TRUE(Exists("ARCH/TREND3.GDB"));
}

// The ring's lines match the current file's at every point of the wrap.
class TrendRingLines : public TrendFiles, public testing::WithParamInterface<int> {};

// The ring is saved while the block still records and goes into file 1. The stop then turns the
// current file into file 2 without another sample, so both must hold the same lines.
TEST_P(TrendRingLines, TheSavedRingHoldsTheSamplesTheCloseWrites)
{
    BlockSpec block;
    block.capacity = 4;
    Load({block});
    Record(GetParam());
    ASSERT_TRUE(manager->SaveRingAsFile(1));
    const std::vector<std::string> saved = SampleLines(Text("ARCH/TREND1.GDB"));
    Stop();
    const std::vector<std::string> closed = SampleLines(Text("ARCH/TREND2.GDB"));
    EXPECT_EQ(saved, closed);
    // The ring keeps at most its capacity of 4 samples.
    EXPECT_EQ(saved.size(), static_cast<size_t>(std::min(GetParam(), 4)));
}

// With a capacity of 4 these are a ring not yet full, one just full, one a sample past the wrap,
// and one wrapped twice.
INSTANTIATE_TEST_SUITE_P(Samples, TrendRingLines, testing::Values(3, 4, 5, 9),
                         [](const testing::TestParamInfo<int>& info) { return "Of" + std::to_string(info.param); });

TEST_F(TrendFiles, TheListHoldsOnlyTheBlocksOwnArchiveFiles)
{
    BlockSpec other;
    other.number = 2;
    // Has the same directory as the first block but another file name, so both blocks' archives
    // lie side by side.
    other.folderText = "ARCH\\OTHER";
    Load({BlockSpec{}, other});
    Record(2);
    Stop();
    manager->SwitchBlockRecording(Manager::kBlockFunctionBase + 2, false);
    manager->SwitchBlockRecording(Manager::kBlockFunctionBase + 2, true);
    // Its head names block 1, yet the file is not one of the block's archives and must not be
    // listed.
    Write("DATA/ARCH/NOTE.GDB", "File:\tx\nGraph Block No.:\t1\nTag Count:\t2\n");
    const std::vector<Manager::SArchiveRow> rows = manager->FillArchiveFileList(0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "TREND1.GDB");
    const std::string text = Text("ARCH/TREND1.GDB");
    // The offset points behind the column heading, at the first byte of the first sample line.
    // "Tag1\n" is 5 characters long.
    EXPECT_EQ(rows[0].dataOffset, text.find("Tag1\n") + 5);
}

TEST_F(TrendFiles, LoadingAnArchiveFileReplacesTheRingAndTheCurrentFile)
{
    Load({BlockSpec{}});
    Record(3, 7);
    Stop();
    Record(2, 90);
    Stop();
    const std::vector<Manager::SArchiveRow> rows = manager->FillArchiveFileList(0);
    ASSERT_EQ(rows.size(), 2u);
    // The first row is the older archive with the values 7 to 9, while ring and current file still
    // hold 90 and 91.
    ASSERT_TRUE(manager->LoadArchiveFile(1, manager->ArchiveFolder(0), rows[0]));
    const Manager::GraphBlockState& state = manager->State(0);
    // The write index is that of the last sample written, not the next free one: three samples
    // give 2.
    EXPECT_EQ(state.writeIndex, 2);
    EXPECT_EQ(state.samples[0].values[0], 7u);
    EXPECT_EQ(state.samples[2].values[0], 9u);
    EXPECT_EQ(state.samples[2].time - state.samples[0].time, 4u);
    // The current file is written anew from the loaded samples: a head and three records.
    EXPECT_EQ(Bytes("ARCH/TREND.TDB").size(), Manager::kFileHeaderSize + 3 * 12);
}

TEST_F(TrendFiles, ALoadedFileWithClockTimesOnlyTakesTheFirstSampleTimeOfItsHead)
{
    Load({BlockSpec{}});
    const std::string head = "File:\tx\nGraph Block No.:\t1\nTag Count:\t2\nTime Span In Sec.:\t2\n"
                             "Start Time:\t02.03.2026 08:00:00\nStart Time File:\t02.03.2026 08:00:00\n"
                             "Stop Time:\t02.03.2026 08:00:10\nSample Count:\t10\n#GDB#\nDD.MM.YY hh:mm:ss\tTag0\tTag1\n";
    // Samples of another day: only their differences count.
    Write("DATA/ARCH/TREND5.GDB", head + "01.01.97 00:00:00\t1\t2\r\n01.01.97 00:00:06\t3\t4\n");
    const std::vector<Manager::SArchiveRow> rows = manager->FillArchiveFileList(0);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(manager->LoadArchiveFile(1, manager->ArchiveFolder(0), rows[0]));
    const Manager::GraphBlockState& state = manager->State(0);
    const uint32_t first = ParseDateTimeText("DD.MM.YYYY hh:mm:ss", "02.03.2026 08:00:00");
    EXPECT_EQ(state.samples[0].time, first);
    // The 6 seconds between the two lines are kept and added to the file start time in the head.
    EXPECT_EQ(state.samples[1].time, first + 6);
    EXPECT_EQ(state.samples[1].values[1], 4u);
}

TEST_F(TrendFiles, ALineLongerThanAReadPieceIsLoadedWhole)
{
    BlockSpec block;
    block.tagCount = 255;
    Load({block});
    std::string head = "File:\tx\nGraph Block No.:\t1\nTag Count:\t255\nTime Span In Sec.:\t2\n"
                       "Start Time:\t02.03.2026 08:00:00\nStart Time File:\t02.03.2026 08:00:00\n"
                       "Stop Time:\t02.03.2026 08:00:10\nSample Count:\t10\n#GDB#\nDD.MM.YY hh:mm:ss";
    for (int k = 0; k < 255; ++k)
        head += "\tTag" + std::to_string(k);
    std::string line = "02.03.26 08:00:00";
    for (int k = 0; k < 255; ++k)
        line += "\t" + std::to_string(1000000 + k);
    // The time has 17 characters and each column 8, so the line has 17 + 255 * 8 = 2057. If the
    // columns became shorter, the line would fit into one piece and the test would prove nothing.
    ASSERT_GT(line.size(), 2047u);
    Write("DATA/ARCH/TREND1.GDB", head + "\n" + line + "\n" + line + "\n");
    const std::vector<Manager::SArchiveRow> rows = manager->FillArchiveFileList(0);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(manager->LoadArchiveFile(1, manager->ArchiveFolder(0), rows[0]));
    EXPECT_EQ(manager->State(0).writeIndex, 1);
    // The last column of the second line shows that nothing was lost or shifted where the pieces
    // join.
    EXPECT_EQ(manager->State(0).samples[1].values[254], 1000254u);
}

TEST_F(TrendFiles, AFileWithALineWithoutEndStopsTheLoadWithItsMessage)
{
    Load({BlockSpec{}});
    const std::string head = "File:\tx\nGraph Block No.:\t1\nTag Count:\t2\nTime Span In Sec.:\t2\n"
                             "Start Time:\t02.03.2026 08:00:00\nStart Time File:\t02.03.2026 08:00:00\n"
                             "Stop Time:\t02.03.2026 08:00:10\nSample Count:\t10\n#GDB#\nDD.MM.YY hh:mm:ss\tTag0\tTag1\n";
    // One good line comes first, then 70000 characters without a line end.
    Write("DATA/ARCH/TREND1.GDB", head + "02.03.26 08:00:00\t1\t2\n" + std::string(70000, '7'));
    const std::vector<Manager::SArchiveRow> rows = manager->FillArchiveFileList(0);
    ASSERT_EQ(rows.size(), 1u);
    messages.clear();
    EXPECT_FALSE(manager->LoadArchiveFile(1, manager->ArchiveFolder(0), rows[0]));
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("Can't find or read from file"), std::string::npos);
    // Samples read before the failure stay in the ring.
    EXPECT_EQ(manager->State(0).samples[0].values[1], 2u);
}

TEST_F(TrendFiles, TheDeleteFunctionRemovesOnlyAFileTheListOffers)
{
    Load({BlockSpec{}});
    Record(2);
    Stop();
    Write("DATA/ARCH/NOTE.GDB", "not an archive");
    EXPECT_FALSE(manager->ApplyArchiveFunction(Manager::kDeleteArchive, 0, "NOTE.GDB"));
    // The current file is there, but the list doesn't offer it, and the name leads out of the
    // folder as well.
    EXPECT_FALSE(manager->ApplyArchiveFunction(Manager::kDeleteArchive, 0, "../TREND.TDB"));
    EXPECT_TRUE(Exists("ARCH/NOTE.GDB"));
    EXPECT_TRUE(manager->ApplyArchiveFunction(Manager::kDeleteArchive, 0, "TREND1.GDB"));
    EXPECT_FALSE(Exists("ARCH/TREND1.GDB"));
}

TEST_F(TrendFiles, AConfirmedListSelectionGoesThroughTheBlocksConfirmationMask)
{
    BlockSpec block;
    // Bit 1 switches on the second mask word, here mask 7. The other words have no flag.
    block.maskFlags = 0x02;
    block.masks = {65000, 7, 0, 0};
    Load({block});
    Record(2);
    Stop();
    Record(1, 50);
    Stop();
    std::vector<std::vector<int>> masks;
    // Set after Load, which installs the fixture's hooks and would replace this one.
    manager->Hooks().showFunctionMask = [&masks](uint16_t mask, uint16_t code, int index) {
        masks.push_back({mask, code, index});
    };
    // Selection 5 asks to load and 6 to delete. With a mask in place the load only opens it and
    // passes on the function and the block index.
    manager->ConfirmListSelection(5, 0, "TREND1.GDB");
    EXPECT_EQ(masks, (std::vector<std::vector<int>>{{7, Manager::kLoadArchive, 0}}));
    // The ring still holds the second recording, so nothing has been loaded yet.
    EXPECT_EQ(manager->State(0).samples[0].values[0], 50u) << "the mask's apply key loads it";
    // Without its flag the word is no mask: the delete runs at once.
    manager->ConfirmListSelection(6, 0, "TREND1.GDB");
    EXPECT_EQ(masks.size(), 1u);
    EXPECT_FALSE(Exists("ARCH/TREND1.GDB"));
}

TEST_F(TrendFiles, AFolderTextWithADriveLetterLiesInThatLettersFolderBelowTheData)
{
    BlockSpec block;
    block.storage = Manager::kFolderAlone;
    // The drive letter becomes a plain folder name: "A:\CURVES\TREND" lies at DATA/A/CURVES/TREND.
    block.folderText = "A:\\CURVES\\TREND";
    Load({block});
    Start();
    EXPECT_TRUE(Exists("A/CURVES/TREND.TDB"));
}

TEST_F(TrendFiles, AFolderTextLeadingOutOfItsFolderWritesNothing)
{
    BlockSpec block;
    block.folderText = "..\\..\\TREND";
    Load({block});
    Start();
    // From DATA, two steps up end in the parent of the test's own folder, so that is where a stray
    // file would appear.
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "TREND.TDB"));
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find("Can't create or write to file"), std::string::npos);
}

}  // namespace
