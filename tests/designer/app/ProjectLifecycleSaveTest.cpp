/*
 * Checks saving, saving under another name, closing and the copying of masks and pictures, against
 * real files in a temporary folder. The usual path is to create a project, save it once, change
 * memory or disk, queue answers in m_sink or a target path in m_dialogs, and run the command under
 * test. The outcome is read from the message texts, the files, the title and the modified mark.
 * Where masks matter, a local FakeMasks is installed in the application and must be withdrawn
 * before it goes out of scope.
 */
#include "ProjectLifecycleTestSupport.h"

#include <ostream>

#include "designer/model/LanguageData.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/OneLanguage.h"
#include "support/CaseNames.h"
#include "support/TreeState.h"

using namespace lifecycletest;
namespace Answer = platform::MessageResult;
namespace Question = platform::QuestionAnswer;

namespace {

// Adds helpers that set the language table in memory apart from the one on disk, which the Save As
// tests rely on.
class SaveProjectTest : public LifecycleTest {
protected:
    // Changes the table in memory and sets no modified mark; a test that needs the mark sets it
    // itself.
    void RenameLanguage(int language, const std::string& name)
    {
        App().m_languages.GetLanguage(language)->m_name = name;
    }
    // Loads the file into a table of its own, so the answer comes from the disk and not from the
    // table the application holds.
    std::string StoredLanguageName(const std::string& tablePath, int language)
    {
        CLanguageData table;
        table.LoadLanguages(tablePath);
        return table.GetLanguageName(language);
    }
    // A language text file of another language beside the project.
    void WriteLanguageFile(const std::string& folder, const std::string& file, int language)
    {
        // The language number becomes the extension: Old.prj with language 3 gives Old.g03. The
        // assertion leaves just this helper when it fails, and the test goes on.
        auto& lists = Project().m_textLists;
        ASSERT_EQ(SaveLanguageTexts(0, folder, file, language, lists[0], lists[1], lists[2]), 1);
    }
};

}  // namespace

TEST_F(SaveProjectTest, SaveWritesTheProjectFilesAndRemovesTheMark)
{
    const std::string folder = Folder("p");
    NewProject(folder, "Plant.prj");
    ASSERT_EQ(m_frame.title, AppTitle() + " - Plant.prj*");
    EXPECT_TRUE(App().OnProjectSave());

    EXPECT_TRUE(m_sink.Texts().empty());
    // The project file, the texts of language 0, the language table and the password file share
    // the stem of the project name.
    for (const char* file : {"Plant.prj", "Plant.g00", "Plant.lng", "Plant.pwm"})
        EXPECT_TRUE(fs::exists(folder + file)) << file;
    EXPECT_EQ(m_frame.title, AppTitle() + " - Plant.prj");
    EXPECT_FALSE(App().IsProjectModified());
    EXPECT_TRUE(App().IsProjectOpen());
}

