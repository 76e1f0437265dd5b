/*
 * Exercises the way of a compiled project to a carrier folder and back, using real files in a
 * temporary directory. CarrierTransferTest builds the project and a CarrierScope that points at
 * it; a test then adjusts the scope, queues the user's answers, runs a download, import or data
 * upload, and compares files, results and messages. CarrierImportTest adds callbacks that record
 * which pictures were rebuilt and which project was opened. Answers are used in the order they
 * were queued, so they must match the order of the questions.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "designer/model/ImageListFile.h"
#include "designer/model/OneBmp.h"
#include "designer/model/ProjectData.h"
#include "designer/transfer/CarrierTransfer.h"
#include "designer/transfer/TransferTestSupport.h"
#include "designer/transfer/ZipArchives.h"
#include "platform/MessageSink.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A compiled project "Press Plant" (short name PRESSP~1) in P/Press Plant/, and a carrier
// folder C.
class CarrierTransferTest : public test::TransferTest {
protected:
    void SetUp() override
    {
        test::TransferTest::SetUp();
        // Folder paths in the scope end in a slash, because names are appended to them directly,
        // as in the expected texts below.
        m_scope.carrier = Path("carrier/");
        m_scope.projectDir = Path("P/");
        m_scope.projectFile = "Press Plant.prj";
        // The scope holds only a pointer; the project is a member of the fixture and so lives
        // through the whole test.
        m_scope.project = &m_project;
        m_scope.tempDir = Path("temp/");
        m_scope.printerDir = Path("printer/");
        m_scope.installedPrinterDir = Path("installed/");
        m_scope.fontsDir = Path("fonts/");
        fs::create_directories(m_dir.Path() / "carrier");
        fs::create_directories(m_dir.Path() / "temp");
        m_dir.Write("P/Press Plant.prj", "project");
        // Compiled files carry the short name, while the project file and its output folder keep
        // the full title. The tests below depend on this difference.
        m_dir.Write("P/Press Plant/appl/PRESSP~1.vfx", "compiled project");
        m_dir.Write("P/Press Plant/appl/PRESSP~1.ilt", "image list");
        m_dir.Write("P/Press Plant/appl/bmp/1.pcx", "picture one");
        m_dir.Write("P/Press Plant/appl/mixer.ref", "reference");
        m_dir.Write("P/Press Plant/runtime/runtime.bin", "runtime");
        m_dir.Write("P/Press Plant/data/mixer.act", "recipe");
        m_dir.Write("P/Press Plant/data/mixer.tab", "table");
        m_dir.Write("P/Press Plant/data/PRESSP~1.pwm", "project users");
        m_dir.Write("P/Press Plant/backup/PRESSP~1.zip", "archive");
        // Each printer folder holds a different definition, so the one that arrives on the carrier
        // tells which folder it came from.
        m_dir.Write("installed/laser.prv", "laser printer");
        m_dir.Write("printer/matrix.prv", "matrix printer");
        // A second way to reach P/, for the case where the carrier overlaps the project only once
        // links are resolved.
        fs::create_symlink(m_dir.Path() / "P", m_dir.Path() / "link");
    }

    // The joined path keeps a trailing slash, and an empty argument gives the temporary directory
    // itself with a slash at its end.
    std::string Path(const std::string& relative) const { return (m_dir.Path() / relative).string(); }
    std::string Carrier(const std::string& relative) const { return test::ReadFile(m_dir.Path() / "carrier" / relative); }
    bool OnCarrier(const std::string& relative) const { return fs::exists(m_dir.Path() / "carrier" / relative); }

    test::TempDir m_dir;
    CProjectData m_project;
    CarrierScope m_scope;
};

}  // namespace

TEST_F(CarrierTransferTest, ACompleteDownloadWritesTheCarrierLayout)
{
    // Left over from an earlier download: neither file is part of the project, and both must be
    // gone afterwards.
    m_dir.Write("carrier/appl/stale.mvf", "stale");
    m_dir.Write("carrier/runtime/printer.ini", "old settings");
    // With all three options on, the recipe data, the password file and the backup archive are all
    // expected on the carrier.
    m_scope.recipeData = true;
    m_scope.passwordFile = true;
    m_scope.withBackup = true;
    EXPECT_EQ(DownloadToCarrier(m_scope, &m_owner.progress, 8), CarrierState::Going);
    EXPECT_EQ(Carrier("appl/PRESSP~1.vfx"), "compiled project");
    EXPECT_EQ(Carrier("appl/bmp/1.pcx"), "picture one");
    EXPECT_EQ(Carrier("runtime/runtime.bin"), "runtime");
    EXPECT_EQ(Carrier("data/mixer.act"), "recipe");
    EXPECT_EQ(Carrier("data/mixer.tab"), "table");
    EXPECT_EQ(Carrier("data/PRESSP~1.pwm"), "project users");
    EXPECT_EQ(Carrier("backup/PRESSP~1.zip"), "archive");
    EXPECT_FALSE(OnCarrier("appl/stale.mvf"));
    EXPECT_FALSE(OnCarrier("runtime/printer.ini"));
    ASSERT_FALSE(m_sink.Messages().empty());
    // The closing message names the project by its title, without the .prj ending.
    EXPECT_EQ(m_sink.Messages().back().text, FormatResString(1595, {"Press Plant", m_scope.carrier}));
    // The caller's 8 steps are extended by 4 for the download itself, so the range ends at 12.
    EXPECT_EQ(m_owner.progress.range.second, 8 + 4);
}

TEST_F(CarrierTransferTest, AnUncompiledProjectEndsWithoutAFinalMessage)
{
    // The download takes the missing .vfx as a sign that nothing was compiled. A null progress is
    // allowed, here and in the other tests that pass one.
    fs::remove(m_dir.Path() / "P/Press Plant/appl/PRESSP~1.vfx");
    EXPECT_EQ(DownloadToCarrier(m_scope, nullptr, 0), CarrierState::Failed);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, Text(178));
}

TEST_F(CarrierTransferTest, ADownloadWithAnotherPrinterLeavesOnlyThatDefinition)
{
    // This definition sits in the output tree that gets copied, so it must be taken out again or
    // left behind when another printer is chosen.
    m_dir.Write("P/Press Plant/appl/inkjet.prv", "project printer");
    m_scope.projectPrinter = false;
    // The name is given without its ending; laser.prv exists only in the installed printer folder.
    m_scope.printerName = "laser";
    EXPECT_EQ(DownloadToCarrier(m_scope, nullptr, 0), CarrierState::Going);
    std::vector<std::string> definitions;
    for (const auto& entry : fs::directory_iterator(m_dir.Path() / "carrier/appl"))
        if (entry.path().extension() == ".prv")
            definitions.push_back(entry.path().filename().string());
    EXPECT_EQ(definitions, std::vector<std::string>{"laser.prv"});
    EXPECT_EQ(Carrier("appl/laser.prv"), "laser printer");
}

TEST_F(CarrierTransferTest, TheCarriersPasswordFileUnderTheTitleBecomesTheShortNamedOne)
{
    // The carrier's own users win over the project's: the file under the title keeps its content
    // and only changes its name, while any other password file goes.
    m_dir.Write("carrier/data/Press Plant.pwm", "carrier users");
    m_dir.Write("carrier/data/other.pwm", "other users");
    EXPECT_EQ(DownloadToCarrier(m_scope, nullptr, 0), CarrierState::Going);
    EXPECT_EQ(Carrier("data/PRESSP~1.pwm"), "carrier users");
    EXPECT_FALSE(OnCarrier("data/Press Plant.pwm"));
    EXPECT_FALSE(OnCarrier("data/other.pwm"));
}

TEST_F(CarrierTransferTest, WithoutAPasswordFileOnTheCarrierTheProjectsIsCopied)
{
    EXPECT_EQ(DownloadToCarrier(m_scope, nullptr, 0), CarrierState::Going);
    EXPECT_EQ(Carrier("data/PRESSP~1.pwm"), "project users");
}

TEST_F(CarrierTransferTest, RecipeDataNoRecipeDescribesAreRemovedOnlyWithTheUsersYes)
{
    m_dir.Write("carrier/data/old.act", "old");
    m_dir.Write("carrier/data/old.tab", "old table");
    m_dir.Write("carrier/data/kept.act", "kept");
    // kept.act is asked about before old.act, so swapping these two answers would remove the wrong
    // file.
    m_sink.Answer(platform::MessageResult::No);  // kept.act
    m_sink.Answer(platform::MessageResult::Yes);  // old.act
    EXPECT_EQ(DownloadToCarrier(m_scope, nullptr, 0), CarrierState::Going);
    EXPECT_TRUE(OnCarrier("data/kept.act"));
    EXPECT_FALSE(OnCarrier("data/old.act"));
    // One Yes covers the pair: the table goes with its .act file without a question of its own.
    EXPECT_FALSE(OnCarrier("data/old.tab"));
    EXPECT_EQ(m_sink.Messages()[1].text, FormatResString(504, {m_scope.carrier + "data/", "old", "old"}));
}

TEST_F(CarrierTransferTest, ACancelledDownloadDeletesNothingMore)
{
    m_dir.Write("carrier/appl/keep.mvf", "kept");
    // The cancel is in force from the start. A complete download would clear keep.mvf like the
    // stale mask in the first test, so its survival shows that deleting had not begun.
    m_owner.progress.cancelAfterPolls = 0;
    EXPECT_EQ(DownloadToCarrier(m_scope, &m_owner.progress, 0), CarrierState::Cancelled);
    EXPECT_EQ(Carrier("appl/keep.mvf"), "kept");
    // Unlike a failed download, a cancelled one does end with a message of its own.
    EXPECT_EQ(m_sink.Messages().back().text, Text(757));
}

// carrier is relative to the temporary directory, and name becomes the last part of the test name.
struct OverlapCase {
    const char* name;
    const char* carrier;
};
using test::PrintTo;

class CarrierOverlapTest : public CarrierTransferTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(CarrierOverlapTest, IsRefusedAndNothingIsDeleted)
{
    m_scope.carrier = Path(GetParam().carrier);
    EXPECT_FALSE(CheckCarrierFolder(m_scope));
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(173, {m_scope.carrier}));
    // The folder check runs before anything is cleared, so the compiled project must still be
    // there after the refusal.
    EXPECT_TRUE(fs::exists(m_dir.Path() / "P/Press Plant/appl/PRESSP~1.vfx"));
}

// The empty path is the temporary directory, which contains P/. link/ shares no text with P/ but
// leads to it, so comparing path strings would not be enough. A folder that does not exist is
// refused with the same message.
INSTANTIATE_TEST_SUITE_P(Folders, CarrierOverlapTest,
                         ::testing::Values(OverlapCase{"ProjectFolder", "P/"},
                                           OverlapCase{"OutputTree", "P/Press Plant/"},
                                           OverlapCase{"InsideTheOutputTree", "P/Press Plant/appl/"},
                                           OverlapCase{"ParentOfTheProject", ""},
                                           OverlapCase{"Missing", "nowhere/"},
                                           OverlapCase{"ThroughALink", "link/"}),
                         test::CaseName);

// Both folders lie in the same parent, which alone does not count as an overlap.
TEST_F(CarrierTransferTest, ACarrierBesideTheProjectIsAccepted)
{
    EXPECT_TRUE(CheckCarrierFolder(m_scope));
    EXPECT_TRUE(m_sink.Messages().empty());
}

// What a download wrote, taken back as a project into another folder.
class CarrierImportTest : public CarrierTransferTest {
protected:
    void SetUp() override
    {
        CarrierTransferTest::SetUp();
        m_scope.loadPalette = [](const std::string&) { return true; };
        // Stands in for the picture conversion. It notes the pair of file names and puts BM before
        // the source bytes, so a rebuilt picture can be told from one that came out of the
        // archive.
        m_scope.importPicture = [this](const std::string& source, const std::string& target) {
            imported.push_back(fs::path(source).filename().string() + ">" + fs::path(target).filename().string());
            // The temporary directory takes names relative to itself, so the full target path has
            // to be cut down first.
            m_dir.Write(fs::relative(target, m_dir.Path()).string(), "BM" + test::ReadFile(source));
            return true;
        };
        m_scope.openProject = [this](const std::string& folder, const std::string& file) {
            opened.push_back(folder + file);
        };
    }

    // The files are packed into the zip under the short name, the place where a download with
    // backup leaves it.
    void CarrierArchive(const std::vector<std::pair<std::string, std::string>>& files)
    {
        test::PackFiles(m_dir.Path() / "archive", files, m_dir.Path() / "carrier/backup/PRESSP~1.zip");
    }

    // Each entry pairs a picture's number on the carrier with its name in the project: {2,
    // "valve.pcx"} says that appl/bmp/2.pcx is to become image/valve.bmp.
    void CarrierImageList(const std::vector<std::pair<int, std::string>>& entries)
    {
        m_dir.Write("carrier/appl/PRESSP~1.ilt", test::ImageListBytes(entries));
    }

    std::vector<std::string> imported;
    std::vector<std::string> opened;
};

TEST_F(CarrierImportTest, TheCarriersArchiveBecomesTheProjectWithItsPicturesRebuilt)
{
    // pump.bmp is already in the archive, so only valve.bmp has to be rebuilt from the carrier's
    // numbered pictures.
    CarrierArchive({{"Press Plant.prj", "project"}, {"Press Plant.lng", "languages"}, {"image/pump.bmp", "BMpump"}});
    CarrierImageList({{1, "pump.pcx"}, {2, "valve.pcx"}});
    m_dir.Write("carrier/appl/bmp/1.pcx", "pump pcx");
    m_dir.Write("carrier/appl/bmp/2.pcx", "valve pcx");
    // A palette on the carrier is what makes rebuilding possible; the next test leaves it out.
    m_dir.Write("carrier/appl/std.pvf", "palette");
    // The import has to go to a folder other than P/, which already holds a project of this name.
    // Q/ does not exist yet.
    m_scope.projectDir = Path("Q/");
    // Answers the closing message, which reports success and asks in the same box whether to open
    // the project.
    m_sink.Answer(platform::MessageResult::Yes);
    // The results seen in these tests are 0 for success, 1 for a failure, 2 when the user declines
    // to overwrite and 3 when the carrier has no project.
    EXPECT_EQ(ImportProjectFromCarrier(m_scope, &m_owner.progress), 0);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/Press Plant.prj"), "project");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/Press Plant.lng"), "languages");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/image/pump.bmp"), "BMpump");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/image/valve.bmp"), "BMvalve pcx");
    EXPECT_EQ(imported, std::vector<std::string>{"2.pcx>valve.bmp"});
    EXPECT_EQ(opened, std::vector<std::string>{Path("Q/") + "Press Plant.prj"});
    EXPECT_EQ(m_sink.Messages().back().text,
              FormatResString(1595, {"Press Plant", Path("Q/")}) + "\n" + Text(1606));
    // The working folder under temp must not outlive the import.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "temp/UP_DATA"));
}

TEST_F(CarrierImportTest, WithoutAPaletteThePicturesAreNotRebuiltAndTheImportSucceeds)
{
    CarrierArchive({{"Press Plant.prj", "project"}});
    CarrierImageList({{1, "pump.pcx"}});
    m_scope.projectDir = Path("Q/");
    // Declining to open the project does not change the result, which stays 0.
    m_sink.Answer(platform::MessageResult::No);
    EXPECT_EQ(ImportProjectFromCarrier(m_scope, nullptr), 0);
    EXPECT_TRUE(imported.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/Press Plant.prj"), "project");
}

TEST_F(CarrierImportTest, WithoutAnImageListTheImportFails)
{
    // The archive itself is good, so the failure comes from the missing image list alone, and
    // nothing may have reached Q/ by then.
    CarrierArchive({{"Press Plant.prj", "project"}});
    m_scope.projectDir = Path("Q/");
    EXPECT_EQ(ImportProjectFromCarrier(m_scope, nullptr), 1);
    EXPECT_EQ(m_sink.Messages().back().text, FormatResString(1597, {Path("Q/")}));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "Q/Press Plant.prj"));
}

TEST_F(CarrierImportTest, AnArchiveEntryLeavingTheFolderFailsTheImport)
{
    fs::create_directories(m_dir.Path() / "carrier/backup");
    // The zip is written raw so that the ../ stays in the entry name; S_IFREG marks both entries
    // as regular files.
    test::WriteRawZip(m_dir.Path() / "carrier/backup/PRESSP~1.zip",
                      {{"Press Plant.prj", "project", S_IFREG}, {"../escape.txt", "escape", S_IFREG}});
    // Present so that the import cannot fail for lack of an image list, which gives the same
    // result 1.
    CarrierImageList({{1, "pump.pcx"}});
    m_scope.projectDir = Path("Q/");
    EXPECT_EQ(ImportProjectFromCarrier(m_scope, nullptr), 1);
    // The two places ../ could lead to: out of temp/ or Q/ into the temporary directory, and out
    // of a working folder below temp/ into temp/.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "escape.txt"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "temp/escape.txt"));
    // One bad entry rejects the whole archive; the good project file before it is not taken
    // either.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "Q/Press Plant.prj"));
}

TEST_F(CarrierImportTest, LooseProjectFilesAreTakenWhenTheCarrierHasNoArchive)
{
    m_dir.Write("carrier/backup/Press Plant.prj", "loose project");
    m_dir.Write("carrier/backup/Press Plant.lng", "loose languages");
    CarrierImageList({{1, "pump.pcx"}});
    // Fonts and printer definitions do not go into the project but into the scope's shared fonts
    // and printer folders.
    m_dir.Write("carrier/appl/fonts/panel.fnt", "font");
    m_dir.Write("carrier/appl/dot.prv", "dot printer");
    fs::create_directories(m_dir.Path() / "fonts");
    m_scope.projectDir = Path("Q/");
    m_sink.Answer(platform::MessageResult::No);
    EXPECT_EQ(ImportProjectFromCarrier(m_scope, nullptr), 0);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/Press Plant.prj"), "loose project");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/Press Plant.lng"), "loose languages");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "fonts/panel.fnt"), "font");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "printer/dot.prv"), "dot printer");
}

TEST_F(CarrierImportTest, ACarrierWithoutProjectFilesHasNothingToImport)
{
    fs::create_directories(m_dir.Path() / "carrier/backup");
    m_scope.projectDir = Path("Q/");
    // The image list is missing here too, yet the result is 3 and not 1: having no project file is
    // reported as its own case.
    EXPECT_EQ(ImportProjectFromCarrier(m_scope, nullptr), 3);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(45700, {"*.prj"}));
}

TEST_F(CarrierImportTest, AnExistingProjectIsImportedOverOnlyWithTheUsersYes)
{
    m_dir.Write("carrier/backup/Press Plant.prj", "loose project");
    CarrierImageList({{1, "pump.pcx"}});
    m_dir.Write("Q/Press Plant.prj", "mine");
    m_scope.projectDir = Path("Q/");
    // Answers the question about overwriting. It is the only message, so declining ends the import
    // without a closing one.
    m_sink.Answer(platform::MessageResult::No);
    EXPECT_EQ(ImportProjectFromCarrier(m_scope, nullptr), 2);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/Press Plant.prj"), "mine");
    EXPECT_EQ(m_sink.Messages().size(), 1u);
}

TEST_F(CarrierImportTest, ADownloadedCarrierComesBackByteForByte)
{
    CarrierArchive({{"Press Plant.prj", "project"}, {"Press Plant.lng", "languages"}});
    // The fixture has already put placeholder files at both targets, and copy_file would fail on
    // them without overwrite_existing.
    fs::copy_file(m_dir.Path() / "carrier/backup/PRESSP~1.zip", m_dir.Path() / "P/Press Plant/backup/PRESSP~1.zip",
                  fs::copy_options::overwrite_existing);
    // With the archive gone from the carrier, only the download can bring it back, so the import
    // below really reads what was transferred.
    fs::remove_all(m_dir.Path() / "carrier/backup");
    CarrierImageList({{1, "pump.pcx"}});
    fs::copy_file(m_dir.Path() / "carrier/appl/PRESSP~1.ilt", m_dir.Path() / "P/Press Plant/appl/PRESSP~1.ilt",
                  fs::copy_options::overwrite_existing);
    // Without the backup the carrier would have no project files to import.
    m_scope.withBackup = true;
    ASSERT_EQ(DownloadToCarrier(m_scope, nullptr, 0), CarrierState::Going);
    // From here on the same scope describes the import, so the target moves away from the project
    // that was just downloaded.
    m_scope.projectDir = Path("Q/");
    m_sink.Answer(platform::MessageResult::No);
    EXPECT_EQ(ImportProjectFromCarrier(m_scope, nullptr), 0);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/Press Plant.prj"), "project");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Q/Press Plant.lng"), "languages");
}

TEST_F(CarrierTransferTest, TheCarriersRecipeDataGoIntoTheOutputTree)
{
    m_dir.Write("carrier/data/mixer.act", "carrier recipe");
    m_dir.Write("carrier/data/mixer.tab", "carrier table");
    m_scope.dataChoice = 0;
    // The output tree already holds both files, and each is asked about separately, unlike the
    // removal during a download.
    m_sink.Answer(platform::MessageResult::Yes);  // replace mixer.act
    m_sink.Answer(platform::MessageResult::Yes);  // replace mixer.tab
    UploadDataFromCarrier(m_scope, nullptr);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "P/Press Plant/data/mixer.act"), "carrier recipe");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "P/Press Plant/data/mixer.tab"), "carrier table");
    EXPECT_EQ(m_sink.Messages().back().text, Text(505));
}

TEST_F(CarrierTransferTest, ADataUploadWithoutTheOutputDataFolderStops)
{
    // The upload does not create the folder itself. It returns no result, so the single message is
    // the only sign that it stopped.
    fs::remove_all(m_dir.Path() / "P/Press Plant/data");
    UploadDataFromCarrier(m_scope, nullptr);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, Text(178));
}
