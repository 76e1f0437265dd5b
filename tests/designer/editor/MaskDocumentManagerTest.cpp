#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/MaskWindows.h"
#include "designer/editor/ObjectReferences.h"
#include "designer/editor/RecipeNumbering.h"
#include "designer/model/FormList.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneFormEntry.h"
#include "designer/model/OneText.h"
#include "designer/model/PrjHelpFile.h"
#include "designer/model/ProjectSideFile.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfText.h"
#include "platform/Archive.h"
#include "platform/CompoundFile.h"
#include "platform/FileBytes.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

// The mask document manager over a small project whose masks are real files written by
// the mask document: the walks open closed masks without a window and close them again,
// open masks are used as they are, and what needs a window says so while there is none.

namespace fs = std::filesystem;
using namespace test;

namespace {

// Frames that note what they were asked to do.
class NotedWindows : public MaskWindows {
public:
    // The document is noted and made active before the answer is given, so a refused mask also
    // appears in the shown list and stays active until CloseMask is called for it.
    bool ShowMask(CVantrelDoc& document) override
    {
        shown.push_back(document.GetMaskFileName());
        active = &document;
        return refuse == 0;
    }
    void ActivateMask(CVantrelDoc& document) override { activated.push_back(document.GetMaskFileName()); }
    // The active pointer is cleared only when it points to the document being closed. Closing
    // another mask leaves it alone, and it does not outlive the closing of its own document.
    void CloseMask(CVantrelDoc& document) override
    {
        closed.push_back(document.GetMaskFileName());
        if (active == &document)
            active = nullptr;
    }
    void UpdateViews(CVantrelDoc& document, bool rescale) override
    {
        // A trailing plus marks an update that rescales, so one list of strings records both the
        // mask and the flag: "m1.msk+" is a rescaling update and "m1.msk" a plain one.
        updated.push_back(document.GetMaskFileName() + (rescale ? "+" : ""));
    }
    CVantrelDoc* ActiveDocument() const override { return active; }

    std::vector<std::string> shown, activated, closed, updated;
    CVantrelDoc* active = nullptr;
    // Any value other than 0 makes ShowMask report failure.
    int refuse = 0;
};

// The picture's file name travels in the state's name. The same state serves a bitmap object and a
// button, and whether the name counts as a picture depends on the object that holds it.
std::unique_ptr<CStateVfObject> PictureState(const std::string& name)
{
    auto state = std::make_unique<CStateVfObject>();
    state->m_name = name;
    return state;
}

class MaskDocumentManagerTest : public EditorFixture {
protected:
    void SetUp() override
    {
        context.SetFolders("", ProjectDir(), "press.prj");
        // The working folder belongs to the whole process, so it is noted here and put back in
        // TearDown. It is taken before the assertion below because TearDown runs even when SetUp
        // fails, and it needs a valid path then.
        m_previousFolder = fs::current_path();
        // The messages are compared in their English texts.
        ASSERT_EQ(m_english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
        // The table is handed over by address and is a member of the fixture, so TearDown has to
        // take it out again before the fixture is destroyed.
        SetResourceTable(&m_english);
    }
    void TearDown() override
    {
        SetResourceTable(nullptr);
        fs::current_path(m_previousFolder);
    }

    std::string ProjectDir() const { return dir.Path().string() + "/"; }
    std::string PathOf(const std::string& name) const { return ProjectDir() + name; }

    // A directory entry for the mask, closed, and its file as the document writes it.
    CMaskData& AddMaskFile(const std::string& name, int mode = 0, CVantrelDoc* contents = nullptr)
    {
        // The new entry is the last in the directory, which is why it is fetched with back(). The
        // entries are held through pointers, so the returned reference stays good when later masks
        // are added.
        project.AddMask(name);
        CMaskData& entry = *project.m_masks.back();
        entry.m_open = 0;
        // Without contents the shared scratch document is written, which gives a mask without
        // objects. Tests use this to tell what comes from the file from what was added to the open
        // document.
        CVantrelDoc& written = contents ? *contents : scratch;
        // The mode is set in the document and so reaches the file, not the entry. It also changes
        // the caller's document, or scratch, which keeps it until the next call sets another.
        written.m_nMaskMode = mode;
        std::string error;
        EXPECT_TRUE(written.SaveMaskFile(PathOf(name), &error)) << error;
        return entry;
    }
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(platform::WriteFileBytes(PathOf(name), bytes).ok);
    }
    // A mask file of the format after the one this designer writes.
    std::vector<uint8_t> NewerMaskFile()
    {
        // Starts from a proper archive and raises only the minor version, held in the third byte,
        // by one. The result is wrapped as a compound file again, so the container is well formed
        // and only the version is out of range.
        std::vector<uint8_t> contents = scratch.StoreArchiveBytes();
        contents[2] = CVantrelDoc::kVersionMinor + 1;
        std::vector<uint8_t> file;
        std::string error;
        EXPECT_TRUE(platform::BuildCompoundFile("Contents", contents, &file, &error)) << error;
        return file;
    }
    // A document with a bitmap object, a button showing pictures and one showing texts.
    void FillWithPictures(CVantrelDoc& target, const std::string& first, const std::string& second)
    {
        // With first "a" and second "b" the states name a in the bitmap, then b and a in the
        // picture button. The name a therefore occurs twice in one mask, and a walk that lists
        // pictures once must drop the second.
        auto bitmap = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::Bitmap);
        bitmap->PropertiesAs<CVfBitmap>()->m_states.push_back(PictureState(first));
        auto pictures = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::Button);
        pictures->PropertiesAs<CVfBtn>()->m_displayMode = DisplayMode::Bitmaps;
        pictures->PropertiesAs<CVfBtn>()->m_states.push_back(PictureState(second));
        pictures->PropertiesAs<CVfBtn>()->m_states.push_back(PictureState(first));
        // The display mode is left as the object is created, so this button shows texts. Its state
        // name looks like a picture file but must not turn up in a list of used pictures.
        auto texts = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::Button);
        texts->PropertiesAs<CVfBtn>()->m_states.push_back(PictureState("not_a_picture.bmp"));
        // AddObject is given a named pointer to the base type, so the three rectangles are first
        // moved into an array of such pointers. The array also fixes the order in which the
        // objects are added.
        std::unique_ptr<CDrawObj> objects[] = {std::move(bitmap), std::move(pictures), std::move(texts)};
        for (auto& object : objects)
            ASSERT_TRUE(target.AddObject(object));
    }
    void AddMaskChange(CVantrelDoc& target, int toMask)
    {
        std::unique_ptr<CDrawObj> change = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::MaskChange);
        change->PropertiesAs<CVfMaskChange>()->m_targetMask = toMask;
        // In a helper a failed assertion leaves only the helper. The calling test goes on, with
        // the failure recorded.
        ASSERT_TRUE(target.AddObject(change));
    }
    COneTagInfo& AddTag(int list, const std::string& name)
    {
        // The tag is appended as it comes, without sorting and without a look at names already
        // there, which lets tests build duplicates. The reference points to the tag itself and not
        // to its place in the list, so it survives growth of the list, but not removal of the tag.
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        project.m_tagLists[static_cast<size_t>(list)].push_back(std::move(tag));
        return *project.m_tagLists[static_cast<size_t>(list)].back();
    }
    void AddButtonFor(CVantrelDoc& target, const std::string& tag)
    {
        std::unique_ptr<CDrawObj> button = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::Button);
        button->PropertiesAs<CVfBtn>()->m_tag = tag;
        ASSERT_TRUE(target.AddObject(button));
    }
    TempDir dir;
    CVantrelDoc scratch;
    CMaskDocumentManager manager;
    // Not known to the manager until a test calls InstallWindows. Tests that leave the call out
    // cover the behaviour without frames.
    NotedWindows windows;
    fs::path m_previousFolder;
    platform::StringTable m_english;
};

