/*
 * Runs the application object's own services with a scripted message sink and a recording frame:
 * title mark, current panel, recent files, sheets, status panes, help, about lines, printer and
 * the interfaces through which the model asks the application. A test usually creates or saves a
 * project, scripts the answers to coming questions, calls App() and compares frame, messages and
 * project. Sheets are stood in for by local classes installed in the application, and these have
 * to be taken out again before they go out of scope.
 */
#include "ProjectLifecycleTestSupport.h"

#include <fstream>
#include <ostream>

#include <QPrinter>

#include "designer/app/AboutLines.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/PanelQueries.h"
#include "platform/DesktopOpener.h"
#include "support/CaseNames.h"
#include "support/RecordingOpener.h"

using namespace lifecycletest;
namespace Answer = platform::MessageResult;

namespace {

struct TitleCase {
    const char* name;
    std::string title;
    bool alreadyModified;
    bool flag;
    std::string expected;
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.name;
}

// LifecycleTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ModifiedTitleTest : public LifecycleTest, public ::testing::WithParamInterface<TitleCase> {};

}  // namespace

TEST_P(ModifiedTitleTest, TheMarkIsPutBehindTheFileNameAndTakenAway)
{
    const TitleCase& c = GetParam();
    App().m_strProjectFile = "a.prj";
    // Sets the member directly, since SetProjectModified would already change the title.
    App().m_bProjectModified = c.alreadyModified;
    m_frame.title = c.title;
    App().SetProjectModified(c.flag);
    EXPECT_EQ(m_frame.title, c.expected);
    EXPECT_EQ(App().IsProjectModified(), c.flag);
}

// Setting the mark cuts the title behind the file name and adds the star, and a title without the
// file name is replaced by name and star. If the project is already marked, the title is left
// alone. Clearing cuts from the star onwards, and a title without a star stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModifiedTitleTest,
    ::testing::Values(TitleCase{"Set", "App - a.prj", false, true, "App - a.prj*"},
                      TitleCase{"SetDropsTheDocumentName", "App - a.prj - Mask 1", false, true, "App - a.prj*"},
                      TitleCase{"SetWithoutTheFileName", "Other", false, true, "a.prj*"},
                      TitleCase{"SetAgainLeavesTheTitle", "App - a.prj - Mask 1", true, true, "App - a.prj - Mask 1"},
                      TitleCase{"Clear", "App - a.prj*", true, false, "App - a.prj"},
                      TitleCase{"ClearWithoutMark", "App - a.prj - Mask 1", true, false, "App - a.prj - Mask 1"},
                      TitleCase{"ClearCutsAfterTheMark", "App - a.prj* - Mask 1", true, false, "App - a.prj"}),
    test::CaseName);

TEST_F(LifecycleTest, WithoutAProjectTheTitleGetsNoMark)
{
    App().SetProjectModified(true);
    // The flag is kept even without a project; just the title ignores it.
    EXPECT_TRUE(App().IsProjectModified());
    EXPECT_EQ(m_frame.title, AppTitle());
    App().SetProjectModified(false);
    EXPECT_EQ(m_frame.title, AppTitle());
}

TEST_F(LifecycleTest, MarkingModifiedThenClearingGivesTheTitleBack)
{
    App().m_strProjectFile = "a.prj";
    m_frame.title = "App - a.prj - Mask 1";
    App().SetProjectModified(true);
    App().SetProjectModified(false);
    // The mask name is cut off when the mark is set and is not put back when it is cleared.
    EXPECT_EQ(m_frame.title, "App - a.prj");
}

