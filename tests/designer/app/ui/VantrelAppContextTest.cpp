/*
 * Starts the application with its real main frame and checks what it answers as the context of the
 * project model. NewProject() creates the project Press through a scripted dialog; a test then
 * changes the application or project data directly and asks through Context(), or the other way
 * round. Messages land in a sink that is cleared after the project is made. Later tests add a mask
 * editor, read the project side file back from disk, or block its path to see the write refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "StartedFrameFixture.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/PictureImport.h"
#include "designer/app/ProjectFileDialogs.h"
#include "designer/app/StartupWindows.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/MaskTreeCtrl.h"
#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/MaskData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OneLink.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/PrjHelpFile.h"
#include "designer/model/ProjectSideFile.h"
#include "platform/FileBytes.h"
#include "support/TreeState.h"

// The application of the program, started as the program starts it with its real main
// frame and catalogues, answers everything the project model asks of its context.

namespace fs = std::filesystem;

namespace {

// A mask editor of one document whose mode is known.
class OneMaskEditor : public MaskDocuments, public MaskDocument {
public:
    // Serves as document provider and document at once, so it returns itself whatever entry is
    // asked for and records the path. Setting openedHere tells the caller that the document was
    // opened for this request and has to be closed again, which Close() counts.
    MaskDocument* GetMaskDocument(const CMaskData& entry, const std::string& projectDir, bool* openedHere) override
    {
        asked.push_back(projectDir + entry.m_fileName);
        *openedHere = true;
        return this;
    }
    std::string GetMaskFileName() const override { return "image/m1.msk"; }
    bool IsModified() const override { return false; }
    bool IsConverted() const override { return false; }
    bool Save() override { return true; }
    bool SaveToPath(const std::string&) override { return true; }
    void Close() override { ++closes; }
    // The value that has to turn up in the mask entry and in the side file.
    int GetMaskMode() const override { return 2; }
    std::vector<std::string> asked;
    int closes = 0;
};

// The frame stays hidden, and the program folder holds the language catalogue too.
class AppContextTest : public frametest::StartedFrameTest {
protected:
    AppContextTest() : StartedFrameTest(false, {"LANGUAGE.CFG"}) {}

    void NewProject()
    {
        // The answer must be in place before the command runs, since the command asks for the new
        // project's data.
        m_dialogs.newProject = PressProject();
        m_app->OnProjectNew();
        // On failure the collected messages are printed, as they tell why the project did not
        // open.
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        // Drops messages of the creation, so tests can compare the whole list with what they
        // caused themselves.
        m_sink.Clear();
    }
    // Ends with a slash, as the context's folders do, so file names can be appended directly.
    std::string ProjectDir() const { return (m_dir.Path() / "Press").string() + "/"; }
    // Goes through the global accessor instead of m_app, so the tests also cover that the
    // application has registered itself.
    ModelContext& Context() const { return GetModelContext(); }
    CProjectData& Project() { return m_app->GetProjectData(); }
};

std::unique_ptr<CMaskData> Mask(const std::string& name)
{
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = name;
    return mask;
}

}  // namespace

TEST_F(AppContextTest, TheApplicationIsTheContextAndAnswersWithItsFoldersAndState)
{
    // The cast converts to the base class before the addresses are compared, because a base part
    // need not start at the address of the whole object.
    ASSERT_EQ(&Context(), static_cast<ModelContext*>(m_app.get()));
    EXPECT_EQ(Context().GetProjectDir(), "");
    EXPECT_EQ(Context().GetOutputDir(), "");
    EXPECT_EQ(Context().UpdateProjectSideFile(0), 0) << "no project, no side file";
    NewProject();

    EXPECT_EQ(Context().GetProjectDir(), ProjectDir());
    EXPECT_EQ(Context().GetProjectFile(), "Press.prj");
    EXPECT_EQ(Context().GetProgramDir(), (m_dir.Path() / "bin").string() + "/");
    // The output folder lies below the project folder, in a subfolder named after the project.
    EXPECT_EQ(Context().GetOutputDir(), ProjectDir() + "Press/appl/");
    EXPECT_FALSE(Context().GetTempDir().empty());
    EXPECT_EQ(Context().GetTempDir(), m_app->m_strTempDir);
    EXPECT_EQ(Context().GetUiLibraryName(), "VanEng.str");
    EXPECT_EQ(Context().GetEditLanguage(), 0);

    // A new project counts as modified from the start. Clearing and setting the flag through the
    // context must reach the application and the title, where a trailing asterisk marks the
    // modified state.
    EXPECT_TRUE(Context().IsProjectModified());
    Context().SetProjectModified(false);
    EXPECT_FALSE(m_app->IsProjectModified());
    EXPECT_EQ(m_windows.frame->GetTitle(), "Vantrel - Panel Design Tool - Press.prj");
    Context().SetProjectModified(true);
    EXPECT_EQ(m_windows.frame->GetTitle(), "Vantrel - Panel Design Tool - Press.prj*");
    Context().SetLoadState(4);
    EXPECT_EQ(m_app->m_nLoadState, 4);
    EXPECT_EQ(Context().GetLoadState(), 4);
}

TEST_F(AppContextTest, CataloguesDefaultsAndThePanelAreTheApplications)
{
    NewProject();
    // Compares addresses: the context hands out the application's own objects, not copies.
    EXPECT_EQ(Context().GetPlcSetup(), &m_app->PlcSetup());
    EXPECT_EQ(Context().GetFuncs(), &m_app->Funcs());
    EXPECT_FALSE(m_app->Funcs().GetFunctions().empty());
    const COnePanel* panel = Context().GetCurrentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, m_app->GetCurrentPanel(nullptr));
    EXPECT_EQ(Context().GetPictureExtension(), GetPictureExtension());

    // A local copy, so the check works on this variable and not on the project's own panel type.
    int32_t type = Project().m_projInfo.m_panelType;
    std::vector<std::unique_ptr<COneLink>> links;
    EXPECT_EQ(Context().CheckPanelType(type, links), 1);
    int32_t unknown = 99999;
    EXPECT_EQ(Context().CheckPanelType(unknown, links), 0);

    // Changed in the application after the start and read through the context, which shows that
    // the context reads the live settings.
    m_app->Settings().m_nDefaultFontStyle = 3;
    m_app->Settings().m_nDefaultFontSize = 17;
    m_app->Settings().m_defaultStateColors[5] = 0x123456;
    EXPECT_EQ(Context().GetDefaultFontStyle(), 3);
    EXPECT_EQ(Context().GetDefaultFontSize(), 17);
    EXPECT_EQ(Context().GetDefaultStateColors()[5], 0x123456u);

    // Every function of the catalogue gets the text the catalogue itself gives.
    for (const auto& function : m_app->Funcs().GetFunctions()) {
        std::string expected;
        const bool hasText = function->GetParameterText("", "", expected, m_app->Funcs()) == 1;
        // Starts with a leftover so that a function without a text is seen to replace it too, not
        // just to return false.
        std::string text = "old";
        EXPECT_EQ(Context().GetFunctionParameterText(function->m_category, function->m_number, "", "", &text), hasText)
            << function->m_name;
        EXPECT_EQ(text, expected) << function->m_name;
    }
    std::string none = "old";
    // This pair is not in the catalogue: the call fails and the text is emptied.
    EXPECT_FALSE(Context().GetFunctionParameterText(255, 255, "", "", &none));
    EXPECT_EQ(none, "");
}

TEST_F(AppContextTest, ColoursComeFromTheProjectPalette)
{
    NewProject();
    ASSERT_EQ(GetProjectPalette(), &m_app->m_palette);
    ASSERT_GT(m_app->m_palette.GetEntryCount(), 200);
    const PaletteEntry entry = m_app->m_palette.GetEntry(200);
    // Several entries may hold the same colour, so the index found need not be 200. The test
    // therefore compares the colour parts and requires only that the index is not higher.
    const int nearest = Context().GetNearestPaletteColor(MakeColorRef(entry.red, entry.green, entry.blue));
    const PaletteEntry found = m_app->m_palette.GetEntry(nearest);
    EXPECT_EQ(std::vector<uint8_t>({found.red, found.green, found.blue}),
              std::vector<uint8_t>({entry.red, entry.green, entry.blue}));
    EXPECT_LE(nearest, 200) << "the lowest index of an equal colour";

    int32_t index = 200;
    int32_t none = kNoColor;
    int32_t* indexes[] = {&index, &none};
    // Even from a palette to itself an index moves to the first entry with its colour, so 200
    // becomes the nearest index found above. The marker for no colour has to pass unchanged.
    Context().RemapPaletteIndexes(&m_app->m_palette, &m_app->m_palette, indexes);
    EXPECT_EQ(index, nearest);
    EXPECT_EQ(none, kNoColor);
}

TEST_F(AppContextTest, TagsBlocksAndCurveBlocksAreThoseOfTheOpenProject)
{
    NewProject();
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = "Speed";
    tag->m_dataType = 2;
    Project().m_tagLists[0].push_back(std::move(tag));
    EXPECT_EQ(Context().LocateTagDataType("Speed"), 2);
    // Tag names are matched with case, unlike the curve block below, where "trend" finds "Trend".
    EXPECT_EQ(Context().LocateTagDataType("speed"), -1);

    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = "DB1";
    block->m_tagNames = {"Speed", "Level"};
    Project().m_blocks.push_back(std::move(block));
    std::vector<std::string> names;
    EXPECT_TRUE(Context().GetDataBlockTagNames("DB1", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"Speed", "Level"}));
    EXPECT_FALSE(Context().GetDataBlockTagNames("DB2", &names));

    auto curves = std::make_unique<CGraphBlock>();
    curves->m_name = "Trend";
    curves->m_sampleCount = 40;
    Project().m_graphBlocks.push_back(std::move(curves));
    EXPECT_TRUE(Context().SetGraphBlockOptionBits("trend", CGraphBlock::kOptionCompiledAsIs, true));
    // Masked with the one bit under test, so other options of the block do not matter.
    EXPECT_EQ(Project().m_graphBlocks[0]->m_options & CGraphBlock::kOptionCompiledAsIs, CGraphBlock::kOptionCompiledAsIs);
    // The negative start values cannot be real totals, so they show whether the call wrote its
    // results.
    double memory = -1;
    double samples = -1;
    Context().GetCurveArchiveTotals(&memory, &samples);
    double expectedMemory = 0;
    double expectedSamples = 0;
    Project().GetCurveArchiveTotals(&expectedMemory, &expectedSamples);
    // One block of 40 samples gives exactly 40; the memory is compared with the project's own
    // calculation instead of a fixed number.
    EXPECT_EQ(samples, 40.0);
    EXPECT_EQ(memory, expectedMemory);
}

TEST_F(AppContextTest, TheMaskTreeShowsTheDirectoryWhenTheModelAsks)
{
    NewProject();
    Project().m_masks.push_back(Mask("start.msk"));
    // The mask was put straight into the list, which does not touch the tree, so the row must come
    // from this call.
    Context().RefreshMaskTree();
    auto* tree = m_windows.frame->findChild<CMaskTreeCtrl*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_GT(tree->topLevelItemCount(), 0);
    ASSERT_EQ(tree->Root(0)->childCount(), 1);
    EXPECT_EQ(tree->Root(0)->child(0)->text(0), QStringLiteral("start.msk"));
}

TEST_F(AppContextTest, WithoutTheMaskEditorAnExistingMaskIsRefusedWithAMessage)
{
    NewProject();
    // The file exists, so the refusals below come from the absent editor and not from an absent
    // mask.
    m_dir.Write("Press/image/m1.msk", "mask");
    int mode = -1;
    EXPECT_FALSE(Context().GetMaskDocumentMode(*Mask("image/m1.msk"), &mode));
    // A refused request leaves the caller's variable as it was.
    EXPECT_EQ(mode, -1);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(42301, {"image/m1.msk"})});

    m_sink.Clear();
    EXPECT_EQ(Project().AddMask("image/m1.msk"), 0);
    // A mask whose mode cannot be read is not registered.
    EXPECT_TRUE(Project().m_masks.empty());
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(42301, {"image/m1.msk"})})
        << "the refusal is never silent";

    m_sink.Clear();
    EXPECT_EQ(m_app->OpenMaskByName(ProjectDir() + "image/m1.msk", true), 1);
    // The message repeats the name as the caller gave it: the full path here, the relative one
    // above.
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(42301, {ProjectDir() + "image/m1.msk"})});
}

TEST_F(AppContextTest, WithAMaskEditorTheDocumentGivesTheModeAndTheSideFileTheList)
{
    NewProject();
    OneMaskEditor editor;
    // Has to be installed before the mask is added, because adding it asks the document for its
    // mode.
    m_app->InstallMaskDocuments(&editor);
    m_dir.Write("Press/image/m1.msk", "mask");
    EXPECT_EQ(Project().AddMask("image/m1.msk"), 1);
    // The editor is a local object and the application outlives it, so the pointer is taken back
    // once the answer is in.
    m_app->InstallMaskDocuments(nullptr);

    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
    ASSERT_EQ(Project().m_masks.size(), 1u);
    EXPECT_EQ(Project().m_masks[0]->m_mode, 2);
    // Asked once, with the project folder put before the relative name.
    EXPECT_EQ(editor.asked, std::vector<std::string>{ProjectDir() + "image/m1.msk"});
    EXPECT_EQ(editor.closes, 1) << "a document opened for the answer is closed again";

    // The registration wrote the side file with the mask list.
    CPrjHelpFile side;
    // Called with false, it reads the file into the empty object, so the checks below see what is
    // on disk and not the project's memory.
    ASSERT_EQ(SerializeProjectSideFile(ProjectDir(), "Press.prj", false, side), 1);
    ASSERT_EQ(side.m_entries.size(), 1u);
    EXPECT_EQ(side.m_entries[0]->m_fileName, "image/m1.msk");
    EXPECT_EQ(side.m_entries[0]->m_mode, 2);
}

TEST_F(AppContextTest, TheSideFileTakesTheTotalsAndKeepsTheMaskList)
{
    NewProject();
    Project().m_masks.push_back(Mask("a.msk"));
    // With 0 the mask list is written, so the file holds a.msk. The call with 1 comes after b.msk
    // and the curve block were added, and brings in the 25 samples but not b.msk.
    ASSERT_EQ(Context().UpdateProjectSideFile(0), 1);
    auto curves = std::make_unique<CGraphBlock>();
    curves->m_name = "Trend";
    curves->m_sampleCount = 25;
    Project().m_graphBlocks.push_back(std::move(curves));
    Project().m_masks.push_back(Mask("b.msk"));
    ASSERT_EQ(Context().UpdateProjectSideFile(1), 1);

    CPrjHelpFile side;
    ASSERT_EQ(SerializeProjectSideFile(ProjectDir(), "Press.prj", false, side), 1);
    ASSERT_EQ(side.m_entries.size(), 1u) << "the totals alone were replaced";
    EXPECT_EQ(side.m_entries[0]->m_fileName, "a.msk");
    EXPECT_EQ(side.m_sampleTotal, 25.0);

    // A side file that cannot be written is reported with its path.
    fs::remove(ProjectDir() + "Press.prh");
    // A folder in the file's place cannot be opened for writing, whatever rights the test runs
    // with.
    fs::create_directories(ProjectDir() + "Press.prh");
    EXPECT_EQ(Context().UpdateProjectSideFile(0), 0);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(120, {ProjectDir() + "Press.prh"})});
}

TEST_F(AppContextTest, ASideFileLinkedOutOfTheProjectIsNotWrittenThrough)
{
    NewProject();
    Project().m_masks.push_back(Mask("a.msk"));
    const fs::path outside = m_dir.Path() / "outside";
    fs::create_directories(outside);
    const std::string victim = (outside / "victim").string();
    ASSERT_TRUE(platform::WriteFileBytes(victim, std::vector<uint8_t>{1, 2, 3}).ok);
    // The name has to be free, since creating a link fails where something already exists.
    fs::remove(ProjectDir() + "Press.prh");
    fs::create_symlink(victim, ProjectDir() + "Press.prh");
    m_sink.Clear();

    EXPECT_EQ(Context().UpdateProjectSideFile(0), 0);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(120, {ProjectDir() + "Press.prh"})});
    // The state covers the whole folder, so it shows both that the three bytes are unchanged and
    // that nothing was added beside them.
    EXPECT_EQ(test::TreeState(outside), std::vector<std::string>{"victim: \x01\x02\x03"});
    // The link itself must remain: the write is refused, not done by putting a new file in its
    // place.
    EXPECT_TRUE(fs::is_symlink(ProjectDir() + "Press.prh"));
}

TEST_F(AppContextTest, TheMainFrameInstallsTheWarningBeep)
{
    EXPECT_TRUE(m_app->HasWarningBeep());
    int beeps = 0;
    // Replaces the frame's beep with a counter, so the call through the context can be checked
    // without a sound.
    m_app->InstallWarningBeep([&beeps] { ++beeps; });
    Context().WarningBeep();
    EXPECT_EQ(beeps, 1);
}