// --- Fetching a mask's document --------------------------------------------------------

enum class FileState { Mask, Missing, Damaged, Newer };

// One state of the file and what fetching it gives. The opened flag is checked twice, as a
// document being returned and as the manager reporting that it opened one.
struct FetchCase {
    const char* name;
    FileState file;
    bool opened;
    // The message the document shows with the file's path; 0 none.
    unsigned message;
};
using test::PrintTo;

class FetchMask : public MaskDocumentManagerTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchMask, AClosedMaskIsReadWithoutAWindowOrRefusedWithTheDocumentsMessage)
{
    const FetchCase& c = GetParam();
    // The file carries mode 2, so finding 2 in the document further down shows that the mode came
    // from the file.
    CMaskData& entry = AddMaskFile("m1.msk", 2);
    if (c.file == FileState::Missing)
        fs::remove(PathOf("m1.msk"));
    if (c.file == FileState::Damaged)
        WriteFile("m1.msk", {'n', 'o', ' ', 'm', 'a', 's', 'k'});
    if (c.file == FileState::Newer)
        WriteFile("m1.msk", NewerMaskFile());
    const auto before = platform::ReadFileBytes(PathOf("m1.msk"));
    // Starts as true so that a refused fetch has to write false. If the manager left the variable
    // alone, the check against the expected value would fail.
    bool openedHere = true;
    MaskDocument* document = manager.GetMaskDocument(entry, ProjectDir(), &openedHere);
    EXPECT_EQ(document != nullptr, c.opened);
    EXPECT_EQ(openedHere, c.opened);
    // A document fetched without a window is not among the open documents, even while the caller
    // still holds it.
    EXPECT_TRUE(manager.OpenDocuments().empty());
    // The message is expected with the full path as its argument. A missing file is refused
    // silently here, whereas OpenMaskFile reports one with message 107.
    if (c.message == 0)
        EXPECT_TRUE(messages.Texts().empty()) << ::testing::PrintToString(messages.Texts());
    else
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(c.message, {PathOf("m1.msk")})});
    if (document) {
        EXPECT_EQ(document->GetMaskMode(), 2);
        EXPECT_EQ(document->GetMaskFileName(), "m1.msk");
        // Whoever fetched a mask that was opened for the purpose has to close it. The entry must
        // still read as closed afterwards.
        document->Close();
        EXPECT_EQ(entry.m_open, 0);
    }
    // Nothing was written over the file, whatever it held.
    EXPECT_EQ(platform::ReadFileBytes(PathOf("m1.msk")).bytes, before.bytes);
    // Neither reading nor refusing the mask may add or drop a directory entry.
    ASSERT_EQ(project.m_masks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, FetchMask,
                         ::testing::Values(FetchCase{"Mask", FileState::Mask, true, 0},
                                           FetchCase{"Missing", FileState::Missing, false, 0},
                                           FetchCase{"Damaged", FileState::Damaged, false, 43000},
                                           FetchCase{"Newer", FileState::Newer, false, 450}),
                         test::CaseName);

// --- Opening a mask file by its path --------------------------------------------------

struct UnreadableCase {
    const char* name;
    // "missing", "dangling link", "fifo", "folder"
    std::string file;
};

