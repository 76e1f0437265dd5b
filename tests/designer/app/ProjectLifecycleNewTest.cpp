/*
 * Runs the command that creates a project and compares what it leaves in the application, the
 * frame, the message sink and the project folder. A test prepares the folder and queues its
 * answers in m_sink first, because the command runs to its end within one call. The checks then
 * read App() and Project() for the state in memory and the disk for the files. The palette gets a
 * parameterized test of its own, since it is copied into the folder at creation while the project
 * file waits for a save.
 */
#include "ProjectLifecycleTestSupport.h"

#include <ostream>

#include "designer/model/LanguageData.h"
#include "designer/model/OneLink.h"
#include "support/CaseNames.h"

using namespace lifecycletest;

namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name and a base for the
// palette cases.
class NewProjectTest : public LifecycleTest {};

std::vector<uint8_t> OtherPalette()
{
    // The palette head of 256 entries: "RIFF", 16 + 1024, "PAL data", 4 + 1024, 0x0300, 256.
    std::vector<uint8_t> bytes{'R', 'I', 'F', 'F', 0x10, 0x04, 0, 0, 'P', 'A', 'L', ' ', 'd', 'a', 't', 'a',
                               0x04, 0x04, 0,    0,    0,    0x03, 0, 0x01};
    // Makes 24 + 1024 = 1048 bytes. The size in the head, 0x0410 = 1040, is that total without the
    // first 8 bytes.
    bytes.resize(24 + 4 * 256, 0);
    // Offset 24 is the first byte behind the head, the red of entry 0. The palette test reads it
    // back to tell which of the two palettes was loaded.
    bytes[24] = 0x12;
    return bytes;
}

}  // namespace

TEST_F(NewProjectTest, CreatesAModifiedProjectWithItsDefaultsAndWritesNothingButThePalette)
{
    const std::string folder = Folder("Plants");
    // The dialog is expected to open in this default folder, which the check of startDirs below
    // confirms.
    m_app->m_strDefaultProjectDir = folder;
    NewProject(folder, "Mill.prj");

    ASSERT_TRUE(App().IsProjectOpen());
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_EQ(m_dialogs.startDirs, std::vector<std::string>{folder});
    // The folder keeps its spelling.
    EXPECT_EQ(App().m_strProjectDir, folder);
    EXPECT_EQ(App().m_strProjectFile, "Mill.prj");
    EXPECT_EQ(m_frame.title, AppTitle() + " - Mill.prj*");
    // A new project counts as modified from the start because its project file does not exist yet;
    // the star in the title shows the same state.
    EXPECT_TRUE(App().IsProjectModified());
    // The close of the command comes first, then the panel type of the new project.
    EXPECT_EQ(m_frame.calls, (std::vector<std::string>{"modeless", "clear mask tree", "panel type"}));

    ASSERT_EQ(Project().m_projInfo.m_links.size(), 1u);
    EXPECT_EQ(Project().m_projInfo.m_links[0]->m_plcId, 42);
    EXPECT_EQ(Project().m_paletteFile, "STD1_256.PVF");
    EXPECT_TRUE(App().m_palette.IsCreated());
    // The size is asserted first because the checks below index up to entry 10, whose name carries
    // its own index behind a shared text.
    ASSERT_EQ(Project().m_unitSetNames.size(), 11u);
    EXPECT_EQ(Project().m_unitSetNames[0], Text(33056));
    EXPECT_EQ(Project().m_unitSetNames[10], Text(33057) + "10");
    for (const auto& list : Project().m_textLists) {
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->m_number, 0);
        EXPECT_EQ(list[0]->m_text, "");
    }
    // The limits follow from the maximum: 9000, 5000 and 1000 are 90, 50 and 10 percent of 10000.
    // Preset 4 has a hundred times this maximum, and preset 5 is as empty as a default group.
    const COneLimitGroup& preset2 = Project().m_limitPresets[2];
    EXPECT_EQ(preset2.m_maximum, "10000");
    EXPECT_EQ(preset2.m_upperLimit, "9000");
    EXPECT_EQ(preset2.m_preset, "5000");
    EXPECT_EQ(preset2.m_lowerLimit, "1000");
    EXPECT_EQ(preset2.m_minimum, "");
    EXPECT_EQ(Project().m_limitPresets[4].m_maximum, "1000000");
    EXPECT_EQ(Project().m_limitPresets[5], COneLimitGroup());
    EXPECT_EQ(App().m_languages.m_languages.size(), 100u);
    EXPECT_EQ(m_frame.panes[3], App().m_languages.GetLanguageName(0));

    EXPECT_EQ(App().m_strMaskFileDir, folder);
    EXPECT_EQ(App().m_strImageDir, folder + "image/");
    EXPECT_EQ(App().m_strLastProject, folder + "Mill.prj");
    // The path enters the list of recent files although no file of that name exists before the
    // first save.
    EXPECT_EQ(App().RecentFiles().Entries(), std::vector<std::string>{folder + "Mill.prj"});
    EXPECT_TRUE(fs::is_directory(folder + "image"));
    EXPECT_TRUE(fs::exists(folder + "STD1_256.PVF"));
    EXPECT_FALSE(fs::exists(folder + "Mill.prj"));
    EXPECT_FALSE(fs::exists(folder + "Mill.lng"));
}

namespace {

// One starting state of the folder's palette with the expected outcome. A question is due just
// when a palette is there and differs from the program's.
struct PaletteCase {
    const char* name;
    int existing;  // 0 none, 1 equal to the program's, 2 different
    int answer;    // to message 112, when asked
    bool asked;
    bool keptOwn;  // the project folder's own palette stays
};

void PrintTo(const PaletteCase& c, std::ostream* os)
{
    *os << c.name;
}

class NewProjectPaletteTest : public NewProjectTest, public ::testing::WithParamInterface<PaletteCase> {};

}  // namespace

