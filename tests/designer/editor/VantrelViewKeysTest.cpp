/*
 * Drives the mask view through its key, tab, cancel, context menu, paging and insert handlers and
 * checks what they leave in the document, the selection, the shared drawing tool and the fake
 * host. An arrow key press changes the selected objects at once and opens an edit run; the release
 * that is not a repeat closes it, so undo entries are counted per run and not per press. The host
 * stands in for the window: it records scrolling, capture, status, repaints and menus. Mask y
 * values are negative downwards, while window points are positive, so window point (50, 30) is
 * mask point (50, -30).
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "EnglishTexts.h"
#include "FakeMaskViewHost.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/MaskViewPopup.h"
#include "support/CaseNames.h"

namespace test {
namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAltCtrl = Qt::AltModifier | Qt::ControlModifier;

// A 640 x 480 mask; the tool state is shared by every view, so each test starts afresh.
class KeysFixture : public ViewFixture {
protected:
    // The state is reset both before and after the test, so a tool left active neither reaches
    // this test nor leaks into one that uses another fixture.
    KeysFixture() { CDrawTool::ResetSharedState(); }
    ~KeysFixture() override { CDrawTool::ResetSharedState(); }

    // An object of that kind on exactly that rectangle (raw corners as given).
    CDrawObj* AddAt(const MaskRect& rect, int kind = 4)
    {
        // Kind 7 needs the polygon class; the other kinds used here, lines among them, are built
        // as CDrawRect. The result is null when the document refuses the object, so a caller that
        // needs it must check.
        std::unique_ptr<CDrawObj> object;
        if (kind == 7)
            object = std::make_unique<CDrawPoly>(rect, kind);
        else
            object = std::make_unique<CDrawRect>(rect, kind);
        CDrawObj* added = object.get();
        return doc.AddObject(object) ? added : nullptr;
    }

    void SnapTo(int grid)
    {
        // Starts from default settings instead of changing the present ones, so a zoom set earlier
        // would be lost.
        MaskViewSettings snapping;
        snapping.snapToGrid = true;
        snapping.snapGridSize = grid;
        UseSettings(snapping);
    }

    // A press and its release.
    void Stroke(int key, Qt::KeyboardModifiers keys)
    {
        // The number is the repeat count, and false in the release means that the key was really
        // let go. A release sent as a repeat would leave the edit run open.
        view.OnKeyDown(key, 1, keys);
        view.OnKeyUp(key, false, keys);
    }
};

// ---- Arrow keys: one stroke on one object ----

struct KeyCase {
    // One press on one object. Without snapping a press moves by 1 and with Ctrl by 10; with
    // snapping the unit is the grid spacing. Shift changes the size through the right or lower
    // edge instead of moving. Alt with Ctrl turns off both the snapping and the factor of ten.
    const char* name;
    int kind;
    // The corners are kept as given and may be mirrored. In {100, -120, 120, -100} the lower edge
    // is held in the top field, so Shift+Down changes that field to -121.
    MaskRect start;
    int grid;  // 0: no snapping
    int key;
    Qt::KeyboardModifiers keys;
    // What the press alone must leave; the comparison comes before the release.
    MaskRect expected;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArrowKeyTest : public KeysFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ArrowKeyTest, OneStrokeMovesOrResizesTheSelection)
{
    const KeyCase& c = GetParam();
    // A spacing of 0 keeps the fixture's own settings, so no snapping is switched on for the case.
    if (c.grid > 0)
        SnapTo(c.grid);
    CDrawObj* object = AddAt(c.start, c.kind);
    ASSERT_NE(object, nullptr);
    view.Select(object);
    EXPECT_TRUE(view.OnKeyDown(c.key, 1, c.keys));
    EXPECT_EQ(object->m_rect, c.expected);
    // The release ends the run, which the edit state shows by going back to 0.
    view.OnKeyUp(c.key, false, c.keys);
    EXPECT_EQ(object->m_nEditState, 0);
}

// Off the grid, a press goes only to the next line: left 5 becomes 10, and the width is kept. Near
// an edge only whole spacings are used: from 545 to 640 there are 95 units, so Ctrl+Right with
// grid 10 moves by 90. A rectangle never shrinks to nothing, whereas a line may. For a line's
// Shift+Down the start's y sets the step: -15 is 5 away from -20, so the end goes from -60 to -65.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowKeyTest,
    ::testing::Values(
        // Rectangles (corners as drawn: the upper edge is the larger y).
        KeyCase{"RightMovesOne", 4, {100, -100, 120, -120}, 0, Qt::Key_Right, kNone, {101, -100, 121, -120}},
        KeyCase{"LeftMovesOne", 4, {100, -100, 120, -120}, 0, Qt::Key_Left, kNone, {99, -100, 119, -120}},
        KeyCase{"UpMovesUp", 4, {100, -100, 120, -120}, 0, Qt::Key_Up, kNone, {100, -99, 120, -119}},
        KeyCase{"DownMovesDown", 4, {100, -100, 120, -120}, 0, Qt::Key_Down, kNone, {100, -101, 120, -121}},
        KeyCase{"CtrlRightMovesTen", 4, {100, -100, 120, -120}, 0, Qt::Key_Right, kCtrl, {110, -100, 130, -120}},
        KeyCase{"CtrlRightOnGridMovesTenSpacings", 4, {100, -100, 120, -120}, 10, Qt::Key_Right, kCtrl,
                {200, -100, 220, -120}},
        KeyCase{"RightOnGridMovesOneSpacing", 4, {100, -100, 120, -120}, 10, Qt::Key_Right, kNone,
                {110, -100, 130, -120}},
        KeyCase{"RightFromOffGridLandsOnTheNextLine", 4, {5, -100, 25, -120}, 10, Qt::Key_Right, kNone,
                {10, -100, 30, -120}},
        KeyCase{"LeftFromOffGridLandsOnTheLineBefore", 4, {15, -100, 35, -120}, 10, Qt::Key_Left, kNone,
                {10, -100, 30, -120}},
        KeyCase{"UpFromOffGridLandsOnTheLineAbove", 4, {100, -25, 120, -45}, 10, Qt::Key_Up, kNone,
                {100, -20, 120, -40}},
        KeyCase{"DownFromOffGridLandsOnTheLineBelow", 4, {100, -25, 120, -45}, 10, Qt::Key_Down, kNone,
                {100, -30, 120, -50}},
        KeyCase{"AltCtrlNeitherSnapsNorMultiplies", 4, {5, -100, 25, -120}, 10, Qt::Key_Right, kAltCtrl,
                {6, -100, 26, -120}},
        KeyCase{"RightAtTheRightEdgeStays", 4, {540, -100, 640, -150}, 0, Qt::Key_Right, kNone,
                {540, -100, 640, -150}},
        KeyCase{"LeftAtTheLeftEdgeStays", 4, {0, -100, 100, -150}, 0, Qt::Key_Left, kNone, {0, -100, 100, -150}},
        KeyCase{"UpAtTheTopStays", 4, {100, 0, 200, -50}, 0, Qt::Key_Up, kNone, {100, 0, 200, -50}},
        KeyCase{"DownAtTheBottomStays", 4, {100, -430, 200, -480}, 0, Qt::Key_Down, kNone, {100, -430, 200, -480}},
        KeyCase{"CtrlRightNearTheEdgeStopsAtIt", 4, {535, -100, 635, -150}, 0, Qt::Key_Right, kCtrl,
                {540, -100, 640, -150}},
        KeyCase{"CtrlRightOnGridStopsAWholeSpacingBeforeTheEdge", 4, {510, -100, 545, -150}, 10, Qt::Key_Right,
                kCtrl, {600, -100, 635, -150}},
        KeyCase{"ShiftDownGrowsByOne", 4, {100, -100, 120, -120}, 0, Qt::Key_Down, kShift, {100, -100, 120, -121}},
        KeyCase{"ShiftDownOnGridGrowsOneSpacing", 4, {100, -100, 120, -120}, 10, Qt::Key_Down, kShift,
                {100, -100, 120, -130}},
        KeyCase{"ShiftDownFromOffGridLowerEdgeLandsOnTheLine", 4, {100, -5, 120, -25}, 10, Qt::Key_Down, kShift,
                {100, -5, 120, -30}},
        KeyCase{"ShiftUpOnTenHighWithGridTenDoesNothing", 4, {100, -100, 120, -110}, 10, Qt::Key_Up, kShift,
                {100, -100, 120, -110}},
        KeyCase{"ShiftUpShrinksByOne", 4, {100, -100, 120, -120}, 0, Qt::Key_Up, kShift, {100, -100, 120, -119}},
        KeyCase{"ShiftUpOnOneHighDoesNothing", 4, {100, -100, 120, -101}, 0, Qt::Key_Up, kShift,
                {100, -100, 120, -101}},
        KeyCase{"ShiftRightGrowsByOne", 4, {100, -100, 120, -120}, 0, Qt::Key_Right, kShift, {100, -100, 121, -120}},
        KeyCase{"ShiftRightFromOffGridRightEdgeLandsOnTheLine", 4, {100, -100, 125, -120}, 10, Qt::Key_Right, kShift,
                {100, -100, 130, -120}},
        KeyCase{"ShiftLeftOnTenWideWithGridTenDoesNothing", 4, {100, -100, 110, -120}, 10, Qt::Key_Left, kShift,
                {100, -100, 110, -120}},
        KeyCase{"ShiftRightAtTheEdgeDoesNothing", 4, {600, -100, 640, -120}, 0, Qt::Key_Right, kShift,
                {600, -100, 640, -120}},
        KeyCase{"ShiftDownAtTheBottomDoesNothing", 4, {100, -460, 120, -480}, 0, Qt::Key_Down, kShift,
                {100, -460, 120, -480}},
        KeyCase{"ShiftDownKeepsMirroredCornersAsDrawn", 4, {100, -120, 120, -100}, 0, Qt::Key_Down, kShift,
                {100, -121, 120, -100}},
        KeyCase{"ShiftRightKeepsMirroredCornersAsDrawn", 4, {120, -100, 100, -120}, 0, Qt::Key_Right, kShift,
                {121, -100, 100, -120}},
        // Lines keep their corners: the start point (left, top), the end point (right, bottom).
        KeyCase{"LineMovesRight", 3, {10, -10, 110, -60}, 0, Qt::Key_Right, kNone, {11, -10, 111, -60}},
        KeyCase{"LineDrawnBackwardMovesLeft", 3, {110, -60, 10, -10}, 0, Qt::Key_Left, kNone, {109, -60, 9, -10}},
        KeyCase{"LineWithItsStartAtTheEdgeStays", 3, {640, -10, 500, -60}, 0, Qt::Key_Right, kNone,
                {640, -10, 500, -60}},
        KeyCase{"LineWithItsEndAtTheTopStays", 3, {10, -60, 110, 0}, 0, Qt::Key_Up, kNone, {10, -60, 110, 0}},
        KeyCase{"LineShiftDownMovesItsEndDown", 3, {10, -10, 110, -60}, 0, Qt::Key_Down, kShift,
                {10, -10, 110, -61}},
        KeyCase{"LineShiftUpMovesItsEndUp", 3, {10, -60, 110, -10}, 0, Qt::Key_Up, kShift, {10, -60, 110, -9}},
        KeyCase{"LineShiftUpWithItsEndAtTheTopStays", 3, {10, -60, 110, 0}, 0, Qt::Key_Up, kShift,
                {10, -60, 110, 0}},
        KeyCase{"LineShiftRightWithItsEndAtTheEdgeStays", 3, {10, -10, 640, -60}, 0, Qt::Key_Right, kShift,
                {10, -10, 640, -60}},
        KeyCase{"LineShiftLeftMayShortenToNothing", 3, {10, -10, 11, -10}, 0, Qt::Key_Left, kShift,
                {10, -10, 10, -10}},
        KeyCase{"LineShiftRightSnapsTheEndsX", 3, {10, -15, 105, -60}, 10, Qt::Key_Right, kShift,
                {10, -15, 110, -60}},
        KeyCase{"LineShiftDownSnapsByTheStartsY", 3, {10, -15, 105, -60}, 10, Qt::Key_Down, kShift,
                {10, -15, 105, -65}},
        // Polygons move, but are never resized by keys.
        KeyCase{"PolygonMovesRight", 7, {10, -60, 110, -10}, 0, Qt::Key_Right, kNone, {11, -60, 111, -10}},
        KeyCase{"PolygonIgnoresShift", 7, {10, -60, 110, -10}, 0, Qt::Key_Right, kShift, {10, -60, 110, -10}}),
    test::CaseName);

// ---- Arrow keys: runs, undo, the whole selection ----

TEST_F(KeysFixture, AHeldArrowKeyGivesOneUndoEntryPerRun)
{
    CDrawObj* object = AddAt({100, -100, 120, -120});
    view.Select(object);
    const size_t before = doc.UndoCount();
    for (int repeat = 0; repeat < 5; ++repeat) {
        // Each press moves the object by 1, so five of them give 105, but the edit state stays 2
        // throughout, and this open run is what keeps them in one undo entry.
        view.OnKeyDown(Qt::Key_Right, 1, kNone);
        EXPECT_EQ(object->m_nEditState, 2);
        // Between repeats the keyboard sends releases marked as repeats.
        view.OnKeyUp(Qt::Key_Right, true, kNone);
        EXPECT_EQ(object->m_nEditState, 2);
    }
    view.OnKeyUp(Qt::Key_Right, false, kNone);
    EXPECT_EQ(object->m_rect, (MaskRect{105, -100, 125, -120}));
    EXPECT_EQ(doc.UndoCount(), before + 1);
    EXPECT_EQ(object->m_nEditState, 0);

    // A repeat count of 3 in one press lowers the bottom edge by three units, from -120 to -123,
    // and starts a second run with its own undo entry.
    view.OnKeyDown(Qt::Key_Down, 3, kShift);
    view.OnKeyUp(Qt::Key_Down, false, kShift);
    EXPECT_EQ(object->m_rect, (MaskRect{105, -100, 125, -123}));
    EXPECT_EQ(doc.UndoCount(), before + 2);
}

TEST_F(KeysFixture, UndoOfAKeyRunPutsTheObjectBack)
{
    CDrawObj* object = AddAt({100, -100, 120, -120});
    view.Select(object);
    // Three presses without a release between them form one run, so a single undo has to take back
    // all three steps.
    for (int repeat = 0; repeat < 3; ++repeat)
        view.OnKeyDown(Qt::Key_Left, 1, kNone);
    view.OnKeyUp(Qt::Key_Left, false, kNone);
    doc.OnEditUndo();
    ASSERT_EQ(doc.Objects().size(), 1u);
    // The object is read from the document again, so the check does not depend on undo keeping the
    // same object in place.
    EXPECT_EQ(doc.Objects().front()->m_rect, (MaskRect{100, -100, 120, -120}));
}

TEST_F(KeysFixture, ASelectionWhoseFarthestObjectTouchesTheEdgeDoesNotMove)
{
    CDrawObj* inner = AddAt({100, -100, 200, -150});
    CDrawObj* atEdge = AddAt({540, -200, 640, -250});
    view.Select(inner);
    view.Select(atEdge, true);
    // Adding the objects may have marked the document, so the mark is cleared and the undo count
    // read just before the stroke. A stroke that moves nothing must leave both as they are.
    doc.SetModified(false);
    const size_t before = doc.UndoCount();
    Stroke(Qt::Key_Right, kNone);
    EXPECT_EQ(inner->m_rect, (MaskRect{100, -100, 200, -150}));
    EXPECT_EQ(atEdge->m_rect, (MaskRect{540, -200, 640, -250}));
    EXPECT_EQ(doc.UndoCount(), before);
    EXPECT_FALSE(doc.IsModified());
    // The other way both move together.
    Stroke(Qt::Key_Left, kCtrl);
    // The limit is worked out for the selection as a whole, so both objects move by the same 10
    // units and keep their distance. Each of them gets an undo entry, which makes the count grow
    // by two.
    EXPECT_EQ(inner->m_rect, (MaskRect{90, -100, 190, -150}));
    EXPECT_EQ(atEdge->m_rect, (MaskRect{530, -200, 630, -250}));
    EXPECT_EQ(doc.UndoCount(), before + 2);
}

TEST_F(KeysFixture, AMoveShowsTheSingleObjectInTheStatusBarAndRepaintsIt)
{
    CDrawObj* object = AddAt({100, -100, 120, -120});
    view.Select(object);
    // Adding and selecting already ask for repaints; they are dropped so that only those of the
    // move are counted.
    host.invalidated.clear();
    // Set to 1 so that the check below can see the move itself clear it.
    doc.m_bRedrawAll = 1;
    view.OnKeyDown(Qt::Key_Up, 1, kNone);
    EXPECT_EQ(host.statusKind, 4);
    EXPECT_EQ(host.statusRect, (MaskRect{100, -99, 120, -119}));
    EXPECT_EQ(doc.m_bRedrawAll, 0);
    EXPECT_GE(host.invalidated.size(), 2u);  // the old place and the new one
}

TEST_F(KeysFixture, KeyUpNormalisesEditedObjectsAndMarksTheMask)
{
    CDrawObj* object = AddAt({100, -100, 120, -120});
    CDrawObj* untouched = AddAt({300, -100, 320, -120});
    view.Select(object);
    view.OnKeyDown(Qt::Key_Right, 1, kShift);
    // The press may mark the document as well, so the mark is cleared between press and release;
    // what is found afterwards comes from the release.
    doc.SetModified(false);
    view.OnKeyUp(Qt::Key_Shift, false, kNone);  // letting go of Shift ends the run too
    EXPECT_EQ(object->m_nEditState, 0);
    EXPECT_TRUE(doc.IsModified());
    // A release with nothing being edited leaves the mask alone.
    view.Select(untouched);
    doc.SetModified(false);
    // The newly selected object has no open run, so this release finds nothing to finish and must
    // not mark the document.
    view.OnKeyUp(Qt::Key_Right, false, kNone);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(KeysFixture, ArrowsAreAlwaysTakenAndOtherKeysGoOn)
{
    // Taken even with nothing selected: an arrow never scrolls the window.
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        // A result of true means that the key was used up here. False, as for the letter and Page
        // Down below, lets the caller pass it on.
        EXPECT_TRUE(view.OnKeyDown(key, 1, kNone));
        EXPECT_TRUE(view.OnKeyUp(key, false, kNone));
    }
    EXPECT_FALSE(view.OnKeyDown(Qt::Key_A, 1, kNone));
    EXPECT_FALSE(view.OnKeyDown(Qt::Key_PageDown, 1, kNone));
    EXPECT_EQ(host.scroll, (ClientPoint{0, 0}));
}

TEST_F(KeysFixture, TheRepeatCountMultipliesTheStep)
{
    CDrawObj* object = AddAt({100, -100, 120, -120});
    view.Select(object);
    view.OnKeyDown(Qt::Key_Right, 4, kCtrl);
    // The factors multiply: 4 repeats of 10 units for Ctrl give 40.
    EXPECT_EQ(object->m_rect, (MaskRect{140, -100, 160, -120}));
}

// ---- Objects far outside the mask: the bounds are reached at once ----

struct FarCase {
    // The start lies far outside the mask, and one stroke must bring the object to the bounds
    // whatever the direction of the key: even Right pulls an object back from the far right.
    const char* name;
    MaskRect start;
    int grid;
    int key;
    Qt::KeyboardModifiers keys;
    MaskRect expected;
};

void PrintTo(const FarCase& c, std::ostream* out)
{
    *out << c.name;
}

class FarOutsideTest : public KeysFixture, public ::testing::WithParamInterface<FarCase> {};

// 2 to the power of 30 leaves room for adding 100 in an int. The distance from -kFar to kFar,
// however, is 2 to the power of 31, one more than an int can hold, so careless subtraction would
// overflow.
constexpr int kFar = 1 << 30;

TEST_P(FarOutsideTest, AnObjectFarOutsideComesBackInOneStroke)
{
    const FarCase& c = GetParam();
    if (c.grid > 0)
        SnapTo(c.grid);
    CDrawObj* object = AddAt(c.start);
    view.Select(object);
    Stroke(c.key, c.keys);
    EXPECT_EQ(object->m_rect, c.expected);
}

// Without a grid the right edge lands on 640. With grid 10 the way back is a multiple of ten: from
// 1073741924 it is 1073741290, which leaves the edge at 634 and the left side at 534. When
// resizing, the edge cannot reach the mask, because the other one stays far out; the size stops at
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FarOutsideTest,
    ::testing::Values(
        FarCase{"FarRightAndAbove", {kFar, kFar, kFar + 100, kFar - 50}, 0, Qt::Key_Right, kNone,
                {540, 0, 640, -50}},
        FarCase{"FarLeftAndBelow", {-kFar, -kFar, -kFar + 100, -kFar - 50}, 0, Qt::Key_Left, kNone,
                {0, -430, 100, -480}},
        FarCase{"FarRightOnGrid", {kFar, -100, kFar + 100, -150}, 10, Qt::Key_Right, kNone, {534, -100, 634, -150}},
        FarCase{"FarLeftOnGrid", {-kFar - 5, -100, -kFar + 95, -150}, 10, Qt::Key_Left, kNone,
                {0, -100, 100, -150}},
        FarCase{"FarRightResized", {kFar, -100, kFar + 100, -150}, 0, Qt::Key_Right, kShift,
                {kFar, -100, kFar + 1, -150}},
        FarCase{"FarBelowResized", {100, -kFar, 200, -kFar - 50}, 0, Qt::Key_Down, kShift,
                {100, -kFar, 200, -kFar - 1}}),
    test::CaseName);

// The left object would need a move of 1073741824 to reach 0, but the right one, with its edge at
// 1073741924, has only 1073741723 left up to the largest int. That smaller move is used for both,
// so the left object stops at -101.
TEST_F(KeysFixture, ObjectsFarOutsideOnBothSidesDoNotOverflow)
{
    CDrawObj* right = AddAt({kFar, -100, kFar + 100, -150});
    CDrawObj* left = AddAt({-kFar, -100, -kFar + 100, -150});
    view.Select(right);
    view.Select(left, true);
    Stroke(Qt::Key_Right, kNone);
    // The later object would pull the earlier one past the end of int: the move stops
    // there, and both keep their shape.
    EXPECT_EQ(right->m_rect.right, std::numeric_limits<int>::max());
    EXPECT_EQ(right->m_rect.Width(), 100);
    EXPECT_EQ(left->m_rect.Width(), 100);
    EXPECT_EQ(left->m_rect.left, -101);
}

// ---- Tab ----

class TabTest : public KeysFixture {
protected:
    TabTest() : a(AddAt({10, -10, 30, -30})), b(AddAt({50, -10, 70, -30})), c(AddAt({90, -10, 110, -30})) {}

    std::vector<CDrawObj*> Sel() const { return view.Selection(); }

    // Members are initialised in the order of their declaration, not that of the initialiser list.
    // This order therefore decides how the objects stand in the document, and with it the order of
    // the Tab steps.
    CDrawObj* a;
    CDrawObj* b;
    CDrawObj* c;
};

TEST_F(TabTest, TabStepsForwardAndLeavesNothingAfterTheLast)
{
    using List = std::vector<CDrawObj*>;
    // With nothing selected the step begins at the first object. After the last one comes a stop
    // with no selection, so three objects make a round of four steps.
    view.OnTab(false);
    EXPECT_EQ(Sel(), (List{a}));
    view.OnTab(false);
    EXPECT_EQ(Sel(), (List{b}));
    view.OnTab(false);
    EXPECT_EQ(Sel(), (List{c}));
    view.OnTab(false);
    EXPECT_TRUE(Sel().empty());
    // Kind -1 in the status bar goes with the empty selection.
    EXPECT_EQ(host.statusKind, -1);
    view.OnTab(false);
    EXPECT_EQ(Sel(), (List{a}));
}

TEST_F(TabTest, ShiftTabStepsBackward)
{
    using List = std::vector<CDrawObj*>;
    // Going backward, an empty selection leads to the last object, the mirror image of the forward
    // round.
    view.OnTab(true);
    EXPECT_EQ(Sel(), (List{c}));
    view.OnTab(true);
    EXPECT_EQ(Sel(), (List{b}));
    view.OnTab(true);
    EXPECT_EQ(Sel(), (List{a}));
    view.OnTab(true);
    EXPECT_TRUE(Sel().empty());
    view.OnTab(true);
    EXPECT_EQ(Sel(), (List{c}));
}

TEST_F(TabTest, TheStepStartsAtTheObjectSelectedLast)
{
    using List = std::vector<CDrawObj*>;
    // The order of selecting matters: a comes last, so the step leads to b. Starting from c, the
    // last object in the document, it would select nothing.
    view.Select(c);
    view.Select(a, true);
    view.OnTab(false);
    EXPECT_EQ(Sel(), (List{b}));
}

TEST_F(TabTest, AGroupIsOneStopBothWays)
{
    using List = std::vector<CDrawObj*>;
    CDrawObj* d = AddAt({130, -10, 150, -30});
    // Members of a group share the same number. Tab selects them together, and the next step
    // forward goes on behind the last of them, to d.
    b->m_nGroupId = 5;
    c->m_nGroupId = 5;
    view.Select(a);
    view.OnTab(false);
    EXPECT_EQ(Sel(), (List{b, c}));
    view.OnTab(false);
    EXPECT_EQ(Sel(), (List{d}));
    view.OnTab(true);
    EXPECT_EQ(Sel(), (List{b, c}));
    // Backward the group is left by its first member, not stepped into again.
    view.OnTab(true);
    EXPECT_EQ(Sel(), (List{a}));
}

TEST_F(KeysFixture, TabOnAnEmptyMaskSelectsNothing)
{
    // Both directions are tried, since each looks for its first object at a different end of the
    // list.
    view.OnTab(false);
    view.OnTab(true);
    EXPECT_TRUE(view.Selection().empty());
}

// ---- Escape and cancel ----

class CancelTest : public KeysFixture {
protected:
    // A polygon of three corners and the point following the mouse, as the polygon tool
    // leaves it between clicks.
    CDrawPoly* DrawingPolygon()
    {
        // Sets up by hand what drawing leaves behind: the object in the document and selected, the
        // polygon tool current and the mouse captured. Taking any of these away would no longer
        // describe a polygon in progress.
        auto polygon = std::make_unique<CDrawPoly>(MaskRect{10, -10, 10, -10}, 7);
        polygon->SetPoints({{10, -10}, {60, -10}, {60, -50}, {35, -70}});
        CDrawPoly* added = polygon.get();
        std::unique_ptr<CDrawObj> object = std::move(polygon);
        if (!doc.AddObject(object))
            return nullptr;
        view.Select(added);
        CDrawTool::SetCurrentKind(7);
        host.capture = true;
        return added;
    }
};

TEST_F(CancelTest, EscapeWhileDrawingAPolygonKeepsAllItsPointsWithTheMovingOne)
{
    CDrawPoly* polygon = DrawingPolygon();
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(view.OnKeyDown(Qt::Key_Escape, 1, kNone));
    ASSERT_EQ(doc.Objects().size(), 1u);
    // The fourth point, the one following the mouse, is kept as a corner and not dropped.
    EXPECT_EQ(polygon->Points().size(), 4u);
    EXPECT_EQ(polygon->Points().back(), (MaskPoint{35, -70}));
    // Normalized() puts the smaller y into the top field, so the box around the points, x 10 to 60
    // and y -70 to -10, reads {10, -70, 60, -10}.
    EXPECT_EQ(polygon->m_rect.Normalized(), (MaskRect{10, -70, 60, -10}));
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(CDrawTool::CurrentKind(), 0);
}

TEST_F(CancelTest, EscapeEndsAPolygonDrawnWithTheMouseWhereTheMouseIs)
{
    CDrawTool::SetCurrentKind(7);
    // Two clicks set two corners, and the last mouse move without a click supplies the third
    // point, (60, -50). Escape must keep that one as well.
    view.OnLButtonDown(kNone, {10, 10});
    view.OnLButtonUp(kNone, {10, 10});
    view.OnMouseMove(kNone, Qt::NoButton, {60, 10});
    view.OnLButtonDown(kNone, {60, 10});
    view.OnLButtonUp(kNone, {60, 10});
    view.OnMouseMove(kNone, Qt::NoButton, {60, 50});
    // The capture still being held shows that the polygon is open; without it Escape would be
    // tested on a finished one.
    ASSERT_TRUE(host.capture);
    EXPECT_TRUE(view.OnKeyDown(Qt::Key_Escape, 1, kNone));
    ASSERT_EQ(doc.Objects().size(), 1u);
    const auto* polygon = dynamic_cast<const CDrawPoly*>(doc.Objects().front().get());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points(), (std::vector<MaskPoint>{{10, -10}, {60, -10}, {60, -50}}));
    EXPECT_EQ(polygon->m_rect.Normalized(), (MaskRect{10, -50, 60, -10}));
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(CDrawTool::CurrentKind(), 0);
    // The polygon is done: the next press starts a new one.
    CDrawTool::SetCurrentKind(7);
    view.OnLButtonDown(kNone, {200, 200});
    EXPECT_EQ(doc.Objects().size(), 2u);
    EXPECT_EQ(polygon->Points().size(), 3u);
}

TEST_F(CancelTest, TheCancelCommandEndsThePolygonTheSameWay)
{
    CDrawPoly* polygon = DrawingPolygon();
    ASSERT_NE(polygon, nullptr);
    // Goes through the command instead of the key and must end in the same points, box, capture
    // and tool.
    view.OnCancel();
    EXPECT_EQ(polygon->Points().size(), 4u);
    EXPECT_EQ(polygon->m_rect.Normalized(), (MaskRect{10, -70, 60, -10}));
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(CDrawTool::CurrentKind(), 0);
}

TEST_F(CancelTest, CancelReturnsToTheSelectToolAndLeavesObjectsAlone)
{
    CDrawObj* object = AddAt({100, -100, 120, -120});
    view.Select(object);
    CDrawTool::SetCurrentKind(4);
    // A captured mouse with the rectangle tool stands for an interrupted drag. Cancel gives up the
    // tool and the capture, but the selection and the finished object stay.
    host.capture = true;
    view.OnCancel();
    EXPECT_EQ(CDrawTool::CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(object->m_rect, (MaskRect{100, -100, 120, -120}));
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{object}));
}

// ---- Context menu ----

class ContextMenuTest : public KeysFixture {
protected:
    ContextMenuTest() : a(AddAt({10, -10, 110, -60})), b(AddAt({200, -10, 300, -60})) {}

    CDrawObj* a;
    CDrawObj* b;
};

TEST_F(ContextMenuTest, TheObjectUnderThePointBecomesTheOnlySelection)
{
    view.Select(a);
    CDrawTool::SetCurrentKind(4);
    // Window point (250, 30) is mask point (250, -30), inside b and outside a, so the selection
    // changes from a to b.
    view.OnContextMenu(ClientPoint{250, 30});
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{b}));
    EXPECT_EQ(CDrawTool::CurrentKind(), 0);
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.menus.front(), (ClientPoint{250, 30}));
    // At least one immediate update is asked for, so that the new selection is on screen when the
    // menu opens.
    EXPECT_GE(host.updatesNow, 1);
}

TEST_F(ContextMenuTest, ASelectedObjectUnderThePointKeepsTheSelection)
{
    view.Select(a);
    view.Select(b, true);
    // The point lies in a, which is only part of the selection; the menu commands are to work on
    // both objects, so b must stay selected.
    view.OnContextMenu(ClientPoint{50, 30});
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{a, b}));
    EXPECT_EQ(host.menus.size(), 1u);
}

TEST_F(ContextMenuTest, NoObjectUnderThePointKeepsTheSelection)
{
    view.Select(b);
    view.OnContextMenu(ClientPoint{500, 300});
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{b}));
    EXPECT_EQ(host.menus.size(), 1u);
}

TEST_F(ContextMenuTest, NothingHappensWhileAPolygonIsBeingDrawn)
{
    view.Select(a);
    // The polygon tool together with exactly one selected object counts as drawing. The menu is
    // then held back, and the selection and the tool stay as they are.
    CDrawTool::SetCurrentKind(7);
    view.OnContextMenu(ClientPoint{250, 30});
    EXPECT_TRUE(host.menus.empty());
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{a}));
    EXPECT_EQ(CDrawTool::CurrentKind(), 7);
    // With the polygon tool but no single object selected the menu comes.
    view.Select(b, true);
    view.OnContextMenu(ClientPoint{250, 30});
    EXPECT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(CDrawTool::CurrentKind(), 0);
}

TEST_F(ContextMenuTest, FromTheKeyboardTheSelectionStaysAndTheMenuOpensAtIt)
{
    view.Select(b);
    // No point means that the menu was asked for from the keyboard. It opens at the upper left
    // corner of the selection, mask point (200, -10), or at the window's origin when nothing is
    // selected.
    view.OnContextMenu(std::nullopt);
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{b}));
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.menus.front(), (ClientPoint{200, 10}));
    view.Select(nullptr);
    view.OnContextMenu(std::nullopt);
    ASSERT_EQ(host.menus.size(), 2u);
    // The host keeps adding to its list of menus, so the second request is the last entry.
    EXPECT_EQ(host.menus.back(), (ClientPoint{0, 0}));
    EXPECT_TRUE(view.Selection().empty());
}

TEST(MaskViewPopupTest, ThePopupListsTheEditingCommandsInGroups)
{
    // The order counts as well as the contents. The zeros divide the commands into groups and are
    // part of the list.
    const std::vector<int> expected{57635, 57634, 57637, 57632, 0,     32810, 32778,
                                    32779, 32811, 0,     32952, 32953, 0,     32814};
    EXPECT_EQ(MaskViewPopupCommands(), expected);
}

// ---- Paging ----

struct PageCase {
    const char* name;
    int pages;
    int percent;
    // The position is in window pixels and need not lie at the start of a page.
    int scrollY;
    bool canPrevious;
    bool canNext;
    int afterPrevious;  // the scroll position after the command (unchanged when disabled)
    int afterNext;
};

void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

class PagingTest : public KeysFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PagingTest, PagesStepByTheMaskHeightOverThePageCount)
{
    const PageCase& c = GetParam();
    doc.SetMaskSize(640, 480, c.pages);
    MaskViewSettings zoomed;
    zoomed.zoom = c.percent / 100.0;
    UseSettings(zoomed);
    // The window is as high as one of three pages, 480 / 3 = 160.
    host.clientHeight = 160;
    const ClientPoint start{7, c.scrollY};
    host.scroll = start;
    EXPECT_EQ(view.CanPreviousPage(), c.canPrevious);
    EXPECT_EQ(view.CanNextPage(), c.canNext);
    view.OnPreviousPage();
    // The x position 7 must come through unchanged, since paging scrolls only up and down.
    EXPECT_EQ(host.scroll, (ClientPoint{7, c.afterPrevious}));
    // The first command may have scrolled, so the start position is restored before the other
    // direction is tried.
    host.scroll = start;
    view.OnNextPage();
    EXPECT_EQ(host.scroll, (ClientPoint{7, c.afterNext}));
}

// The current page is the scroll position divided by the page height, cut to a whole number: 200 /
// 160 gives the second page, so back leads to 0 and forward to 320. The zoom does not change the
// step: at 200 percent, position 240 is still the second page, and 400 already counts as the last.
INSTANTIATE_TEST_SUITE_P(Cases, PagingTest,
                         ::testing::Values(PageCase{"OnePageAtTheTop", 1, 100, 0, false, false, 0, 0},
                                           PageCase{"OnePageScrolled", 1, 100, 100, false, false, 100, 100},
                                           PageCase{"ThreePagesAtTheTop", 3, 100, 0, false, true, 0, 160},
                                           PageCase{"ThreePagesOnTheSecond", 3, 100, 160, true, true, 0, 320},
                                           PageCase{"ThreePagesWithinTheSecond", 3, 100, 200, true, true, 0, 320},
                                           PageCase{"ThreePagesOnTheLast", 3, 100, 320, true, false, 160, 320},
                                           PageCase{"ZoomTwoAtTheTop", 3, 200, 0, false, true, 0, 160},
                                           PageCase{"ZoomTwoInTheSecondUnzoomedPage", 3, 200, 240, true, true, 0, 320},
                                           PageCase{"ZoomTwoPastTheUnzoomedHeight", 3, 200, 400, true, false, 160,
                                                    400}),
                         test::CaseName);

TEST_F(KeysFixture, APageCountBelowOneCountsAsOnePage)
{
    // The field is written directly to give a count that no real mask has. The page height comes
    // from dividing by the count, so zero has to be treated as one.
    doc.m_nPages = 0;
    host.clientHeight = 160;
    host.scroll = {0, 100};
    EXPECT_FALSE(view.CanNextPage());
    EXPECT_FALSE(view.CanPreviousPage());
    view.OnNextPage();
    view.OnPreviousPage();
    EXPECT_EQ(host.scroll, (ClientPoint{0, 100}));
}

// ---- Embedded items ----

TEST_F(KeysFixture, InsertingAnEmbeddedObjectShowsWhyNotAndLeavesTheMaskAlone)
{
    EnglishTexts english;
    // The message is compared word for word below, so the test stops here when the English texts
    // are not there.
    ASSERT_TRUE(english.Loaded());
    AddAt({10, -10, 30, -30});
    doc.SetModified(false);
    const size_t undo = doc.UndoCount();
    // The host hands this path to the view as the chosen file. It does not exist, so the insertion
    // must fail with one message and leave the objects, the undo list and the modified mark
    // untouched.
    host.fileToEmbed = "/nonexistent/folder/file.txt";
    view.OnInsertObject();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages().front().text, "The embedded object could not be inserted; the mask is unchanged.");
    EXPECT_EQ(doc.Objects().size(), 1u);
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace test