namespace {

struct PanelCase {
    const char* name;
    int32_t panelType;
    std::vector<int> answers;
    int found;
    int32_t typeAfter;
    int32_t panelOfType;
};

void PrintTo(const PanelCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurrentPanelTest : public LifecycleTest, public ::testing::WithParamInterface<PanelCase> {};

}  // namespace

TEST_P(CurrentPanelTest, TheFoundStateTellsHowThePanelWasFound)
{
    const PanelCase& c = GetParam();
    Project().m_projInfo.m_panelType = c.panelType;
    // The answers have to be queued before the call, as the question comes up inside
    // GetCurrentPanel.
    for (int answer : c.answers)
        m_sink.Answer(answer);
    int found = -1;
    const COnePanel* panel = App().GetCurrentPanel(&found);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(panel->m_type, c.panelOfType);
    EXPECT_EQ(Project().m_projInfo.m_panelType, c.typeAfter);
    // Cached from now on, until the cache is forgotten.
    EXPECT_EQ(App().GetCurrentPanel(&found), panel);
    // The cached panel reports 1 even if it was first converted (2) or not found (0). A caller
    // that needs the first state has to ask before the panel is cached.
    EXPECT_EQ(found, 1);
    // A changed panel type has no effect while the cache holds a panel, so the cache is emptied
    // first.
    App().SetCurrentPanelCache(nullptr);
    Project().m_projInfo.m_panelType = 1;
    EXPECT_EQ(App().GetCurrentPanel()->m_type, 1);
}

// Type 8 is found as it is, and 7 is converted to 1. For the unknown 99 the user is asked, and on
// No type 8 is used and written into the project, with the state 0.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentPanelTest,
                         ::testing::Values(PanelCase{"Found", 8, {}, 1, 8, 8},
                                           PanelCase{"Converted", 7, {}, 2, 1, 1},
                                           PanelCase{"NotFound", 99, {Answer::No}, 0, 8, 8}),
                         test::CaseName);

TEST_F(LifecycleTest, ThePanelCheckOfALoadAnswersForTheLoadedType)
{
    int32_t type = 8;
    std::vector<std::unique_ptr<COneLink>> links;
    for (int i = 0; i < 2; ++i)
        links.push_back(std::make_unique<COneLink>());
    links[1]->m_port = 1;
    // A known type leaves the links alone, so the second one keeps port 1.
    EXPECT_EQ(App().CheckPanelType(type, links), 1);
    EXPECT_EQ(links[1]->m_port, 1);
    type = 7;
    // The type is in-out: 7 is replaced by 1, and the links passed in are changed along with it.
    EXPECT_EQ(App().CheckPanelType(type, links), 2);
    EXPECT_EQ(type, 1);
    // The loaded project's second connection moves to the system port.
    EXPECT_NE(links[1]->m_flags & COneLink::kFlagSystemPort, 0);
    EXPECT_EQ(links[1]->m_port, 0);
    type = 99;
    m_sink.Answer(Answer::No);
    EXPECT_EQ(App().CheckPanelType(type, links), 0);
    // The open project's type is not touched.
    EXPECT_EQ(Project().m_projInfo.m_panelType, 8);
}

TEST_F(LifecycleTest, RecentListTakesProjectFilesOnlyAndKeepsEight)
{
    // A mask file is not taken, which leaves the list empty and its menu disabled.
    App().AddToRecentFileList("/m/image/mask.msk");
    EXPECT_EQ(App().RecentFiles().Count(), 0);
    EXPECT_FALSE(App().OnUpdateRecentFileMenu());
    for (int i = 0; i < 10; ++i)
        App().AddToRecentFileList("/p/p" + std::to_string(i) + ".prj");
    // The ending is compared without regard to case. This is the eleventh project added and the
    // newest comes first, so the eight kept are Upper.PRJ and p9 down to p3.
    App().AddToRecentFileList("/p/Upper.PRJ");
    EXPECT_EQ(App().RecentFiles().Count(), 8);
    EXPECT_EQ(App().RecentFiles().Entry(0), "/p/Upper.PRJ");
    EXPECT_EQ(App().RecentFiles().Entry(7), "/p/p3.prj");
    EXPECT_TRUE(App().OnUpdateRecentFileMenu());
}