// Makes a failing case print its short name. The test framework finds this function through the
// type of its argument.
void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenUnreadableMask : public MaskDocumentManagerTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(OpenUnreadableMask, IsReportedAsAFileThatCannotBeReadNotAsADamagedMask)
{
    // "missing" has no branch below: the temporary folder starts without the file, so leaving it
    // alone is the case.
    const std::string& file = GetParam().file;
    const std::string path = PathOf("m1.msk");
    if (file == "dangling link")
        fs::create_symlink(dir.Path() / "gone.msk", path);
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // does here. The test can only finish if the manager turns the path down without such a wait.
    if (file == "fifo")
        MakeFifo(dir.Path(), "m1.msk");
    if (file == "folder")
        fs::create_directory(path);
    // Frames are present, so the refusal cannot be put down to missing windows. That cause has
    // messages of its own.
    manager.InstallWindows(&windows);

    EXPECT_FALSE(manager.OpenMaskFile(path));
    // All four kinds give the same single message 107 with the path. It differs from 43000, which
    // a readable file that is no mask gives when it is fetched.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(107, {path})});
    EXPECT_TRUE(manager.OpenDocuments().empty());
    EXPECT_TRUE(windows.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, OpenUnreadableMask,
                         ::testing::Values(UnreadableCase{"Missing", "missing"},
                                           UnreadableCase{"DanglingLink", "dangling link"},
                                           UnreadableCase{"Fifo", "fifo"}, UnreadableCase{"Folder", "folder"}),
                         test::CaseName);

TEST_F(MaskDocumentManagerTest, AnOpenMaskIsUsedAsItIsAndNothingIsOpened)
{
    manager.InstallWindows(&windows);
    CMaskData& entry = AddMaskFile("m1.msk", 1);
    ASSERT_TRUE(manager.OpenMaskFile(PathOf("m1.msk")));
    ASSERT_EQ(entry.m_open, 1);
    MaskDocument* open = manager.OpenDocuments().at(0);
    bool openedHere = true;
    // The same pointer must come back, not a second document read from the same file. The flag
    // turning false tells the caller not to close it.
    EXPECT_EQ(manager.GetMaskDocument(entry, ProjectDir(), &openedHere), open);
    EXPECT_FALSE(openedHere);
    EXPECT_EQ(manager.CountOpenMaskDocuments(), 1);
}

TEST_F(MaskDocumentManagerTest, RecipesAreNumberedAcrossAllMasks)
{
    // Builds one mask with a recipe object for each name, in the order given. That order matters
    // because the numbers follow it.
    const auto withRecipes = [](std::vector<std::string> names) {
        auto document = std::make_unique<CVantrelDoc>();
        for (const std::string& name : names) {
            std::unique_ptr<CDrawObj> recipe = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::Recipe);
            recipe->PropertiesAs<CVfRecipe>()->m_recipeName = name;
            EXPECT_TRUE(document->AddObject(recipe));
        }
        return document;
    };
    auto first = withRecipes({"A", "B"});
    auto second = withRecipes({"b", "C"});
    AddMaskFile("m1.msk", 0, first.get());
    AddMaskFile("m2.msk", 0, second.get());
    std::vector<std::string> names;
    // Names are numbered from 0 in the order they are first met, without regard to case. The first
    // mask gives A = 0 and B = 1; in the second, b is B again and takes no number, so C becomes 2.
    EXPECT_EQ(SearchAllMasks(manager, project.m_masks, ProjectDir(), "C", &names), 2);
    // The spelling met first is kept: B from the first mask stands in the list, not b from the
    // second.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(SearchAllMasks(manager, project.m_masks, ProjectDir(), "c", nullptr), 2);
    EXPECT_EQ(SearchAllMasks(manager, project.m_masks, ProjectDir(), "B", nullptr), 1);
    // A name that no mask holds gives -1, which cannot be taken for a number because those start
    // at 0.
    EXPECT_EQ(SearchAllMasks(manager, project.m_masks, ProjectDir(), "D", &names), -1);
    // The masks opened for the walk are closed again, unchanged.
    EXPECT_EQ(manager.CountOpenMaskDocuments(), 0);
}

// --- Showing masks ----------------------------------------------------------------------

TEST_F(MaskDocumentManagerTest, WithoutMaskWindowsAMaskThatWasReadSaysWhyItIsNotShown)
{
    CMaskData& entry = AddMaskFile("m1.msk");
    // The file itself is readable, so the failure comes from having no frames. The document must
    // not stay behind in the open list, and the entry has to remain closed.
    EXPECT_FALSE(manager.OpenMaskFile(PathOf("m1.msk")));
    EXPECT_TRUE(manager.OpenDocuments().empty());
    EXPECT_EQ(entry.m_open, 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(43250, {"m1.msk"})});
    // Cleared so that the next comparison, which is with the whole list, sees only what NewMask
    // adds.
    messages.Clear();
    EXPECT_FALSE(manager.NewMask());
    // A new mask has no name yet, so its message is formatted with an empty one.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(43251, {std::string()})});
    EXPECT_FALSE(manager.HasActiveMask());
}

TEST_F(MaskDocumentManagerTest, AShownMaskIsActivatedWhenOpenedAgainAndClosedWithItsFrames)
{
    manager.InstallWindows(&windows);
    CMaskData& entry = AddMaskFile("m1.msk");
    ASSERT_TRUE(manager.OpenMaskFile(PathOf("m1.msk")));
    // The second opening finds the mask open and only brings it forward. That is why the shown
    // list and the activated list hold one name each.
    ASSERT_TRUE(manager.OpenMaskFile(PathOf("m1.msk")));
    EXPECT_EQ(windows.shown, std::vector<std::string>{"m1.msk"});
    EXPECT_EQ(windows.activated, std::vector<std::string>{"m1.msk"});
    int width = 0, height = 0;
    EXPECT_TRUE(manager.GetActiveMaskSize(&width, &height));
    // The file was written from the scratch document, whose size was never set, so 640 by 480 is
    // the size a new mask starts with.
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // Two calls, but a single recorded update, and that one rescales. The comparison is with the
    // whole list, so a further update from either call would fail it.
    manager.UpdateMaskViews(0, true);
    manager.UpdateAllMaskViews(0);
    EXPECT_EQ(windows.updated, std::vector<std::string>{"m1.msk+"});
    manager.CloseAll();
    EXPECT_EQ(windows.closed, std::vector<std::string>{"m1.msk"});
    EXPECT_TRUE(manager.OpenDocuments().empty());
    EXPECT_EQ(entry.m_open, 0);
    EXPECT_FALSE(manager.HasActiveMask());
}

TEST_F(MaskDocumentManagerTest, AMaskWhoseFrameCannotBeMadeIsClosedAgain)
{
    manager.InstallWindows(&windows);
    // The frames refuse only after ShowMask has noted the mask. The manager must then undo the
    // opening: drop the document from its list and mark the entry closed.
    windows.refuse = 1;
    CMaskData& entry = AddMaskFile("m1.msk");
    EXPECT_FALSE(manager.OpenMaskFile(PathOf("m1.msk")));
    EXPECT_TRUE(manager.OpenDocuments().empty());
    EXPECT_EQ(entry.m_open, 0);
}

// --- Walks over all masks -------------------------------------------------------------

TEST_F(MaskDocumentManagerTest, UsedPicturesComeFromEveryMaskInLowerCaseEachOnce)
{
    CVantrelDoc first, second;
    FillWithPictures(first, "Valve.BMP", "pump.pcx");
    FillWithPictures(second, "pump.pcx", "sub/Tank.bmp");
    AddMaskFile("m1.msk", 0, &first);
    AddMaskFile("m2.msk", 0, &second);
    // The third mask keeps its entry but loses its file. The walk has to pass over it without a
    // message and still deliver the pictures of the others.
    AddMaskFile("m3.msk");
    fs::remove(PathOf("m3.msk"));
    const fs::path before = fs::current_path();
    // The order is that of first use. The first mask gives valve.bmp and pump.pcx, then valve.bmp
    // again; the second gives pump.pcx, already listed, then sub/tank.bmp. The folder part of a
    // name is kept and lowered with the rest.
    EXPECT_EQ(manager.CollectUsedPictures(), (std::vector<std::string>{"valve.bmp", "pump.pcx", "sub/tank.bmp"}));
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(manager.OpenDocuments().empty());
    for (const auto& entry : project.m_masks)
        EXPECT_EQ(entry->m_open, 0) << entry->m_fileName;
    EXPECT_TRUE(messages.Texts().empty()) << ::testing::PrintToString(messages.Texts());
}

