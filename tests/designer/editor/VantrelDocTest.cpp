/*
 * Exercises the mask document: where added objects land in the drawing order, what it refuses, how
 * undo entries are recorded, dropped and replayed, how hits and redraw marks are found, and how
 * tag uses and attached windows follow a removal. The tests work on the fixture's doc, project and
 * messages. Adding an object records an undo entry, so a test that needs a particular entry on top
 * first drops the newer one with RemoveUndoEntry(true). Heights run downwards into the negative,
 * so a rectangle's bottom is smaller than its top.
 */
#include <gtest/gtest.h>

#include "designer/editor/MaskViewLink.h"
#include "designer/editor/ObjectReferences.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfText.h"
#include "designer/editor/EditorTestSupport.h"
#include "support/CaseNames.h"

namespace {

using test::EditorFixture;

// The lists run from the bottom of the drawing to the top. Of the kind numbers used here, 2 to 8
// are static, while 9, 10, 11 and 13 are dynamic.
struct OrderCase {
    const char* name;
    // Has to be given with the static kinds first: these objects go through Add as well, and
    // another order would be rearranged before the tested object arrives.
    std::vector<int> existing;
    int added;
    std::vector<int> expected;
};
using test::PrintTo;

class AddOrder : public EditorFixture, public ::testing::WithParamInterface<OrderCase> {};

// A static object goes in before the first dynamic one, or at the end if there is none; a dynamic
// one is appended. With {3, 13, 9} and 5 added, the first dynamic object is 13 at index 1, so 5
// takes that index and 13 and 9 move up.
TEST_P(AddOrder, StaticObjectsGoUnderTheFirstDynamicOne)
{
    for (int kind : GetParam().existing)
        ASSERT_NE(Add(kind), nullptr);
    ASSERT_NE(Add(GetParam().added), nullptr);
    EXPECT_EQ(Kinds(), GetParam().expected);
    EXPECT_TRUE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddOrder,
    ::testing::Values(OrderCase{"TextBeforeButton", {4, 10}, 2, {4, 2, 10}},
                      OrderCase{"SwitchAtTheEnd", {4, 10}, 11, {4, 10, 11}},
                      OrderCase{"StaticIntoEmpty", {}, 7, {7}},
                      OrderCase{"StaticAfterStatics", {4, 6}, 8, {4, 6, 8}},
                      OrderCase{"StaticBeforeSeveralDynamic", {3, 13, 9}, 5, {3, 5, 13, 9}}),
    test::CaseName);

TEST_F(EditorFixture, TheFourThousandNinetySeventhObjectIsRefusedAndStaysWithTheCaller)
{
    for (int i = 0; i < 4096; ++i)
        ASSERT_NE(Add(ObjectKind::Rectangle), nullptr);
    std::unique_ptr<CDrawObj> extra = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::Rectangle);
    // The pointer is passed by reference and must still hold the object after the refusal, so the
    // caller keeps ownership of it.
    EXPECT_FALSE(doc.AddObject(extra));
    EXPECT_NE(extra, nullptr);
    EXPECT_EQ(doc.Objects().size(), 4096u);
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_NE(messages.Messages().back().text.find("4096"), std::string::npos);
}

struct WindowCase {
    const char* name;
    int kind;
};

class SecondWindow : public EditorFixture, public ::testing::WithParamInterface<WindowCase> {};

// A mask holds at most one window of each of these two kinds. The second Add returns null, the
// list stays at one object, and the refusal is reported once.
TEST_P(SecondWindow, IsRefusedWithItsKindName)
{
    ASSERT_NE(Add(GetParam().kind), nullptr);
    EXPECT_EQ(Add(GetParam().kind), nullptr);
    EXPECT_EQ(doc.Objects().size(), 1u);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondWindow,
                         ::testing::Values(WindowCase{"ErrorWindow", ObjectKind::ErrorWindow},
                                           WindowCase{"HelpWindow", ObjectKind::HelpWindow}),
                         test::CaseName);

TEST_F(EditorFixture, EveryKindGetsTheRecordOfItsKind)
{
    // Relies on the kind numbers running without a gap from Text to HelpWindow, with Line to
    // Polygon as one block among them. The kinds in that block have no property record; a kind
    // added to the range has to fit one of the two branches.
    for (int kind = ObjectKind::Text; kind <= ObjectKind::HelpWindow; ++kind) {
        CDrawRect object(MaskRect{0, 0, 10, -10}, kind);
        if (kind >= ObjectKind::Line && kind <= ObjectKind::Polygon) {
            EXPECT_EQ(object.Properties(), nullptr) << kind;
            continue;
        }
        ASSERT_NE(object.Properties(), nullptr) << kind;
        EXPECT_EQ(object.Properties()->Kind(), kind);
    }
}