TEST_F(LifecycleTest, ARecentProjectThatCannotBeOpenedLeavesTheList)
{
    const std::string folder = Folder("r");
    SavedProject(folder, "kept.prj");
    App().RecentFiles().Add(folder + "gone.prj");
    ASSERT_EQ(App().RecentFiles().Entry(0), folder + "gone.prj");
    ASSERT_EQ(App().RecentFiles().Entry(1), folder + "kept.prj");

    m_sink.Answer(Answer::No);
    // 57616 is the command of the first entry, and higher numbers stand for the entries behind it.
    // The first message asks whether to create the missing project; after No the second one
    // reports the failure, and the entry is dropped.
    EXPECT_TRUE(App().OnOpenRecentFile(57616));
    EXPECT_EQ(m_sink.Texts(),
              (std::vector<std::string>{Text(33098, {folder + "gone.prj"}), Text(33065, {folder + "gone.prj"})}));
    EXPECT_EQ(App().RecentFiles().Entries(), std::vector<std::string>{folder + "kept.prj"});

    m_sink.Clear();
    // The same command now opens kept.prj, because it has moved up to the first place.
    EXPECT_TRUE(App().OnOpenRecentFile(57616));
    EXPECT_TRUE(m_sink.Texts().empty());
    EXPECT_EQ(App().m_strProjectFile, "kept.prj");
    // There is no entry for this command. It still counts as handled, and the open project stays.
    EXPECT_TRUE(App().OnOpenRecentFile(57616 + 5));
    EXPECT_EQ(App().m_strProjectFile, "kept.prj");
}

TEST_F(LifecycleTest, ARecentProjectWhoseFolderIsGoneIsCreatedThereOnYes)
{
    const std::string gone = (m_dir.Path() / "deleted" / "Plant.prj").string();
    App().RecentFiles().Add(gone);
    m_sink.Answer(Answer::Yes);
    EXPECT_TRUE(App().OnOpenRecentFile(57616));
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(33098, {gone})});
    EXPECT_TRUE(App().IsProjectOpen());
    // The new project is marked modified from the start. Its file is looked for on disk after the
    // save that follows, which also has to cope with the missing folder.
    EXPECT_TRUE(App().IsProjectModified());
    EXPECT_EQ(App().RecentFiles().Entry(0), gone);
    EXPECT_TRUE(App().OnProjectSave());
    EXPECT_TRUE(fs::exists(gone));
}

TEST_F(LifecycleTest, ProjectCommandsNeedAProjectAndSheetCommandsTheirSubsystem)
{
    EXPECT_FALSE(App().OnUpdateProjectCommand());
    EXPECT_FALSE(App().OnUpdatePasswords());
    EXPECT_FALSE(App().OnUpdateMaskInfo());
    NewProject(Folder("p"), "a.prj");
    EXPECT_TRUE(App().OnUpdateProjectCommand());
    EXPECT_TRUE(App().OnUpdatePasswords());
    // Without installed sheets these commands are unavailable even though a project is open.
    for (int command : {32796, 32807, 32882, 32931, 32905, 32908})
        EXPECT_FALSE(App().IsSheetCommandAvailable(command)) << command;

    struct AllSheets : CVantrelApp::Sheets {
        explicit AllSheets(CVantrelApp& app) : app(app) {}
        bool IsAvailable(int) const override { return true; }
        void RunPanelSettings() override
        {
            // Only the second run marks the project modified, so one object serves both the
            // unchanged and the changed case.
            if (++runs == 2)
                app.SetProjectModified(true);
        }
        CVantrelApp& app;
        int runs = 0;
    } sheets(App());
    App().InstallSheets(&sheets);
    EXPECT_TRUE(App().IsSheetCommandAvailable(32882));
    // Saving clears the modified flag of the new project, so a mark seen later can come only from
    // the sheet.
    ASSERT_TRUE(App().OnProjectSave());
    App().OnProjectSettings();
    EXPECT_EQ(sheets.runs, 1);
    // A sheet closed without a change leaves the project unmodified; its pages mark it
    // modified as they change it.
    EXPECT_FALSE(App().IsProjectModified());
    App().OnProjectSettings();
    EXPECT_EQ(sheets.runs, 2);
    EXPECT_TRUE(App().IsProjectModified());
    // The application keeps a pointer to the local object, which therefore has to be removed
    // before the test ends.
    App().InstallSheets(nullptr);
}