TEST_F(MaskDocumentManagerTest, AnOpenMaskGivesThePicturesItHoldsNotThoseOfItsFile)
{
    manager.InstallWindows(&windows);
    AddMaskFile("m1.msk");
    ASSERT_TRUE(manager.OpenMaskFile(PathOf("m1.msk")));
    // The pictures go only into the open document; the file on disk was written without objects.
    // Both spellings become the same lower-case name, so one entry is expected.
    FillWithPictures(*windows.active, "Unsaved.bmp", "unsaved.bmp");
    EXPECT_EQ(manager.CollectUsedPictures(), std::vector<std::string>{"unsaved.bmp"});
    EXPECT_EQ(manager.CountOpenMaskDocuments(), 1);
}

TEST_F(MaskDocumentManagerTest, MaskChangesToAMaskAreCountedInTheOtherMasksOnly)
{
    // These two calls create the entries, since the mask number is needed before the changes can
    // point to it. The files they write are replaced below by documents that hold the changes.
    AddMaskFile("m0.msk");
    AddMaskFile("m1.msk");
    const int target = project.m_masks[0]->m_maskNumber;
    CVantrelDoc own, other;
    AddMaskChange(own, target);
    AddMaskChange(other, target);
    AddMaskChange(other, target);
    // Points to another number, so it must not count towards the target but has to be found when
    // that number is asked for.
    AddMaskChange(other, target + 7);
    own.SetPathName(PathOf("m0.msk"));
    std::string error;
    ASSERT_TRUE(own.SaveMaskFile(PathOf("m0.msk"), &error)) << error;
    ASSERT_TRUE(other.SaveMaskFile(PathOf("m1.msk"), &error)) << error;
    // Three changes lead to the target, but the one in m0.msk lies in the target mask itself and
    // is left out, which leaves the two in m1.msk.
    EXPECT_EQ(manager.ForEachMaskDocument(target), 2);
    EXPECT_EQ(manager.ForEachMaskDocument(target + 7), 1);
    EXPECT_EQ(manager.ForEachMaskDocument(64999), 0);
    EXPECT_TRUE(manager.OpenDocuments().empty());
}

// --- Reopening the masks of the last save -----------------------------------------------

TEST_F(MaskDocumentManagerTest, MasksOpenAtTheLastSaveAreShownAndTheModesTakenFromTheFiles)
{
    manager.InstallWindows(&windows);
    CMaskData& shown = AddMaskFile("m1.msk", 1);
    CMaskData& closed = AddMaskFile("m2.msk", 2);
    CMaskData& missing = AddMaskFile("m3.msk");
    fs::remove(PathOf("m3.msk"));
    // The entries stand in for a project that was just loaded: the open flag says what was open at
    // the last save, not that a document exists now.
    shown.m_open = 1;
    missing.m_open = 1;
    manager.RestoreOpenMasks(true);
    EXPECT_EQ(windows.shown, std::vector<std::string>{"m1.msk"});
    EXPECT_EQ(shown.m_open, 1);
    // A mask that was open but has lost its file must not keep its flag, or the entry would claim
    // a document that is not there.
    EXPECT_EQ(missing.m_open, 0);
    EXPECT_EQ(closed.m_open, 0);
    EXPECT_EQ(shown.m_mode, 1);
    // The mode was put only into the file, so finding it in the entry shows that the manager also
    // looked into a mask it did not show.
    EXPECT_EQ(closed.m_mode, 2);
    EXPECT_EQ(manager.CountOpenMaskDocuments(), 1);
    EXPECT_EQ(windows.updated, std::vector<std::string>{"m1.msk"});
}

TEST_F(MaskDocumentManagerTest, TheSideFileGivesTheModesOfItsMasksAndOnlyTheOthersAreRead)
{
    CMaskData& listed = AddMaskFile("m1.msk", 1);
    CMaskData& unlisted = AddMaskFile("m2.msk", 2);
    {
        CPrjHelpFile record;
        record.SetEntries(project.m_masks);
        // Drops the last entry, so the side file knows only m1.msk and the manager has to get the
        // mode of m2.msk elsewhere.
        record.m_entries.pop_back();
        // Made to differ from the mask file on purpose. The file says 1 and the side file 0, so an
        // entry of 0 afterwards proves that the mode was taken from the side file.
        record.m_entries.front()->m_mode = 0;
        ASSERT_EQ(SerializeProjectSideFile(ProjectDir(), "press.prj", true, record), 1);
    }
    manager.RestoreOpenMasks(false);
    EXPECT_EQ(listed.m_mode, 0);
    EXPECT_EQ(unlisted.m_mode, 2);
    EXPECT_TRUE(messages.Texts().empty()) << ::testing::PrintToString(messages.Texts());
}

TEST_F(MaskDocumentManagerTest, WithoutMaskWindowsTheMasksToReopenAreNamedInOneMessage)
{
    CMaskData& first = AddMaskFile("m1.msk");
    CMaskData& second = AddMaskFile("m2.msk");
    first.m_open = 1;
    second.m_open = 1;
    manager.RestoreOpenMasks(true);
    // The names are joined with a comma and a space into one argument, so two masks give one
    // message instead of one each.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(43252, {"m1.msk, m2.msk"})});
    EXPECT_TRUE(manager.OpenDocuments().empty());
}

// Steps and cancels as a progress window would; cancels at the step of that number.
class NotedProgress : public platform::Progress {
public:
    void SetRange(int lower, int upper) override { range = upper - lower; }
    void SetPosition(int position) override { steps = position; }
    void Step() override { ++steps; }
    void SetStatusText(const std::string&, int) override {}
    // A cancelAt of 0 means no cancel. Otherwise the answer stays true from that step on, so a
    // caller that asks again later gets the same answer.
    bool CheckCancel() override { return cancelAt > 0 && steps >= cancelAt; }
    int range = 0;
    int steps = 0;
    int cancelAt = 0;
};

// --- Rebuilding the usage lists -----------------------------------------------------------