TEST_F(EditorFixture, RecordUndoKeepsAtMostFiftyEntriesReusingTheOldest)
{
    CDrawObj* object = Add(ObjectKind::Rectangle);
    // Drops the entry made by Add, so that the count below covers the recorded moves alone.
    doc.RemoveUndoEntry(true);
    for (int i = 0; i < 51; ++i) {
        // An entry keeps the rectangle as it is at the call, so the 51 calls store left = 0 to 50.
        // The last call pushes out the oldest entry, the one with 0.
        object->m_rect.left = i;
        doc.RecordUndo(*object, CUndoEntry::kMoved);
    }
    EXPECT_EQ(doc.UndoCount(), 50u);
    // Undo runs from the newest entry back: the first call restores 50, the present value, and the
    // fiftieth restores 1.
    for (int i = 50; i >= 1; --i) {
        doc.OnEditUndo();
        EXPECT_EQ(object->m_rect.left, i);
    }
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(EditorFixture, RemovingTheOldestEntryLeavesALastEntryAlone)
{
    Add(ObjectKind::Rectangle);
    ASSERT_EQ(doc.UndoCount(), 1u);
    // With false the oldest entry goes, but a single entry is left in place: 1 stays 1 here, and
    // after the second Add the count drops from 2 to 1.
    doc.RemoveUndoEntry(false);
    EXPECT_EQ(doc.UndoCount(), 1u);
    Add(ObjectKind::Rectangle);
    doc.RemoveUndoEntry(false);
    EXPECT_EQ(doc.UndoCount(), 1u);
}

struct UndoDeleteCase {
    const char* name;
    std::vector<int> kinds;
    size_t deleted;
    std::vector<int> afterUndo;
};

class UndoDelete : public EditorFixture, public ::testing::WithParamInterface<UndoDeleteCase> {};

TEST_P(UndoDelete, PutsTheObjectBackInItsPlaceOrByTheStaticRule)
{
    // The left edge grows by 10 with the object count, giving 0, 10 and 20, so that a rectangle
    // identifies its object after the undo.
    for (int kind : GetParam().kinds)
        Add(kind, static_cast<int>(doc.Objects().size()) * 10);
    CDrawObj* victim = doc.Objects()[GetParam().deleted].get();
    const MaskRect rect = victim->m_rect;
    std::unique_ptr<CDrawObj> removed = doc.RemoveObject(victim, false);
    ASSERT_NE(removed, nullptr);
    // With the object destroyed, the undo has to build a new one from what its entry kept. The
    // victim pointer is dangling from here on, which is why the search below goes by rectangle.
    removed.reset();
    doc.OnEditUndo();
    EXPECT_EQ(Kinds(), GetParam().afterUndo);
    bool found = false;
    for (const auto& object : doc.Objects())
        found = found || object->m_rect == rect;
    EXPECT_TRUE(found);
}

// An object whose follower is still there returns directly before it: 6 deleted from {4, 6, 10}
// goes in front of 10. Without a follower the rule for additions applies, so 11 is appended, and
// the 6 of {4, 6}, with no dynamic object present, lands at the end too.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoDelete,
    ::testing::Values(UndoDeleteCase{"FirstGoesBackInFront", {4, 6, 10}, 0, {4, 6, 10}},
                      UndoDeleteCase{"MiddleGoesBackBeforeItsFollower", {4, 6, 10}, 1, {4, 6, 10}},
                      UndoDeleteCase{"LastDynamicIsAppended", {4, 10, 11}, 2, {4, 10, 11}},
                      UndoDeleteCase{"LastStaticGoesBeforeTheFirstDynamic", {4, 6}, 1, {4, 6}}),
    test::CaseName);

// The ellipse's entry refers to the button as its follower, and the button is gone when the undo
// runs. The static rule decides instead and puts 6 before the switch. The steps in between must
// leave no entry on top, or the undo would replay that one first.
TEST_F(EditorFixture, UndoOfADeletionWhoseFollowerIsGoneUsesTheStaticRule)
{
    Add(ObjectKind::Rectangle);
    Add(ObjectKind::Ellipse);
    Add(ObjectKind::Button);
    doc.RemoveObject(doc.Objects()[1].get(), false);  // the ellipse, followed by the button
    doc.RemoveObject(doc.Objects()[1].get(), true);   // the button, without an entry
    Add(ObjectKind::Switch);
    doc.RemoveUndoEntry(true);  // the switch's addition
    doc.OnEditUndo();
    EXPECT_EQ(Kinds(), (std::vector<int>{4, 6, 11}));
}

