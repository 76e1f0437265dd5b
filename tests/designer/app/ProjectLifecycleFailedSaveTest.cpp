/*
 * Checks that a command which must first save the open project stops when that save fails, leaving
 * the project open and modified. Each case pairs a command with an outcome: SetUpProjects prepares
 * one project on disk and an edited one in memory, the answers are queued, Run issues the command,
 * and the test inspects the application, the frame title, the masks and the messages. The NotSaved
 * cases are the counterpart, where the command goes on and the edits are dropped. A separate test
 * covers the save offered while an older project is being opened, in a folder that cannot be
 * written.
 */
#include "ProjectLifecycleTestSupport.h"

#include <algorithm>
#include <ostream>

#include "designer/model/OneLink.h"
#include "support/CaseNames.h"

using namespace lifecycletest;
namespace Answer = platform::MessageResult;
namespace Question = platform::QuestionAnswer;

namespace {

// The commands that close the open project, or save it, before they do their own work.
enum class Caller { Close, New, Open, RecentFile, Languages };

// How the save that the command asks for ends.
enum class Outcome {
    ProjectSaveFails,  // Yes on 33028, and the project file cannot be written
    MaskSaveFails,     // Yes on the question for a modified mask, and the mask cannot be saved
    NotSaved,          // No on every question: the command goes on without saving
};

struct FailedSaveCase {
    const char* name;
    Caller caller;
    Outcome outcome;
    // The answers in the order the questions come: the mask question (444) and 33028.
    std::vector<int> answers;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os)
{
    *os << c.name;
}

// The language sheet, there only to see whether it ran.
class RecordingSheets : public CVantrelApp::Sheets {
public:
    // Reports this one command as available, so OnLanguages can reach RunLanguages, where a run is
    // counted.
    bool IsAvailable(int commandId) const override { return commandId == 32905; }
    void RunLanguages() override { ++languageRuns; }
    int languageRuns = 0;
};

// WithParamInterface is used instead of TestWithParam because LifecycleTest already brings in
// testing::Test, which must not be inherited twice.
class FailedSaveTest : public LifecycleTest, public ::testing::WithParamInterface<FailedSaveCase> {
protected:
    // Another project on disk, then the edited one: new, modified, with a mask and a second
    // connection that only memory holds, and one modified open mask.
    void SetUpProjects(bool maskSaveWorks)
    {
        m_otherDir = Folder("other");
        // Needed by two commands: Open is given this file in its dialog, and RecentFile must find
        // it among the recent files.
        SavedProject(m_otherDir, "other.prj");
        m_editedDir = Folder("edited");
        NewProject(m_editedDir, "edited.prj");
        ASSERT_TRUE(App().IsProjectOpen());
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "image/m1.msk";
        Project().m_masks.push_back(std::move(mask));
        // Together with the link a new project already has, this makes two. A project rebuilt or
        // reloaded by the command would not have this mask and this link, which the test detects
        // by their counts.
        Project().m_projInfo.m_links.push_back(std::make_unique<COneLink>());
        m_masks.masks.push_back(std::make_unique<FakeMask>("image/m1.msk"));
        m_masks.masks.back()->saveWorks = maskSaveWorks;
        App().InstallMaskDocuments(&m_masks);
        App().InstallSheets(&m_sheets);
        // Drops what the setup itself caused, so the checks see just the messages and frame calls
        // of the command.
        m_sink.Clear();
        m_frame.calls.clear();
    }
    // A folder where the project file should be: the project cannot be written.
    void BlockProjectFile() { fs::create_directories(m_editedDir + "edited.prj"); }