TEST_F(SaveProjectTest, SavingIntoAReadOnlyFolderReportsItAndKeepsTheOldFiles)
{
    const std::string folder = Folder("ro");
    NewProject(folder, "a.prj");
    ASSERT_TRUE(App().OnProjectSave());
    // Taken after a good save, so the failed one can be checked to have left the old files byte
    // for byte as they were.
    const std::vector<uint8_t> before = Bytes(folder + "a.prj");
    const std::vector<uint8_t> table = Bytes(folder + "a.lng");
    // Makes the project in memory differ from the file; a write that got through would show in the
    // comparison below.
    Project().m_unitSetNames.push_back("changed");
    App().SetProjectModified(true);

    // The parent needs the right to pass through for group and others, or the other user would
    // fail there and not at the read-only folder.
    fs::permissions(m_dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Reading and entering stay allowed for everybody, writing for nobody, so no file can be
    // created or replaced in the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Starts as true, so that the expectation of false can be met by the call alone.
    bool saved = true;
    {
        // Root is not held back by permission bits, hence the change of user. The block ends the
        // guard before the rights are restored and the files are read again.
        AsNobody guard;
        if (!guard.Applies()) {
            // The skip returns from the test at once, so the rights must be restored here as well.
            fs::permissions(folder, fs::perms::owner_all);
            GTEST_SKIP() << "running as root and cannot act as another user";
        }
        saved = App().SaveCloseProject(false, true, false);
    }
    // Gives the folder back to its owner before the checks; otherwise the temporary folder could
    // not be cleared either.
    fs::permissions(folder, fs::perms::owner_all);

    EXPECT_FALSE(saved);
    // The password file beside it reports itself first.
    ASSERT_FALSE(m_sink.Texts().empty());
    EXPECT_EQ(m_sink.Texts().back(), Text(120, {folder + "a.prj"}));
    EXPECT_EQ(Bytes(folder + "a.prj"), before);
    EXPECT_EQ(Bytes(folder + "a.lng"), table);
    // After a failed save the star stays, as the changes exist just in memory.
    EXPECT_EQ(m_frame.title, AppTitle() + " - a.prj*");
    EXPECT_TRUE(App().IsProjectModified());
}

TEST_F(SaveProjectTest, AProjectFileLinkedOutOfTheProjectIsRefusedAndNothingIsWritten)
{
    const std::string folder = Folder("p");
    NewProject(folder, "Plant.prj");
    ASSERT_TRUE(App().OnProjectSave());
    const std::string outside = Folder("outside");
    WriteBytes(outside + "victim", {1, 2, 3});
    // The name has to be free first, since create_symlink fails on an existing one.
    fs::remove(folder + "Plant.prj");
    fs::create_symlink(outside + "victim", folder + "Plant.prj");
    Project().m_unitSetNames.push_back("changed");
    App().SetProjectModified(true);
    // Taken after the whole setup and over the whole temporary folder, so that a write anywhere in
    // it makes a difference.
    const std::vector<std::string> before = test::TreeState(m_dir.Path());

    EXPECT_FALSE(App().SaveCloseProject(false, true, false));
    // The single message shows that the refusal ends the save before another file is tried and
    // reported.
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(120, {folder + "Plant.prj"})});
    EXPECT_EQ(test::TreeState(m_dir.Path()), before) << "neither the link's target nor a file beside it";
    EXPECT_TRUE(App().IsProjectModified());
}

// The file is a name within the project folder that the test replaces by a link to a file outside.
struct LinkedFileCase {
    const char* name;
    const char* file;
};
using test::PrintTo;

// The language files written with the project follow the same rule.
class LinkedLanguageFileTest : public SaveProjectTest, public ::testing::WithParamInterface<LinkedFileCase> {};

TEST_P(LinkedLanguageFileTest, ALanguageFileLinkedOutOfTheProjectIsRefused)
{
    const std::string name = GetParam().file;
    const std::string folder = Folder("p");
    NewProject(folder, "Plant.prj");
    ASSERT_TRUE(App().OnProjectSave());
    const std::string outside = Folder("outside");
    WriteBytes(outside + "victim", {1, 2, 3});
    fs::remove(folder + name);
    fs::create_symlink(outside + "victim", folder + name);
    App().SetProjectModified(true);

    EXPECT_FALSE(App().SaveCloseProject(false, true, false));
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(120, {folder + name})});
    // The tree holds one line per file with its content, so this proves both that the target kept
    // its three bytes and that no new file appeared beside it.
    EXPECT_EQ(test::TreeState(outside), std::vector<std::string>{"victim: \x01\x02\x03"});
    // The link itself must survive too: a save that put a regular file in its place would leave
    // the target unharmed and still break the rule.
    EXPECT_EQ(fs::read_symlink(folder + name), outside + "victim");
    EXPECT_TRUE(App().IsProjectModified());
}

INSTANTIATE_TEST_SUITE_P(Files, LinkedLanguageFileTest,
                         ::testing::Values(LinkedFileCase{"LanguageTable", "Plant.lng"},
                                           LinkedFileCase{"FirstLanguageTexts", "Plant.g00"}),
                         test::CaseName);

