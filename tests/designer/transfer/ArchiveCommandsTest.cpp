/*
 * Packs a sample project folder into a zip archive, unpacks it elsewhere and checks the files, the
 * messages shown and the leftovers. The commands ask through two channels, both scripted:
 * ScriptedArchiveWindows answers the file and contents windows, and m_sink answers the message
 * boxes in the order the answers were queued. Scope() binds a run to the test's folders and
 * records the progress captions and the project folders opened. The last tests call the listing
 * functions and RunZipDll() directly, without a project.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QProcess>
#include <QStandardPaths>
#include <zip.h>

#include "designer/transfer/ArchiveCommands.h"
#include "designer/transfer/ProjectFolderFixture.h"
#include "designer/transfer/ZipArchives.h"
#include "platform/Progress.h"
#include "platform/ZipArchive.h"

namespace fs = std::filesystem;
using transfertest::ProjectFolderTest;

namespace {

// The archive commands' windows, answering as the test says, and what they were shown.
class ScriptedArchiveWindows : public ArchiveWindows {
public:
    // An empty target counts as a cancelled dialog and ends the packing before any message or
    // progress is shown.
    std::string ChoosePackTarget(const std::string&) override { return packTarget; }
    std::string ChooseArchiveToUnpack(const std::string&) override { return archive; }
    std::string ChooseUnpackFolder(const std::string&) override { return folder; }
    bool ConfirmContents(const std::vector<std::string>& listing, const std::string& targetFolder) override
    {
        shownListing = listing;
        // Worked out while the window is up, because after unpacking the listed files would be
        // there anyway. Entry i belongs to line i of the listing.
        existing = ExistingListingEntries(listing, targetFolder);
        ++contentsShown;
        return confirm;
    }
    std::string packTarget;
    std::string archive;
    std::string folder;
    bool confirm = true;
    std::vector<std::string> shownListing;
    std::vector<bool> existing;
    int contentsShown = 0;
};

class CancellingProgress : public platform::Progress {
public:
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void Step() override {}
    void SetStatusText(const std::string& text, int) override { status = text; }
    bool CheckCancel() override { return cancel; }
    bool cancel = false;
    std::string status;
};

bool UnzipAccepts(const fs::path& archive)
{
    QProcess process;
    // The t option makes unzip test the archive by reading and checking its entries without
    // writing files; qq silences it. A missing program, a run over 30 seconds or a non-zero exit
    // code counts as a refusal, so these tests need unzip on the search path.
    process.start(QStandardPaths::findExecutable("unzip"), {"-tqq", QString::fromStdString(archive.string())});
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

std::vector<std::string> EntryNames(const fs::path& archive)
{
    std::vector<platform::ZipEntryInfo> entries;
    platform::ZipListEntries(archive.string(), &entries);
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}

bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

class ArchiveCommandsTest : public ProjectFolderTest {
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        m_dir.Write("program/printer/Line.prv", "printer definition");
        // The name goes without its extension; packing takes Line.prv from the printer folder and
        // stores it as prt_temp/Line.prv.
        m_project.m_projInfo.m_printerDefinition = "Line";
        fs::create_directories(m_dir.Path() / "temp");
        m_windows.packTarget = (m_dir.Path() / "out" / "Press.zip").string();
        fs::create_directories(m_dir.Path() / "out");
    }
    ArchiveScope Scope()
    {
        ArchiveScope scope{Files(), (m_dir.Path() / "temp").string() + "/",
                           (m_dir.Path() / "program" / "printer").string() + "/", {}, {}};
        // The callbacks capture the fixture, so the scope must not be kept beyond the test.
        // m_cancel is read when the progress is created, so a test sets it before it packs.
        scope.createProgress = [this](int captionId) -> std::unique_ptr<platform::Progress> {
            m_captions.push_back(captionId);
            auto progress = std::make_unique<CancellingProgress>();
            progress->cancel = m_cancel;
            return progress;
        };
        scope.openProjectIn = [this](const std::string& folder) { m_opened.push_back(folder); };
        return scope;
    }
    fs::path Target() const { return m_windows.packTarget; }
    void Pack(bool withCompiled)
    {
        // Queues the answer to the question about the compiled project. An overwrite question
        // comes earlier, so when the target exists its answer has to be queued before this call.
        m_sink.Answer(withCompiled ? platform::MessageResult::Yes : platform::MessageResult::No);
        PackProjectArchive(Scope(), m_windows);
    }
    void ExpectLastMessage(unsigned id)
    {
        // back() needs at least one message. A failed ASSERT leaves only this helper; the test
        // itself goes on.
        ASSERT_FALSE(m_sink.Messages().empty());
        EXPECT_EQ(m_sink.Messages().back().text, LoadResString(id));  // text numbers: passed in
    }

    ScriptedArchiveWindows m_windows;
    std::vector<int> m_captions;
    std::vector<std::string> m_opened;
    bool m_cancel = false;
};

TEST_F(ArchiveCommandsTest, PackingWritesAnArchiveUnzipAcceptsWithTheSourcesAndThePrinterDefinition)
{
    Pack(false);
    ExpectLastMessage(524);
    EXPECT_EQ(m_sink.Messages().front().text, LoadResString(790));
    ASSERT_TRUE(fs::exists(Target()));
    EXPECT_TRUE(UnzipAccepts(Target()));
    const std::vector<std::string> names = EntryNames(Target());
    for (const char* name : {"Press.prj", "Press.pwm", "Press.lng", "Press.g00", "Press.pvf", "m1.msk",
                             "prt_temp/Line.prv"})
        EXPECT_TRUE(Holds(names, name)) << name;
    EXPECT_FALSE(Holds(names, "Press/appl/Press.vfx"));
    // The printer copy and the temporary archive are gone again.
    EXPECT_FALSE(fs::exists(ProjectPath("prt_temp")));
    EXPECT_TRUE(fs::is_empty(m_dir.Path() / "temp"));
    EXPECT_EQ(m_captions, std::vector<int>{529});
}

TEST_F(ArchiveCommandsTest, TheArchiveStoresItsEntriesInTheOrderOfTheSources)
{
    // With a second mask the test also covers the order of masks, which follows the project's
    // list. The files below are written in another order than the one expected, so the archive
    // cannot simply follow the order of writing.
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = "m2.msk";
    m_project.m_masks.push_back(std::move(mask));
    for (const char* name : {"m2.msk", "Press.g01", "Press.g12", "Press.blt"})
        m_dir.Write(std::string("project/") + name, name);
    const std::vector<std::string> sources = {"Press.prj", "Press.blt", "Press.pwm", "Press.lng",
                                              "Press.g00", "Press.g01", "Press.g12", "Press.pvf",
                                              "m1.msk",    "m2.msk",    "prt_temp/Line.prv"};
    Pack(false);
    EXPECT_EQ(EntryNames(Target()), sources);

    // With the compiled project, its tree comes first.
    m_windows.packTarget = (m_dir.Path() / "out" / "Full.zip").string();
    // This archive has a name of its own, so no overwrite question comes up and the Yes reaches
    // the question about the compiled project. With the first name it would have answered the
    // wrong one.
    Pack(true);
    const std::vector<std::string> names = EntryNames(Target());
    const std::vector<std::string> tree = {"Press/appl/Press.vfx", "Press/appl/r1.ref", "Press/data/Press.pwm",
                                           "Press/data/r1.act", "Press/data/r1.tab"};
    ASSERT_EQ(names.size(), tree.size() + sources.size());
    std::vector<std::string> treePart(names.begin(), names.begin() + static_cast<long>(tree.size()));
    // The order within the tree is left open, so this part is sorted before the comparison; the 11
    // sources after the 5 tree files must match in order.
    std::sort(treePart.begin(), treePart.end());
    EXPECT_EQ(treePart, tree);
    EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(tree.size()), names.end()), sources);
}

TEST_F(ArchiveCommandsTest, PackingWithTheCompiledProjectStoresTheOutputTreeUnderTheTitle)
{
    Pack(true);
    ExpectLastMessage(524);
    const std::vector<std::string> names = EntryNames(Target());
    EXPECT_TRUE(Holds(names, "Press/appl/Press.vfx"));
    EXPECT_TRUE(Holds(names, "Press/data/Press.pwm"));
    EXPECT_TRUE(Holds(names, "Press.prj"));
}

TEST_F(ArchiveCommandsTest, AnExistingArchiveIsKeptOnNoAndReplacedOnYes)
{
    m_dir.Write("out/Press.zip", "old");
    // Only one answer is queued, and No ends the command there: the question about the compiled
    // project is not reached.
    m_sink.Answer(platform::MessageResult::No);
    PackProjectArchive(Scope(), m_windows);
    EXPECT_EQ(test::ReadFile(Target()), "old");
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(112, {Target().string()}));
    m_sink.Clear();
    m_sink.Answer(platform::MessageResult::Yes);
    Pack(false);
    ExpectLastMessage(524);
    EXPECT_TRUE(UnzipAccepts(Target()));
}

TEST_F(ArchiveCommandsTest, CancellingLeavesNoArchiveAndNoPrinterCopy)
{
    m_dir.Write("out/Press.zip", "old");
    m_cancel = true;
    // This Yes goes to the overwrite question, the No from Pack() to the one about the compiled
    // project. After the Yes the old archive is not brought back, so a cancelled run leaves
    // nothing at the target.
    m_sink.Answer(platform::MessageResult::Yes);
    Pack(false);
    ExpectLastMessage(531);
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_FALSE(fs::exists(ProjectPath("prt_temp")));
    EXPECT_TRUE(fs::is_empty(m_dir.Path() / "temp"));
}

TEST_F(ArchiveCommandsTest, CancellingTheFileDialogDoesNothing)
{
    m_windows.packTarget.clear();
    PackProjectArchive(Scope(), m_windows);
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_TRUE(m_captions.empty());
}

TEST(BackupArchivePathTest, TheBackupLivesInTheOutputTreeUnderTheShortName)
{
    EXPECT_EQ(BackupArchivePath("/p/", "Press.prj"), "/p/Press/backup/Press.zip");
    // The folder keeps the full title, while the file takes an 8.3 name: without spaces and in
    // capitals the title is LONGPRESSLINE, cut to the six letters LONGPR plus ~1. Press fits into
    // eight letters and stays as it is.
    EXPECT_EQ(BackupArchivePath("/p/", "Long Press Line.prj"), "/p/Long Press Line/backup/LONGPR~1.zip");
}

TEST_F(ArchiveCommandsTest, TheBackupArchiveHoldsTheSourcesAtThePathGiven)
{
    const fs::path backup = BackupArchivePath(ProjectDir(), "Press.prj");
    fs::create_directories(backup.parent_path());
    // Zero means success. A successful backup shows no message, and it runs under caption 623
    // where the pack command uses 529.
    EXPECT_EQ(ZipFolder(Scope(), backup.string(), true), 0);
    EXPECT_TRUE(UnzipAccepts(backup));
    EXPECT_TRUE(Holds(EntryNames(backup), "m1.msk"));
    EXPECT_EQ(m_captions, std::vector<int>{623});
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(ArchiveCommandsTest, AProjectFolderComesBackByteForByte)
{
    Pack(true);
    ASSERT_TRUE(fs::exists(Target()));
    m_windows.archive = Target().string();
    m_windows.folder = (m_dir.Path() / "restored").string();
    fs::create_directories(m_windows.folder);
    m_sink.Clear();
    UnpackProjectArchive(Scope(), m_windows);
    ExpectLastMessage(527);
    // Every source (the picture only when a mask uses it) and the compiled files.
    std::vector<std::string> expected = Sources();
    expected.erase(std::find(expected.begin(), expected.end(), "image/Logo.bmp"));
    expected.push_back("Press/appl/Press.vfx");
    expected.push_back("Press/appl/r1.ref");
    for (const std::string& name : expected) {
        ASSERT_TRUE(fs::exists(m_dir.Path() / "restored" / name)) << name;
        EXPECT_EQ(test::ReadFile(m_dir.Path() / "restored" / name), test::ReadFile(ProjectPath(name))) << name;
        // Times are compared too, so unpacking has to restore each file's time and not leave the
        // moment of extraction.
        EXPECT_EQ(fs::last_write_time(m_dir.Path() / "restored" / name), fs::last_write_time(ProjectPath(name)))
            << name;
    }
    EXPECT_EQ(m_windows.shownListing.size(), expected.size() + 1);  // and the printer definition
    EXPECT_EQ(m_opened, std::vector<std::string>{m_windows.folder + "/"});
    EXPECT_EQ(m_captions, (std::vector<int>{529, 530}));
}

TEST_F(ArchiveCommandsTest, TheContentsMarkExactlyTheFilesAlreadyThere)
{
    Pack(false);
    m_windows.archive = Target().string();
    m_windows.folder = (m_dir.Path() / "restored").string();
    // Differs from the archive's m1.msk in case only and must still be marked as present.
    m_dir.Write("restored/M1.MSK", "older");
    m_dir.Write("restored/Press.prj", "older");
    m_windows.confirm = false;
    UnpackProjectArchive(Scope(), m_windows);
    ASSERT_EQ(m_windows.contentsShown, 1);
    ASSERT_EQ(m_windows.shownListing.size(), m_windows.existing.size());
    for (size_t i = 0; i < m_windows.shownListing.size(); ++i) {
        const std::string path = ZipListingPath(m_windows.shownListing[i]);
        EXPECT_EQ(m_windows.existing[i], path == "m1.msk" || path == "Press.prj") << path;
    }
    // Cancel unpacks nothing.
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "restored/Press.prj"), "older");
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(ArchiveCommandsTest, ThePrinterDefinitionsOfTheArchiveGoIntoThePrinterFolder)
{
    Pack(false);
    // With the printer folder's copy gone, the file can only come back out of the archive's
    // prt_temp folder.
    fs::remove(m_dir.Path() / "program/printer/Line.prv");
    m_windows.archive = Target().string();
    m_windows.folder = (m_dir.Path() / "restored").string();
    fs::create_directories(m_windows.folder);
    UnpackProjectArchive(Scope(), m_windows);
    ExpectLastMessage(527);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "program/printer/Line.prv"), "printer definition");
    // The folder serves only for transport: its content goes to the printer folder and nothing of
    // it may stay in the project.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "restored/prt_temp"));
}

TEST_F(ArchiveCommandsTest, ADefinitionEqualToThePrinterFoldersOwnIsTakenOverWithoutAQuestion)
{
    Pack(false);
    m_windows.archive = Target().string();
    m_windows.folder = (m_dir.Path() / "restored").string();
    fs::create_directories(m_windows.folder);
    m_sink.Clear();
    UnpackProjectArchive(Scope(), m_windows);
    ExpectLastMessage(527);
    EXPECT_TRUE(m_sink.Questions().empty()) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "program/printer/Line.prv"), "printer definition");

    // One that differs is still asked about, and kept on No.
    m_dir.Write("program/printer/Line.prv", "changed since");
    m_sink.Clear();
    // The project files from the first run are there as well, but the contents window covers
    // those, so the single question concerns the printer definition.
    m_sink.Answer(platform::QuestionAnswer::No);
    UnpackProjectArchive(Scope(), m_windows);
    EXPECT_EQ(m_sink.Questions().size(), 1u) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "program/printer/Line.prv"), "changed since");
    EXPECT_FALSE(fs::exists(m_dir.Path() / "restored/prt_temp"));
}

TEST_F(ArchiveCommandsTest, APrinterFolderTheArchiveDidNotBringIsLeftAlone)
{
    // Without a printer definition the archive has no prt_temp entries. A folder of that name in
    // the target then belongs to the target: it is neither moved into the printer folder nor
    // removed.
    m_project.m_projInfo.m_printerDefinition = "";
    Pack(false);
    m_windows.archive = Target().string();
    m_windows.folder = (m_dir.Path() / "restored").string();
    m_dir.Write("restored/printer/Own.prv", "own");
    m_dir.Write("restored/prt_temp/Stray.prv", "stray");
    UnpackProjectArchive(Scope(), m_windows);
    ExpectLastMessage(527);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "restored/printer/Own.prv"), "own");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "restored/prt_temp/Stray.prv"), "stray");
    EXPECT_FALSE(fs::exists(m_dir.Path() / "program/printer/Own.prv"));
}

TEST_F(ArchiveCommandsTest, AnArchiveWithAnEntryLeavingTheFolderIsRefusedWithItsName)
{
    const fs::path archive = m_dir.Path() / "evil.zip";
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // With a last argument of 0, zip_source_buffer() neither copies nor frees the buffer, and
    // libzip reads it in zip_close(), so the bytes have to live until then. The length 4 leaves
    // out the terminating zero.
    static const char kBytes[] = "evil";
    zip_file_add(zip, "good.txt", zip_source_buffer(zip, kBytes, 4, 0), 0);
    zip_file_add(zip, "../evil.txt", zip_source_buffer(zip, kBytes, 4, 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
    m_windows.archive = archive.string();
    m_windows.folder = (m_dir.Path() / "restored").string();
    fs::create_directories(m_windows.folder);
    UnpackProjectArchive(Scope(), m_windows);
    // The first message names the entry, the second the archive that failed. The archive is
    // refused as a whole before the contents window, so good.txt is not unpacked either.
    ASSERT_EQ(m_sink.Messages().size(), 2u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(45400, {archive.string(), "../evil.txt"}));
    EXPECT_EQ(m_sink.Messages()[1].text, FormatResString(526, {archive.string()}));
    EXPECT_EQ(m_windows.contentsShown, 0);
    EXPECT_TRUE(fs::is_empty(m_windows.folder));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "evil.txt"));
}

TEST(ZipListingTest, ALineHoldsPathCompressedSizeDateAndTime)
{
    struct tm local {};
    // struct tm counts years from 1900 and months from 0, so this is 5 January 2023; the -1 below
    // leaves daylight saving to mktime(). The listing shows day, month and two-digit year, in
    // local time.
    local.tm_year = 2023 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_isdst = -1;
    const time_t time = mktime(&local);
    EXPECT_EQ(ZipListingLine("image/Logo.bmp", 1234, time), "image/Logo.bmp\t1234\t05-01-23\t14:07");
    EXPECT_EQ(ZipListingPath("image/Logo.bmp\t1234\t05-01-23\t14:07"), "image/Logo.bmp");
    EXPECT_EQ(ZipListingPath("plain"), "plain");
}

TEST(RunZipDllTest, AnEmptyListPacksNothingAndGivesOne)
{
    test::TempDir dir;
    std::vector<std::string> list;
    // The result 1 marks an empty list, as against 0 for success, and the archive file is not even
    // created.
    EXPECT_EQ(RunZipDll(list, (dir.Path() / "a.zip").string(), ZipRunMode::Pack, dir.Path().string(), nullptr), 1);
    EXPECT_FALSE(fs::exists(dir.Path() / "a.zip"));
}

TEST(RunZipDllTest, ExtractionCutsTheListLinesAtTheirFirstTab)
{
    test::TempDir dir;
    dir.Write("src/a.txt", "alpha");
    std::vector<std::string> list{"a.txt"};
    const std::string archive = (dir.Path() / "a.zip").string();
    ASSERT_EQ(RunZipDll(list, archive, ZipRunMode::Pack, (dir.Path() / "src").string(), nullptr), 0);
    // The same list is input for packing and output for listing; it is emptied here, so the one
    // line found afterwards comes from the archive.
    list.clear();
    ASSERT_EQ(RunZipDll(list, archive, ZipRunMode::List, dir.Path().string(), nullptr), 0);
    ASSERT_EQ(list.size(), 1u);
    fs::create_directories(dir.Path() / "dst");
    ASSERT_EQ(RunZipDll(list, archive, ZipRunMode::Extract, (dir.Path() / "dst").string(), nullptr), 0);
    // Extraction shortens the caller's list in place: the listing line with its size and date is
    // back to the bare path.
    EXPECT_EQ(list, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(test::ReadFile(dir.Path() / "dst/a.txt"), "alpha");
}

}  // namespace