TEST_F(LifecycleTest, NewMaskWithoutTheMaskEditorSaysSoAndOpenMaskWithoutADialogDoesNothing)
{
    App().OnFileNew();
    EXPECT_TRUE(m_sink.Texts().empty()) << "no project, no mask";
    NewProject(Folder("p"), "a.prj");
    m_sink.Clear();
    App().OnFileNew();
    // With a project open but no mask editor present, the user gets a message instead of silence.
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(45900)});
    m_sink.Clear();
    App().OnFileOpen();
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(LifecycleTest, ObjectStatusFillsOrEmptiesTheFirstTwoPanes)
{
    // The corners are (10, -20) and (110, -70). Vertical values are negative downwards and are
    // shown with their sign turned. Kind 1 shows position 10, 20 and size 100, 50.
    App().ShowObjectStatus(10, -20, 110, -70, true, 1);
    EXPECT_EQ(m_frame.panes[1], Text(33067, {10, 20}));
    EXPECT_EQ(m_frame.panes[2], Text(33068, {100, 50}));
    // Kind 3 shows both end points instead of position and size.
    App().ShowObjectStatus(10, -20, 110, -70, true, 3);
    EXPECT_EQ(m_frame.panes[1], Text(33007, {10, 20}));
    EXPECT_EQ(m_frame.panes[2], Text(33005, {110, 70}));
    // Kind 6 shows the centre: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    App().ShowObjectStatus(10, -20, 110, -70, true, 6);
    EXPECT_EQ(m_frame.panes[1], Text(33067, {60, 45}));
    // With the flag off both panes are emptied, whatever the kind.
    App().ShowObjectStatus(0, 0, 0, 0, false, 1);
    EXPECT_EQ(m_frame.panes[1], "");
    EXPECT_EQ(m_frame.panes[2], "");
}

TEST_F(LifecycleTest, HelpOpensTheHelpDocumentOrSaysItIsMissing)
{
    const std::string folder = Folder("help");
    std::ofstream(folder + "index.html") << "<html><head><title>Help</title></head></html>";
    App().m_strHelpFile = folder + "index.html";
    {
        // The recorder takes the place of the desktop opener while it exists. The inner block ends
        // its life, so the next WinHelp finds nothing to show the document.
        test::RecordingOpener opener;
        App().WinHelp(0, 3);
        EXPECT_EQ(opener.opened, std::vector<std::string>{folder + "index.html"});
        EXPECT_TRUE(m_sink.Texts().empty());
    }
    // There, but nothing shows it: the user is told that no viewer could show it, not
    // that it cannot be read.
    App().WinHelp(0, 11);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(47580, {folder + "index.html"})});
    m_sink.Clear();

    App().m_strHelpFile = "/opt/vantrel/help/index.html";
    // A recorder is present again, so its empty list proves that a missing file is not even passed
    // on. The test needs a path that does not exist on the machine.
    test::RecordingOpener opener;
    App().WinHelp(0, 11);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(107, {"/opt/vantrel/help/index.html"})});
}

TEST_F(LifecycleTest, ZoomIsKeptAndTheOutputFolderAnswersTheModel)
{
    App().SetZoom(1.5);
    EXPECT_DOUBLE_EQ(App().GetZoom(), 1.5);
    // Before a project is open the folder is empty. Afterwards it is built from the project folder
    // and the file name without its ending: "Line.prj" gives "Line/appl/".
    EXPECT_EQ(GetModelContext().GetOutputDir(), "");
    const std::string folder = Folder("o");
    SavedProject(folder, "Line.prj");
    ASSERT_EQ(App().OpenProject("Line.prj", folder, true, true), 0);
    EXPECT_EQ(GetModelContext().GetOutputDir(), folder + "Line/appl/");
    EXPECT_EQ(GetModelContext().GetPictureExtension(), App().GetCurrentPanel()->GetPictureFormat() == 1 ? "pcx" : "bmp");
}

