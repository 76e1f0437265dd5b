/*
 * Exercises a document's operations on a whole mask: finding overlaps and free group ids, removing
 * objects, titling, resizing, reordering, recolouring, saving elsewhere, checking against a panel
 * mode and printing by kind. Tests put objects into the fixture's document, call one operation and
 * read the outcome back from the object list, the recorded messages, the undo history or a stub
 * view link. Table-driven cases hold plain data only; whatever needs loaded texts or live objects
 * is worked out in the test body. A view link that dies before the document has to be detached
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/MaskViewLink.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfMaskChange.h"
#include "platform/MessageSink.h"
#include "platform/StringTable.h"
#include "designer/editor/EnglishTexts.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using test::EnglishTexts;

using test::EditorFixture;

// Rectangles are written left, top, right, bottom, with y falling downwards: an object 20 high at
// the top edge runs from 0 to -20.
struct Placed {
    int kind;
    MaskRect rect;
};

struct OverlapCase {
    const char* name;
    std::vector<Placed> objects;
    // Counts overlapping pairs, not the objects involved.
    int overlaps;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name and not a
// dump of its bytes.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }


class Overlaps : public EditorFixture, public ::testing::WithParamInterface<OverlapCase> {};

// A pair counts when its earlier object is dynamic. In ButtonOverText the earlier object is the
// static text, so the overlapping button after it adds nothing.
TEST_P(Overlaps, CountEachDynamicObjectAgainstTheObjectsAfterIt)
{
    for (const Placed& placed : GetParam().objects) {
        CDrawObj* object = Add(placed.kind);
        ASSERT_NE(object, nullptr);
        // Add takes only a kind, so the rectangle is set afterwards; the count has to read the
        // rectangles as they are when it is called.
        object->m_rect = placed.rect;
    }
    EXPECT_EQ(doc.CountOverlaps(), GetParam().overlaps);
}

// With three overlapping objects the first meets two later ones and the second meets one, which
// gives 3. A right edge at 50 against a left edge at 50 is contact, not overlap.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overlaps,
    ::testing::Values(OverlapCase{"ButtonOverText", {{2, {0, 0, 50, -20}}, {10, {10, -5, 60, -30}}}, 0},
                      OverlapCase{"TwoButtons", {{10, {0, 0, 50, -20}}, {10, {10, -5, 60, -30}}}, 1},
                      OverlapCase{"ThreeAllOverlapping",
                                  {{10, {0, 0, 50, -20}}, {11, {10, -5, 60, -30}}, {13, {20, -10, 70, -40}}},
                                  3},
                      OverlapCase{"TouchingEdgesOnly", {{10, {0, 0, 50, -20}}, {10, {50, 0, 90, -20}}}, 0},
                      OverlapCase{"Apart", {{10, {0, 0, 50, -20}}, {10, {100, -100, 150, -120}}}, 0}),
    test::CaseName);

struct GroupCase {
    const char* name;
    // One rectangle is added for each id listed here.
    std::vector<int> used;
    int start;
    int expected;
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }


class GroupIds : public EditorFixture, public ::testing::WithParamInterface<GroupCase> {};

// The search goes upwards from the start, wraps at the end of the table and returns the first id
// that no object carries.
TEST_P(GroupIds, TheFirstFreeIdFromTheStart)
{
    for (int id : GetParam().used)
        Add(ObjectKind::Rectangle)->m_nGroupId = id;
    EXPECT_EQ(doc.GetNextGroupId(GetParam().start), GetParam().expected);
}

// Valid ids run from 0 to 4095. From 4094 the search passes 4094 and 4095, wraps to 0, which is
// taken too, and ends at 1. A start of 4096 lies outside the table, so the search begins at 0 and
// also gives 1. Objects with ids such as -1 or 5000 block nothing.
INSTANTIATE_TEST_SUITE_P(Cases, GroupIds,
                         ::testing::Values(GroupCase{"GapAtTwo", {0, 1, 3}, 0, 2},
                                           GroupCase{"WrapsAfterTheLast", {4094, 4095, 0}, 4094, 1},
                                           GroupCase{"StartPastTheLast", {0}, 4096, 1},
                                           GroupCase{"IdsOutsideTheTableMarkNothing", {-1, 5000, -7}, 0, 0}),
                         test::CaseName);

// With no id left the result is 4096, one past the last valid id, so a caller has to tell it apart
// from a usable id. Starting at 17 shows that the ids below the start are searched as well.
TEST_F(EditorFixture, EveryGroupIdTakenGivesTheTableSize)
{
    for (int id = 0; id < 4096; ++id)
        Add(ObjectKind::Rectangle)->m_nGroupId = id;
    EXPECT_EQ(doc.GetNextGroupId(17), 4096);
}

class RemoveOutside : public EditorFixture {
protected:
    EnglishTexts texts;
    // Against a size of 320 x 240 two objects reach out by a single unit, one at x = 321 and one
    // at y = -241. The last one ends exactly on both limits and counts as inside.
    void Place()
    {
        Add(ObjectKind::Rectangle)->m_rect = {10, -10, 300, -200};   // inside
        Add(ObjectKind::Rectangle)->m_rect = {300, -10, 321, -20};   // partly right
        Add(ObjectKind::Button)->m_rect = {10, -230, 40, -241};      // partly below
        Add(ObjectKind::Button)->m_rect = {0, 0, 320, -240};         // exactly the size
    }
};

// Partly outside is enough for removal; nothing is clipped or moved. The survivors are the inner
// rectangle (kind 4) and the button that fills the size exactly (kind 10).
TEST_F(RemoveOutside, TakesEveryObjectReachingBeyondTheSize)
{
    Place();
    EXPECT_TRUE(doc.RemoveObjectsOutside(320, 240, false, false, false));
    EXPECT_EQ(Kinds(), (std::vector<int>{4, 10}));
    // No undo was asked for, so the newest entry must not be a deletion. CanUndo comes first so
    // that the entry is not looked at when the history is empty.
    EXPECT_FALSE(doc.CanUndo() && doc.NewestUndoEntry()->m_nAction == CUndoEntry::kDeleted);
}

TEST_F(RemoveOutside, WithUndoEachRemovalCanBeUndone)
{
    Place();
    // Placing the objects may itself leave undo entries, so the test compares with this count and
    // not with zero.
    const size_t before = doc.UndoCount();
    EXPECT_TRUE(doc.RemoveObjectsOutside(320, 240, false, true, false));
    // One entry for each of the two removed objects, not one for the whole call.
    EXPECT_EQ(doc.UndoCount(), before + 2);
}

// The third argument makes the call ask first. A No gives false and leaves even the objects that
// reach outside.
TEST_F(RemoveOutside, AnsweringNoLeavesEveryObject)
{
    Place();
    messages.Answer(platform::MessageResult::No);
    EXPECT_FALSE(doc.RemoveObjectsOutside(320, 240, true, false, false));
    EXPECT_EQ(doc.Objects().size(), 4u);
    // A fatal check, because the next line reads element 0.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, LoadResString(576));
    // Without this, the comparison above would also pass if the text failed to load and both sides
    // were empty.
    EXPECT_FALSE(LoadResString(576).empty());
}

// With the last argument set, a Yes gives true but the objects stay, so a caller can have the
// question answered without the removal.
TEST_F(RemoveOutside, StopAfterTheQuestionRemovesNothing)
{
    Place();
    messages.Answer(platform::MessageResult::Yes);
    EXPECT_TRUE(doc.RemoveObjectsOutside(320, 240, true, false, true));
    EXPECT_EQ(doc.Objects().size(), 4u);
}

// A view link that keeps the last title, icon and flags it was given and counts the scroll
// updates; the other notifications are ignored. The document holds only a pointer to it, so a test
// detaches it before it is destroyed.
class TitleViews : public MaskViewLink {
public:
    void ForgetObject(CDrawObj*) override {}
    void UpdateAllViews() override {}
    void ReleaseMouse() override {}
    void ReturnToSelectTool() override {}
    void ShowObjectStatus(const MaskRect&, int) override {}
    void UpdateScrollSizes() override { ++scrollUpdates; }
    bool SetFrameTitles(const std::string& shown, int shownIcon, int shownFlags) override
    {
        title = shown;
        icon = shownIcon;
        flags = shownFlags;
        return true;
    }
    std::string title;
    int icon = 0;
    int flags = 0;
    int scrollUpdates = 0;
};

struct TitleCase {
    const char* name;
    std::string path;
    int mode;
    bool modified;
    // The expected title without the trailing text of string 820, which the test adds for mode 2.
    std::string title;
    int icon;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }


class FrameTitles : public EditorFixture, public ::testing::WithParamInterface<TitleCase> {
protected:
    EnglishTexts texts;
};

// The title is the file name when the mask lies in the project folder and the whole path
// otherwise, followed by * when modified or a blank when not. Mode 2 adds the page count and a
// text.
TEST_P(FrameTitles, ShowTheNameTheMarkAndThePages)
{
    context.SetFolders("", "/project/", "");
    doc.SetPathName(GetParam().path);
    doc.m_nMaskMode = GetParam().mode;
    doc.m_nPages = 3;
    doc.SetModified(GetParam().modified);
    int icon = 0;
    std::string expected = GetParam().title;
    // The case table is built before a fixture exists and so before the texts are loaded; this
    // part can therefore only be appended here.
    if (GetParam().mode == 2) {
        expected += LoadResString(820);
        EXPECT_FALSE(LoadResString(820).empty());
    }
    EXPECT_EQ(doc.GetFrameTitle(&icon), expected);
    EXPECT_EQ(icon, GetParam().icon);
}

// The icon follows the mode alone: 128 for 0, 304 for 1 and 302 for 2. The folder comparison
// ignores letter case, so /Project/ still counts as /project/ and the title is shortened.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTitles,
    ::testing::Values(TitleCase{"PagedInTheProjectFolder", "/project/m5.msk", 2, true, "m5.msk*  3 ", 302},
                      TitleCase{"UnmodifiedEndsWithABlank", "/project/m5.msk", 0, false, "m5.msk ", 128},
                      TitleCase{"FolderInAnotherCase", "/Project/m5.msk", 1, true, "m5.msk*", 304},
                      TitleCase{"ElsewhereTheWholePath", "/other/m5.msk", 0, true, "/other/m5.msk*", 128}),
    test::CaseName);

// Only the step from unmodified to modified sends a title to the views; marking a modified
// document again sends none.
TEST_F(EditorFixture, TheFirstChangeRetitlesTheFrames)
{
    TitleViews views;
    doc.SetViewLink(&views);
    doc.SetPathName("/elsewhere/a.msk");
    doc.MarkModified(true);
    EXPECT_EQ(views.title, "/elsewhere/a.msk*");
    EXPECT_EQ(views.flags, 1);
    // Cleared so that a second title would show up in the check below.
    views.title.clear();
    doc.MarkModified(true);
    EXPECT_EQ(views.title, "");
    // The link is a local that ends with this body while the document lives on in the fixture, so
    // the pointer must not stay behind.
    doc.SetViewLink(nullptr);
}

// Zero pages is raised to 1. The optional values are passed by pointer: b is given and replaces 5
// with 9, while the value that is not given keeps its 4.
TEST_F(EditorFixture, SetMaskSizeKeepsValuesNotGivenAndAtLeastOnePage)
{
    TitleViews views;
    doc.SetViewLink(&views);
    doc.m_nValueA = 4;
    doc.m_nValueB = 5;
    const int b = 9;
    doc.SetMaskSize(320, 240, 0, &b);
    int width = 0;
    int height = 0;
    int pages = 0;
    doc.GetMaskSize(&width, &height, &pages);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(doc.m_nValueB, 9);
    EXPECT_EQ(doc.m_nValueA, 4);
    // One resize must bring exactly one scroll update.
    EXPECT_EQ(views.scrollUpdates, 1);
    EXPECT_TRUE(doc.IsModified());
    doc.SetViewLink(nullptr);
}

// For a mask listed in the project the mode is written twice, to the document and to its directory
// entry, and the two must agree.
TEST_F(EditorFixture, TheMaskModeGoesIntoTheMaskDirectoryEntry)
{
    project.AddMask("main.msk");
    doc.SetPathName("/project/main.msk");
    doc.SetMaskFlags(2);
    EXPECT_EQ(doc.m_nMaskMode, 2);
    CMaskData* entry = nullptr;
    ASSERT_TRUE(project.FindMaskByName("main.msk", &entry));
    EXPECT_EQ(entry->m_mode, 2);
}

// No directory entry exists for this path, so the document's own field is the only place for the
// mode.
TEST_F(EditorFixture, AnUnlistedMaskKeepsItsModeInTheDocument)
{
    doc.SetPathName("/project/loose.msk");
    doc.SetMaskFlags(1);
    EXPECT_EQ(doc.m_nMaskMode, 1);
}

TEST_F(EditorFixture, MaskChangesToTheOwnMaskAreNotCounted)
{
    project.AddMask("main.msk");
    doc.SetPathName("/project/main.msk");
    Add(ObjectKind::MaskChange)->PropertiesAs<CVfMaskChange>()->m_targetMask = 4;
    Add(ObjectKind::MaskChange)->PropertiesAs<CVfMaskChange>()->m_targetMask = 4;
    Add(ObjectKind::MaskChange)->PropertiesAs<CVfMaskChange>()->m_targetMask = 5;
    EXPECT_EQ(doc.CountMaskChangesTo(4), 2);
    EXPECT_EQ(doc.CountMaskChangesTo(doc.GetMaskNumber()), 0);
}

struct StaticOrderCase {
    const char* name;
    // Kinds in list order before and after; 2 and 8 are static, 10 and 11 dynamic.
    std::vector<int> before;
    std::vector<int> after;
    // Static objects that had a dynamic one somewhere before them; it is also the return value
    // expected.
    int moved;
};

void PrintTo(const StaticOrderCase& c, std::ostream* out) { *out << c.name; }

class StaticOrder : public EditorFixture, public ::testing::WithParamInterface<StaticOrderCase> {
protected:
    // Builds the list in exactly that order, from the tail: each object goes before the
    // one that is first so far, past the rule that adding keeps.
    void Build(const std::vector<int>& kinds)
    {
        // For {10, 2} the 2 goes into the empty list first and the 10 is then placed before it.
        // Adding in forward order would let the document sort the static object to the front and
        // spoil the case.
        for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
            // A plain rectangle object stands for each kind, since the reordering is checked by
            // kind and identity only.
            std::unique_ptr<CDrawObj> object = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, *kind);
            const uint64_t first = doc.Objects().empty() ? CUndoEntry::kNoObject : doc.Objects().front()->Id();
            ASSERT_TRUE(doc.AddObject(object, true, first));
        }
        ASSERT_EQ(Kinds(), kinds);
    }
};

// The operation is a stable partition: static objects go to the front and both groups keep their
// inner order.
TEST_P(StaticOrder, StaticObjectsMoveBeforeTheFirstDynamicOneInTheirOrder)
{
    const StaticOrderCase& c = GetParam();
    Build(c.before);
    // Holds addresses and not kinds, so the later comparison shows that the same objects were
    // moved, not replaced by copies, and that two objects of kind 2 did not swap.
    std::vector<const CDrawObj*> statics;
    for (const auto& object : doc.Objects())
        if (object->m_nKind == 2 || object->m_nKind == 8)
            statics.push_back(object.get());
    // Cleared after building, so that a set flag can only come from the move. A call that moves
    // nothing must leave the document unmodified.
    doc.SetModified(false);
    EXPECT_EQ(doc.MoveStaticObjectsFirst(), c.moved);
    EXPECT_EQ(Kinds(), c.after);
    EXPECT_EQ(doc.IsModified(), c.moved > 0);
    std::vector<const CDrawObj*> staticsAfter;
    for (const auto& object : doc.Objects())
        if (object->m_nKind == 2 || object->m_nKind == 8)
            staticsAfter.push_back(object.get());
    EXPECT_EQ(staticsAfter, statics);
}

// In {2, 10, 8, 11, 2} the first 2 already stands before every dynamic object; the 8 and the last
// 2 move up behind it, which gives 2 moves. In {10, 8, 11, 2, 10} both static objects move and the
// dynamic ones stay 10, 11, 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaticOrder,
    ::testing::Values(StaticOrderCase{"Empty", {}, {}, 0},
                      StaticOrderCase{"OnlyStatic", {8, 2}, {8, 2}, 0},
                      StaticOrderCase{"AlreadyInOrder", {2, 8, 10, 11}, {2, 8, 10, 11}, 0},
                      StaticOrderCase{"OneBehind", {10, 2}, {2, 10}, 1},
                      StaticOrderCase{"TwoBehindKeepTheirOrder", {2, 10, 8, 11, 2}, {2, 8, 2, 10, 11}, 2},
                      StaticOrderCase{"AfterEachDynamic", {10, 8, 11, 2, 10}, {8, 2, 10, 11, 10}, 2}),
    test::CaseName);

// The remap in this fixture raises a colour by 100, so 3, 1 and 2 become 103, 101 and 102. The
// fill value 0xFFFF passes through unchanged.
TEST_F(EditorFixture, PaletteRemapMovesShapesRecordsAndBackgroundButNotPictures)
{
    doc.m_nBackColor = 3;
    CDrawObj* shape = Add(ObjectKind::Rectangle);
    shape->m_line.color = 1;
    shape->m_fill.color = 0xFFFF;
    CDrawObj* bitmap = Add(ObjectKind::Bitmap);
    // Read before the remap, because the bitmap's line colour has to come out exactly as it went
    // in.
    const uint32_t bitmapLine = bitmap->m_line.color;
    auto* button = Add(ObjectKind::Button)->PropertiesAs<CVfBtn>();
    button->m_disable.m_color = 2;
    doc.SetModified(false);
    doc.RemapPaletteColors(nullptr, nullptr);
    EXPECT_EQ(doc.m_nBackColor, 103);
    EXPECT_EQ(shape->m_line.color, 101u);
    EXPECT_EQ(shape->m_fill.color, 0xFFFFu);
    EXPECT_EQ(bitmap->m_line.color, bitmapLine);
    EXPECT_EQ(button->m_disable.m_color, 102);
    EXPECT_TRUE(doc.IsModified());
}

// The application answers the mode of a mask from its open document.
class OpenMaskContext : public test::VfTestContext {
public:
    bool GetMaskDocumentMode(const CMaskData&, int* mode) override
    {
        *mode = 2;
        return true;
    }
};

// A mask saved from a folder of its own into the project folder.
class SaveAs : public EditorFixture {
protected:
    // The mask starts in a folder outside the project, although the directory lists a mask of the
    // same file name and marks it open. A save can then be seen to close the old entry and open a
    // new one.
    SaveAs()
    {
        std::filesystem::create_directories(dir.Path() / "project");
        std::filesystem::create_directories(dir.Path() / "old");
        // Ends with a slash because the tests append file names to it directly.
        projectDir = (dir.Path() / "project").string() + "/";
        openMasks.SetFolders("", projectDir, "demo.prj");
        project.AddMask("old.msk");
        doc.SetPathName((dir.Path() / "old" / "old.msk").string());
        project.MarkMaskOpen("old.msk");
        doc.SetViewLink(&views);
    }
    // Members of this class are destroyed before the fixture's document, so the link is taken off
    // while it still exists.
    ~SaveAs() override { doc.SetViewLink(nullptr); }

    // Gives false both for a mask that is not listed and for one that is listed but not open.
    bool IsOpen(const std::string& name)
    {
        CMaskData* entry = nullptr;
        return project.FindMaskByName(name, &entry) && entry->m_open != 0;
    }

    OpenMaskContext openMasks;
    EnglishTexts texts;
    TitleViews views;
    test::TempDir dir;
    std::string projectDir;
};

// A Yes adds the saved mask to the directory, gives it a mask number and marks it open, while the
// former entry is closed. The title loses its * and, inside the project folder, shows the file
// name alone.
TEST_F(SaveAs, IntoTheProjectFolderTheMaskJoinsTheDirectoryOnYes)
{
    // A tag the project lacks: the save neither erases it nor marks the mask again.
    auto* button = Add(ObjectKind::Button)->PropertiesAs<CVfBtn>();
    button->m_tag = "Motor";
    messages.Answer(platform::MessageResult::Yes);
    const std::string target = projectDir + "New.msk";
    EXPECT_TRUE(doc.SaveMaskAs(target));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(doc.GetPathName(), target);
    // The file was saved as New.msk; the entry has to be found under another letter case.
    EXPECT_TRUE(IsOpen("new.msk"));
    EXPECT_NE(doc.GetMaskNumber(), CVantrelDoc::kNoMask);
    EXPECT_FALSE(IsOpen("old.msk"));
    EXPECT_EQ(views.title, "New.msk ");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(button->m_tag, "Motor");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("New.msk"), std::string::npos);
}

// The No concerns only the listing: the save itself still succeeds, but the document then has no
// mask number.
TEST_F(SaveAs, AnsweringNoLeavesTheMaskUnlisted)
{
    messages.Answer(platform::MessageResult::No);
    EXPECT_TRUE(doc.SaveMaskAs(projectDir + "new.msk"));
    EXPECT_FALSE(project.FindMaskByName("new.msk"));
    EXPECT_EQ(doc.GetMaskNumber(), CVantrelDoc::kNoMask);
}

TEST_F(SaveAs, OutsideTheProjectFolderNothingIsAsked)
{
    const std::string target = (dir.Path() / "old" / "copy.msk").string();
    EXPECT_TRUE(doc.SaveMaskAs(target));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(views.title, target + " ");
}

// The folder missing is never created, so the file cannot be written. The document must go on
// pointing at the file it really has.
TEST_F(SaveAs, AFailedSaveKeepsThePath)
{
    const std::string before = doc.GetPathName();
    EXPECT_FALSE(doc.SaveMaskAs((dir.Path() / "missing" / "x.msk").string()));
    EXPECT_EQ(doc.GetPathName(), before);
}

struct PanelCase {
    const char* name;
    int kind;
    int mode;
    bool allowed;
    unsigned message;  // 0: refused without a text
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

// Collects the error lines in the order they arrive.
class LogLines : public platform::CompileLog {
public:
    void AddErrorLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

class PanelCheck : public EditorFixture, public ::testing::WithParamInterface<PanelCase> {
protected:
    EnglishTexts texts;
};

// The rectangle and the text around the tested object are allowed in each mode used, so the log
// may hold at most the line for the middle object.
TEST_P(PanelCheck, RefusesWhatTheMaskModeDoesNotAllow)
{
    Add(ObjectKind::Rectangle);
    Add(GetParam().kind);
    Add(ObjectKind::Text);
    LogLines log;
    EXPECT_EQ(doc.CheckObjectsForPanel(&log, GetParam().mode, true), GetParam().allowed);
    std::vector<std::string> expected;
    if (GetParam().message)
        expected.push_back(FormatResString(GetParam().message, {GetObjectTypeText(GetParam().kind)}));
    // Comparing the whole list also covers the silent cases: an allowed object, and a refusal
    // without a text, must leave the log empty.
    EXPECT_EQ(log.lines, expected);
}

// Refusals in mode 1 use text 752 and those in mode 2 text 854. The curve (16) passes in mode 1
// where the button (10) does not, so being dynamic alone does not decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelCheck,
    ::testing::Values(PanelCase{"ButtonInModeZero", 10, 0, true, 0}, PanelCase{"ButtonInModeOne", 10, 1, false, 752},
                      PanelCase{"CurveInModeOne", 16, 1, true, 0}, PanelCase{"ErrorWindowInModeTwo", 19, 2, false, 854},
                      PanelCase{"HelpWindowInModeOne", 23, 1, false, 752},
                      PanelCase{"HelpWindowInModeZero", 23, 0, true, 0},
                      PanelCase{"KeyWithoutCatalogueFunction", 18, 0, false, 0},
                      PanelCase{"StaticInModeOne", 4, 1, true, 0}),
    test::CaseName);

// A mode of -1 means the document's own mode, here 1, which refuses the button. Without a log the
// last argument decides whether a message appears, so the second call leaves the count at 1. An
// explicit 0 overrides the document's mode and passes.
TEST_F(EditorFixture, TheDocumentsModeIsCheckedAndARefusalWithoutALogIsShown)
{
    EnglishTexts texts;
    Add(ObjectKind::Button);
    doc.m_nMaskMode = 1;
    EXPECT_FALSE(doc.CheckObjectsForPanel(nullptr, -1, true));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_FALSE(doc.CheckObjectsForPanel(nullptr, -1, false));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(doc.CheckObjectsForPanel(nullptr, 0, true));
}

struct PrintKindCase {
    const char* name;
    int kind;
    // Positions in the mask of the objects printed, in the order printed.
    std::vector<size_t> printed;
};

void PrintTo(const PrintKindCase& c, std::ostream* out) { *out << c.name; }

class PrintKind : public EditorFixture, public ::testing::WithParamInterface<PrintKindCase> {};

// The button is added before the last text but ends up behind it, because adding keeps static
// objects in front. The list is text, rectangle, text, text, button, so the texts are at 0, 2 and
// 3 and the button at 4.
TEST_P(PrintKind, EveryObjectOfTheKindIsPrintedInListOrderTheFirstMarked)
{
    const PrintKindCase& c = GetParam();
    for (int kind : {ObjectKind::Text, ObjectKind::Rectangle, ObjectKind::Text, ObjectKind::Button, ObjectKind::Text})
        ASSERT_NE(Add(kind), nullptr);
    std::vector<size_t> printed;
    std::vector<bool> firsts;
    const bool any = doc.PrintObjectsOfKind(c.kind, [&](const CDrawObj& object, bool first) {
        printed.push_back(doc.IndexOf(&object));
        firsts.push_back(first);
    });
    // The return value tells whether the callback ran at all.
    EXPECT_EQ(any, !c.printed.empty());
    EXPECT_EQ(printed, c.printed);
    for (size_t i = 0; i < firsts.size(); ++i)
        EXPECT_EQ(firsts[i], i == 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintKind,
                         ::testing::Values(PrintKindCase{"Texts", ObjectKind::Text, {0, 2, 3}},
                                           PrintKindCase{"OneButton", ObjectKind::Button, {4}},
                                           PrintKindCase{"NoEllipse", ObjectKind::Ellipse, {}}),
                         test::CaseName);

}  // namespace