TEST_F(SaveProjectTest, APasswordFileLinkedOutOfTheProjectIsNotWrittenThrough)
{
    const std::string folder = Folder("p");
    NewProject(folder, "Plant.prj");
    const std::string outside = Folder("outside");
    WriteBytes(outside + "victim", {1, 2, 3});
    // Placed before the first save, so no password file has to be removed to make room for the
    // link.
    fs::create_symlink(outside + "victim", folder + "Plant.pwm");

    // The result of the call is left open here; the test holds to the message and to the folder
    // outside.
    App().OnProjectSave();
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(120, {folder + "Plant.pwm"})});
    EXPECT_EQ(Bytes(outside + "victim"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(test::TreeState(outside), std::vector<std::string>{"victim: \x01\x02\x03"});
}

TEST_F(SaveProjectTest, SaveAsIntoAnotherFolderCopiesTheProjectAndReopensItThere)
{
    const std::string oldDir = Folder("old");
    NewProject(oldDir, "Old.prj");
    Project().AddMask("image/m1.msk");
    // The project just lists its mask, so a file with known bytes must exist for Save As to copy.
    ASSERT_TRUE(platform::WriteFileBytes(oldDir + "image/m1.msk", std::vector<uint8_t>{7, 7}).ok);
    // Old.g03 belongs to a language other than the first and must turn up as New.g03.
    WriteLanguageFile(oldDir, "Old.prj", 3);
    ASSERT_TRUE(App().OnProjectSave());
    // A change of the language table that only memory holds.
    RenameLanguage(0, "Edited");
    // Rename sets no mark, so it is set by hand. Old.lng on disk still has the former name, which
    // lets the checks tell which table reached the new folder.
    App().SetProjectModified(true);

    const std::string newDir = Folder("new");
    // The path the dialog will return; it must be queued before the command asks for it.
    m_dialogs.saveAsProjects.push_back(newDir + "New.prj");
    App().OnProjectSaveAs();

    EXPECT_EQ(m_dialogs.startDirs.back(), oldDir);
    EXPECT_TRUE(m_sink.Texts().empty());
    EXPECT_EQ(App().m_strProjectDir, newDir);
    EXPECT_EQ(App().m_strProjectFile, "New.prj");
    EXPECT_EQ(m_frame.title, AppTitle() + " - New.prj");
    // The project was written in the course of Save As, so it arrives in the new folder without a
    // mark.
    EXPECT_FALSE(App().IsProjectModified());
    for (const char* file : {"New.prj", "New.g00", "New.g03", "New.lng", "STD1_256.PVF", "image/m1.msk"})
        EXPECT_TRUE(fs::exists(newDir + file)) << file;
    EXPECT_EQ(Bytes(newDir + "image/m1.msk"), (std::vector<uint8_t>{7, 7}));
    // The table written from memory is not replaced by the old one.
    EXPECT_EQ(StoredLanguageName(newDir + "New.lng", 0), "Edited");
    // The edit goes to the new name alone, and the old project keeps its last saved state.
    EXPECT_NE(StoredLanguageName(oldDir + "Old.lng", 0), "Edited");
    EXPECT_EQ(App().m_strLastProject, newDir + "New.prj");
    EXPECT_EQ(App().RecentFiles().Entry(0), newDir + "New.prj");
}

TEST_F(SaveProjectTest, SaveAsInTheSameFolderCopiesTheTextsButNoMasksOrPalette)
{
    const std::string folder = Folder("same");
    NewProject(folder, "a.prj");
    WriteLanguageFile(folder, "a.prj", 1);
    ASSERT_TRUE(App().OnProjectSave());
    // Done after the save, so a.lng holds the old name. If b.lng were a plain copy of a.lng, the
    // check for \"Memory\" would fail.
    RenameLanguage(1, "Memory");
    const std::vector<uint8_t> palette = Bytes(folder + "STD1_256.PVF");

    m_dialogs.saveAsProjects.push_back(folder + "b.prj");
    App().OnProjectSaveAs();

    // The palette is already in this folder; an attempt to copy it or a mask onto itself could
    // raise a question or an error here.
    EXPECT_TRUE(m_sink.Texts().empty());
    EXPECT_EQ(App().m_strProjectFile, "b.prj");
    // The old files must remain beside the new ones: Save As copies a.g01 to b.g01 and does not
    // move it.
    for (const char* file : {"b.prj", "b.g00", "b.g01", "b.lng", "a.prj", "a.g01"})
        EXPECT_TRUE(fs::exists(folder + file)) << file;
    EXPECT_EQ(StoredLanguageName(folder + "b.lng", 1), "Memory");
    EXPECT_EQ(Bytes(folder + "STD1_256.PVF"), palette);
}

TEST_F(SaveProjectTest, SaveAsOntoTheSamePathCopiesNothingAndKeepsTheProject)
{
    const std::string folder = Folder("self");
    NewProject(folder, "a.prj");
    WriteLanguageFile(folder, "a.prj", 2);
    ASSERT_TRUE(App().OnProjectSave());
    // Source and target are the same file here, and a copy onto itself could empty it, so its
    // bytes are kept for comparison.
    const std::vector<uint8_t> other = Bytes(folder + "a.g02");
    RenameLanguage(0, "Kept");

    m_dialogs.saveAsProjects.push_back(folder + "a.prj");
    App().OnProjectSaveAs();

    EXPECT_TRUE(m_sink.Texts().empty());
    EXPECT_TRUE(App().IsProjectOpen());
    EXPECT_EQ(Bytes(folder + "a.g02"), other);
    // Skipping the copy must not skip the save: the table in memory is still written.
    EXPECT_EQ(StoredLanguageName(folder + "a.lng", 0), "Kept");
}

TEST_F(SaveProjectTest, AFailedSaveAsRestoresTheNamesAndSays434)
{
    const std::string folder = Folder("src");
    NewProject(folder, "a.prj");
    ASSERT_TRUE(App().OnProjectSave());
    // The target folder is a file: nothing can be written there.
    ASSERT_TRUE(platform::WriteFileBytes(m_dir.Path() / "blocked", std::vector<uint8_t>{1}).ok);
    // The slash makes the regular file look like a folder. A path such as blocked/b.prj cannot be
    // created below a file, whatever user runs the test.
    const std::string target = (m_dir.Path() / "blocked").string() + "/";
    m_dialogs.saveAsProjects.push_back(target + "b.prj");
    App().OnProjectSaveAs();

    ASSERT_FALSE(m_sink.Texts().empty());
    // The last message sums up the failure; messages about single files may come before it.
    EXPECT_EQ(m_sink.Texts().back(), Text(434, {"b.prj", target}));
    // Both names must go back, or the next plain save would aim at the target that has just
    // failed.
    EXPECT_EQ(App().m_strProjectFile, "a.prj");
    EXPECT_EQ(App().m_strProjectDir, folder);
}

namespace {

// One way to close a project. The field saved tells whether the project file is expected on disk
// afterwards.
struct CloseCase {
    const char* name;
    bool modified;
    int answer;  // to 33028
    bool asked;
    bool saved;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class CloseProjectTest : public SaveProjectTest, public ::testing::WithParamInterface<CloseCase> {};

}  // namespace

TEST_P(CloseProjectTest, CloseAsksOnlyForAModifiedProject)
{
    const CloseCase& c = GetParam();
    const std::string folder = Folder("c");
    NewProject(folder, "a.prj");
    ASSERT_TRUE(App().OnProjectSave());
    // With the file gone, its return proves a write during the close: it comes back for
    // ChangedSaved and stays away for ChangedDropped.
    fs::remove(folder + "a.prj");
    if (c.modified)
        App().SetProjectModified(true);
    // In the case Unchanged the queued Yes stays unused, and the list of texts must be empty.
    m_sink.Answer(c.answer);
    App().OnProjectClose();

    EXPECT_EQ(m_sink.Texts(), c.asked ? std::vector<std::string>{Text(33028)} : std::vector<std::string>{});
    EXPECT_EQ(fs::exists(folder + "a.prj"), c.saved);
    EXPECT_FALSE(App().IsProjectOpen());
    // Dropping the changes clears the mark as well as saving them does, since no project is left
    // that it could refer to.
    EXPECT_FALSE(App().IsProjectModified());
    EXPECT_EQ(m_frame.title, AppTitle());
    EXPECT_EQ(App().m_strOutputDir, "");
    EXPECT_TRUE(App().m_languages.m_languages.empty());
    EXPECT_EQ(Project().m_paletteFile, "");
    EXPECT_EQ(m_frame.calls.front(), "modeless");
    // Creating the project ends with \"panel type\", so this last entry can come just from a later
    // step.
    EXPECT_EQ(m_frame.calls.back(), "clear mask tree");
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseProjectTest,
                         ::testing::Values(CloseCase{"Unchanged", false, Answer::Yes, false, false},
                                           CloseCase{"ChangedSaved", true, Answer::Yes, true, true},
                                           CloseCase{"ChangedDropped", true, Answer::No, true, false}),
                         test::CaseName);

namespace {

// The answers are taken in order. The counts in saves follow the order of the four masks, and
// questions is the number of messages expected in total.
struct MaskQuestionCase {
    const char* name;
    std::vector<int> answers;
    std::vector<int> saves;  // per mask
    int questions;
};

void PrintTo(const MaskQuestionCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveAllModifiedTest : public SaveProjectTest, public ::testing::WithParamInterface<MaskQuestionCase> {};

}  // namespace

TEST_P(SaveAllModifiedTest, TheAnswersOfTheSeriesDecideWhichMasksAreSaved)
{
    const MaskQuestionCase& c = GetParam();
    FakeMasks masks;
    masks.masks.push_back(std::make_unique<FakeMask>("image/m1.msk"));
    // Not modified but converted, which is reason enough to offer it for saving; m4 is neither and
    // is passed over.
    masks.masks.push_back(std::make_unique<FakeMask>("image/m2.msk", false));
    masks.masks.back()->converted = true;
    masks.masks.push_back(std::make_unique<FakeMask>("image/m3.msk"));
    masks.masks.push_back(std::make_unique<FakeMask>("image/m4.msk", false));
    App().InstallMaskDocuments(&masks);
    for (int answer : c.answers)
        m_sink.Answer(answer);

    // A No is a decision and not a failure, so the result is true in each of the cases.
    EXPECT_TRUE(App().SaveAllModified());
    std::vector<int> saves;
    for (const auto& mask : masks.masks)
        saves.push_back(mask->saves);
    // Yes, No, Yes go to m1, m2 and m3, which gives 1, 0, 1 and a 0 for m4 with three questions.
    // With YesToAll the first answer covers m2 and m3 too.
    EXPECT_EQ(saves, c.saves);
    ASSERT_EQ(static_cast<int>(m_sink.Texts().size()), c.questions);
    EXPECT_EQ(m_sink.Texts()[0], Text(444, {"image/m1.msk"}));
    // The application holds a pointer to a local object, so it has to be withdrawn before the test
    // returns and the fixture is torn down.
    App().InstallMaskDocuments(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAllModifiedTest,
    ::testing::Values(MaskQuestionCase{"NoToAll", {Question::NoToAll}, {0, 0, 0, 0}, 1},
                      MaskQuestionCase{"YesToAll", {Question::YesToAll}, {1, 1, 1, 0}, 1},
                      MaskQuestionCase{"YesThenAskedAgain", {Question::Yes, Question::No, Question::Yes}, {1, 0, 1, 0}, 3}),
    test::CaseName);

TEST_F(SaveProjectTest, AMaskThatCannotBeSavedStopsTheSeries)
{
    FakeMasks masks;
    masks.masks.push_back(std::make_unique<FakeMask>("m1.msk"));
    masks.masks.back()->saveWorks = false;
    masks.masks.push_back(std::make_unique<FakeMask>("m2.msk"));
    App().InstallMaskDocuments(&masks);
    // The answer covers both masks, so it cannot be a No that keeps m2 from being saved.
    m_sink.Answer(Question::YesToAll);
    EXPECT_FALSE(App().SaveAllModified());
    // The failure at m1 ends the loop, and m2 is not reached.
    EXPECT_EQ(masks.masks[1]->saves, 0);
    App().InstallMaskDocuments(nullptr);
}

TEST_F(SaveProjectTest, SaveNotesTheOpenMasksForTheNextOpen)
{
    const std::string folder = Folder("m");
    NewProject(folder, "a.prj");
    Project().AddMask("image/m1.msk");
    Project().AddMask("image/m2.msk");
    // Marked open although no document for it exists below, while m2 is open without a mark. The
    // save has to correct both.
    Project().m_masks[0]->m_open = 1;
    FakeMasks masks;
    masks.masks.push_back(std::make_unique<FakeMask>("image/m2.msk", false));
    App().InstallMaskDocuments(&masks);
    ASSERT_TRUE(App().SaveCloseProject(false, true, false));
    // Masks and documents are matched by file name and not by position: m2 is second in the
    // project and first among the documents.
    EXPECT_EQ(Project().m_masks[0]->m_open, 0);
    EXPECT_NE(Project().m_masks[1]->m_open, 0);
    App().InstallMaskDocuments(nullptr);
}

TEST_F(SaveProjectTest, PicturesAreCopiedAskingBeforeEachOverwriteAndAfterEachFailure)
{
    // Folder gives a path with a slash at its end. The inner call makes src/image, and cutting to
    // the length of the src path leaves src/ as the root of the copy.
    const std::string source = Folder("src/image").substr(0, Folder("src").size());
    const std::string target = Folder("dst/image").substr(0, Folder("dst").size());
    ASSERT_TRUE(platform::WriteFileBytes(source + "image/a.bmp", std::vector<uint8_t>{1}).ok);
    ASSERT_TRUE(platform::WriteFileBytes(source + "image/b.bmp", std::vector<uint8_t>{2}).ok);
    ASSERT_TRUE(platform::WriteFileBytes(source + "image/c.bmp", std::vector<uint8_t>{3}).ok);
    // The value 9 occurs in none of the sources, so the checks can tell a kept file from an
    // overwritten one.
    ASSERT_TRUE(platform::WriteFileBytes(target + "image/a.bmp", std::vector<uint8_t>{9}).ok);
    ASSERT_TRUE(platform::WriteFileBytes(target + "image/b.bmp", std::vector<uint8_t>{9}).ok);

    // a: 112 answered No; b: asked again and Yes; the missing one: Ignore; c copied.
    m_sink.Answer(Question::No);
    m_sink.Answer(Question::Yes);
    m_sink.Answer(Answer::Ignore);
    // The names are relative to the image folder on both sides. Ignore passes over the missing
    // picture, and the call still succeeds and goes on to c.bmp.
    EXPECT_TRUE(App().CopyProjectFiles({"a.bmp", "b.bmp", "gone.bmp", "c.bmp"}, source, target));
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{Text(112, {target + "image/a.bmp"}),
                                                        Text(112, {target + "image/b.bmp"}),
                                                        Text(33029, {source + "image/gone.bmp",
                                                                     target + "image/gone.bmp"})}));
    // No left the 9 in a.bmp, and Yes put the 2 of the source into b.bmp. A plain answer holds for
    // one file, hence the two questions.
    EXPECT_EQ(Bytes(target + "image/a.bmp"), std::vector<uint8_t>{9});
    EXPECT_EQ(Bytes(target + "image/b.bmp"), std::vector<uint8_t>{2});
    EXPECT_EQ(Bytes(target + "image/c.bmp"), std::vector<uint8_t>{3});

    // Yes to all overwrites without a second question; Abort ends the copy.
    m_sink.Clear();
    // By now a.bmp, b.bmp and c.bmp all exist in the target. This answer to a.bmp covers b.bmp
    // too, so the next one goes to the missing picture.
    m_sink.Answer(Question::YesToAll);
    m_sink.Answer(Answer::Abort);
    EXPECT_FALSE(App().CopyProjectFiles({"a.bmp", "b.bmp", "gone.bmp", "c.bmp"}, source, target));
    // One overwrite question and one failure. Abort returns false at gone.bmp, before c.bmp has
    // its turn.
    EXPECT_EQ(m_sink.Texts().size(), 2u);
    EXPECT_EQ(Bytes(target + "image/a.bmp"), std::vector<uint8_t>{1});
}

// Names that climb out of the image folder are refused like missing files: nothing is
// read or written beside the folders of the copy.
TEST_F(SaveProjectTest, PicturesNamedOutsideTheImageFolderAreNotCopied)
{
    const std::string root = Folder("");
    const std::string source = Folder("src/image").substr(0, Folder("src").size());
    // Two levels deep on purpose: from dst/deep/image the name ../../x.bmp leads to dst/x.bmp, a
    // place within the temporary folder that can be checked.
    const std::string target = Folder("dst/deep/image").substr(0, Folder("dst/deep").size());
    // From src/image the same name leads to this file. It has to exist, or the copy would fail for
    // lack of a source and prove nothing about the name.
    ASSERT_TRUE(platform::WriteFileBytes(root + "x.bmp", std::vector<uint8_t>{1}).ok);
    // A refused name does not end the copy: both are reported and the result is still true.
    EXPECT_TRUE(App().CopyProjectFiles({"..\\..\\x.bmp", "../../x.bmp"}, source, target));
    EXPECT_FALSE(fs::exists(root + "dst/x.bmp"));
    // The name with backslashes is reported with forward slashes, so both spellings pass the same
    // check and give the same text.
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{Text(107, {"../../x.bmp"}), Text(107, {"../../x.bmp"})}));
}