TEST_P(NewProjectPaletteTest, AnExistingPaletteIsKeptOrReplaced)
{
    const PaletteCase& c = GetParam();
    const std::string folder = Folder("p");
    const std::string target = folder + "STD1_256.PVF";
    // The program's palette is read before the command runs and serves both as the content of the
    // equal case and as the expected result of a copy.
    const std::vector<uint8_t> program = Bytes((ProgramDir() / "STD1_256.PVF").string());
    if (c.existing == 1)
        WriteBytes(target, program);
    if (c.existing == 2)
        WriteBytes(target, OtherPalette());
    // Queued in each case; where no message comes up, the answer stays unused.
    m_sink.Answer(c.answer);
    NewProject(folder, "a.prj");

    ASSERT_TRUE(App().IsProjectOpen());
    if (c.asked) {
        ASSERT_EQ(m_sink.Texts().size(), 1u);
        EXPECT_EQ(m_sink.Texts()[0], Text(112, {target}));
    } else {
        EXPECT_TRUE(m_sink.Texts().empty());
    }
    // No keeps the folder's bytes and Yes replaces them. In the cases None and Equal the result is
    // the program's palette either way.
    EXPECT_EQ(Bytes(target), c.keptOwn ? OtherPalette() : program);
    // The project uses the palette of its folder.
    EXPECT_EQ(App().m_palette.GetEntry(0).red, c.keptOwn ? 0x12 : program[24]);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewProjectPaletteTest,
                         ::testing::Values(PaletteCase{"None", 0, 0, false, false},
                                           PaletteCase{"Equal", 1, 0, false, false},
                                           PaletteCase{"DifferentNo", 2, platform::MessageResult::No, true, true},
                                           PaletteCase{"DifferentYes", 2, platform::MessageResult::Yes, true, false}),
                         test::CaseName);

TEST_F(NewProjectTest, AnExistingProjectFileAnsweredNoCreatesNothing)
{
    const std::string folder = Folder("p");
    // Three known bytes stand in the place of the project, so that a later comparison shows
    // whether the file was touched.
    WriteBytes(folder + "a.prj", {1, 2, 3});
    m_sink.Answer(platform::MessageResult::No);
    NewProject(folder, "a.prj");

    EXPECT_FALSE(App().IsProjectOpen());
    // The refusal must leave no trace of the chosen folder in the application, not just a closed
    // project.
    EXPECT_EQ(App().m_strProjectDir, "");
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(112, {folder + "a.prj"})});
    EXPECT_EQ(m_frame.title, AppTitle());
    EXPECT_EQ(Bytes(folder + "a.prj"), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(NewProjectTest, CancelInTheDialogKeepsNoProject)
{
    // The command is called directly, with no file chosen in the dialogs beforehand, which stands
    // for Cancel.
    App().OnProjectNew();
    EXPECT_FALSE(App().IsProjectOpen());
    EXPECT_EQ(m_frame.title, AppTitle());
}

TEST_F(NewProjectTest, AMissingPaletteCreatesNoProjectAndRestoresTheTitle)
{
    // Must go before the command, which takes the palette from the program folder.
    fs::remove(ProgramDir() / "STD1_256.PVF");
    const std::string folder = Folder("p");
    NewProject(folder, "a.prj");

    EXPECT_FALSE(App().IsProjectOpen());
    // A failure at the palette must not leave a half-made project: neither links nor a palette
    // name may remain.
    EXPECT_TRUE(Project().m_projInfo.m_links.empty());
    EXPECT_EQ(Project().m_paletteFile, "");
    EXPECT_EQ(m_frame.title, AppTitle());
    // The copy failure and the palette loader's message.
    ASSERT_EQ(m_sink.Texts().size(), 2u);
    // The path is that of the project folder, as the loader looks for the copy and not for the
    // program's file.
    EXPECT_EQ(m_sink.Texts()[1], Text(205, {folder + "STD1_256.PVF"}));
}

TEST_F(NewProjectTest, AFolderNamedLikeTheFileIsTheFolderOfTheChosenFile)
{
    // The chosen file is a.prj/a.prj. Code that looked at the last name alone could take the
    // folder for the file or cut one part too many from the path.
    const std::string folder = Folder("a.prj");
    NewProject(folder, "a.prj");
    ASSERT_TRUE(App().IsProjectOpen());
    EXPECT_EQ(App().m_strProjectDir, folder);
    EXPECT_EQ(App().m_strProjectFile, "a.prj");
    // Creation writes no project file, so a save is needed before the disk can show where the file
    // goes.
    ASSERT_TRUE(App().OnProjectSave());
    EXPECT_TRUE(fs::is_regular_file(folder + "a.prj"));
}

TEST_F(NewProjectTest, ANewProjectFirstClosesTheOpenOneAskingForItsChanges)
{
    const std::string folder = Folder("n");
    NewProject(folder, "first.prj");
    // Meant for the second command. The first one finds no open project and raises no question.
    m_sink.Answer(platform::MessageResult::Yes);
    NewProject(folder, "second.prj");
    // One message is enough: the palette left by the first project equals the program's and is
    // accepted without asking.
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(33028)});
    // This file can come just from the save on Yes, since creating first.prj did not write it.
    EXPECT_TRUE(fs::exists(folder + "first.prj"));
    EXPECT_EQ(App().m_strProjectFile, "second.prj");
    EXPECT_EQ(m_frame.title, AppTitle() + " - second.prj*");
    // The newest project stands first, and the earlier one moves down.
    EXPECT_EQ(App().RecentFiles().Entries(),
              (std::vector<std::string>{folder + "second.prj", folder + "first.prj"}));
}
