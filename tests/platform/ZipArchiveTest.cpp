/*
 * Packs, lists and extracts zip archives through the platform functions, on real files in a
 * temporary folder. PackedProject writes a small project tree with fixed times and packs it; tests
 * then compare names, sizes, bytes and times with that source. HandMadeArchive goes straight to
 * libzip for entries that point out of the folder or are no regular files, and further tests plant
 * links in the target folder; the run must refuse these with UnsafeEntry and write nothing.
 * Progress and cancelling are watched through a counting Progress object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QProcess>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include "platform/Progress.h"
#include "platform/ZipArchive.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace ZipResult = platform::ZipResult;

namespace {

// Counts the steps and asks to cancel from the given step on (0: never).
class CountingProgress : public platform::Progress {
public:
    explicit CountingProgress(int cancelAtStep = 0) : m_cancelAt(cancelAtStep) {}
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void Step() override { ++steps; }
    void SetStatusText(const std::string&, int) override {}
    // Compares with "at least", so the answer stays true once the step is reached. With a limit of
    // 1, a check before the first Step answers false (0 >= 1 fails) and each check after it
    // answers true.
    bool CheckCancel() override { return m_cancelAt > 0 && steps >= m_cancelAt; }
    int steps = 0;

private:
    int m_cancelAt;
};

// The file's time set to a whole, even second, which a zip entry keeps exactly.
void SetTime(const fs::path& file, time_t seconds)
{
    // Element 0 is the access time, element 1 the modification time. Both have zero nanoseconds,
    // so no fraction is left that an archive would drop.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    // A failure here leaves only this helper; the calling test runs on and is marked as failed.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// The modification time in whole seconds, or -1 when stat fails. The times given to the project
// files start at 1000000000, so -1 cannot be mistaken for one of them.
time_t TimeOf(const fs::path& file)
{
    struct stat info;
    return ::stat(file.c_str(), &info) == 0 ? info.st_mtime : -1;
}

// The verdict of the system's own zip tester.
bool UnzipAccepts(const fs::path& archive)
{
    const QString unzip = QStandardPaths::findExecutable("unzip");
    // Without the tool the answer is false, so a machine that lacks unzip fails the test rather
    // than skipping it.
    if (unzip.isEmpty())
        return false;
    QProcess process;
    // With -t the tool reads the entries and checks their checksums without writing files; -qq
    // keeps it quiet.
    process.start(unzip, {"-tqq", QString::fromStdString(archive.string())});
    // The order matters: the exit status and code mean something only once the process has ended,
    // and the code only after a normal exit. A run longer than 30 seconds counts as refused.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// An archive made with one entry by hand, for names and kinds our packer never writes.
fs::path HandMadeArchive(const fs::path& folder, const std::string& entryName, mode_t unixType = S_IFREG)
{
    const fs::path path = folder / "hand.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // Static because libzip does not copy the buffer: it reads it during zip_close, and the last
    // argument 0 below leaves its memory with the caller. The length drops the terminating zero,
    // which gives 7 bytes.
    static const char kBytes[] = "outside";
    zip_source_t* source = zip_source_buffer(archive, kBytes, sizeof kBytes - 1, 0);
    const zip_int64_t index = zip_file_add(archive, entryName.c_str(), source, 0);
    // The upper 16 bits of the attributes hold the Unix mode, and the Unix system code tells a
    // reader to take them so. For a link, S_IFLNK | 0644 is octal 120644, shifted up by 16.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(unixType | 0644) << 16);
    // The archive is written only here; the call also frees the handle and the source that the
    // entry took over.
    zip_close(archive);
    return path;
}

// The listing is expected in this very order. The names lie from none to three folders deep, and
// being seven they do not fit into one batch of five.
std::vector<std::string> ProjectNames()
{
    return {"Press.prj", "Press.pwm", "image/Logo.bmp", "Press/appl/short.vfx", "Press/appl/mvf/m0001.mvf",
            "Press.g00", "Press.lng"};
}

void WriteProject(const test::TempDir& dir)
{
    // Zip's classic time field counts in steps of two seconds, so both the start and the step of
    // 3602 are even. The files get 1000000000, 1000003602 and so on, which makes a time given to
    // the wrong file show up.
    time_t time = 1000000000;
    for (const std::string& name : ProjectNames()) {
        // The name in front makes each file's content its own, so swapped files cannot compare
        // equal.
        std::string bytes = name + ":";
        // Since 7 is odd, i * 7 runs through all 256 byte values, zero and line ends included,
        // before it repeats. From i = 256 on the last 44 bytes repeat the first 44, which gives
        // the compression something to shorten.
        for (int i = 0; i < 300; ++i)
            bytes += static_cast<char>((i * 7 + static_cast<int>(name.size())) & 0xFF);
        // The time is set after the write, which would otherwise leave the current time on the
        // file.
        SetTime(dir.Write("project/" + name, bytes), time);
        time += 3602;
    }
}

// The project written and packed into "out.zip" beside it.
fs::path PackedProject(const test::TempDir& dir)
{
    WriteProject(dir);
    const fs::path archive = dir.Path() / "out.zip";
    const platform::ZipRun run =
        platform::ZipAddFiles(archive.string(), (dir.Path() / "project").string(), ProjectNames(), false, nullptr);
    // ASSERT cannot be used in a function that returns a value, so a failed packing is only
    // recorded here and the caller still gets the path.
    EXPECT_EQ(run.result, ZipResult::Ok) << run.detail;
    return archive;
}

}  // namespace

TEST(ZipArchiveTest, PackedArchiveIsAcceptedByUnzip)
{
    test::TempDir dir;
    EXPECT_TRUE(UnzipAccepts(PackedProject(dir)));
}

TEST(ZipArchiveTest, ListingGivesEachEntryUnderItsRelativeNameWithItsTime)
{
    test::TempDir dir;
    const fs::path archive = PackedProject(dir);
    std::vector<platform::ZipEntryInfo> entries;
    ASSERT_EQ(platform::ZipListEntries(archive.string(), &entries).result, ZipResult::Ok);
    // Must stop the test on a mismatch, as the loop indexes both lists with the same i.
    ASSERT_EQ(entries.size(), ProjectNames().size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, ProjectNames()[i]);
        EXPECT_EQ(entries[i].modifyTime, TimeOf(dir.Path() / "project" / ProjectNames()[i]));
        // Shows that the entries are compressed and not merely stored; the repeated tail written
        // by WriteProject makes this possible for each file.
        EXPECT_LT(entries[i].compressedSize, entries[i].size);
        EXPECT_FALSE(entries[i].folder);
    }
}

TEST(ZipArchiveTest, RoundTripRestoresEveryFileByteForByteWithItsTime)
{
    test::TempDir dir;
    const fs::path archive = PackedProject(dir);
    fs::create_directories(dir.Path() / "back");
    const platform::ZipRun run =
        platform::ZipExtractEntries(archive.string(), (dir.Path() / "back").string(), ProjectNames(), nullptr);
    ASSERT_EQ(run.result, ZipResult::Ok) << run.detail;
    for (const std::string& name : ProjectNames()) {
        EXPECT_EQ(test::ReadFile(dir.Path() / "back" / name), test::ReadFile(dir.Path() / "project" / name)) << name;
        // Extraction creates the files now, so equal times mean that the entry's time was put back
        // afterwards.
        EXPECT_EQ(TimeOf(dir.Path() / "back" / name), TimeOf(dir.Path() / "project" / name)) << name;
    }
}

TEST(ZipArchiveTest, ExtractionFindsNamesIgnoringCaseAndSeparatorAndOverwrites)
{
    test::TempDir dir;
    const fs::path archive = PackedProject(dir);
    // An older file of three bytes under the name as stored in the archive; the extraction has to
    // replace it.
    dir.Write("back/image/Logo.bmp", "old");
    ASSERT_EQ(platform::ZipExtractEntries(archive.string(), (dir.Path() / "back").string(), {"IMAGE\\logo.BMP"}, nullptr)
                  .result,
              ZipResult::Ok);
    EXPECT_EQ(test::ReadFile(dir.Path() / "back/image/Logo.bmp"), test::ReadFile(dir.Path() / "project/image/Logo.bmp"));
    // Counts what lies directly in "back". Only "image" may be there: a folder "IMAGE", or a file
    // with the backslash in its name, would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "back"), fs::directory_iterator()), 1);
}

TEST(ZipArchiveTest, NamesGoInBatchesOfFiveEachWithOneStep)
{
    test::TempDir dir;
    WriteProject(dir);
    CountingProgress progress;
    ASSERT_EQ(platform::ZipAddFiles((dir.Path() / "out.zip").string(), (dir.Path() / "project").string(),
                                    ProjectNames(), false, &progress)
                  .result,
              ZipResult::Ok);
    EXPECT_EQ(progress.steps, 2);  // seven names: a batch of five and one of two
}

TEST(ZipArchiveTest, CancelledPackingLeavesNoArchive)
{
    test::TempDir dir;
    WriteProject(dir);
    // With a limit of 1 the cancel can be answered only after a Step call, so the packing is
    // already under way when it is stopped.
    CountingProgress progress(1);
    const fs::path archive = dir.Path() / "out.zip";
    EXPECT_EQ(platform::ZipAddFiles(archive.string(), (dir.Path() / "project").string(), ProjectNames(), false,
                                    &progress)
                  .result,
              ZipResult::Cancelled);
    EXPECT_FALSE(fs::exists(archive));
}

TEST(ZipArchiveTest, EmptyListDoesNothing)
{
    test::TempDir dir;
    const fs::path archive = dir.Path() / "out.zip";
    EXPECT_EQ(platform::ZipAddFiles(archive.string(), dir.Path().string(), {}, false, nullptr).result,
              ZipResult::NothingToDo);
    // The archive does not exist at this point, so NothingToDo instead of Failed shows that an
    // empty list is settled before the archive is needed.
    EXPECT_EQ(platform::ZipExtractEntries(archive.string(), dir.Path().string(), {}, nullptr).result,
              ZipResult::NothingToDo);
    EXPECT_FALSE(fs::exists(archive));
}

TEST(ZipArchiveTest, UpdateKeepsOtherEntriesAndReplacesTheSameName)
{
    test::TempDir dir;
    dir.Write("a.txt", "first");
    dir.Write("b.txt", "bee");
    const fs::path archive = dir.Path() / "out.zip";
    ASSERT_EQ(platform::ZipAddFiles(archive.string(), dir.Path().string(), {"a.txt", "b.txt"}, false, nullptr).result,
              ZipResult::Ok);
    dir.Write("a.txt", "second");
    ASSERT_EQ(platform::ZipAddFiles(archive.string(), dir.Path().string(), {"a.txt"}, true, nullptr).result,
              ZipResult::Ok);
    std::vector<platform::ZipEntryInfo> entries;
    ASSERT_EQ(platform::ZipListEntries(archive.string(), &entries).result, ZipResult::Ok);
    // Two entries, not three: the new "a.txt" took the place of the old one and was not added
    // beside it.
    ASSERT_EQ(entries.size(), 2u);
    // "second" has 6 bytes where "first" had 5, so the size alone tells which content is stored.
    // Index 0 also shows that the entry kept its place.
    EXPECT_EQ(entries[0].size, 6u);
    // Without update the archive starts anew.
    ASSERT_EQ(platform::ZipAddFiles(archive.string(), dir.Path().string(), {"b.txt"}, false, nullptr).result,
              ZipResult::Ok);
    // Emptied so that the count below can only come from the new listing.
    entries.clear();
    ASSERT_EQ(platform::ZipListEntries(archive.string(), &entries).result, ZipResult::Ok);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "b.txt");
}

TEST(ZipArchiveTest, AMissingArchiveFailsAboveTheRunCodes)
{
    test::TempDir dir;
    const platform::ZipRun run = platform::ZipListEntries((dir.Path() / "none.zip").string(), nullptr);
    EXPECT_EQ(run.result, ZipResult::Failed);
    EXPECT_GT(run.result, 5);
    // The detail has to name the archive, so that a message built from it tells the user which
    // file failed.
    EXPECT_NE(run.detail.find("none.zip"), std::string::npos);
}

// One entry that has to be refused. "Link" and "Fifo" have harmless names, so only their Unix type
// can be the reason; the other cases are regular files and are refused for their name.
struct UnsafeCase {
    const char* label;
    const char* entry;
    mode_t type;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same one as the struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const UnsafeCase& c, std::ostream* os)
{
    *os << c.label;
}

class ZipUnsafeEntryTest : public ::testing::TestWithParam<UnsafeCase> {};

TEST_P(ZipUnsafeEntryTest, IsRefusedAndNothingIsWritten)
{
    test::TempDir dir;
    // The target lies two folders down on purpose: "../evil.txt" and "a/../../evil.txt" would both
    // land in "in", where the walk at the end of the test would find them.
    fs::create_directories(dir.Path() / "in" / "target");
    const fs::path archive = HandMadeArchive(dir.Path(), GetParam().entry, GetParam().type);
    std::vector<platform::ZipEntryInfo> entries;
    const platform::ZipRun listed = platform::ZipListEntries(archive.string(), &entries);
    EXPECT_EQ(listed.result, ZipResult::UnsafeEntry);
    // The detail is the name just as it is stored, backslashes included, not a converted one.
    EXPECT_EQ(listed.detail, GetParam().entry);
    EXPECT_TRUE(entries.empty());
    const platform::ZipRun run = platform::ZipExtractEntries(archive.string(), (dir.Path() / "in" / "target").string(),
                                                             {GetParam().entry}, nullptr);
    EXPECT_EQ(run.result, ZipResult::UnsafeEntry);
    // Folders may exist, but the archive itself is the only file allowed anywhere below the
    // temporary folder.
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
        EXPECT_TRUE(entry.is_directory() || entry.path() == archive) << entry.path();
}

// On Unix a backslash or "C:" is an ordinary part of a file name. These cases are refused all the
// same, as the library treats a backslash as a separator and turns away drive letters.
INSTANTIATE_TEST_SUITE_P(Entries, ZipUnsafeEntryTest,
                         ::testing::Values(UnsafeCase{"ParentFolder", "../evil.txt", S_IFREG},
                                           UnsafeCase{"ParentInside", "a/../../evil.txt", S_IFREG},
                                           UnsafeCase{"BackslashParent", "..\\evil.txt", S_IFREG},
                                           UnsafeCase{"Absolute", "/tmp/evil.txt", S_IFREG},
                                           UnsafeCase{"DriveLetter", "C:\\evil.txt", S_IFREG},
                                           UnsafeCase{"Link", "link", S_IFLNK},
                                           UnsafeCase{"Fifo", "pipe", S_IFIFO}),
                         [](const ::testing::TestParamInfo<UnsafeCase>& info) { return std::string(info.param.label); });

TEST(ZipArchiveTest, AFolderLinkPlantedInTheTargetIsNotFollowed)
{
    test::TempDir dir;
    dir.Write("src/sub/file.txt", "inner");
    const fs::path archive = dir.Path() / "out.zip";
    ASSERT_EQ(platform::ZipAddFiles(archive.string(), (dir.Path() / "src").string(), {"sub/file.txt"}, false, nullptr)
                  .result,
              ZipResult::Ok);
    fs::create_directories(dir.Path() / "target");
    fs::create_directories(dir.Path() / "outside");
    // The stored name "sub/file.txt" is harmless by itself; only a look at the target folder
    // reveals that "sub" leads to "outside".
    fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "target" / "sub");
    EXPECT_EQ(platform::ZipExtractEntries(archive.string(), (dir.Path() / "target").string(), {"sub/file.txt"}, nullptr)
                  .result,
              ZipResult::UnsafeEntry);
    EXPECT_FALSE(fs::exists(dir.Path() / "outside" / "file.txt"));
}

TEST(ZipArchiveTest, AFileLinkPlantedInTheTargetIsNotWrittenThrough)
{
    test::TempDir dir;
    dir.Write("src/file.txt", "inner");
    const fs::path outside = dir.Write("outside.txt", "keep");
    const fs::path archive = dir.Path() / "out.zip";
    ASSERT_EQ(platform::ZipAddFiles(archive.string(), (dir.Path() / "src").string(), {"file.txt"}, false, nullptr)
                  .result,
              ZipResult::Ok);
    fs::create_directories(dir.Path() / "target");
    fs::create_symlink(outside, dir.Path() / "target" / "file.txt");
    EXPECT_EQ(platform::ZipExtractEntries(archive.string(), (dir.Path() / "target").string(), {"file.txt"}, nullptr)
                  .result,
              ZipResult::UnsafeEntry);
    EXPECT_EQ(test::ReadFile(outside), "keep");
    // The refusal must neither write through the link nor remove it to make room for a new file.
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "target" / "file.txt"));
}

// A dangling link is written through as well: the write would create its target.
TEST(ZipArchiveTest, ADanglingLinkPlantedInTheTargetIsRefused)
{
    test::TempDir dir;
    dir.Write("src/file.txt", "inner");
    dir.Write("src/sub/file.txt", "inner");
    const fs::path archive = dir.Path() / "out.zip";
    ASSERT_EQ(platform::ZipAddFiles(archive.string(), (dir.Path() / "src").string(), {"file.txt", "sub/file.txt"},
                                    false, nullptr)
                  .result,
              ZipResult::Ok);
    const fs::path outside = dir.Path() / "outside";
    fs::create_directories(outside);
    const fs::path target = dir.Path() / "target";
    fs::create_directories(target);
    // The link's target does not exist. A plain existence check follows links and answers false
    // here, as if the place were free, so the link itself has to be looked at.
    fs::create_symlink(outside / "gone.txt", target / "file.txt");
    fs::create_symlink(outside / "gone", target / "sub");
    // The first name meets the dangling link as the file itself, the second as a folder on the way
    // to it.
    for (const char* name : {"file.txt", "sub/file.txt"}) {
        EXPECT_EQ(platform::ZipExtractEntries(archive.string(), target.string(), {name}, nullptr).result,
                  ZipResult::UnsafeEntry)
            << name;
    }
    // Neither "gone.txt" nor a folder "gone" may have come into being through the links.
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::is_symlink(target / "file.txt"));
    EXPECT_TRUE(fs::is_symlink(target / "sub"));
}

// A stored entry name and the name it gets on disk; an empty local name means that the entry is
// refused.
struct EntryNameCase {
    const char* stored;
    const char* local;
};

void PrintTo(const EntryNameCase& c, std::ostream* os)
{
    *os << c.stored;
}

class SafeZipEntryNameTest : public ::testing::TestWithParam<EntryNameCase> {};

TEST_P(SafeZipEntryNameTest, GivesTheLocalName)
{
    EXPECT_EQ(platform::SafeZipEntryName(GetParam().stored), GetParam().local);
}

// Separators become "/", and "." parts and doubled separators drop out, so "./a//b.txt" gives
// "a/b.txt". A ".." part refuses the name even where it would stay inside, as in "a/..", while
// dots within a part, as in "a..b/c", are kept. The slash at the end of "dir/" stays, and "./"
// leaves nothing and so counts as refused.
INSTANTIATE_TEST_SUITE_P(Names, SafeZipEntryNameTest,
                         ::testing::Values(EntryNameCase{"a.txt", "a.txt"}, EntryNameCase{"image\\Logo.bmp", "image/Logo.bmp"},
                                           EntryNameCase{"./a//b.txt", "a/b.txt"}, EntryNameCase{"dir/", "dir/"},
                                           EntryNameCase{"..", ""}, EntryNameCase{"a/..", ""},
                                           EntryNameCase{"\\a.txt", ""}, EntryNameCase{"c:a.txt", ""},
                                           EntryNameCase{"", ""}, EntryNameCase{"./", ""},
                                           EntryNameCase{"a..b/c", "a..b/c"}),
                         [](const ::testing::TestParamInfo<EntryNameCase>& info) {
                             // The index keeps the test names unique, as GoogleTest requires, even
                             // where two stored names yield the same part.
                             return test::NamePart(info.param.stored) + "_" + std::to_string(info.index);
                         });