TEST_F(EditorFixture, UndoOfAnAdditionRemovesTheObject)
{
    Add(ObjectKind::Rectangle);
    Add(ObjectKind::Button);
    // Undoing an addition records nothing itself, so two calls use up both entries.
    doc.OnEditUndo();
    EXPECT_EQ(Kinds(), (std::vector<int>{4}));
    doc.OnEditUndo();
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(EditorFixture, UndoOfAMoveRestoresRectangleAndProperties)
{
    CDrawObj* button = Add(ObjectKind::Button);
    // Must come before the changes, as the entry stores the state to return to. It covers the
    // rectangle, the property record and the line attributes, so one undo takes back all three
    // edits below.
    doc.RecordUndo(*button, CUndoEntry::kMoved);
    button->MoveTo({200, -200, 300, -260});
    button->PropertiesAs<CVfBtn>()->m_tag = "changed";
    button->m_line.color = 3;
    doc.OnEditUndo();
    EXPECT_EQ(button->m_rect, (MaskRect{10, -10, 110, -60}));
    EXPECT_EQ(button->PropertiesAs<CVfBtn>()->m_tag, "");
    EXPECT_EQ(button->m_line.color, 7u);
}

TEST_F(EditorFixture, AnEntryWhoseObjectIsGoneIsDroppedWithoutEffect)
{
    CDrawObj* object = Add(ObjectKind::Rectangle);
    doc.RemoveUndoEntry(true);
    // This entry outlives its object, because the removal with true adds no entry of its own.
    doc.RecordUndo(*object, CUndoEntry::kMoved);
    doc.RemoveObject(object, true).reset();
    // A new object may get the old address; the entry still finds nothing.
    CDrawObj* other = Add(ObjectKind::Rectangle, 300, -300);
    doc.RemoveUndoEntry(true);
    // The entry is used up although nothing changes; otherwise it would block the ones beneath it.
    doc.OnEditUndo();
    EXPECT_EQ(other->m_rect.left, 300);
    EXPECT_EQ(doc.Objects().size(), 1u);
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(EditorFixture, UndoOfADeletionThatTheMaskRefusesDropsTheRebuiltObject)
{
    CDrawObj* first = Add(ObjectKind::ErrorWindow);
    doc.RemoveUndoEntry(true);
    doc.RemoveObject(first, false).reset();
    // Takes the single place for an error window while the first one exists only in its deletion
    // entry. The undo rebuilds the first, the mask refuses it, and both the rebuilt object and the
    // entry must go.
    Add(ObjectKind::ErrorWindow);
    doc.RemoveUndoEntry(true);
    doc.OnEditUndo();
    EXPECT_EQ(doc.Objects().size(), 1u);
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(EditorFixture, RemovingAnObjectHandsItBackWithItsTagReferences)
{
    project.AddMask("main.msk");
    // Differs in case from the listed main.msk, yet the number is found. GetMaskFileName() returns
    // the spelling of this path.
    doc.SetPathName("/project/Main.msk");
    const uint16_t mask = doc.GetMaskNumber();
    ASSERT_NE(mask, CVantrelDoc::kNoMask);
    EXPECT_EQ(doc.GetMaskFileName(), "Main.msk");
    CDrawObj* button = Add(ObjectKind::Button);
    button->PropertiesAs<CVfBtn>()->m_tag = "Motor";
    std::string first, second, third;
    GetObjectReferenceTexts(*button, &first, &second, &third);
    EXPECT_EQ(first, "Motor");
    EXPECT_EQ(second, "#NONE");
    EXPECT_EQ(third, "#NONE");
    std::unique_ptr<CDrawObj> removed = doc.RemoveObject(button, false);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->PropertiesAs<CVfBtn>()->m_tag, "Motor");
    // The pointer is still valid because removed owns the object. It is no longer in the list, so
    // the second removal returns null.
    EXPECT_EQ(doc.RemoveObject(button, false), nullptr);
}

TEST_F(EditorFixture, AnUnlistedMaskHasNumber65000AndLeavesTheOutsAlone)
{
    doc.SetPathName("/project/other.msk");
    uint16_t fileNumber = 7;
    std::string name = "kept";
    // The outs keep what the caller put in them, so the returned number is what tells that the
    // mask is unlisted.
    EXPECT_EQ(doc.GetMaskNumber(&fileNumber, &name), 65000);
    EXPECT_EQ(fileNumber, 7);
    EXPECT_EQ(name, "kept");
}

struct HitCase {
    const char* name;
    bool helpWindowOption;
    bool textOnTop;
    MaskPoint point;
    int expectedKind;  // -1 nothing
};

class HitTestCases : public EditorFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestCases, HelpWindowsComeLastUnlessTheOptionIsOn)
{
    const HitCase& c = GetParam();
    // The help window spans (0..200, 0..-100); the text lies inside it at (10..110, -10..-60).
    std::unique_ptr<CDrawObj> help = std::make_unique<CDrawRect>(MaskRect{0, 0, 200, -100}, ObjectKind::HelpWindow);
    std::unique_ptr<CDrawObj> text = std::make_unique<CDrawRect>(MaskRect{10, -10, 110, -60}, ObjectKind::Text);
    if (c.textOnTop) {
        doc.AddObject(help);
        doc.AddObject(text);
    } else {
        // Text first in the list, so the help window is drawn over it.
        doc.AddObject(text);
        doc.AddObject(help);
    }
    // With the option off, a help window is hit only where nothing else lies: (50, -30) gives the
    // text in either order, while (150, -80) is outside the text and gives the window. With the
    // option on, the window drawn over the text wins. Null is mapped to -1.
    CDrawObj* hit = doc.ObjectAt(c.point, c.helpWindowOption);
    EXPECT_EQ(hit ? hit->m_nKind : -1, c.expectedKind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestCases,
    ::testing::Values(HitCase{"TextOverHelpWindow", false, true, {50, -30}, ObjectKind::Text},
                      HitCase{"HelpWindowOverTextOptionOff", false, false, {50, -30}, ObjectKind::Text},
                      HitCase{"HelpWindowOverTextOptionOn", true, false, {50, -30}, ObjectKind::HelpWindow},
                      HitCase{"OnlyTheHelpWindow", false, true, {150, -80}, ObjectKind::HelpWindow},
                      HitCase{"Nothing", false, true, {300, -30}, -1}),
    test::CaseName);

TEST_F(EditorFixture, CountsStaticAndDynamicObjects)
{
    for (int kind : {2, 4, 8, 9, 23, 7})
        Add(kind);
    // The objects end up as 2, 4, 8, 7, 9, 23, since the late 7 goes before the 9. Hence four
    // statics, two dynamics and index 4 for the first dynamic one; a search from 6, the end of the
    // list, gives npos.
    uint16_t statics = 0, dynamics = 0;
    EXPECT_EQ(doc.CountObjects(&statics, &dynamics), 6);
    EXPECT_EQ(statics, 4);
    EXPECT_EQ(dynamics, 2);
    EXPECT_EQ(doc.FindFirstDynamicObject(), 4u);
    EXPECT_EQ(doc.FindFirstDynamicObject(6), CVantrelDoc::npos);
}

TEST_F(EditorFixture, MarkingForRedrawFollowsOverlapsTransitively)
{
    CDrawObj* a = Add(ObjectKind::Rectangle, 0, 0);      // 0..100
    CDrawObj* b = Add(ObjectKind::Rectangle, 90, 0);     // 90..190
    CDrawObj* c = Add(ObjectKind::Rectangle, 180, 0);    // 180..280
    CDrawObj* d = Add(ObjectKind::Rectangle, 500, 0);    // apart
    // The mark passes from a to b through the shared 90 to 100 and from b to c through 180 to 190,
    // although a and c do not touch. The gap before d stops it.
    doc.MarkOverlappingObjects(a, a->m_rect);
    // The object itself is reached again through its neighbour.
    EXPECT_EQ(a->m_bRedrawMark, 1);
    EXPECT_EQ(b->m_bRedrawMark, 1);
    EXPECT_EQ(c->m_bRedrawMark, 1);
    EXPECT_EQ(d->m_bRedrawMark, 0);
}

TEST_F(EditorFixture, ACloneTheMaskRefusesIsDeleted)
{
    CDrawObj* window = Add(ObjectKind::HelpWindow);
    // Clone adds its copy to the given mask, so the rule of one help window applies and callers
    // must expect null.
    EXPECT_EQ(window->Clone(doc), nullptr);
    CDrawObj* text = Add(ObjectKind::Text);
    text->PropertiesAs<CVfText>()->m_states.front()->m_value = 42;
    CDrawObj* copy = text->Clone(doc);
    ASSERT_NE(copy, nullptr);
    // A shared record would let an edit of one object change the other.
    EXPECT_NE(copy->Properties(), text->Properties());
    EXPECT_EQ(copy->PropertiesAs<CVfText>()->m_states.front()->m_value, 42);
    EXPECT_NE(copy->Id(), text->Id());
}

TEST_F(EditorFixture, AConvertedMaskIsAskedAboutOnClose)
{
    doc.m_bConverted = 1;
    // Asking changes the state: afterwards the document counts as modified and the converted flag
    // is down, so the two checks below have to follow this call.
    EXPECT_TRUE(doc.NeedsSaveQuestion());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.IsConverted());
}

}  // namespace