    // Issues one command as the menu would. The paths for New and Open are queued first, because
    // the command takes them from the dialogs while it runs.
    void Run(Caller caller)
    {
        switch (caller) {
        case Caller::Close:
            App().OnProjectClose();
            break;
        case Caller::New:
            m_dialogs.newProjects.push_back(Folder("fresh") + "fresh.prj");
            App().OnProjectNew();
            break;
        case Caller::Open:
            m_dialogs.openProjects.push_back(m_otherDir + "other.prj");
            App().OnProjectOpen();
            break;
        case Caller::RecentFile: {
            const auto& entries = App().RecentFiles().Entries();
            const auto at = std::find(entries.begin(), entries.end(), m_otherDir + "other.prj");
            ASSERT_NE(at, entries.end());
            // The ids of the recent files run on from 57616, so the entry at index 2 has the id
            // 57618. The position is searched for because the setup does not fix it.
            App().OnOpenRecentFile(57616 + static_cast<int>(at - entries.begin()));
            break;
        }
        case Caller::Languages:
            App().OnLanguages();
            break;
        }
    }
    // Counts whole messages that equal the text, so the arguments filled into it must match as
    // well.
    int Count(const std::string& text) const
    {
        const std::vector<std::string> texts = m_sink.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    std::string m_otherDir;
    std::string m_editedDir;
    FakeMasks m_masks;
    RecordingSheets m_sheets;
};

}  // namespace

TEST_P(FailedSaveTest, AFailedSaveStopsTheCommandAndKeepsTheProjectOpenAndModified)
{
    const FailedSaveCase& c = GetParam();
    SetUpProjects(c.outcome != Outcome::MaskSaveFails);
    // Must come after SetUpProjects, which sets the folder name that BlockProjectFile uses.
    if (c.outcome == Outcome::ProjectSaveFails)
        BlockProjectFile();
    for (int answer : c.answers)
        m_sink.Answer(answer);
    // Taken after the setup, so a difference later can come only from the command: one that was
    // stopped must not add the project it was going to open.
    const size_t recentCount = App().RecentFiles().Entries().size();
    Run(c.caller);

    if (c.outcome == Outcome::NotSaved) {
        // The command went on: the edited project is gone unsaved.
        EXPECT_NE(App().m_strProjectFile, "edited.prj");
        // The edited project existed in memory alone, and declining every question must not write
        // it.
        EXPECT_FALSE(fs::exists(m_editedDir + "edited.prj"));
        return;
    }
    EXPECT_TRUE(App().IsProjectOpen());
    EXPECT_EQ(App().m_strProjectFile, "edited.prj");
    EXPECT_EQ(App().m_strProjectDir, m_editedDir);
    EXPECT_TRUE(App().IsProjectModified());
    // The asterisk marks the project as modified.
    EXPECT_EQ(m_frame.title, AppTitle() + " - edited.prj*");
    EXPECT_EQ(Project().m_masks.size(), 1u) << "nothing was built on top of the project";
    EXPECT_EQ(Project().m_projInfo.m_links.size(), 2u);
    EXPECT_EQ(m_masks.closeAlls, 0) << "the open masks stay open";
    EXPECT_FALSE(m_masks.masks.front()->closed);
    EXPECT_EQ(m_sheets.languageRuns, 0);
    EXPECT_EQ(App().RecentFiles().Entries().size(), recentCount);
    // The failure itself is reported exactly once, with the full path. When a mask fails, the save
    // ends before question 33028 is reached, so that text must not appear.
    if (c.outcome == Outcome::ProjectSaveFails)
        EXPECT_EQ(Count(Text(120, {m_editedDir + "edited.prj"})), 1) << ::testing::PrintToString(m_sink.Texts());
    else
        EXPECT_EQ(Count(Text(33028, {"edited.prj"})), 0) << "nothing is asked after the failed mask";
}

// The number of answers shows how far each command gets: a failing mask needs one, because nothing
// is asked after it, while the other outcomes need two.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSaveTest,
    ::testing::Values(
        FailedSaveCase{"CloseProjectSaveFails", Caller::Close, Outcome::ProjectSaveFails, {Question::Yes, Answer::Yes}},
        FailedSaveCase{"CloseMaskSaveFails", Caller::Close, Outcome::MaskSaveFails, {Question::Yes}},
        FailedSaveCase{"CloseNotSaved", Caller::Close, Outcome::NotSaved, {Question::No, Answer::No}},
        FailedSaveCase{"NewProjectSaveFails", Caller::New, Outcome::ProjectSaveFails, {Question::Yes, Answer::Yes}},
        FailedSaveCase{"NewMaskSaveFails", Caller::New, Outcome::MaskSaveFails, {Question::Yes}},
        FailedSaveCase{"NewNotSaved", Caller::New, Outcome::NotSaved, {Question::No, Answer::No}},
        FailedSaveCase{"OpenProjectSaveFails", Caller::Open, Outcome::ProjectSaveFails, {Question::Yes, Answer::Yes}},
        FailedSaveCase{"OpenMaskSaveFails", Caller::Open, Outcome::MaskSaveFails, {Question::Yes}},
        FailedSaveCase{"OpenNotSaved", Caller::Open, Outcome::NotSaved, {Question::No, Answer::No}},
        FailedSaveCase{"RecentFileProjectSaveFails", Caller::RecentFile, Outcome::ProjectSaveFails,
                       {Question::Yes, Answer::Yes}},
        FailedSaveCase{"RecentFileMaskSaveFails", Caller::RecentFile, Outcome::MaskSaveFails, {Question::Yes}},
        FailedSaveCase{"RecentFileNotSaved", Caller::RecentFile, Outcome::NotSaved, {Question::No, Answer::No}},
        // The language sheet asks 33028 first; its save asks for the masks afterwards.
        FailedSaveCase{"LanguagesProjectSaveFails", Caller::Languages, Outcome::ProjectSaveFails,
                       {Answer::Yes, Question::Yes}}),
    test::CaseName);