TEST_F(MaskDocumentManagerTest, TheUsageListsAreEmptiedAndFilledAgainFromEveryMask)
{
    COneTagInfo& motor = AddTag(2, "Motor");
    // The tag, the block and the graph start with a use that no mask here accounts for. The
    // rebuild has to clear each list, not just add to it: the tag ends with the two mask numbers,
    // the others end empty.
    motor.m_usage = {999};
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = "Recipes";
    block->m_maskUses = {999};
    project.m_blocks.push_back(std::move(block));
    auto graph = std::make_unique<CGraphBlock>();
    graph->m_name = "Trend";
    graph->m_wordList = {999};
    project.m_graphBlocks.push_back(std::move(graph));
    CVantrelDoc first, second;
    AddButtonFor(first, "Motor");
    AddButtonFor(second, "Motor");
    // No tag of this name exists. It must appear in the report, below the line for the second
    // mask, without stopping the walk.
    AddButtonFor(second, "Ghost");
    FillWithPictures(second, "Valve.bmp", "pump.pcx");
    const int firstNumber = AddMaskFile("m1.msk", 0, &first).m_maskNumber;
    const int secondNumber = AddMaskFile("m2.msk", 0, &second).m_maskNumber;
    AddMaskFile("m3.msk");
    fs::remove(PathOf("m3.msk"));
    NotedProgress progress;
    std::vector<std::string> report, pictures;
    manager.SearchTagUsage(&progress, &report, &pictures, nullptr);
    EXPECT_EQ(motor.m_usage, (std::vector<uint16_t>{static_cast<uint16_t>(firstNumber),
                                                    static_cast<uint16_t>(secondNumber)}));
    EXPECT_TRUE(project.m_blocks[0]->m_maskUses.empty());
    EXPECT_TRUE(project.m_graphBlocks[0]->m_wordList.empty());
    ASSERT_EQ(report.size(), 4u) << ::testing::PrintToString(report);
    EXPECT_EQ(report[0], FormatResString(357, {"m1.msk"}));
    EXPECT_EQ(report[1], FormatResString(357, {"m2.msk"}));
    EXPECT_NE(report[2].find("Ghost"), std::string::npos) << report[2];
    // The file that cannot be read is named in the report with its full path. It does not become a
    // message of its own, as the last check confirms.
    EXPECT_EQ(report[3], FormatResString(107, {PathOf("m3.msk")}));
    EXPECT_EQ(pictures, (std::vector<std::string>{"valve.bmp", "pump.pcx"}));
    // The range is the number of masks plus two, here 3 + 2.
    EXPECT_EQ(progress.range, 5);
    // One short of the range, because the mask without a file is not stepped. When each mask can
    // be read, as in the duplicate tag cases, the steps reach the range.
    EXPECT_EQ(progress.steps, 4);
    EXPECT_TRUE(manager.OpenDocuments().empty());
    EXPECT_TRUE(messages.Texts().empty()) << ::testing::PrintToString(messages.Texts());
}

TEST_F(MaskDocumentManagerTest, TheUsageOfAnOpenMaskComesFromItsDocument)
{
    manager.InstallWindows(&windows);
    COneTagInfo& motor = AddTag(2, "Motor");
    const int number = AddMaskFile("m1.msk").m_maskNumber;
    ASSERT_TRUE(manager.OpenMaskFile(PathOf("m1.msk")));
    // The button exists only in the open document, so the use can be found only there. The
    // document has to stay open after the walk.
    AddButtonFor(*windows.active, "Motor");
    // Progress, report, picture list and the list of removed tags may all be left out.
    manager.SearchTagUsage(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(motor.m_usage, std::vector<uint16_t>{static_cast<uint16_t>(number)});
    EXPECT_EQ(manager.CountOpenMaskDocuments(), 1);
}

// Objects in exactly that order, past the rule that adding keeps: each goes before the
// first one so far.
void BuildInOrder(CVantrelDoc& target, const std::vector<int>& kinds)
{
    // Runs from the last kind to the first, each object going before the present first one. For
    // {Button, Text}, Text is added to the empty mask and Button then goes before it, which gives
    // the order asked for. An empty mask has no object to go before, hence kNoObject.
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
        std::unique_ptr<CDrawObj> object = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, *kind);
        const uint64_t first = target.Objects().empty() ? CUndoEntry::kNoObject : target.Objects().front()->Id();
        ASSERT_TRUE(target.AddObject(object, true, first));
    }
}

std::vector<int> KindsOf(const CVantrelDoc& document)
{
    std::vector<int> kinds;
    for (const auto& object : document.Objects())
        kinds.push_back(object->m_nKind);
    return kinds;
}

TEST_F(MaskDocumentManagerTest, StaticObjectsBehindADynamicOneArePutFirstAndAClosedMaskIsSavedSo)
{
    manager.InstallWindows(&windows);
    const std::vector<int> disordered = {ObjectKind::Button, ObjectKind::Text, ObjectKind::MaskChange,
                                         ObjectKind::Rectangle};
    // Text and Rectangle move to the front, Button and MaskChange follow. Within each group the
    // objects keep their order to each other, which matters because that is all the reordering may
    // change.
    const std::vector<int> ordered = {ObjectKind::Text, ObjectKind::Rectangle, ObjectKind::Button,
                                      ObjectKind::MaskChange};
    CVantrelDoc closed, open;
    BuildInOrder(closed, disordered);
    BuildInOrder(open, disordered);
    AddMaskFile("closed.msk", 0, &closed);
    AddMaskFile("open.msk", 0, &open);
    ASSERT_TRUE(manager.OpenMaskFile(PathOf("open.msk")));
    // Read before the walk so that the comparison at the end can show that the open mask's file
    // was left alone.
    const auto openFile = platform::ReadFileBytes(PathOf("open.msk"));
    manager.SearchTagUsage(nullptr, nullptr, nullptr, nullptr);
    CVantrelDoc reread;
    // A fresh document reads the file from disk, so the order checked is the one that was saved
    // and not one that exists only in memory.
    ASSERT_EQ(reread.LoadMaskFile(PathOf("closed.msk")), CVantrelDoc::LoadResult::Ok);
    EXPECT_EQ(KindsOf(reread), ordered);
    // The open mask is put in order too; its user saves it.
    ASSERT_NE(windows.active, nullptr);
    EXPECT_EQ(KindsOf(*windows.active), ordered);
    EXPECT_TRUE(windows.active->IsModified());
    EXPECT_EQ(platform::ReadFileBytes(PathOf("open.msk")).bytes, openFile.bytes);
    EXPECT_EQ(manager.CountOpenMaskDocuments(), 1);
    EXPECT_EQ(manager.OpenDocuments().size(), 1u);
}