namespace {

using test::EditorFixture;

// Two buttons on one tag: deleting one of them leaves the tag used once by the mask.
TEST_F(EditorFixture, DeletingAnObjectReleasesEachOfItsTagUsesOnce)
{
    project.AddMask("main.msk");
    doc.SetPathName("/project/main.msk");
    const uint16_t mask = doc.GetMaskNumber();
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = "Motor";
    tag->m_dataType = TagDataType::Bit;
    // One element per use, so two buttons of the same mask give its number twice. A removal must
    // take out one element, not both equal ones.
    tag->m_usage = {mask, mask};
    COneTagInfo* motor = tag.get();
    project.m_tagLists[2].push_back(std::move(tag));
    CDrawObj* first = Add(ObjectKind::Button);
    first->PropertiesAs<CVfBtn>()->m_tag = "Motor";
    CDrawObj* second = Add(ObjectKind::Button, 200, -10);
    second->PropertiesAs<CVfBtn>()->m_tag = "Motor";
    doc.RemoveObject(first, false).reset();
    EXPECT_EQ(motor->m_usage, (std::vector<uint16_t>{mask}));
    // Undo puts the object back without registering its tag again.
    doc.OnEditUndo();
    EXPECT_EQ(motor->m_usage, (std::vector<uint16_t>{mask}));
    EXPECT_EQ(doc.Objects().size(), 2u);
}

}  // namespace