TEST_F(SaveProjectTest, SaveAsCopiesNoMaskNamedOutsideTheProjectFolder)
{
    const std::string root = Folder("");
    const std::string oldDir = Folder("old");
    NewProject(oldDir, "a.prj");
    Project().AddMask("image/inside.msk");
    // Set directly on the mask after an ordinary name was added, which puts the outside name into
    // the project without passing through AddMask.
    Project().m_masks.back()->m_fileName = "../outside.msk";
    // From old/ the name leads here, so there is a real file that could be copied.
    ASSERT_TRUE(platform::WriteFileBytes(root + "outside.msk", std::vector<uint8_t>{5}).ok);
    ASSERT_TRUE(App().OnProjectSave());

    // From new/deep/ the name leads to new/outside.msk, where the check below looks for it.
    const std::string newDir = Folder("new/deep");
    m_dialogs.saveAsProjects.push_back(newDir + "b.prj");
    App().OnProjectSaveAs();
    EXPECT_FALSE(fs::exists(root + "new/outside.msk"));
    // The refused mask does not stop Save As; the project still moves to its new folder.
    EXPECT_EQ(App().m_strProjectDir, newDir);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(107, {"../outside.msk"})});
}

TEST_F(SaveProjectTest, SaveAsHandsOpenMasksTheirNewPathAndCopiesTheirPictures)
{
    const std::string oldDir = Folder("old");
    NewProject(oldDir, "a.prj");
    Project().AddMask("image/open.msk");
    Project().AddMask("image/closed.msk");
    ASSERT_TRUE(platform::WriteFileBytes(oldDir + "image/closed.msk", std::vector<uint8_t>{5}).ok);
    ASSERT_TRUE(platform::WriteFileBytes(oldDir + "image/pic.bmp", std::vector<uint8_t>{6}).ok);
    FakeMasks masks;
    // This mask has no file in the old folder: being open, it is expected to write itself to the
    // new place. The closed one has a file that can be copied.
    masks.masks.push_back(std::make_unique<FakeMask>("image/open.msk", false));
    masks.closed.push_back(std::make_unique<FakeMask>("image/closed.msk", false));
    masks.pictures = {"pic.bmp"};
    App().InstallMaskDocuments(&masks);
    ASSERT_TRUE(App().OnProjectSave());

    const std::string newDir = Folder("new");
    m_dialogs.saveAsProjects.push_back(newDir + "b.prj");
    App().OnProjectSaveAs();

    EXPECT_TRUE(m_sink.Texts().empty());
    // The open document receives the full path in the new folder, and once only.
    EXPECT_EQ(masks.masks[0]->savedTo, std::vector<std::string>{newDir + "image/open.msk"});
    // A mask that was not open before the command must be closed again after it.
    EXPECT_TRUE(masks.closed[0]->closed);
    EXPECT_EQ(Bytes(newDir + "image/closed.msk"), std::vector<uint8_t>{5});
    EXPECT_EQ(Bytes(newDir + "image/pic.bmp"), std::vector<uint8_t>{6});
    EXPECT_EQ(App().m_strProjectDir, newDir);
    // Reopened from the new place, with its masks.
    EXPECT_EQ(masks.restored.back(), true);
    // The fakes are local, so the application must let go of them before the test ends.
    App().InstallMaskDocuments(nullptr);
}