TEST_F(MaskDocumentManagerTest, AMaskInOrderIsNotWrittenAgain)
{
    CVantrelDoc inOrder;
    BuildInOrder(inOrder, {ObjectKind::Text, ObjectKind::Button});
    AddMaskFile("m1.msk", 0, &inOrder);
    const auto before = platform::ReadFileBytes(PathOf("m1.msk"));
    // Moves the file's time back an hour, so that a rewrite would show even where file times are
    // coarse and the test runs within one tick.
    fs::last_write_time(PathOf("m1.msk"), fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Read back and not reused from the value set, because the file system may round the time it
    // stores.
    const auto stamp = fs::last_write_time(PathOf("m1.msk"));
    manager.SearchTagUsage(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(fs::last_write_time(PathOf("m1.msk")), stamp);
    EXPECT_EQ(platform::ReadFileBytes(PathOf("m1.msk")).bytes, before.bytes);
}

TEST_F(MaskDocumentManagerTest, EveryDataBlockEntryCountsAsABlockUseOfItsTagEachRebuildAnew)
{
    COneTagInfo& alarm = AddTag(1, "Alarm");
    // Has the same name as the tag in list 1 but sits in list 0. A block must count for the tag of
    // its own kind, so this one stays at 0.
    COneTagInfo& sameNameWord = AddTag(0, "Alarm");
    COneTagInfo& speed = AddTag(0, "Speed");
    COneTagInfo& placeholder = AddTag(1, "> ??? <");
    // A stale count, which the rebuild must replace and not add to.
    alarm.m_blockUses = 7;
    // The tags were appended without regard to order, so the lists are sorted before block names
    // are looked up in them. The references above still hold, since sorting moves the pointers and
    // not the tags.
    for (TagList& list : project.m_tagLists)
        SortTagList(list);
    const auto addBlock = [this](int type, std::vector<std::string> names) {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_type = type;
        block->m_tagNames = std::move(names);
        project.m_blocks.push_back(std::move(block));
    };
    // Alarm stands in this block twice and counts twice. The placeholder tag exists in list 1 but
    // is not counted, and Ghost has no tag at all.
    addBlock(0, {"Alarm", "> ??? <", "Alarm", "Ghost"});
    addBlock(7, {"Speed"});
    // Recipe and system blocks hold no tags of their own.
    addBlock(13, {"Speed"});
    addBlock(14, {"Speed"});
    // The second run must give the same numbers. If the counts were not reset first, Alarm would
    // stand at 4 after it.
    for (int run = 0; run < 2; ++run) {
        manager.SearchTagUsage(nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(alarm.m_blockUses, 2) << run;
        EXPECT_EQ(sameNameWord.m_blockUses, 0) << run;
        EXPECT_EQ(speed.m_blockUses, 1) << run;
        EXPECT_EQ(placeholder.m_blockUses, 0) << run;
    }
}

// The left names are those of tag list 0 only, while the removed names cover the lists together,
// so they end with the E that each case adds to list 1.
struct DuplicateCase {
    const char* name;
    std::vector<std::string> tags;
    bool removeDuplicates;
    std::vector<std::string> left;
    std::vector<std::string> removed;
};

void PrintTo(const DuplicateCase& c, std::ostream* out) { *out << c.name; }

class DuplicateTags : public MaskDocumentManagerTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateTags, TheEarlierOfTwoTagsOfOneNameGoesOnlyWhenAsked)
{
    const DuplicateCase& c = GetParam();
    for (const std::string& name : c.tags)
        AddTag(0, name);
    // This pair is present in each case, so removal is also seen in a second list, and a case
    // without duplicates in list 0 still has one tag to remove.
    AddTag(1, "E").m_usage = {1};
    AddTag(1, "E");
    AddMaskFile("m1.msk");
    NotedProgress progress;
    std::vector<std::string> report, removed;
    // There is no separate switch: passing a list for the removed names is what asks for the
    // removal. With a null pointer the duplicates stay.
    manager.SearchTagUsage(&progress, &report, nullptr, c.removeDuplicates ? &removed : nullptr);
    std::vector<std::string> left;
    for (const auto& tag : project.m_tagLists[0])
        left.push_back(tag->m_name);
    EXPECT_EQ(left, c.left);
    std::vector<std::string> expectedReport;
    if (c.removeDuplicates) {
        // The removals are reported before the walk over the masks: a heading, then one line for
        // each removed tag. The line for the mask comes last.
        expectedReport.push_back(LoadResString(417));
        for (const std::string& name : c.removed)
            expectedReport.push_back(FormatResString(416, {name}));
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(project.m_tagLists[1].size(), 1u);
    }
    expectedReport.push_back(FormatResString(357, {"m1.msk"}));
    EXPECT_EQ(report, expectedReport);
    // One mask plus two gives 3. Removing duplicates adds three more steps.
    EXPECT_EQ(progress.range, c.removeDuplicates ? 6 : 3);
    EXPECT_EQ(progress.steps, progress.range);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateTags,
    ::testing::Values(DuplicateCase{"PairRemoved", {"A", "A", "B"}, true, {"A", "B"}, {"A", "E"}},
                      DuplicateCase{"ThreeOfANameLeaveOne", {"A", "A", "A"}, true, {"A"}, {"A", "A", "E"}},
                      DuplicateCase{"NoDuplicates", {"A", "B"}, true, {"A", "B"}, {"E"}},
                      DuplicateCase{"KeptWithoutTheList", {"A", "A", "B"}, false, {"A", "A", "B"}, {}}),
    test::CaseName);

// --- Deleting unused texts ------------------------------------------------------------------

enum class TextUse { None, Masks, TagsAndForms, Cancelled };

// A source of text uses and the numbers expected to remain in each of the three lists.
struct OptimizeCase {
    const char* name;
    TextUse use;
    // The numbers of each kind (standard, help, error) left.
    std::vector<int> standard, help, error;
    // The value OptimizeProjectTexts returns. It counts the uses found in masks only: texts kept
    // for tags and print forms are expected to give 0, while one text object and one help button
    // give 2.
    int found;
};

void PrintTo(const OptimizeCase& c, std::ostream* out) { *out << c.name; }

class OptimizeTexts : public MaskDocumentManagerTest, public ::testing::WithParamInterface<OptimizeCase> {};

TEST_P(OptimizeTexts, OnlyTheTextsSomethingUsesAreKept)
{
    const OptimizeCase& c = GetParam();
    // Each list gets the same numbers, so a use booked to the wrong list would show as a text too
    // many in one and too few in another. The texts 0 and 65535 are kept in each case, used or
    // not.
    for (auto& list : project.m_textLists)
        for (int number : {0, 3, 4, 5, 6, 7, 8, 65535})
            list.push_back(std::make_unique<COneText>("t", number, 0));
    if (c.use == TextUse::Masks || c.use == TextUse::Cancelled) {
        CVantrelDoc masked;
        std::unique_ptr<CDrawObj> text = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::Text);
        // The state's value is the number of the text shown, here 5 in the standard list. A new
        // text object already has its first state; at() would throw if it did not.
        text->PropertiesAs<CVfText>()->m_states.at(0)->m_value = 5;
        ASSERT_TRUE(masked.AddObject(text));
        std::unique_ptr<CDrawObj> help = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::HelpButton);
        // A help button refers to the help list, so 7 must stay there and go from the standard
        // list.
        help->PropertiesAs<CVfHelpBtn>()->m_helpText = 7;
        ASSERT_TRUE(masked.AddObject(help));
        AddMaskFile("m1.msk", 0, &masked);
    }
    if (c.use == TextUse::TagsAndForms) {
        COneTagInfo& value = AddTag(0, "Level");
        // Unit texts belong to the standard list, as do the title and entries of a print form. The
        // error tag below uses one text of the error list and one of the help list.
        value.m_unitText1 = 3;
        value.m_unitText2 = 4;
        COneTagInfo& error = AddTag(1, "Fault");
        error.m_errorTextNumber = 6;
        error.m_helpTextNumber = 8;
        auto form = std::make_unique<CFormList>();
        form->m_titleText = 7;
        form->m_entries.push_back(std::make_unique<COneFormEntry>());
        form->m_entries.back()->m_textNumber = 8;
        project.m_printForms.push_back(std::move(form));
    }
    // Reset after the set-up, so that the flag read at the end tells whether the clean-up itself
    // changed the project.
    context.SetProjectModified(false);
    NotedProgress progress;
    // Cancels at the first step, while the masks are still being scanned. The uses are then
    // incomplete, so no text may go and the project must not count as modified.
    progress.cancelAt = c.use == TextUse::Cancelled ? 1 : 0;
    std::vector<std::string> report;
    EXPECT_EQ(manager.OptimizeProjectTexts(&progress, &report), c.found);
    // In the order of the project's text lists, so the index serves both.
    const std::vector<int>* expected[] = {&c.standard, &c.help, &c.error};
    for (size_t kind = 0; kind < 3; ++kind) {
        std::vector<int> left;
        for (const auto& text : project.m_textLists[kind])
            left.push_back(text->m_number);
        EXPECT_EQ(left, *expected[kind]) << "kind " << kind;
    }
    EXPECT_EQ(progress.range, static_cast<int>(project.m_masks.size()) + 2);
    EXPECT_EQ(context.IsProjectModified(), c.use != TextUse::Cancelled);
    EXPECT_TRUE(manager.OpenDocuments().empty());
    // The line for the mask is also expected after a cancel, since the mask is named before the
    // cancel takes effect.
    if (!project.m_masks.empty()) {
        EXPECT_EQ(report, std::vector<std::string>{FormatResString(402, {"m1.msk"})});
    }
}

