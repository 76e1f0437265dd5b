/*
 * Runs whole uploads against a simulated panel whose files lie in a temporary directory, then
 * compares the destination folder, the log, the questions asked and the result codes. Connect
 * comes first in each test: it starts the simulator, opens the port and fills in the scope that
 * the upload functions work from. Fetched files land in a work folder under temp and are moved to
 * the destination only after the fetch has succeeded, so a failed upload must leave old files as
 * they were and the work folder gone. The derived fixtures add recipes kept over a download, the
 * check of the panel's passwords, and source archives.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "designer/model/ImageListFile.h"
#include "designer/model/OneBmp.h"
#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/PanelUploads.h"
#include "designer/transfer/TransferTestSupport.h"
#include "designer/transfer/ZipArchives.h"
#include "platform/MessageSink.h"
#include "platform/MonotonicClock.h"
#include "sim/PanelSimulator.h"
#include "sim/SharedSteppingClock.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "support/TreeState.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A recipe head ("RCPREF", size word 92, content version 221) of that many records with the
// columns "Temp" and "Speed", written out by hand.
std::string RecipeHead(std::uint8_t records)
{
    // Only the record count varies, so two heads made here differ in the number of records and
    // never in their columns. The recipe tests use this to get a layout that matches (2 and 2) or
    // does not (3 and 2).
    const Bytes bytes = {
        0x52, 0x43, 0x50, 0x52, 0x45, 0x46, 0x00, 0x00, 0x5C, 0x00, 0x00, 0x00, 0xDD, 0x00, 0x00, 0x00,
        0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        records, 0x00, 0x03, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        'T', 'e', 'm', 'p', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x02, 0x00,
        'S', 'p', 'e', 'e', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x02, 0x00,
    };
    return std::string(bytes.begin(), bytes.end());
}

// Fills up with spaces on the right to 32 characters. The text must not be longer than that,
// because the unsigned subtraction would wrap to a huge length.
std::string Left32(const std::string& text)
{
    return text + std::string(32 - text.size(), ' ');
}

// Fills up on the left to 18 characters, so values end at the same column; the same limit applies,
// here with 18.
std::string Right18(const std::string& text)
{
    return std::string(18 - text.size(), ' ') + text;
}

// A recipe table in fixed columns: the naming line, then one line per record.
std::string RecipeTable(const std::vector<std::pair<std::string, std::string>>& records)
{
    std::string table = "*\t" + Left32("mixer") + "\t" + Right18("Temp") + "\t" + Right18("Speed") + "\t";
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The line break goes in front of each record, so the table ends without one. A line is 2
        // + 33 + 19 + 19 = 73 characters, or 75 with its break.
        table += "\r\n*\t" + Left32("R" + std::to_string(i + 1)) + "\t" + Right18(records[i].first) + "\t" +
                 Right18(records[i].second) + "\t";
    }
    return table;
}

// The uploads against the simulated panel on a pseudo-terminal.
class PanelUploadsTest : public test::TransferTest {
protected:
    void Connect(sim::PanelFaults faults = sim::PanelFaults())
    {
        // The panel folder has to be there before the simulator is started on it. Files may be
        // added later, and the tests do so after Connect.
        fs::create_directories(Panel());
        // The simulator and the connection are given the same clock, so time-outs on both sides
        // run on one time.
        m_panel = std::make_unique<sim::PanelSimulator>(Panel(), std::move(faults), sim::PanelFigures(), m_clock);
        ASSERT_TRUE(m_panel->Ready());
        m_conn = std::make_unique<CPanelConnection>(m_clock);
        // Every port name leads to the simulator, so the number passed to OpenPort does not matter
        // here.
        m_conn->portLookup = [this](const std::string&) { return m_panel->SlavePath(); };
        m_conn->uploadDialog = &m_owner;
        m_conn->baudRate = 115200;
        ASSERT_EQ(m_transfer.OpenPort(*m_conn, 1), 0);
        m_scope.transfer = &m_transfer;
        m_scope.projectFile = "Press.prj";
        // The folders in the scope end with a slash, whereas Destination() is passed on without
        // one; the expected paths in the tests are put together accordingly.
        m_scope.outputDir = (m_dir.Path() / "project/Press").string() + "/";
        m_scope.tempDir = (m_dir.Path() / "temp").string() + "/";
        m_scope.printerDir = (m_dir.Path() / "printer").string() + "/";
        fs::create_directories(m_dir.Path() / "temp");
        fs::create_directories(Destination());
    }

    void PanelFile(const std::string& name, const std::string& content) { m_dir.Write("panel/" + name, content); }

    // Runs a data upload: mode 2, with "UR" for recipe data or "UP" for the password file. The
    // overwrite choice is passed by pointer and can come back changed, which is why it is kept in
    // m_overwrite for the test to read.
    int DataUpload(const char* command, int overwrite = UploadOverwrite::Ask)
    {
        m_conn->command = command;
        m_conn->mode = 2;
        m_overwrite = overwrite;
        return UploadFiles(m_scope, *m_conn, m_fileName, Destination().string(), m_scope.tempDir, nullptr, 0, 0,
                           &m_overwrite, false);
    }

    fs::path Panel() const { return m_dir.Path() / "panel"; }
    fs::path Destination() const { return m_dir.Path() / "dest"; }
    // True once the work folder of an upload is gone. The tests ask for this after failures as
    // well as after successes.
    bool FetchFolderRemoved() const { return !fs::exists(m_dir.Path() / "temp/UP_DATA"); }

    // The clock and the directory stand before the panel and the connection that use them, so they
    // are destroyed after them.
    test::SharedSteppingClock m_clock{std::chrono::milliseconds(1000)};
    test::TempDir m_dir;
    std::unique_ptr<sim::PanelSimulator> m_panel;
    std::unique_ptr<CPanelConnection> m_conn;
    UploadScope m_scope;
    std::string m_fileName;
    int m_overwrite = UploadOverwrite::Ask;
};

}  // namespace

TEST_F(PanelUploadsTest, RecipeDataComeBackByteForByteWithoutTheOtherFiles)
{
    Connect();
    PanelFile("mixer.act", RecipeHead(2));
    PanelFile("mixer.tab", RecipeTable({{"1", "2"}, {"3", "4"}}));
    // These two lie beside the recipes on the panel to show that "UR" picks only recipe files; a
    // password file needs its own command.
    PanelFile("press.pwm", "users");
    PanelFile("press.dir", "directory");
    ASSERT_EQ(DataUpload("UR"), 0);
    EXPECT_EQ(test::ReadFile(Destination() / "mixer.act"), RecipeHead(2));
    EXPECT_EQ(test::ReadFile(Destination() / "mixer.tab"), RecipeTable({{"1", "2"}, {"3", "4"}}));
    EXPECT_FALSE(fs::exists(Destination() / "press.pwm"));
    EXPECT_FALSE(fs::exists(Destination() / "press.dir"));
    EXPECT_TRUE(FetchFolderRemoved());
    // The table is stored after its .act file, so its line is the last one in the log.
    EXPECT_EQ(m_owner.log.back(), FormatResString(653, {(Destination() / "mixer.tab").string()}));
}

TEST_F(PanelUploadsTest, APasswordFileIsStoredUnderItsListedName)
{
    Connect();
    // No name dialog is set in the scope: the name matches Press.prj except for its case, so the
    // file is stored as it is listed.
    PanelFile("press.pwm", "USRREF users");
    ASSERT_EQ(DataUpload("UP"), 0);
    EXPECT_EQ(test::ReadFile(Destination() / "press.pwm"), "USRREF users");
    EXPECT_TRUE(FetchFolderRemoved());
}

TEST_F(PanelUploadsTest, APasswordFileUnderAnAliasIsKeptUnderTheChosenName)
{
    Connect();
    PanelFile("pressp~1.pwm", "USRREF users");
    std::vector<std::string> asked;
    const std::string chosen = (Destination() / "PressPlant.pwm").string();
    // The hook stands in for the file dialog: it records the name offered and returns a full path,
    // which then replaces the listed name altogether. The listed name is a shortened alias that
    // does not show the project's full name.
    m_scope.choosePasswordFile = [&](const std::string& initial) {
        asked.push_back(initial);
        return chosen;
    };
    m_scope.projectFile = "PressPlant.prj";
    ASSERT_EQ(DataUpload("UP"), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Destination().string() + "/pressp~1.pwm");
    EXPECT_EQ(test::ReadFile(chosen), "USRREF users");
    EXPECT_FALSE(fs::exists(Destination() / "pressp~1.pwm"));
}

TEST_F(PanelUploadsTest, ACancelledNameDialogKeepsTheListedNameAndLogsTheOtherName)
{
    Connect();
    PanelFile("pressp~1.pwm", "USRREF users");
    // An empty string means that the dialog was cancelled. The file is still stored and the upload
    // still succeeds; only a log line points out the differing name.
    m_scope.choosePasswordFile = [](const std::string&) { return std::string(); };
    ASSERT_EQ(DataUpload("UP"), 0);
    EXPECT_EQ(test::ReadFile(Destination() / "pressp~1.pwm"), "USRREF users");
    EXPECT_NE(std::find(m_owner.log.begin(), m_owner.log.end(), FormatResString(510, {"pressp~1.pwm"})),
              m_owner.log.end());
}

struct OverwriteCase {
    const char* name;
    int overwrite;
    int answer;  // the question's answer, 0 when no question may come
    bool replaced;
    // Yes and No count for one file and leave the value at -1, so the next file would be asked
    // about again. The "to all" answers turn into 3 (replace nothing) and 4 (replace everything),
    // the same values that remain when the choice was given from the start.
    int overwriteAfter;
};
using test::PrintTo;

class OverwriteTest : public PanelUploadsTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, AnExistingFileIsReplacedOnlyWithTheUsersYes)
{
    const OverwriteCase& c = GetParam();
    Connect();
    PanelFile("mixer.act", "panel act");
    // A second file without a counterpart in the destination shows that even "replace nothing"
    // only protects files that exist.
    PanelFile("recipe.act", "new file");
    m_dir.Write("dest/mixer.act", "old act");
    // An answer is prepared only where a question is expected; the count below then proves that no
    // further question came up.
    if (c.answer != 0)
        m_sink.Answer(c.answer);
    ASSERT_EQ(DataUpload("UR", c.overwrite), 0);
    EXPECT_EQ(test::ReadFile(Destination() / "mixer.act"), c.replaced ? "panel act" : "old act");
    // A file that did not exist is stored without a question.
    EXPECT_EQ(test::ReadFile(Destination() / "recipe.act"), "new file");
    // This one must stop the test on failure, since the lines below read the first question.
    ASSERT_EQ(m_sink.Questions().size(), c.answer != 0 ? 1u : 0u);
    if (c.answer != 0) {
        EXPECT_EQ(m_sink.Questions()[0].caption, Text(661));
        EXPECT_EQ(m_sink.Questions()[0].text, FormatResString(112, {(Destination() / "mixer.act").string()}));
    }
    EXPECT_EQ(m_overwrite, c.overwriteAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OverwriteTest,
    ::testing::Values(OverwriteCase{"No", UploadOverwrite::Ask, platform::QuestionAnswer::No, false, -1},
                      OverwriteCase{"Yes", UploadOverwrite::Ask, platform::QuestionAnswer::Yes, true, -1},
                      OverwriteCase{"NoToAll", UploadOverwrite::Ask, platform::QuestionAnswer::NoToAll, false, 3},
                      OverwriteCase{"YesToAll", UploadOverwrite::Ask, platform::QuestionAnswer::YesToAll, true, 4},
                      OverwriteCase{"NothingGiven", UploadOverwrite::Nothing, 0, false, 3},
                      OverwriteCase{"EverythingGiven", UploadOverwrite::Everything, 0, true, 4}),
    test::CaseName);

TEST_F(PanelUploadsTest, AFailedCopyLeavesTheDestinationAsItWas)
{
    Connect();
    PanelFile("mixer.act", "panel act");
    // A folder with a file in it now stands where mixer.act should go, so the copy cannot replace
    // it. The upload still returns 0, and the failure shows only as a log line.
    m_dir.Write("dest/mixer.act/keep.txt", "kept");
    ASSERT_EQ(DataUpload("UR", UploadOverwrite::Everything), 0);
    EXPECT_TRUE(fs::is_directory(Destination() / "mixer.act"));
    EXPECT_EQ(test::ReadFile(Destination() / "mixer.act/keep.txt"), "kept");
    EXPECT_EQ(m_owner.log.back(), FormatResString(662, {(Destination() / "mixer.act").string()}));
    EXPECT_TRUE(FetchFolderRemoved());
}

TEST_F(PanelUploadsTest, TheSameFolderAsSourceMovesNothing)
{
    Connect();
    fs::create_directories(m_dir.Path() / "same");
    m_dir.Write("same/a.act", "a");
    std::vector<std::string> list = {"a.act"};
    const std::string folder = (m_dir.Path() / "same").string();
    // Source and destination differ only by the closing slash and must be recognised as one
    // folder, or the file would be moved onto itself. The empty list of status texts shows that no
    // move was even begun.
    EXPECT_EQ(MoveUploadedFiles(m_scope, *m_conn, list, folder, folder + "/", m_fileName, 1, &m_overwrite, 0), 0);
    EXPECT_TRUE(m_owner.progress.statusTexts.empty());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "same/a.act"), "a");
}

TEST_F(PanelUploadsTest, APanelThatFallsSilentEndsTheUploadAndChangesNoFile)
{
    sim::PanelFaults faults;
    // With 0 the panel is silent from the first frame on, so the upload ends with 17, the code for
    // a missing answer.
    faults.silentAfterFrames = 0;
    Connect(faults);
    PanelFile("mixer.act", "panel act");
    m_dir.Write("dest/mixer.act", "old act");
    // Replacing everything was allowed, so no question stands between the upload and the old file;
    // it survives because nothing is moved after a failed fetch.
    EXPECT_EQ(DataUpload("UR", UploadOverwrite::Everything), 17);
    EXPECT_EQ(test::ReadFile(Destination() / "mixer.act"), "old act");
    EXPECT_TRUE(FetchFolderRemoved());
}

TEST_F(PanelUploadsTest, ADamagedBlockEndsTheUploadAndChangesNoFile)
{
    sim::PanelFaults faults;
    // The file arrives, but its contents no longer agree with what the panel announced, which
    // gives 22 instead of the 17 of a silent line.
    faults.damageSentFiles = true;
    Connect(faults);
    PanelFile("mixer.act", std::string(300, 'a'));
    m_dir.Write("dest/mixer.act", "old act");
    EXPECT_EQ(DataUpload("UR", UploadOverwrite::Everything), 22);
    EXPECT_EQ(test::ReadFile(Destination() / "mixer.act"), "old act");
    EXPECT_TRUE(FetchFolderRemoved());
}

// One name that the panel puts into the header of a file it sends, in place of the name it has in
// the list.
struct HeaderNameCase {
    const char* name;
    const char* header;
};

class HostileNameTest : public PanelUploadsTest, public ::testing::WithParamInterface<HeaderNameCase> {};

TEST_P(HostileNameTest, ANameThatWouldLeaveTheFolderIsRefused)
{
    sim::PanelFaults faults;
    // The list still says mixer.act; only the header sent with the file carries the other name, so
    // checking the list alone would not notice it.
    faults.headerNames = {{"mixer.act", GetParam().header}};
    Connect(faults);
    PanelFile("mixer.act", "panel act");
    EXPECT_EQ(DataUpload("UR", UploadOverwrite::Everything), 36);
    EXPECT_TRUE(fs::is_empty(Destination()));
    // Files are fetched into temp/UP_DATA, so a parent step would land in temp; the directory
    // above is looked at too.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "temp/evil.act"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "evil.act"));
    EXPECT_TRUE(FetchFolderRemoved());
}

// A backslash and a drive letter are ordinary characters in a Linux file name, yet both forms are
// refused like the real parent and absolute paths. ".." alone names a folder rather than a file.
INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest,
                         ::testing::Values(HeaderNameCase{"Parent", "../evil.act"},
                                           HeaderNameCase{"Absolute", "/tmp/evil.act"},
                                           HeaderNameCase{"Backslash", "..\\evil.act"},
                                           HeaderNameCase{"Drive", "c:evil.act"},
                                           HeaderNameCase{"DotDot", ".."}),
                         test::CaseName);

TEST_F(PanelUploadsTest, MovedNamesStayInsideBothFolders)
{
    Connect();
    m_dir.Write("src/inner/a.txt", "a");
    m_dir.Write("outside.txt", "outside");
    fs::create_symlink(m_dir.Path() / "outside.txt", m_dir.Path() / "src/link.txt");
    // Only inner/a.txt may arrive. The others leave by a parent step, an absolute path, a link in
    // the source that points outside, and a path that enters a real folder and then climbs out:
    // from dest, inner/../../x would be x beside dest.
    std::vector<std::string> list = {"../outside.txt", "/etc/hostname", "inner/a.txt", "link.txt", "inner/../../x"};
    // Refused names are skipped and do not fail the move, so the result is 0 and the good file is
    // still stored. Storing kind 0 allows subfolders.
    EXPECT_EQ(MoveUploadedFiles(m_scope, *m_conn, list, (m_dir.Path() / "src").string(), Destination().string(),
                                m_fileName, 0, &m_overwrite, 0),
              0);
    EXPECT_EQ(test::ReadFile(Destination() / "inner/a.txt"), "a");
    EXPECT_FALSE(fs::exists(Destination() / "link.txt"));
    EXPECT_FALSE(fs::exists(Destination() / "hostname"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "x"));
    // A data upload takes plain names only.
    std::vector<std::string> data = {"inner/a.txt"};
    // The destination is removed so that the copy from the first move cannot be mistaken for one
    // made by the second.
    fs::remove_all(Destination());
    MoveUploadedFiles(m_scope, *m_conn, data, (m_dir.Path() / "src").string(), Destination().string(), m_fileName,
                      1, &m_overwrite, 0);
    EXPECT_FALSE(fs::exists(Destination() / "inner"));
}

TEST_F(PanelUploadsTest, AStoredFileIsNotWrittenThroughALinkLeadingOutOfTheDestination)
{
    Connect();
    m_dir.Write("src/image/a.bmp", "picture");
    m_dir.Write("src/a.act", "act");
    m_dir.Write("src/press.pwm", "USRREF users");
    m_dir.Write("outside/victim", "not ours");
    const fs::path outside = m_dir.Path() / "outside";
    // Three kinds of link are laid out: a folder on the way to the target, a target that is an
    // existing file, and a target whose file does not exist yet. Writing through the last one
    // would create a new file outside.
    fs::create_symlink(outside, Destination() / "image");
    fs::create_symlink(outside / "victim", Destination() / "a.act");
    fs::create_symlink(outside / "gone", Destination() / "press.pwm");
    // The outside folder is recorded before the moves and compared as a whole afterwards, so a
    // changed file and a newly created one are both caught.
    const std::vector<std::string> before = test::TreeState(outside);
    const std::string source = (m_dir.Path() / "src").string();
    std::vector<std::string> list = {"image/a.bmp", "a.act"};
    EXPECT_EQ(MoveUploadedFiles(m_scope, *m_conn, list, source, Destination().string(), m_fileName, 0, &m_overwrite, 0),
              0);
    // The password file is stored under its own kind of storing, so it gets a separate call to
    // cover that way as well.
    std::vector<std::string> passwords = {"press.pwm"};
    EXPECT_EQ(MoveUploadedFiles(m_scope, *m_conn, passwords, source, Destination().string(), m_fileName,
                                UploadStoring::PasswordFile, &m_overwrite, 0),
              0);
    EXPECT_EQ(test::TreeState(outside), before);
    EXPECT_TRUE(m_sink.Questions().empty()) << "a refused target is not offered for overwriting";
    for (const char* name : {"image/a.bmp", "a.act", "press.pwm"}) {
        const std::string refused = FormatResString(662, {(Destination() / name).string()});
        EXPECT_NE(std::find(m_owner.log.begin(), m_owner.log.end(), refused), m_owner.log.end()) << name;
    }
}

TEST_F(PanelUploadsTest, AnEmptyPanelListIsNoDataFiles)
{
    Connect();
    // The panel is not empty, but a compiled file is no recipe data, so the upload ends with 46 as
    // if there were nothing.
    PanelFile("press.vfx", "compiled");
    EXPECT_EQ(DataUpload("UR"), 46);
    EXPECT_TRUE(fs::is_empty(Destination()));
    EXPECT_TRUE(FetchFolderRemoved());
}

// The recipe data kept over a download: the project's compiled reference and data, the
// panel's recipe files.
class RecipeUploadTest : public PanelUploadsTest {
protected:
    // The panel always holds two records, so passing 2 gives matching layouts and 3 gives
    // differing ones. The project's values are all "0" and the panel's are 11 to 22, which tells a
    // test whose values won.
    void SetUpRecipes(std::uint8_t projectRecords)
    {
        Connect();
        m_dir.Write("project/Press/appl/mixer.ref", RecipeHead(projectRecords));
        m_dir.Write("project/Press/data/mixer.act", RecipeHead(projectRecords));
        m_dir.Write("project/Press/data/mixer.tab", RecipeTable(std::vector<std::pair<std::string, std::string>>(
                                                        projectRecords, {"0", "0"})));
        PanelFile("mixer.act", RecipeHead(2));
        PanelFile("mixer.tab", RecipeTable({{"11", "12"}, {"21", "22"}}));
        m_info.m_recipeMemory = 65536;
    }

    // Runs the step as part of a download. UploadRecipeData sends commands of its own on the same
    // connection, so it must put the caller's command and mode back, or the download would go on
    // with the wrong ones. This is checked for each outcome, a cancelled one included, together
    // with the removal of the work folder.
    int Upload()
    {
        m_conn->command = "FO";
        m_conn->mode = 0;
        const int result = UploadRecipeData(m_scope, *m_conn, m_fileName, 0, m_info);
        EXPECT_EQ(m_conn->command, "FO");
        EXPECT_EQ(m_conn->mode, 0);
        EXPECT_FALSE(fs::exists(m_dir.Path() / "temp/UP_RECIPE"));
        return result;
    }

    // The commands that the simulator received, in the order of their frames; a test uses them to
    // see what was sent and what was not.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        for (const sim::ReceivedFrame& frame : m_panel->Frames())
            commands.push_back(frame.command);
        return commands;
    }

    CPanelInfo m_info;
};

TEST_F(RecipeUploadTest, MatchingLayoutsSendNothingAndLeaveThePanelAsItWas)
{
    SetUpRecipes(2);
    EXPECT_EQ(Upload(), 0);
    EXPECT_TRUE(m_sink.Questions().empty());
    EXPECT_EQ(test::ReadFile(Panel() / "mixer.tab"), RecipeTable({{"11", "12"}, {"21", "22"}}));
    // Only the two commands that fetch are allowed here; an "RC" would mean that the panel's
    // recipes had been cleared for nothing.
    for (const std::string& command : Commands())
        EXPECT_TRUE(command == "UR" || command == "FR") << command;
}

TEST_F(RecipeUploadTest, DefaultValuesClearThePanelsRecipesAndSendTheProjects)
{
    SetUpRecipes(3);
    // Yes takes the project's default values and No keeps the panel's. The buttons carry their own
    // labels, since a bare yes or no would not tell which is which.
    m_sink.Answer(platform::QuestionAnswer::Yes);
    EXPECT_EQ(Upload(), 0);
    ASSERT_EQ(m_sink.Questions().size(), 1u);
    EXPECT_EQ(m_sink.Questions()[0].text, Text(766));
    EXPECT_EQ(m_sink.Questions()[0].yesLabel, Text(768));
    EXPECT_EQ(m_sink.Questions()[0].noLabel, Text(767));
    EXPECT_EQ(test::ReadFile(Panel() / "mixer.act"), RecipeHead(3));
    EXPECT_EQ(test::ReadFile(Panel() / "mixer.tab"), test::ReadFile(m_dir.Path() / "project/Press/data/mixer.tab"));
    const std::vector<std::string> commands = Commands();
    // The old recipes are cleared by "RC" before the project's files take their place.
    EXPECT_NE(std::find(commands.begin(), commands.end(), "RC"), commands.end());
}

TEST_F(RecipeUploadTest, KeepingThePanelsValuesConvertsThemIntoTheNewLayout)
{
    SetUpRecipes(3);
    m_sink.Answer(platform::QuestionAnswer::No);
    EXPECT_EQ(Upload(), 0);
    EXPECT_EQ(test::ReadFile(Panel() / "mixer.act"), RecipeHead(3));
    const std::string table = test::ReadFile(Panel() / "mixer.tab");
    // Both values are searched for side by side with their padding, so each pair must still belong
    // to one record and sit in its columns after the conversion.
    EXPECT_NE(table.find(Right18("11") + "\t" + Right18("12")), std::string::npos) << table;
    EXPECT_NE(table.find(Right18("21") + "\t" + Right18("22")), std::string::npos) << table;
    // Four lines, the naming line and three records, of 37 + 38 = 75 characters with their breaks
    // make 300; the first line has no break in front, which leaves 298. The third record, which
    // the panel did not have, is therefore there too.
    EXPECT_EQ(table.size(), 4 * (37 + 2 * 19) - 2) << table;
}

TEST_F(RecipeUploadTest, CancellingTheQuestionSendsNothing)
{
    SetUpRecipes(3);
    // The third button of the question comes back as NoToAll and here means cancel, which gives
    // 20.
    m_sink.Answer(platform::QuestionAnswer::NoToAll);
    EXPECT_EQ(Upload(), 20);
    EXPECT_EQ(test::ReadFile(Panel() / "mixer.tab"), RecipeTable({{"11", "12"}, {"21", "22"}}));
    const std::vector<std::string> commands = Commands();
    // Without an "RC" the panel's recipes have not been cleared, so the cancelled download loses
    // nothing.
    EXPECT_EQ(std::find(commands.begin(), commands.end(), "RC"), commands.end());
}

class PasswordCheckTest : public PanelUploadsTest {
protected:
    // Returns what the check returns: 1 when the project's password file is to be sent along, 0
    // when it is not. As with the recipes, the command and mode of the running download must be
    // the same afterwards.
    int Check(int* result, int* clear)
    {
        m_conn->command = "FO";
        m_conn->mode = 0;
        const int added = CheckPanelPasswordFile(m_scope, *m_conn, m_info, result, clear);
        EXPECT_EQ(m_conn->command, "FO");
        EXPECT_EQ(m_conn->mode, 0);
        return added;
    }
    CPanelInfo m_info;
};

TEST_F(PasswordCheckTest, APanelWithoutPasswordFileGetsTheProjectsAndClearsPasswords)
{
    Connect();
    m_info.m_passwordMemory = 4096;
    int result = 0;
    int clear = 0;
    // The panel has password memory but no password file, so there is nothing to keep: the
    // project's file is added and the clear flag is set.
    EXPECT_EQ(Check(&result, &clear), 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(clear, 1);
}

TEST_F(PasswordCheckTest, APanelWithoutPasswordMemoryOrAPendingResultAsksNothing)
{
    Connect();
    int result = 0;
    int clear = 0;
    // No password memory has been set in m_info yet; the check returns 1 without asking the panel
    // and leaves the clear flag at 0.
    EXPECT_EQ(Check(&result, &clear), 1);
    // Now there is memory, but an earlier step has failed. The check returns 0 and keeps both the
    // 19 and the clear flag as they are.
    result = 19;
    m_info.m_passwordMemory = 4096;
    EXPECT_EQ(Check(&result, &clear), 0);
    EXPECT_EQ(result, 19);
    EXPECT_EQ(clear, 0);
    // Covers both calls: neither of them put a frame on the line.
    EXPECT_TRUE(m_panel->Frames().empty());
}

TEST_F(PasswordCheckTest, ThePasswordsUnderTheLongProjectNameGoBackUnderTheShortName)
{
    Connect();
    // The longest name the panel's 13-byte field holds: nine characters and ".pwm".
    m_scope.projectFile = "PressPlan.prj";
    m_info.m_passwordMemory = 4096;
    PanelFile("pressplan.pwm", "USRREF kept users");
    int result = 0;
    int clear = 0;
    EXPECT_EQ(Check(&result, &clear), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(clear, 0);
    // The file is moved on the panel, not copied: the long name disappears and the same contents
    // return as pressp~1.pwm, the first six letters followed by ~1.
    EXPECT_FALSE(fs::exists(Panel() / "pressplan.pwm"));
    EXPECT_EQ(test::ReadFile(Panel() / "pressp~1.pwm"), "USRREF kept users");
    // The file passes through temp on its way, and no copy may stay behind under either name. The
    // case matters here, as Linux tells the two spellings apart.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "temp/PRESSP~1.pwm"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "temp/pressplan.pwm"));
}

TEST_F(PasswordCheckTest, APasswordFileOfAnotherNameIsLeftOnThePanel)
{
    Connect();
    m_info.m_passwordMemory = 4096;
    PanelFile("press.pwm", "USRREF users");
    int result = 0;
    int clear = 0;
    // A password file that is already there gives 0, unlike the 1 for a panel without one, so the
    // project's file is not sent over the users kept on the panel.
    EXPECT_EQ(Check(&result, &clear), 0);
    EXPECT_EQ(test::ReadFile(Panel() / "press.pwm"), "USRREF users");
}

// A source upload: the panel lists the project archive first, and holds the image list
// and its numbered pictures.
class SourceUploadTest : public PanelUploadsTest {
protected:
    void PanelArchive(const std::vector<std::pair<std::string, std::string>>& files)
    {
        test::PackFiles(m_dir.Path() / "archive", files, Panel() / "press.zip");
    }

    // The image list ties numbers to picture names; the panel stores the pictures themselves under
    // the numbers, so entry 2 is the file 2.pcx.
    void PanelImageList(const std::vector<std::pair<int, std::string>>& entries)
    {
        PanelFile("press.ilt", test::ImageListBytes(entries));
    }

    // Runs a source upload, which is "US" with mode 1 and always starts with asking before it
    // replaces a file.
    int Upload()
    {
        m_conn->command = "US";
        m_conn->mode = 1;
        m_overwrite = UploadOverwrite::Ask;
        return UploadFiles(m_scope, *m_conn, m_fileName, Destination().string(), m_scope.tempDir, nullptr, 0, 0,
                           &m_overwrite, false);
    }

    // Sets the two steps that the upload leaves to its caller and records their calls. Opening
    // succeeds (0) only if the project file really exists at that moment, so the archive must have
    // been unpacked before. The picture import writes "BM" and then the source's contents, so a
    // converted file can be told from a copied one.
    void ScriptHooks()
    {
        m_scope.openProject = [this](const std::string& file, const std::string& folder) {
            opened.push_back(folder + file);
            return fs::exists(folder + file) ? 0 : 1;
        };
        m_scope.importPicture = [this](const std::string& source, const std::string& target) {
            imported.push_back(GetFileNamePart(source) + ">" + GetFileNamePart(target));
            std::ofstream(target) << "BM" << test::ReadFile(source);
            return true;
        };
    }

    static std::string GetFileNamePart(const std::string& path) { return fs::path(path).filename().string(); }

    std::vector<std::string> opened;
    std::vector<std::string> imported;
};

TEST_F(SourceUploadTest, TheArchivedProjectAndItsRebuiltPicturesArriveInTheDestination)
{
    Connect();
    ScriptHooks();
    // The archive brings pump.bmp but no valve.bmp, while the image list names both pictures, so
    // exactly one is left to be rebuilt from the panel.
    PanelArchive({{"Press.prj", "project"}, {"Press.lng", "languages"}, {"image/pump.bmp", "BMpump"},
                  {"masks/start.msk", "mask"}});
    PanelImageList({{1, "pump.pcx"}, {2, "valve.pcx"}});
    PanelFile("1.pcx", "pump pcx");
    PanelFile("2.pcx", "valve pcx");
    PanelFile("press.dir", "dir");
    EXPECT_EQ(Upload(), 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(GetFileNamePart(opened[0]), "Press.prj");
    EXPECT_EQ(test::ReadFile(Destination() / "Press.prj"), "project");
    EXPECT_EQ(test::ReadFile(Destination() / "Press.lng"), "languages");
    EXPECT_EQ(test::ReadFile(Destination() / "masks/start.msk"), "mask");
    EXPECT_EQ(test::ReadFile(Destination() / "image/pump.bmp"), "BMpump");
    // Only the picture the archive lacked was fetched and converted.
    EXPECT_EQ(imported, std::vector<std::string>{"valve.pcx>valve.bmp"});
    // The contents trace the whole way: 2.pcx was fetched, named valve.pcx after its list entry
    // and then run through the import, which put "BM" in front.
    EXPECT_EQ(test::ReadFile(Destination() / "image/valve.bmp"), "BMvalve pcx");
    // The archive, the image list and the numbered picture are only means to rebuild the project
    // and must not be moved along with it.
    EXPECT_FALSE(fs::exists(Destination() / "press.zip"));
    EXPECT_FALSE(fs::exists(Destination() / "press.ilt"));
    EXPECT_FALSE(fs::exists(Destination() / "image/2.pcx"));
    EXPECT_TRUE(FetchFolderRemoved());
}

TEST_F(SourceUploadTest, ADamagedImageListIsReportedAndTheProjectIsStillKept)
{
    Connect();
    ScriptHooks();
    PanelArchive({{"Press.prj", "project"}});
    // The name of the second entry is cut off the end of the list.
    std::string list = test::ImageListBytes({{1, "pump.pcx"}, {2, "valve.pcx"}});
    // This takes off ten bytes, the nine characters of valve.pcx and one more. The first entry
    // stays whole, which is why pump.bmp still arrives below.
    list.resize(list.size() - std::string("valve.pcx").size() - 1);
    PanelFile("press.ilt", list);
    PanelFile("1.pcx", "pump pcx");
    PanelFile("2.pcx", "valve pcx");
    EXPECT_EQ(Upload(), 54);
    // The file name and the command stay at the step that failed, because the final report is
    // built from them.
    EXPECT_EQ(m_fileName, "press.ilt");
    EXPECT_EQ(m_conn->command, "FR");
    EXPECT_EQ(test::ReadFile(Destination() / "Press.prj"), "project");
    EXPECT_TRUE(fs::exists(Destination() / "image/pump.bmp"));
    const std::string line = FormatResString(46400, {"press.ilt"});
    EXPECT_NE(std::find(m_owner.log.begin(), m_owner.log.end(), line), m_owner.log.end())
        << ::testing::PrintToString(m_owner.log);
    // The final report names the list and what went wrong with it.
    EXPECT_EQ(m_transfer.ReportResult(*m_conn, 54, &m_fileName),
              FormatResString(581, {Text(603), 54, Text(728), "press.ilt"}));
    EXPECT_TRUE(FetchFolderRemoved());
}

TEST_F(SourceUploadTest, AnArchiveNamedByTheShortNameOpensTheProjectOfTheTitle)
{
    Connect();
    ScriptHooks();
    PanelArchive({{"Press Plant.prj", "project"}});
    // The archive now has only the shortened name, from which Press Plant.prj cannot be worked
    // out; the one project opened must still carry its full name.
    fs::rename(Panel() / "press.zip", Panel() / "pressp~1.zip");
    EXPECT_EQ(Upload(), 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(GetFileNamePart(opened[0]), "Press Plant.prj");
    EXPECT_EQ(test::ReadFile(Destination() / "Press Plant.prj"), "project");
}

TEST_F(SourceUploadTest, AProjectThatCannotBeOpenedIsResultFortyAndMovesNothing)
{
    Connect();
    ScriptHooks();
    // Neither file is a project, so there is nothing that the hook could open. Files are moved
    // only after the project has been opened, and the destination therefore stays empty.
    PanelArchive({{"Other.txt", "x"}, {"More.txt", "y"}});
    EXPECT_EQ(Upload(), 40);
    EXPECT_TRUE(fs::is_empty(Destination()));
    EXPECT_TRUE(FetchFolderRemoved());
}

TEST_F(SourceUploadTest, ImageListNamesBecomeBareNamesInsideTheImageFolder)
{
    Connect();
    ScriptHooks();
    PanelArchive({{"Press.prj", "project"}});
    // Taken as a path from the image folder, the first name would climb two levels up. Only its
    // last part is used, so the upload goes on and still returns 0.
    PanelImageList({{1, "../../evil.pcx"}, {2, "ok.pcx"}});
    PanelFile("1.pcx", "evil");
    PanelFile("2.pcx", "ok");
    EXPECT_EQ(Upload(), 0);
    EXPECT_FALSE(fs::exists(m_dir.Path() / "evil.pcx"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "evil.bmp"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "temp/evil.bmp"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "dest/../evil.bmp"));
    // The entries are handled in the order of the list, so the last import belongs to the second,
    // ordinary one.
    EXPECT_EQ(imported.back(), "ok.pcx>ok.bmp");
    EXPECT_TRUE(fs::exists(Destination() / "image/ok.bmp"));
    for (const char* file : {"evil.pcx", "evil.bmp"})
        EXPECT_FALSE(fs::exists(m_dir.Path() / file)) << file;
}

TEST_F(SourceUploadTest, AnEmptyPanelHasNoSourceFiles)
{
    Connect();
    ScriptHooks();
    // With neither an archive nor a list on the panel, a source upload gives 38, where a data
    // upload gives 46.
    EXPECT_EQ(Upload(), 38);
    EXPECT_TRUE(fs::is_empty(Destination()));
}

struct ArchiveEntryCase {
    const char* name;
    const char* entry;
    // The file type recorded for the entry in the archive, an ordinary file or a symbolic link.
    mode_t type;
};

class HostileArchiveTest : public SourceUploadTest, public ::testing::WithParamInterface<ArchiveEntryCase> {};

TEST_P(HostileArchiveTest, AnArchiveEntryThatWouldLeaveTheFolderRefusesTheUpload)
{
    Connect();
    ScriptHooks();
    // The archive is written entry by entry, which allows names and types to be set freely. A
    // proper project file comes first, to show that one bad entry refuses the whole archive and
    // not just itself.
    test::WriteRawZip(Panel() / "press.zip",
                      {{"Press.prj", "project", S_IFREG}, {GetParam().entry, "outside", GetParam().type}});
    EXPECT_EQ(Upload(), 39);
    // The refusal comes before the project is opened, so even the good first entry is not used.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(fs::is_empty(Destination()));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "temp/evil.txt"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "evil.txt"));
    EXPECT_TRUE(FetchFolderRemoved());
}

// The link has a harmless name, so in that case only the entry's type can be the reason for the
// refusal.
INSTANTIATE_TEST_SUITE_P(Entries, HostileArchiveTest,
                         ::testing::Values(ArchiveEntryCase{"Parent", "../evil.txt", S_IFREG},
                                           ArchiveEntryCase{"Absolute", "/tmp/evil.txt", S_IFREG},
                                           ArchiveEntryCase{"Link", "evil.txt", S_IFLNK}),
                         test::CaseName);