TEST_F(SaveProjectTest, SavingAnOlderProjectOnYesSavesEveryMaskAgain)
{
    const std::string folder = Folder("old");
    NewProject(folder, "a.prj");
    Project().AddMask("image/m1.msk");
    Project().AddMask("image/m2.msk");
    ASSERT_TRUE(App().OnProjectSave());
    // Closes the project that was just saved, so that the open below reads it from disk.
    App().SaveCloseProject(true, false, false);
    FakeMasks masks;
    masks.masks.push_back(std::make_unique<FakeMask>("image/m1.msk", false));
    masks.closed.push_back(std::make_unique<FakeMask>("image/m2.msk", false));
    App().InstallMaskDocuments(&masks);
    // Zero is the success of the open. The fakes are installed before it, so that it can restore
    // the masks through them.
    ASSERT_EQ(App().OpenProject("a.prj", folder, false, true), 0);
    EXPECT_EQ(masks.restored, std::vector<bool>{false});
    ASSERT_EQ(Project().m_masks.size(), 2u) << App().m_strProjectFile;
    EXPECT_EQ(Project().m_masks[0]->m_fileName, "image/m1.msk");

    // Set by hand, so the test needs no project file in an older form; the step under test starts
    // with the next call.
    App().m_nLoadState = 4;
    EXPECT_EQ(App().ResaveAllMasks(), 1);
    // Both masks are saved to the place they already have, the open one and the one that has to be
    // fetched for it.
    EXPECT_EQ(masks.masks[0]->savedTo, std::vector<std::string>{folder + "image/m1.msk"});
    EXPECT_EQ(masks.closed[0]->savedTo, std::vector<std::string>{folder + "image/m2.msk"});
    EXPECT_TRUE(masks.closed[0]->closed);
    // Just the mask fetched for the save is closed again; the one the user has open stays open.
    EXPECT_FALSE(masks.masks[0]->closed);
    App().InstallMaskDocuments(nullptr);
}

