/*
 * Runs the document's file commands, its scroll size update and the opening of objects against a
 * fake view host and a real temporary directory. ScriptedPrompt answers the file dialogs and
 * messages answers the question whether a new mask joins the project, so a test sets both before
 * it calls the command. The results are read from the path the document ends up with, the files on
 * disk, the project's mask list and the recorded prompts and messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeMaskViewHost.h"
#include "designer/editor/MaskFilePrompt.h"
#include "designer/model/ObjectKinds.h"
#include "EnglishTexts.h"
#include "support/TempDir.h"
#include "support/TreeState.h"

namespace fs = std::filesystem;

namespace test {
namespace {

// A mask directory that lists any mask file (in mode 0).
class ListingContext : public VfTestContext {
public:
    bool GetMaskDocumentMode(const CMaskData&, int* mode) override
    {
        *mode = 0;
        return true;
    }
};

// File prompts answering with the paths set (empty: cancelled), recording what they got.
class ScriptedPrompt : public MaskFilePrompt {
public:
    // Installed for as long as the object lives and taken out on destruction, so the document is
    // not left with a dead prompt. Two at once would not work, as the first destructor uninstalls
    // whichever is set.
    ScriptedPrompt() { InstallMaskFilePrompt(this); }
    ~ScriptedPrompt() override { InstallMaskFilePrompt(nullptr); }
    std::string ChooseNewMask(const std::string& startDir, const std::string& title) override
    {
        asked.push_back(startDir + "|" + title);
        return newMask;
    }
    std::string ChooseSaveName(const std::string& suggestion, const std::string& title) override
    {
        asked.push_back(suggestion + "|" + title);
        return saveName;
    }
    std::string newMask;
    std::string saveName;
    std::vector<std::string> asked;
};

class DocViewsTest : public ViewFixture {
protected:
    DocViewsTest()
    {
        listing.SetFolders("", ProjectDir(), "press.prj");
        // These cases start from a new mask: no file and out of the mask directory.
        doc.SetPathName("");
        project.m_masks.clear();
    }
    // The trailing slash is needed: tests append file names directly, and the new mask prompt is
    // expected to start in exactly this string.
    std::string ProjectDir() const { return (folder.Path() / "press").string() + "/"; }
    void SetUp() override { fs::create_directories(folder.Path() / "press"); }

    TempDir folder;
    ListingContext listing;
    ScriptedPrompt prompt;
    EnglishTexts texts;
};

TEST_F(DocViewsTest, TheViewsTakeANewMaskSizeOnlyWhenItChanged)
{
    // Serves as a marker: it stays 0 as long as UpdateScrollSizes() leaves the views alone, and
    // turns to 800 once the width differs from the applied one.
    host.scrollWidth = 0;
    doc.UpdateScrollSizes();
    EXPECT_EQ(host.scrollWidth, 0) << "640 x 480 was applied already";
    doc.m_nWidth = 800;
    doc.UpdateScrollSizes();
    EXPECT_EQ(host.scrollWidth, 800);
    EXPECT_EQ(doc.m_appliedSize, (MaskPoint{800, 480}));
}

TEST_F(DocViewsTest, ANewMaskAnsweredNoIsSavedButStaysOutOfTheProject)
{
    // Given without an extension; .msk is added before the file is written and the path taken
    // over.
    prompt.newMask = ProjectDir() + "m7";
    messages.Answer(platform::MessageResult::No);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(fs::exists(ProjectDir() + "m7.msk"));
    EXPECT_EQ(doc.GetPathName(), ProjectDir() + "m7.msk");
    EXPECT_EQ(doc.GetMaskNumber(), CVantrelDoc::kNoMask);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(33038, {"m7.msk"})});
    EXPECT_EQ(prompt.asked, std::vector<std::string>{ProjectDir() + "|" + LoadResString(33154)});
}

TEST_F(DocViewsTest, ANewMaskAnsweredYesJoinsTheProject)
{
    prompt.newMask = ProjectDir() + "m7.msk";
    messages.Answer(platform::MessageResult::Yes);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_NE(doc.GetMaskNumber(), CVantrelDoc::kNoMask);
    ASSERT_EQ(project.m_masks.size(), 1u);
    EXPECT_EQ(project.m_masks[0]->m_open, 1);
    EXPECT_TRUE(listing.IsProjectModified());
}

TEST_F(DocViewsTest, ANewMaskOutsideTheProjectFolderIsNotOffered)
{
    fs::create_directories(folder.Path() / "elsewhere");
    // No answer is scripted, because outside the project folder the question is not put at all.
    prompt.newMask = (folder.Path() / "elsewhere" / "m7.msk").string();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_TRUE(project.m_masks.empty());
}

TEST_F(DocViewsTest, ACancelledNewMaskWritesNothing)
{
    // newMask is still empty, which counts as a cancelled dialog.
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_TRUE(fs::is_empty(folder.Path() / "press"));
}

TEST_F(DocViewsTest, SavingWithoutANameAsksForOne)
{
    prompt.saveName = ProjectDir() + "named";
    // Neither the call nor the document has a path, so the prompt is asked. Its suggestion is
    // empty, which is why nothing stands before the bar in the recorded string.
    ASSERT_TRUE(doc.DoSaveMask("", true, true));
    EXPECT_EQ(doc.GetPathName(), ProjectDir() + "named.msk");
    EXPECT_TRUE(fs::exists(ProjectDir() + "named.msk"));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0], "|" + LoadResString(33064));
}

TEST_F(DocViewsTest, ACancelledSaveNameSavesNothing)
{
    EXPECT_FALSE(doc.DoSaveMask("", true, true));
    EXPECT_TRUE(doc.GetPathName().empty());
}

TEST_F(DocViewsTest, ACopyKeepsTheDocumentsOwnPath)
{
    doc.SetPathName(ProjectDir() + "m1.msk");
    // With both flags false the file is a mere copy: the document goes on under m1.msk and nobody
    // is asked for a name.
    ASSERT_TRUE(doc.DoSaveMask(ProjectDir() + "copy.msk", false, false));
    EXPECT_EQ(doc.GetPathName(), ProjectDir() + "m1.msk");
    EXPECT_TRUE(fs::exists(ProjectDir() + "copy.msk"));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(DocViewsTest, AFailedSaveIsReportedAndTheDocumentKeepsItsPath)
{
    doc.SetPathName(ProjectDir() + "m1.msk");
    // The folder does not exist and saving must not create it. Since the write fails, the document
    // must not take over the new path either.
    prompt.saveName = ProjectDir() + "missing/m2.msk";
    EXPECT_FALSE(doc.DoSaveMask(prompt.saveName, true, true));
    EXPECT_EQ(doc.GetPathName(), ProjectDir() + "m1.msk");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(43001, {prompt.saveName})});
    EXPECT_FALSE(fs::exists(ProjectDir() + "missing"));
}

TEST_F(DocViewsTest, AMaskSaveThroughALinkLeadingOutOfTheProjectIsRefused)
{
    const fs::path outside = folder.Path() / "outside";
    folder.Write("outside/start.msk", "not ours");
    fs::create_directories(outside / "pics");
    const fs::path press = folder.Path() / "press";
    fs::create_symlink(outside / "start.msk", press / "start.msk");
    fs::create_symlink(outside / "gone.msk", press / "dangling.msk");
    fs::create_symlink(outside / "pics", press / "sub");
    const std::vector<std::string> before = TreeState(folder.Path());
    Add(ObjectKind::Rectangle);
    // The four names leave the project through a link to an existing file, a link without a
    // target, a linked folder, and a linked folder followed by "..". The last reads like
    // press/m3.msk, but ".." is resolved from outside/pics and leads to outside/m3.msk.
    for (const char* name : {"start.msk", "dangling.msk", "sub/m2.msk", "sub/../m3.msk"}) {
        messages.Clear();
        const std::string path = ProjectDir() + name;
        EXPECT_FALSE(doc.OnSaveDocument(path)) << name;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(43001, {path})}) << name;
        // A refused save must not clear the flag, or the added rectangle could be lost on closing
        // without a question.
        EXPECT_TRUE(doc.IsModified()) << name;
    }
    // The link targets lie in the same temporary folder, so this comparison covers them along with
    // the project.
    EXPECT_EQ(TreeState(folder.Path()), before);
    // A folder of the user's choice outside the project keeps its own files the same way.
    fs::create_directories(folder.Path() / "elsewhere");
    fs::create_symlink(outside / "start.msk", folder.Path() / "elsewhere" / "copy.msk");
    const std::vector<std::string> chosen = TreeState(folder.Path());
    messages.Clear();
    const std::string copy = (folder.Path() / "elsewhere" / "copy.msk").string();
    EXPECT_FALSE(doc.OnSaveDocument(copy));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(43001, {copy})});
    EXPECT_EQ(TreeState(folder.Path()), chosen);
}

TEST_F(DocViewsTest, AMaskSaveThroughALinkStayingInTheProjectIsWritten)
{
    fs::create_directories(folder.Path() / "press" / "real");
    fs::create_symlink(folder.Path() / "press" / "real", folder.Path() / "press" / "sub");
    Add(ObjectKind::Rectangle);
    // What counts is where the link ends, not that there is one: sub leads to press/real, so the
    // file is written there.
    EXPECT_TRUE(doc.OnSaveDocument(ProjectDir() + "sub/m2.msk"));
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "press" / "real" / "m2.msk"));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(DocViewsTest, SaveAndCloseSavesAModifiedMask)
{
    doc.SetPathName(ProjectDir() + "m1.msk");
    Add(ObjectKind::Rectangle);
    ASSERT_TRUE(doc.IsModified());
    doc.SaveAndClose();
    EXPECT_FALSE(doc.IsModified());
    // A second document reads the file back, which shows that the rectangle reached the disk and
    // not just that the flag was cleared.
    CVantrelDoc saved;
    ASSERT_EQ(saved.LoadMaskFile(ProjectDir() + "m1.msk"), CVantrelDoc::LoadResult::Ok);
    EXPECT_EQ(saved.Objects().size(), 1u);
}

TEST_F(DocViewsTest, AnObjectInvalidatesItsPlaceInEveryView)
{
    CDrawObj* object = Add(ObjectKind::Rectangle, 10, -10);
    // Discards what Add may have invalidated, so that the count belongs to the one call below.
    host.invalidated.clear();
    object->Invalidate();
    ASSERT_EQ(host.invalidated.size(), 1u);
    // The rectangle 10, -10, 110, -60 has its heights turned positive and grows by 1 on each side:
    // 10 - 1 = 9, 110 + 1 = 111 and 60 + 1 = 61.
    EXPECT_EQ(host.invalidated[0], (ClientRect{9, 9, 111, 61}));
}

TEST_F(DocViewsTest, OpeningAnObjectOfAnUnlistedMaskSaysSoAndOpensNoSheet)
{
    CDrawObj* object = Add(ObjectKind::Button);
    // Differs from 0, the value a successful opening leaves, so an untouched state can be told
    // from a reset one.
    object->m_nEditState = 2;
    object->OnOpen(view);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{LoadResString(103)});
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(object->m_nEditState, 2);
}

TEST_F(DocViewsTest, OpeningAnObjectOfAListedMaskOpensItsSheet)
{
    doc.SetPathName(ProjectDir() + "m1.msk");
    // An empty name with a document path set saves under that path without asking; a prompt would
    // answer with the empty saveName and cancel the save.
    ASSERT_TRUE(doc.DoSaveMask("", true, true));
    ASSERT_EQ(project.AddMask("m1.msk"), 1);
    CDrawObj* object = Add(ObjectKind::Button);
    object->m_nEditState = 2;
    object->OnOpen(view);
    EXPECT_EQ(host.opened, std::vector<CDrawObj*>{object});
    EXPECT_EQ(object->m_nEditState, 0);
}

TEST_F(DocViewsTest, NoApplicationMeansNoActiveMask)
{
    // The fixture's own document does not count as active, so callers have to expect null.
    EXPECT_EQ(GetActiveMaskDoc(), nullptr);
}

}  // namespace
}  // namespace test