namespace {

using test::EditorFixture;

// Records what the document tells its windows.
class RecordingViews : public MaskViewLink {
public:
    void ForgetObject(CDrawObj* object) override { forgotten.push_back(object); }
    void UpdateAllViews() override { ++updates; }
    void ReleaseMouse() override { ++released; }
    void ReturnToSelectTool() override { ++toolResets; }
    void ShowObjectStatus(const MaskRect& rect, int kind) override
    {
        statusRect = rect;
        statusKind = kind;
    }

    // Addresses for comparison; the objects may already be destroyed when a test looks at them.
    std::vector<CDrawObj*> forgotten;
    int updates = 0;
    int released = 0;
    int toolResets = 0;
    MaskRect statusRect;
    int statusKind = -1;
};

TEST_F(EditorFixture, TheWindowsForgetRemovedObjectsAndShowARestoredMove)
{
    RecordingViews views;
    doc.SetViewLink(&views);
    CDrawObj* button = Add(ObjectKind::Button);
    doc.RecordUndo(*button, CUndoEntry::kMoved);
    button->MoveTo({0, 0, 5, -5});
    doc.OnEditUndo();
    EXPECT_EQ(views.statusRect, (MaskRect{10, -10, 110, -60}));
    EXPECT_EQ(views.statusKind, ObjectKind::Button);
    doc.RemoveObject(button, false).reset();
    EXPECT_EQ(views.forgotten, (std::vector<CDrawObj*>{button}));
    EXPECT_GE(views.updates, 2);
    // views ends with the test body, before the fixture's doc, so the document must let go of the
    // link first.
    doc.SetViewLink(nullptr);
}

TEST_F(EditorFixture, ASecondHelpWindowEndsTheToolAndTheFullMaskOnlyLetsTheMouseGo)
{
    RecordingViews views;
    doc.SetViewLink(&views);
    Add(ObjectKind::HelpWindow);
    Add(ObjectKind::HelpWindow);
    EXPECT_EQ(views.toolResets, 1);
    EXPECT_EQ(views.released, 1);
    // 4095 rectangles and the one window make 4096. The next refusal lets the mouse go again but
    // keeps the tool, so released rises to 2 and toolResets stays 1.
    for (int i = 1; i < 4096; ++i)
        Add(ObjectKind::Rectangle);
    ASSERT_EQ(doc.Objects().size(), 4096u);
    Add(ObjectKind::Rectangle);
    EXPECT_EQ(views.toolResets, 1);
    EXPECT_EQ(views.released, 2);
    doc.SetViewLink(nullptr);
}

}  // namespace
