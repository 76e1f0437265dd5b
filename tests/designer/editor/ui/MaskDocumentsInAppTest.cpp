/*
 * Drives the project commands with the mask document manager behind them, so that adding, opening,
 * copying and closing masks work on files in a temporary project folder. A test writes its mask
 * files first, then calls the project or the application, and reads the outcome from the project's
 * mask list, the message sink and the disk. Without installed windows the manager can read masks
 * but not show them; the closing test installs windows to get an open mask it can modify.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/editor/ShowingMaskWindows.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/MaskWindows.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfBitmap.h"

// The designer as the program starts it, with the mask document manager installed as the
// program installs it: the project commands reach the masks' files through it.

namespace fs = std::filesystem;

namespace {

// Project dialogs whose Save As answers with the path set.
class SaveAsDialogs : public frametest::ScriptedFileDialogs {
public:
    // The path offered is ignored, so saveAs has to be set before the command runs.
    std::string ChooseProjectSaveAs(const std::string&) override { return saveAs; }
    std::string saveAs;
};

class MaskDocumentsInApp : public frametest::StartedFrameTest {
protected:
    MaskDocumentsInApp() : StartedFrameTest(false) {}
    void SetUp() override
    {
        StartedFrameTest::SetUp();
        m_app->InstallMaskDocuments(&m_manager);
        m_app->InstallProjectFileDialogs(&m_saveAs);
        m_saveAs.newProject = PressProject();
        m_app->OnProjectNew();
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        // Messages from creating the project are dropped, so that tests can compare the whole list
        // with what they expect.
        m_sink.Clear();
    }
    void TearDown() override
    {
        // m_manager is a member of this class and is destroyed before the base's members, so the
        // application must let go of it first.
        m_app->InstallMaskDocuments(nullptr);
        StartedFrameTest::TearDown();
    }

    std::string PressDir() const { return (m_dir.Path() / "Press").string() + "/"; }
    CProjectData& Project() { return m_app->GetProjectData(); }

    // A mask file in the project folder, of that mode, showing the pictures named.
    void WriteMask(const std::string& name, int mode, const std::vector<std::string>& pictures)
    {
        CVantrelDoc mask;
        mask.m_nMaskMode = mode;
        for (const std::string& picture : pictures) {
            // Each picture gets an object of its own with a single state that carries the name.
            // They all lie on the same 20 x 20 square, as only the names matter here.
            std::unique_ptr<CDrawObj> bitmap = std::make_unique<CDrawRect>(MaskRect{0, 0, 20, -20}, ObjectKind::Bitmap);
            auto state = std::make_unique<CStateVfObject>();
            state->m_name = picture;
            bitmap->PropertiesAs<CVfBitmap>()->m_states.push_back(std::move(state));
            // ASSERT_TRUE returns from the function it stands in, which is why this helper returns
            // void.
            ASSERT_TRUE(mask.AddObject(bitmap));
        }
        std::string error;
        ASSERT_TRUE(mask.SaveMaskFile(PressDir() + name, &error)) << error;
    }

    CMaskDocumentManager m_manager;
    SaveAsDialogs m_saveAs;
};

TEST_F(MaskDocumentsInApp, AddingAnExistingMaskFileTakesItsModeFromTheFile)
{
    WriteMask("m1.msk", 2, {});
    EXPECT_EQ(Project().AddMask("m1.msk"), 1);
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
    ASSERT_EQ(Project().m_masks.size(), 1u);
    // AddMask was given only a name, so the 2 can come from nowhere but the file.
    EXPECT_EQ(Project().m_masks[0]->m_mode, 2);
    EXPECT_EQ(Project().m_masks[0]->m_open, 0) << "the file was read without a window and closed again";
    EXPECT_TRUE(m_manager.OpenDocuments().empty());
}

TEST_F(MaskDocumentsInApp, ADamagedMaskFileIsNotAddedAndTheDocumentSaysWhy)
{
    m_dir.Write("Press/m1.msk", "no mask");
    // A file that fails to load gives 0 and leaves no entry in the project.
    EXPECT_EQ(Project().AddMask("m1.msk"), 0);
    EXPECT_TRUE(Project().m_masks.empty());
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(43000, {PressDir() + "m1.msk"})});
}

TEST_F(MaskDocumentsInApp, OpeningAMaskSaysThatItCannotBeShownYet)
{
    WriteMask("m1.msk", 0, {});
    ASSERT_EQ(Project().AddMask("m1.msk"), 1);
    // No windows are installed, so opening fails with 1. Its one message carries the bare file
    // name, unlike 43000 above with the full path.
    EXPECT_EQ(m_app->OpenMaskByName(PressDir() + "m1.msk", false), 1);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(43250, {"m1.msk"})});
}

TEST_F(MaskDocumentsInApp, SaveAsCopiesThePicturesTheMasksShowAndNoOthers)
{
    WriteMask("m1.msk", 0, {"Valve.bmp"});
    // The masks share one picture under two spellings, Valve.bmp and valve.bmp, while a single
    // valve.bmp lies on disk. The save must still finish without a message.
    WriteMask("m2.msk", 0, {"pump.pcx", "valve.bmp"});
    ASSERT_EQ(Project().AddMask("m1.msk"), 1);
    ASSERT_EQ(Project().AddMask("m2.msk"), 1);
    m_dir.Write("Press/image/valve.bmp", "valve");
    m_dir.Write("Press/image/pump.pcx", "pump");
    m_dir.Write("Press/image/spare.bmp", "spare");
    // The target lies outside the project folder, so whatever is found in it later was put there
    // by the save.
    fs::create_directories(m_dir.Path() / "Copy");
    m_saveAs.saveAs = (m_dir.Path() / "Copy" / "Copy.prj").string();
    m_sink.Clear();

    m_app->OnProjectSaveAs();

    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
    const fs::path copy = m_dir.Path() / "Copy";
    EXPECT_TRUE(fs::exists(copy / "m1.msk"));
    EXPECT_TRUE(fs::exists(copy / "m2.msk"));
    EXPECT_TRUE(fs::exists(copy / "image" / "valve.bmp"));
    EXPECT_TRUE(fs::exists(copy / "image" / "pump.pcx"));
    EXPECT_FALSE(fs::exists(copy / "image" / "spare.bmp")) << "a picture no mask shows stays behind";
    EXPECT_EQ(m_app->GetProjectDir(), copy.string() + "/");
    // Masks that were read to find their pictures are closed again.
    EXPECT_TRUE(m_manager.OpenDocuments().empty());
}

TEST_F(MaskDocumentsInApp, ClosingTheProjectAsksAboutAModifiedMaskAndSavesItOnYes)
{
    test::ShowingMaskWindows windows;
    m_manager.InstallWindows(&windows);
    WriteMask("m1.msk", 0, {});
    ASSERT_EQ(Project().AddMask("m1.msk"), 1);
    ASSERT_EQ(m_app->OpenMaskByName(PressDir() + "m1.msk", false), 0);
    ASSERT_NE(windows.active, nullptr);
    EXPECT_TRUE(m_app->OnUpdateMaskInfo());
    // The file was written with mode 0, so the 1 found after reloading shows that closing saved
    // the mask. The field is set directly, so the modified flag is set by hand as well.
    windows.active->m_nMaskMode = 1;
    windows.active->SetModified(true);
    // Answers are queued ahead because the questions come up while OnProjectClose is running.
    m_sink.Answer(platform::QuestionAnswer::Yes);
    m_sink.Answer(platform::MessageResult::No);
    m_sink.Clear();

    EXPECT_TRUE(m_app->OnProjectClose());

    EXPECT_FALSE(m_app->IsProjectOpen());
    ASSERT_FALSE(m_sink.Texts().empty());
    // Only the first text is compared: the question about the mask comes before anything else the
    // closing says.
    EXPECT_EQ(m_sink.Texts().front(), FormatResString(444, {"m1.msk"}));
    EXPECT_EQ(windows.closed, std::vector<std::string>{"m1.msk"});
    EXPECT_TRUE(m_manager.OpenDocuments().empty());
    CVantrelDoc saved;
    ASSERT_EQ(saved.LoadMaskFile(PressDir() + "m1.msk"), CVantrelDoc::LoadResult::Ok);
    EXPECT_EQ(saved.m_nMaskMode, 1);
    // windows is destroyed when the test body ends, before TearDown and before m_manager, so the
    // manager must forget it here.
    m_manager.InstallWindows(nullptr);
}

}  // namespace
