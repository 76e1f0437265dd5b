/*
 * Exercises the geometry of drawing objects: their handles, how dragging a handle changes them,
 * and which points hit them. Two last tests cover colour remapping and the open mark of a mask
 * that is closed. Objects are created on the stack with a rectangle and a kind, changed through
 * their own methods and compared by value; EditorFixture provides the project, document and
 * message sink. Mask y grows upwards, so a rectangle hanging down from the origin has negative y
 * values.
 */
#include <gtest/gtest.h>

#include "designer/editor/EditorTestSupport.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfText.h"
#include "support/CaseNames.h"

namespace {

using test::EditorFixture;

// Handle counts depend on the kind, except for polygons, which have one handle per stored point.
// The rounded rectangle has a ninth handle for its roundness.
TEST_F(EditorFixture, HandleCountsByKind)
{
    EXPECT_EQ(CDrawRect({0, 0, 10, -10}, ObjectKind::Line).GetHandleCount(), 2);
    EXPECT_EQ(CDrawRect({0, 0, 10, -10}, ObjectKind::RoundedRectangle).GetHandleCount(), 9);
    EXPECT_EQ(CDrawRect({0, 0, 10, -10}, ObjectKind::Button).GetHandleCount(), 8);
    CDrawPoly poly({0, 0, 0, 0}, ObjectKind::Polygon);
    EXPECT_EQ(poly.GetHandleCount(), 0);
    poly.AddPoint({0, 0});
    // Repeats the previous point and is not stored, so three calls leave two handles.
    poly.AddPoint({0, 0});
    poly.AddPoint({10, -10});
    EXPECT_EQ(poly.GetHandleCount(), 2);
    // The bounds are rebuilt from the points and normalised, with the smaller y first.
    EXPECT_EQ(poly.m_rect, (MaskRect{0, -10, 10, 0}));
    EXPECT_EQ(poly.m_bFilled, 0);
}

TEST_F(EditorFixture, HandlesGoClockwiseFromTheUpperLeftCorner)
{
    CDrawRect rect({0, 0, 101, -51}, ObjectKind::Rectangle);
    // Odd sizes show the rounding: half of 101 is 50, and half of -51 is -25, cut towards zero and
    // not down to -26.
    const MaskPoint expected[] = {{0, 0}, {50, 0}, {101, 0}, {101, -25}, {101, -51}, {50, -51}, {0, -51}, {0, -25}};
    for (int handle = 1; handle <= 8; ++handle)
        EXPECT_EQ(rect.GetHandle(handle), expected[handle - 1]) << handle;
    // Handle 0 gives the same point as handle 1.
    EXPECT_EQ(rect.GetHandle(0), (MaskPoint{0, 0}));
    CDrawRect line({0, 0, 40, -30}, ObjectKind::Line);
    EXPECT_EQ(line.GetHandle(2), (MaskPoint{40, -30}));
}

TEST_F(EditorFixture, TheFiftyFirstPolygonPointIsRefused)
{
    CDrawPoly poly({0, 0, 0, 0}, ObjectKind::Polygon);
    // All points differ, so none is dropped as a repetition and exactly 50 are stored.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(poly.AddPoint({i, -i}), 1);
    EXPECT_EQ(poly.AddPoint({100, -100}), 0);
    EXPECT_EQ(poly.GetHandleCount(), 50);
    // The refusal is reported once, and the text names the limit.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("50"), std::string::npos);
}

// One drag: the handle, the point it is moved to and the rectangle that must result from {0, 0,
// 100, -100}.
struct MinimumCase {
    const char* name;
    int handle;
    MaskPoint to;
    MaskRect expected;
};
using test::PrintTo;

class MinimumSize : public EditorFixture, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(MinimumSize, AMovedEdgeStaysTheMinimumAwayFromItsOpposite)
{
    CDrawRect rect({0, 0, 100, -100}, ObjectKind::Rectangle);
    // The last argument is the minimum size. Moving the bottom edge to -5 would leave a height of
    // 5, so it stops at -10; moving the top to -97 stops at -90. Only the dragged edge gives way,
    // the opposite one stays.
    rect.MoveHandleTo(GetParam().handle, GetParam().to.x, GetParam().to.y, 10);
    EXPECT_EQ(rect.m_rect, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinimumSize,
    ::testing::Values(MinimumCase{"BottomNearTop", 6, {50, -5}, {0, 0, 100, -10}},
                      MinimumCase{"TopNearBottom", 2, {50, -97}, {0, -90, 100, -100}},
                      MinimumCase{"RightNearLeft", 4, {4, -50}, {0, 0, 10, -100}},
                      MinimumCase{"LeftNearRight", 8, {98, -50}, {90, 0, 100, -100}},
                      MinimumCase{"FarEnoughStays", 5, {60, -40}, {0, 0, 60, -40}}),
    test::CaseName);

// The centre is (50, -50). Dragging handle 9 past it to (10, -90) gives the largest corner, 100 x
// 100, the full size of the object. Dragging it far outside gives 2 x 2, so the corner never
// shrinks to zero.
TEST_F(EditorFixture, TheRoundnessHandleStaysBetweenTheCentreAndTheEdges)
{
    CDrawRect round({0, -100, 100, 0}, ObjectKind::RoundedRectangle);
    round.MoveHandleTo(9, 10, -90, 0);
    EXPECT_EQ(round.m_corner, (MaskPoint{100, 100}));
    round.MoveHandleTo(9, 500, 500, 0);
    EXPECT_EQ(round.m_corner, (MaskPoint{2, 2}));
}

struct LineHitCase {
    const char* name;
    int penWidth;
    int offset;
    bool hit;
};

class LineHits : public EditorFixture, public ::testing::WithParamInterface<LineHitCase> {};

// Thin lines stay easy to hit because the reach on either side does not fall below 4. A pen of 12
// reaches 6: an offset of 5 hits and 7 misses.
TEST_P(LineHits, HalfThicknessIsFourOrHalfTheThickPen)
{
    // A level line at y -50. The probe sits at its middle, x 100, so the line ends play no part.
    CDrawRect line({0, -50, 200, -50}, ObjectKind::Line);
    line.m_line.widthX = GetParam().penWidth;
    const int y = -50 + GetParam().offset;
    EXPECT_EQ(line.Intersects({100, y, 101, y + 1}), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineHits,
                         ::testing::Values(LineHitCase{"ThinThreeBeside", 1, 3, true},
                                           LineHitCase{"ThinSixBeside", 1, 6, false},
                                           LineHitCase{"EightWideThreeBeside", 8, 3, true},
                                           LineHitCase{"EightWideSixBeside", 8, 5, false},
                                           LineHitCase{"TwelveWideFiveBeside", 12, 5, true},
                                           LineHitCase{"TwelveWideSevenBeside", 12, 7, false}),
                         test::CaseName);

TEST_F(EditorFixture, AnEllipseIsHitOnlyInsideTheEllipse)
{
    CDrawRect ellipse({0, 0, 100, -100}, ObjectKind::Ellipse);
    EXPECT_TRUE(ellipse.Intersects({50, -50, 51, -49}));
    // The probe is about 48 from the centre in both directions, roughly 68 away, while the radius
    // is 50. It lies in the corner of the bounding box, which the plain rectangle below does count
    // as a hit.
    EXPECT_FALSE(ellipse.Intersects({2, -98, 3, -97}));
    CDrawRect rect({0, 0, 100, -100}, ObjectKind::Rectangle);
    EXPECT_TRUE(rect.Intersects({2, -98, 3, -97}));
}

// The second argument changes the meaning of the result. For a selected object it is the handle
// number, or 0 even in the middle of the object; for an unselected one it is 1 inside and 0
// outside.
TEST_F(EditorFixture, HitTestOfSelectedObjectsFindsHandleBoxes)
{
    CDrawRect rect({0, 0, 100, -100}, ObjectKind::Rectangle);
    // Handle boxes lie inside the object: the box of handle 1 spans x 0..6 and y -6..0.
    EXPECT_EQ(rect.HitTest({2, -2}, true), 1);
    EXPECT_EQ(rect.HitTest({98, -98}, true), 5);
    EXPECT_EQ(rect.HitTest({50, -50}, true), 0);
    EXPECT_EQ(rect.HitTest({50, -50}, false), 1);
    // The right edge itself no longer belongs to the object.
    EXPECT_EQ(rect.HitTest({100, -50}, false), 0);
}

// MoveTo takes the new bounds, not a distance. Bounds shifted by (5, -5) must carry each point
// along, so (10, -20) becomes (15, -25).
TEST_F(EditorFixture, PolygonsMoveTheirPoints)
{
    CDrawPoly poly({0, 0, 0, 0}, ObjectKind::Polygon);
    poly.AddPoint({0, 0});
    poly.AddPoint({10, -20});
    MaskRect moved = poly.m_rect;
    moved.Offset(5, -5);
    poly.MoveTo(moved);
    EXPECT_EQ(poly.Points()[1], (MaskPoint{15, -25}));
    auto copy = poly.MakeCopy();
    // MakeCopy returns the base type; the cast holds because a polygon copies itself as a polygon.
    EXPECT_EQ(static_cast<CDrawPoly&>(*copy).Points(), poly.Points());
}

}  // namespace

namespace {

using test::EditorFixture;

struct CursorCase {
    const char* name;
    int kind;
    MaskRect rect;
    int handle;
    Qt::CursorShape expected;
};

class HandleCursors : public EditorFixture, public ::testing::WithParamInterface<CursorCase> {};

// Handle numbers stay with the stored corners, so a mirrored object shows them on another side.
// Mirroring x alone puts handle 3 at the upper left and swaps the diagonal; mirroring both axes
// swaps it twice, and handle 5 keeps its cursor.
TEST_P(HandleCursors, FollowTheHandleAndTheMirroring)
{
    const CursorCase& c = GetParam();
    CDrawRect object(c.rect, c.kind);
    EXPECT_EQ(object.GetHandleCursor(c.handle), c.expected);
}

constexpr MaskRect kUsual{0, 0, 100, -50};
// Left is greater than right. These rectangles are deliberately not normalised, since the
// mirroring is read from the order of the values.
constexpr MaskRect kMirroredX{100, 0, 0, -50};
constexpr MaskRect kMirroredBoth{100, -50, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, HandleCursors,
    ::testing::Values(CursorCase{"LineAnyHandle", 3, kUsual, 2, Qt::SizeAllCursor},
                      CursorCase{"TopEdge", 4, kUsual, 2, Qt::SizeVerCursor},
                      CursorCase{"LeftEdge", 4, kUsual, 8, Qt::SizeHorCursor},
                      CursorCase{"UpperRight", 4, kUsual, 3, Qt::SizeBDiagCursor},
                      CursorCase{"UpperLeft", 4, kUsual, 1, Qt::SizeFDiagCursor},
                      CursorCase{"UpperRightMirrored", 4, kMirroredX, 3, Qt::SizeFDiagCursor},
                      CursorCase{"LowerRightMirroredBoth", 4, kMirroredBoth, 5, Qt::SizeFDiagCursor},
                      CursorCase{"Roundness", 5, kUsual, 9, Qt::SizeAllCursor}),
    test::CaseName);

// Both arguments are null here, and the line colour still ends up as 107. The fill value 0xFFFF
// must pass through untouched instead of being mapped like a colour.
TEST_F(EditorFixture, RemappingColoursKeepsNone)
{
    CDrawRect rect({0, 0, 10, -10}, 4);
    rect.m_fill.color = 0xFFFF;
    rect.RemapColors(nullptr, nullptr);
    EXPECT_EQ(rect.m_line.color, 107u);
    EXPECT_EQ(rect.m_fill.color, 0xFFFFu);
}

TEST_F(EditorFixture, ClosingAMaskMarksItClosedInTheDirectory)
{
    project.AddMask("main.msk");
    // Without this the final check would prove nothing, as it expects the mark to be 0.
    project.MarkMaskOpen("main.msk");
    // The path has a folder and a capital M, while the directory lists "main.msk". The entry must
    // be found by file name alone, ignoring case.
    doc.SetPathName("/project/Main.msk");
    doc.OnCloseDocument();
    CMaskData* entry = nullptr;
    // Stops the test if the entry is not found, so the null pointer is not dereferenced below.
    ASSERT_TRUE(project.FindMaskByName("main.msk", &entry));
    EXPECT_EQ(entry->m_open, 0);
}

}  // namespace