const std::vector<int> kAll = {0, 3, 4, 5, 6, 7, 8, 65535};

INSTANTIATE_TEST_SUITE_P(
    Cases, OptimizeTexts,
    ::testing::Values(OptimizeCase{"NothingUsesAText", TextUse::None, {0, 65535}, {0, 65535}, {0, 65535}, 0},
                      OptimizeCase{"MaskTextsAndHelpTexts", TextUse::Masks, {0, 5, 65535}, {0, 7, 65535}, {0, 65535}, 2},
                      OptimizeCase{"TagsAndPrintForms", TextUse::TagsAndForms, {0, 3, 4, 7, 8, 65535}, {0, 8, 65535},
                                   {0, 6, 65535}, 0},
                      OptimizeCase{"CancelledInTheMaskScan", TextUse::Cancelled, kAll, kAll, kAll, 0}),
    test::CaseName);

TEST_F(MaskDocumentManagerTest, AMissingMaskFileIsReportedAndTheTextScanGoesOn)
{
    AddMaskFile("m1.msk");
    AddMaskFile("m2.msk");
    fs::remove(PathOf("m1.msk"));
    std::vector<std::string> report;
    manager.OptimizeProjectTexts(nullptr, &report);
    // The unreadable mask is named with its path and the next one is still scanned. The closing
    // line is the one that the tests of unscanned masks tie to no text being deleted.
    EXPECT_EQ(report, (std::vector<std::string>{FormatResString(107, {PathOf("m1.msk")}),
                                                FormatResString(402, {"m2.msk"}), LoadResString(46661)}));
}