// Opening a project in an older format asks whether to save the converted one. The answer is Yes
// but the save fails: the project must still open, count as modified, and leave the old file as it
// was.
TEST_F(LifecycleTest, AFailedSaveOnTheConversionQuestionKeepsTheConvertedProjectModified)
{
    const std::string folder = Folder("older");
    SavedProject(folder, "Plant.prj", [](CProjectData& project) {
        MarkErrorColours(project);
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "image/m1.msk";
        project.m_masks.push_back(std::move(mask));
    });
    const std::string path = folder + "Plant.prj";
    // Turns the file just saved into one of the older version, so that opening it needs the
    // conversion.
    WriteBytes(path, AsVersion166(Bytes(path)));
    const std::vector<uint8_t> old = Bytes(path);
    FakeMasks masks;
    App().InstallMaskDocuments(&masks);
    m_sink.Answer(Answer::Yes);

    // The folder and its files can be read but not written by the user the open runs as.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    // Other users get execute permission alone on the parent folder, which lets them pass through
    // to the project folder.
    fs::permissions(m_dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Takes the write permission from everyone, the owner included.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int result = -1;
    {
        // Permission bits do not hold back root, so the open has to run as another user. The guard
        // is limited to this block, so the permissions are restored after it has ended.
        AsNobody guard;
        if (!guard.Applies()) {
            // The skip leaves the test at once, so the folder must be made writable first or the
            // temporary folder could not be cleared.
            fs::permissions(folder, fs::perms::owner_all);
            GTEST_SKIP() << "running as root and cannot act as another user";
        }
        // Starts from -1, so the 0 expected below must come from this call.
        result = App().OpenProject("Plant.prj", folder, true, true);
    }
    fs::permissions(folder, fs::perms::owner_all);

    EXPECT_EQ(result, 0);
    ASSERT_FALSE(m_sink.Texts().empty());
    // The question about the conversion comes first and the failed write last; messages in between
    // are not checked.
    EXPECT_EQ(m_sink.Texts().front(), m_english.Text(898));
    EXPECT_EQ(m_sink.Texts().back(), Text(120, {path}));
    EXPECT_TRUE(App().IsProjectOpen());
    EXPECT_TRUE(App().IsProjectModified()) << "the next save still has the conversion to write";
    EXPECT_EQ(m_frame.title, AppTitle() + " - Plant.prj*");
    EXPECT_EQ(App().m_strOutputDir, folder + "Plant/appl/");
    // Byte for byte the old file, so the failed save did not leave it half written.
    EXPECT_EQ(Bytes(path), old);
    EXPECT_TRUE(masks.folders.empty()) << "no mask is saved in the new format beside the old project";
}