TEST_F(SaveProjectTest, SaveAsInTheSameFolderAsksOnlyForOpenMasks)
{
    const std::string folder = Folder("one");
    NewProject(folder, "a.prj");
    Project().AddMask("image/open.msk");
    Project().AddMask("image/closed.msk");
    for (const char* file : {"image/open.msk", "image/closed.msk"})
        ASSERT_TRUE(platform::WriteFileBytes(folder + file, std::vector<uint8_t>{4}).ok);
    FakeMasks masks;
    masks.masks.push_back(std::make_unique<FakeMask>("image/open.msk", false));
    masks.closed.push_back(std::make_unique<FakeMask>("image/closed.msk", false));
    App().InstallMaskDocuments(&masks);
    ASSERT_TRUE(App().OnProjectSave());

    // Goes to message 633, which asks about the open mask whose file already exists at the target
    // path.
    m_sink.Answer(Question::Yes);
    m_dialogs.saveAsProjects.push_back(folder + "b.prj");
    App().OnProjectSaveAs();

    // Old and new path of a mask are the same here, so the closed one needs neither a copy nor a
    // question.
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(633, {folder + "image/open.msk"})});
    EXPECT_EQ(masks.masks[0]->savedTo, std::vector<std::string>{folder + "image/open.msk"});
    EXPECT_TRUE(masks.closed[0]->savedTo.empty());
    // The closed mask's file is compared too, as a copy onto itself could have damaged it.
    EXPECT_EQ(Bytes(folder + "image/closed.msk"), std::vector<uint8_t>{4});
    EXPECT_EQ(App().m_strProjectFile, "b.prj");
    App().InstallMaskDocuments(nullptr);
}

TEST_F(SaveProjectTest, TextsThatCannotBeWrittenKeepTheModifiedMark)
{
    const std::string folder = Folder("texts");
    NewProject(folder, "a.prj");
    // A folder in the place of the language text file makes its write fail.
    fs::create_directories(folder + "a.g00");

    // No mark has to be set first: a project that was just created is already modified.
    EXPECT_FALSE(App().SaveCloseProject(false, true, false));

    ASSERT_FALSE(m_sink.Texts().empty());
    EXPECT_EQ(m_sink.Texts().back(), Text(120, {folder + "a.g00"}));
    // The project file and the table do reach the disk, yet the save as a whole counts as failed
    // because the texts are missing.
    EXPECT_TRUE(fs::exists(folder + "a.prj"));
    EXPECT_TRUE(fs::exists(folder + "a.lng"));
    EXPECT_EQ(m_frame.title, AppTitle() + " - a.prj*");
    // The mark has to stay, or closing the project would drop the unwritten texts without asking.
    EXPECT_TRUE(App().IsProjectModified());
}