// Every place that shows a standard text keeps it: the objects of a mask that show their
// states as texts, a value tag, a print form's title and its entries.
struct PlaceCase {
    const char* name;
    int kind;  // an object kind, or -1 for a value tag, -2 a print form title, -3 a form entry
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class TextPlace : public MaskDocumentManagerTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TextPlace, KeepsTheTextItUses)
{
    const PlaceCase& c = GetParam();
    // Only 5 will be used. 9 is there to be deleted and 0 to be kept without a use, so the
    // expected rest is {0, 5}.
    for (int number : {0, 5, 9})
        project.m_textLists[0].push_back(std::make_unique<COneText>("t", number, 0));
    if (c.kind >= 0) {
        CVantrelDoc masked;
        std::unique_ptr<CDrawObj> object = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, c.kind);
        int displayMode = 0;
        // Fetches the states whatever the object's type, so one path serves each kind. The display
        // mode has to be received but is not used; the object stays in the mode it was created
        // with.
        StateList* states = StatesOf(*object->Properties(), &displayMode);
        ASSERT_TRUE(states && !states->empty());
        states->front()->m_value = 5;
        ASSERT_TRUE(masked.AddObject(object));
        AddMaskFile("m1.msk", 0, &masked);
    } else if (c.kind == -1) {
        AddTag(0, "Level").m_unitText2 = 5;
    } else {
        auto form = std::make_unique<CFormList>();
        form->m_entries.push_back(std::make_unique<COneFormEntry>());
        (c.kind == -2 ? form->m_titleText : form->m_entries.back()->m_textNumber) = 5;
        project.m_printForms.push_back(std::move(form));
    }
    manager.OptimizeProjectTexts(nullptr, nullptr);
    std::vector<int> left;
    for (const auto& text : project.m_textLists[0])
        left.push_back(text->m_number);
    EXPECT_EQ(left, (std::vector<int>{0, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    Places, TextPlace,
    ::testing::Values(PlaceCase{"TextObject", ObjectKind::Text}, PlaceCase{"Recipe", ObjectKind::Recipe},
                      PlaceCase{"CurveDiagram", ObjectKind::CurveDiagram},
                      PlaceCase{"TextDisplay", ObjectKind::TextDisplay}, PlaceCase{"TimeDate", ObjectKind::TimeDate},
                      PlaceCase{"HelpWindow", ObjectKind::HelpWindow}, PlaceCase{"Button", ObjectKind::Button},
                      PlaceCase{"ValueTagUnit", -1}, PlaceCase{"PrintFormTitle", -2},
                      PlaceCase{"PrintFormEntry", -3}),
    test::CaseName);

// A text list is kept in the order its texts were added, not by number: the texts left
// after the unused ones are removed stand in the order they stood in.
TEST_F(MaskDocumentManagerTest, TheTextsLeftKeepTheOrderTheyStoodIn)
{
    // Deliberately not ascending. With 95, 40, 90 and 7 used by the tags and 0 always kept, 91 and
    // 43 go and the others close up without being sorted.
    for (int number : {0, 90, 91, 95, 40, 43, 7})
        project.m_textLists[0].push_back(std::make_unique<COneText>("t", number, 0));
    COneTagInfo& level = AddTag(0, "Level");
    level.m_unitText1 = 95;
    level.m_unitText2 = 40;
    COneTagInfo& speed = AddTag(0, "Speed");
    speed.m_unitText1 = 90;
    speed.m_unitText2 = 7;
    manager.OptimizeProjectTexts(nullptr, nullptr);
    std::vector<int> left;
    for (const auto& text : project.m_textLists[0])
        left.push_back(text->m_number);
    EXPECT_EQ(left, (std::vector<int>{0, 90, 95, 40, 7}));
    // In the list that remains 40 stands after 95, so the lookup has to find a number without
    // relying on ascending order.
    const COneText* forty = FindTextByNumber(40, project.m_textLists[0]);
    ASSERT_NE(forty, nullptr);
    EXPECT_EQ(forty->m_number, 40);
}

// A mask that was not scanned may use any text: nothing is deleted, in any list.
struct UnscannedCase {
    const char* name;
    bool missing;  // else the file is there but not a mask
};

void PrintTo(const UnscannedCase& c, std::ostream* out) { *out << c.name; }

class UnscannedMask : public MaskDocumentManagerTest, public ::testing::WithParamInterface<UnscannedCase> {};

TEST_P(UnscannedMask, DeletesNoTextAndSaysSo)
{
    for (auto& list : project.m_textLists)
        for (int number : {0, 5, 9})
            list.push_back(std::make_unique<COneText>("t", number, 0));
    // One mask of the two stays readable. A single mask that could not be scanned is enough to
    // hold back the deletion in all lists.
    AddMaskFile("m1.msk");
    AddMaskFile("m2.msk");
    if (GetParam().missing)
        fs::remove(PathOf("m1.msk"));
    else
        std::ofstream(PathOf("m1.msk"), std::ios::binary | std::ios::trunc) << "not a mask";
    // The flag must still be clear at the end, since a run that deletes nothing leaves nothing to
    // save.
    context.SetProjectModified(false);
    std::vector<std::string> report;
    manager.OptimizeProjectTexts(nullptr, &report);
    for (const auto& list : project.m_textLists)
        EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(context.IsProjectModified());
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(report.empty());
    // Only the last line is compared, because the lines before it depend on how the file failed.
    EXPECT_EQ(report.back(), LoadResString(46661));
}

INSTANTIATE_TEST_SUITE_P(Files, UnscannedMask,
                         ::testing::Values(UnscannedCase{"MissingFile", true}, UnscannedCase{"DamagedFile", false}),
                         test::CaseName);

}  // namespace

// --- Masks in a folder below the project --------------------------------------------------

struct SubfolderCase {
    const char* name;
    // The entry as the mask directory holds it, and the file's place below the project.
    const char* entry;
    const char* folder;
    const char* file;
};

void PrintTo(const SubfolderCase& c, std::ostream* out) { *out << c.name; }

class SubfolderMask : public MaskDocumentManagerTest, public ::testing::WithParamInterface<SubfolderCase> {};

TEST_P(SubfolderMask, IsFoundAsOpenByItsNameRelativeToTheProject)
{
    const SubfolderCase& c = GetParam();
    manager.InstallWindows(&windows);
    // The entry and the file are made separately and not with AddMaskFile, which would write the
    // file under the entry's own spelling. Here the two have to differ.
    project.AddMask(c.entry);
    CMaskData& entry = *project.m_masks.back();
    entry.m_open = 0;
    fs::create_directories(fs::path(ProjectDir()) / c.folder);
    const std::string path = PathOf(c.file);
    std::string error;
    ASSERT_TRUE(scratch.SaveMaskFile(path, &error)) << error;

    // The manager is given a full path and must match it to the stored relative name.
    // "Image/M1.MSK" has to find the entry "image\\m1.msk", for example.
    ASSERT_TRUE(manager.OpenMaskFile(path));
    EXPECT_EQ(entry.m_open, 1);
    // The interface in the open list does not give access to the mask document itself, so the cast
    // to the editor's class is needed to ask for its number.
    auto* open = dynamic_cast<CEditorMaskDocument*>(manager.OpenDocuments().at(0));
    ASSERT_NE(open, nullptr);
    // Starts at an arbitrary value so that the comparison with the entry's id shows that the call
    // filled it in.
    uint16_t fileNumber = 7;
    EXPECT_EQ(open->Document().GetMaskNumber(&fileNumber), entry.m_maskNumber);
    EXPECT_EQ(fileNumber, entry.m_maskId);
    bool openedHere = true;
    // Fetching by the entry must lead back to the document opened by path. If the names were
    // compared as plain strings, the mask would be read a second time beside the open one.
    EXPECT_EQ(manager.GetMaskDocument(entry, ProjectDir(), &openedHere), open);
    EXPECT_FALSE(openedHere);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SubfolderMask,
    ::testing::Values(SubfolderCase{"StoredWithBackslash", "image\\m1.msk", "image", "image/m1.msk"},
                      SubfolderCase{"StoredWithSlash", "image/m1.msk", "image", "image/m1.msk"},
                      SubfolderCase{"FileSpelledInOtherCase", "image\\m1.msk", "Image", "Image/M1.MSK"},
                      SubfolderCase{"TwoFoldersDown", "image\\old\\m1.msk", "image/old", "image/old/m1.msk"}),
    test::CaseName);