TEST_F(LifecycleTest, AboutLinesNameTheVersionsOfTheProgramAndItsFiles)
{
    std::vector<std::string> lines = GetAboutLines(App().Funcs(), App().PlcSetup(), nullptr);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], Text(33151, {"3.12.4"}));
    EXPECT_EQ(lines[1], Text(33190, {1, 67}));
    EXPECT_EQ(lines[2], Text(407, {1, 20}));
    EXPECT_EQ(lines[3], Text(33191, {1, 66}));
    EXPECT_EQ(lines[6], Text(33194, {1, 11}));
    // Without a panel the last line falls back to the name "NVKW". With one, the name is the
    // runtime file in capitals without its ending, so "nvkw7.exe" gives "NVKW7". An empty runtime
    // file gives an empty name.
    EXPECT_EQ(lines[7], Text(33195, {"NVKW", 2, 21}));
    COnePanel panel;
    panel.m_runtimeFile = "nvkw7.exe";
    EXPECT_EQ(GetAboutLines(App().Funcs(), App().PlcSetup(), &panel)[7], Text(33195, {"NVKW7", 2, 21}));
    panel.m_runtimeFile.clear();
    EXPECT_EQ(GetRuntimeDisplayName(&panel), "");
}

TEST_F(LifecycleTest, TheTagViewReadsTheOpenProject)
{
    NewProject(Folder("v"), "a.prj");
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = "B1";
    block->m_tagNames = {"t1", "t2"};
    block->m_startAddresses[0] = "DB1.0";
    Project().m_blocks.push_back(std::move(block));
    Project().AddMask("image\\m.msk");
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = "t1";
    // The tag goes into the second list, so finding it below shows that the view searches beyond
    // the first.
    Project().m_tagLists[1].push_back(std::move(tag));

    const COneTagInfo::ProjectView& view = App().GetProjectTagView();
    ASSERT_EQ(view.CountDataBlocks(), 1);
    EXPECT_EQ(view.GetDataBlock(0).name, "B1");
    EXPECT_EQ(view.GetDataBlock(0).tagNames, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(view.GetDataBlock(0).startAddresses[0], "DB1.0");
    // An index behind the last block gives an empty block, so callers need not check it first.
    EXPECT_EQ(view.GetDataBlock(1).name, "");
    ASSERT_NE(view.FindTagByName("t1"), nullptr);
    EXPECT_EQ(view.FindTagByName("t9"), nullptr);
    std::string name;
    ASSERT_TRUE(view.GetMaskNameByNumber(Project().m_masks[0]->m_maskNumber, name));
    EXPECT_EQ(name, "image\\m.msk");
}

TEST_F(LifecycleTest, AnotherEditedLanguageReplacesTheTextsOfTheLists)
{
    const std::string folder = Folder("lang");
    NewProject(folder, "a.prj");
    Project().m_textLists[0][0]->m_text = "English";
    ASSERT_TRUE(App().OnProjectSave());
    Project().m_textLists[0][0]->m_text = "Deutsch";
    auto& lists = Project().m_textLists;
    // Writes "Deutsch" as the texts of language 1, while language 0 was saved as "English" just
    // before. The text is then changed in memory, so that "Deutsch" can reappear only from the
    // file.
    ASSERT_EQ(SaveLanguageTexts(0, folder, "a.prj", 1, lists[0], lists[1], lists[2]), 1);
    Project().m_textLists[0][0]->m_text = "unsaved";

    App().m_nEditLanguage = 1;
    // The argument is the language edited before. It differs from m_nEditLanguage, so the lists
    // are read anew and the text in memory is replaced.
    App().ReloadLanguageTexts(0);
    EXPECT_EQ(Project().m_textLists[0][0]->m_text, "Deutsch");
    EXPECT_EQ(m_frame.panes[3], App().m_languages.GetLanguageName(1));
    // The same language again reads nothing.
    Project().m_textLists[0][0]->m_text = "kept";
    App().ReloadLanguageTexts(1);
    EXPECT_EQ(Project().m_textLists[0][0]->m_text, "kept");
}

TEST_F(LifecycleTest, ThePanelQueriesAskTheApplication)
{
    NewProject(Folder("q"), "a.prj");
    Project().m_projInfo.m_resolutionWidth = 320;
    Project().m_projInfo.m_resolutionHeight = 240;
    int width = 0;
    int height = 0;
    GetPanelQueryContext().GetProjectResolution(&width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    // No mask is open, so there is no size to give, and the result says so.
    EXPECT_FALSE(GetPanelQueryContext().GetActiveMaskSize(&width, &height));
    EXPECT_TRUE(GetPanelQueryContext().IsCurrentPanelTypeFound());
    // Drops the calls recorded while the project was created, leaving the one made by the dialog.
    m_frame.calls.clear();
    EXPECT_TRUE(GetPanelQueryContext().RunPanelTypeDialog());
    EXPECT_EQ(m_frame.calls, std::vector<std::string>{"panel type"});
}

TEST_F(LifecycleTest, PrinterPaperSetsTheApplicationsPrinter)
{
    // The first argument is the orientation, 2 for landscape and 1 for portrait; the second is the
    // colour mode, 1 for grey and 2 for colour. The second call turns both round, which shows that
    // neither setting sticks.
    App().SetPrinterPaper(2, 1);
    EXPECT_EQ(App().GetReportPrinter().Printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(App().GetReportPrinter().Printer().colorMode(), QPrinter::GrayScale);
    App().SetPrinterPaper(1, 2);
    EXPECT_EQ(App().GetReportPrinter().Printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(App().GetReportPrinter().Printer().colorMode(), QPrinter::Color);
}

TEST_F(LifecycleTest, PrintFormsMarkTheProjectModifiedOnlyWhenTheSheetKeptItsCopy)
{
    struct FormSheets : CVantrelApp::Sheets {
        bool IsAvailable(int command) const override { return command == 32908; }
        bool RunPrintForms() override
        {
            ++runs;
            // The sheet reports whether the user kept the edited copy, and the application marks
            // the project modified on true alone.
            return keep;
        }
        int runs = 0;
        bool keep = false;
    } sheets;
    App().InstallSheets(&sheets);
    App().OnPrintForms();
    EXPECT_EQ(sheets.runs, 0) << "no project";
    NewProject(Folder("f"), "a.prj");
    EXPECT_TRUE(App().IsSheetCommandAvailable(32908));
    ASSERT_TRUE(App().OnProjectSave());
    App().OnPrintForms();
    EXPECT_EQ(sheets.runs, 1);
    EXPECT_FALSE(App().IsProjectModified()) << "a discarded copy changes nothing";
    sheets.keep = true;
    App().OnPrintForms();
    EXPECT_TRUE(App().IsProjectModified());
    App().InstallSheets(nullptr);
}

TEST_F(LifecycleTest, ProjectInformationNamesTheRemovedDuplicatesBeforeTheSheet)
{
    struct InfoSheets : CVantrelApp::Sheets {
        bool IsAvailable(int command) const override { return command == 32807; }
        void RebuildTagUsage(std::vector<std::string>* removed) override { *removed = {"t1", "t1"}; }
        // Notes how many messages had been shown when the sheet opened. The start value 99 means
        // that it has not been opened, as is expected without a project.
        void RunProjectInfo() override { shownAfter = messages->Texts().size(); }
        test::ScriptedMessageSink* messages = nullptr;
        size_t shownAfter = 99;
    } sheets;
    sheets.messages = &m_sink;
    App().InstallSheets(&sheets);
    App().OnProjectInfo();
    EXPECT_EQ(sheets.shownAfter, 99u);
    NewProject(Folder("i"), "a.prj");
    App().OnProjectInfo();
    // The names are joined with a comma, and a name removed twice is listed twice. The 1 noted by
    // the sheet proves that the message came before it.
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(986, {"t1, t1"})});
    EXPECT_EQ(sheets.shownAfter, 1u);
    App().InstallSheets(nullptr);
}
