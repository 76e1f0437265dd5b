/*
 * Draws small icons with QPainter in a square of 16 by 16 units, which the caller's painter is
 * expected to have scaled to the pixmap. Each picture sets its pen and brush through Pen, Filled
 * or Solid and then paints from back to front, so later shapes hide parts of earlier ones. Within
 * and Transformed shrink, move or turn a whole drawing, which lets pictures be built from other
 * pictures. Outline offsets that extra scaling, so lines keep their thickness in nested drawings.
 * Pen and brush stay set after a helper returns, so each step has to choose its own.
 */
#include "designer/app/ui/Pictograms.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace pictogram {

namespace {

// Side of the drawing square in units. Many coordinates end in .5 so that a line one unit wide
// fills one whole unit cell instead of straddling two.
constexpr double kSquare = 16.0;

const QColor kLightBrown(0xe9, 0xb9, 0x6e);
const QColor kLightYellow(0xfc, 0xe9, 0x4f);
const QColor kGold(0xc4, 0xa0, 0x00);

// With no outline the shape covers just its own geometry, without the half pen width that Filled
// adds on each side.
void Solid(QPainter& painter, const QColor& fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
}

// Leaves the painter without a pen, so a caller that draws lines afterwards has to call Pen or
// Filled again.
void Dot(QPainter& painter, QPointF centre, double radius, const QColor& fill)
{
    Solid(painter, fill);
    painter.drawEllipse(centre, radius, radius);
}

// Draws with the square mirrored or turned, so one drawing serves its four directions.
void Transformed(QPainter& painter, const QTransform& transform, const Drawing& drawing)
{
    painter.save();
    // Qt applies the left factor first: points are moved within the 16-unit square and then go
    // through the transform the painter already had. The opposite order would mirror or turn about
    // the pixmap's origin in device units.
    painter.setTransform(transform * painter.transform());
    drawing(painter);
    painter.restore();
}

// Swaps the axes, x' = y and y' = x, so the point (1.5, 15) becomes (15, 1.5) and a line at the
// left edge becomes one at the top.
QTransform Transposed()
{
    return QTransform(0, 1, 1, 0, 0, 0);
}

// Maps x to 16 - x, so a line at 1.5 moves to 14.5 and the drawing stays inside the square.
QTransform MirroredLeftRight()
{
    return QTransform(-1, 0, 0, 1, kSquare, 0);
}

// The call written last takes effect first: the centre moves to the origin, the turn happens
// there, and the centre moves back. Positive angles turn clockwise on the screen, as y grows
// downwards.
QTransform TurnedAboutCentre(double angle)
{
    return QTransform().translate(kSquare / 2, kSquare / 2).rotate(angle).translate(-kSquare / 2, -kSquare / 2);
}

// A small window: a frame with a coloured title bar.
void SmallWindow(QPainter& painter, const QRectF& rect, const QColor& title)
{
    // The frame comes first and the title bar is painted over its top two units, sharing the top
    // edge.
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(rect);
    Filled(painter, colour::Ink, title);
    painter.drawRect(QRectF(rect.left(), rect.top(), rect.width(), 2.0));
}

// An object of a mask, as the alignment pictures show it.
void Object(QPainter& painter, const QRectF& rect)
{
    Filled(painter, colour::Blue, colour::LightBlue);
    painter.drawRect(rect);
}

// The two points must differ, because the direction is divided by their distance.
void DoubleArrow(QPainter& painter, QPointF from, QPointF to)
{
    Pen(painter, colour::Ink);
    painter.drawLine(from, to);
    // A vector two units long in the arrow's direction; across is the same vector turned by a
    // right angle. From (3.5, 2.5) to (12.5, 2.5) along is (2, 0) and across is (0, 2), so the
    // first head runs through (5.5, 4.5), (3.5, 2.5) and (5.5, 0.5).
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y()) * 2.0;
    const QPointF across(-along.y(), along.x());
    painter.drawPolyline(QPolygonF({from + along + across, from, from + along - across}));
    painter.drawPolyline(QPolygonF({to - along + across, to, to - along - across}));
}

// The base drawing for all four edges in AlignedTo, which mirrors or transposes it. The objects
// differ in length so that only their left ends line up.
void DrawAlignedLeft(QPainter& painter)
{
    Pen(painter, colour::Ink);
    painter.drawLine(QPointF(1.5, 1), QPointF(1.5, 15));
    Object(painter, QRectF(3.5, 3.5, 10, 3));
    Object(painter, QRectF(3.5, 9.5, 6, 3));
}

// Also serves for equal heights, through the transposition in SameExtent.
void DrawSameWidth(QPainter& painter)
{
    Object(painter, QRectF(3.5, 5.5, 9, 3));
    Object(painter, QRectF(3.5, 11.5, 9, 3));
    DoubleArrow(painter, QPointF(3.5, 2.5), QPointF(12.5, 2.5));
}

QPolygonF StarPoints(QPointF centre, double outer, double inner)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees, starting at -90 degrees, which is straight up because y grows
        // downwards. Even points lie on the outer radius and odd ones on the inner, giving five
        // tips.
        const double angle = std::numbers::pi * (i / 5.0 - 0.5);
        const double radius = i % 2 == 0 ? outer : inner;
        points << centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    return points;
}

QPolygonF GearPoints()
{
    QPolygonF points;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Four points make one tooth: two on the outer radius, then two on the inner. The shift by
        // half a step centres the first tooth on angle 0, with its corners at -5.625 and +5.625
        // degrees.
        const double angle = std::numbers::pi * 2 * (i - 0.5) / (kTeeth * 4);
        const double radius = (i % 4 == 0 || i % 4 == 1) ? 7.2 : 5.2;
        points << QPointF(8 + std::cos(angle) * radius, 8 + std::sin(angle) * radius);
    }
    return points;
}

}  // namespace

// Gives a pen whose width is in units of the full icon, whatever scale is active. On a 32-pixel
// pixmap a width of 1 is 2 pixels; inside a 9/16 overlay the scale is 1.125, so the pen becomes
// about 1.78 local units and still paints 2 pixels. The painter must be active on a device and its
// scale must not be zero.
QPen Outline(const QPainter& painter, const QColor& colour, double width)
{
    // The pixmap's side is 16 units; whatever scale is set on top of that narrows the pen.
    const double iconScale = painter.device()->width() / kSquare;
    // The length of the transformed x axis. Unlike m11 alone it does not change when the drawing
    // is turned, and it stays 1 for a transposition, where m11 is 0.
    const double currentScale = std::hypot(painter.worldTransform().m11(), painter.worldTransform().m12());
    QPen pen(colour, width * iconScale / currentScale);
    pen.setJoinStyle(Qt::MiterJoin);
    // Flat caps end a line exactly at its end points, so strokes don't grow past the coordinates
    // given.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void Pen(QPainter& painter, const QColor& line, double width)
{
    painter.setPen(Outline(painter, line, width));
    // Clearing the brush keeps ellipses and other closed shapes drawn next as mere outlines, as
    // the inner ellipse of Globe needs.
    painter.setBrush(Qt::NoBrush);
}

void Filled(QPainter& painter, const QColor& line, const QColor& fill, double width)
{
    painter.setPen(Outline(painter, line, width));
    painter.setBrush(fill);
}

// Fits the 16-unit square into rect. The rectangle may reach past the square, as in StackedSheets.
// Pen and brush set by the drawing are undone on return.
void Within(QPainter& painter, const QRectF& rect, const Drawing& drawing)
{
    painter.save();
    // The move comes before the scaling so that the rectangle's corner is taken in the outer
    // units.
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / kSquare, rect.height() / kSquare);
    drawing(painter);
    painter.restore();
}

void InCorner(QPainter& painter, const Drawing& overlay)
{
    // The overlay is scaled by 9/16 and fills the lower right from (7, 7) to (16, 16). Nothing is
    // cleared beneath it, so the base picture shows through wherever the overlay paints nothing.
    Within(painter, QRectF(7, 7, 9, 9), overlay);
}

void Sheet(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Paper);
    // The outline cuts the top right corner from (9.5, 0.5) to (13.5, 4.5); the grey triangle
    // drawn next sits on that cut as the folded corner.
    painter.drawPolygon(QPolygonF({{2.5, 0.5}, {9.5, 0.5}, {13.5, 4.5}, {13.5, 15.5}, {2.5, 15.5}}));
    Filled(painter, colour::Ink, colour::LightGrey);
    painter.drawPolygon(QPolygonF({{9.5, 0.5}, {9.5, 4.5}, {13.5, 4.5}}));
}

void TextSheet(QPainter& painter)
{
    Sheet(painter);
    Pen(painter, colour::Blue);
    // The last line is shorter, like the end of a paragraph. The comparison is exact because 12.5
    // has an exact binary value, but both places must change together.
    for (double y : {6.5, 8.5, 10.5, 12.5})
        painter.drawLine(QPointF(4.5, y), QPointF(y == 12.5 ? 9 : 11.5, y));
}

void NoteSheet(QPainter& painter)
{
    Filled(painter, colour::Ink, kLightYellow);
    painter.drawRect(QRectF(2.5, 1.5, 11, 14));
    Pen(painter, colour::Brown);
    for (double y : {5.5, 8.5, 11.5})
        painter.drawLine(QPointF(4.5, y), QPointF(11.5, y));
    // Painted last so that the red strip, from 0.5 to 2.5, covers the sheet's top edge at 1.5.
    Filled(painter, colour::Ink, colour::Red);
    painter.drawRect(QRectF(2.5, 0.5, 11, 2));
}

void FormSheet(QPainter& painter)
{
    Sheet(painter);
    Filled(painter, colour::Blue, colour::LightBlue);
    painter.drawRect(QRectF(4.5, 5.5, 7, 3));
    painter.drawRect(QRectF(4.5, 10.5, 4, 3));
}

void BulletSheet(QPainter& painter)
{
    Sheet(painter);
    for (double y : {6.5, 9.5, 12.5}) {
        Dot(painter, QPointF(5.5, y), 1.0, colour::Green);
        // Needed in every row, because Dot has just switched the pen off.
        Pen(painter, colour::Ink);
        painter.drawLine(QPointF(7.5, y), QPointF(11.5, y));
    }
}

void StackedSheets(QPainter& painter)
{
    // Back to front, each sheet 3 units right and 2 down from the one before. The start at -1 uses
    // up the empty margin of Sheet: its left edge at 2.5, scaled by 0.75, lands at 0.875. Only the
    // front sheet shows text.
    Within(painter, QRectF(-1, 0, 12, 12), Sheet);
    Within(painter, QRectF(2, 2, 12, 12), Sheet);
    Within(painter, QRectF(5, 4, 12, 12), TextSheet);
}

void Folder(QPainter& painter)
{
    Filled(painter, colour::Ink, kLightBrown);
    painter.drawPolygon(QPolygonF({{0.5, 2.5}, {5.5, 2.5}, {7.5, 4.5}, {14.5, 4.5}, {14.5, 13.5}, {0.5, 13.5}}));
    // The lighter front flap goes over the back, whose tab remains visible above it.
    Filled(painter, colour::Ink, kLightYellow);
    painter.drawPolygon(QPolygonF({{0.5, 13.5}, {3.0, 7.5}, {15.5, 7.5}, {13.5, 13.5}}));
}

void Disk(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Blue);
    painter.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    Filled(painter, colour::Ink, colour::LightGrey);
    painter.drawRect(QRectF(4.5, 1.5, 6, 4));
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(3.5, 8.5, 9, 6));
}

void Printer(QPainter& painter)
{
    // The paper reaches to 6.5 and the body starts at 5.5, so the body hides its lower end. The
    // sheet coming out is drawn after the body and lies in front of it.
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(4.5, 0.5, 7, 6));
    Filled(painter, colour::Ink, colour::LightGrey);
    painter.drawRect(QRectF(0.5, 5.5, 15, 6));
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(3.5, 9.5, 9, 6));
    Dot(painter, QPointF(13, 7.5), 0.9, colour::Green);
}

void Mask(QPainter& painter)
{
    SmallWindow(painter, QRectF(0.5, 1.5, 15, 13), colour::Blue);
    Filled(painter, colour::Blue, colour::LightBlue);
    painter.drawRect(QRectF(2.5, 6.5, 5, 3));
    Filled(painter, colour::Green, colour::Green);
    painter.drawEllipse(QRectF(9.5, 6.5, 4, 4));
    Pen(painter, colour::Grey);
    painter.drawLine(QPointF(2.5, 12), QPointF(13.5, 12));
}

void StackedMasks(QPainter& painter)
{
    // The second mask covers the lower right of the first, so the first appears to lie behind.
    Within(painter, QRectF(-0.5, -0.5, 12, 12), Mask);
    Within(painter, QRectF(4, 4, 12, 12), Mask);
}

void MaskTree(QPainter& painter)
{
    // The connecting lines come first, so the boxes cover their ends. The branches at 8 and 13
    // meet the middles of the two lower boxes, which start at 6.5 and 11.5 and are 3 high.
    Pen(painter, colour::Grey);
    painter.drawPolyline(QPolygonF({{3.5, 5}, {3.5, 13}, {6.5, 13}}));
    painter.drawLine(QPointF(3.5, 8), QPointF(6.5, 8));
    Filled(painter, colour::Ink, colour::Yellow);
    painter.drawRect(QRectF(0.5, 0.5, 6, 4));
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(6.5, 6.5, 9, 3));
    Filled(painter, colour::Ink, colour::Blue);
    painter.drawRect(QRectF(6.5, 11.5, 9, 3));
}

void Panel(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Grey);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    Filled(painter, colour::Ink, colour::LightBlue);
    painter.drawRect(QRectF(2.5, 2.5, 11, 7));
    for (double x : {4.0, 8.0, 12.0})
        Dot(painter, QPointF(x, 12.5), 1.3, colour::LightGrey);
}

void PlcModule(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::LightGrey);
    painter.drawRect(QRectF(2.5, 0.5, 11, 15));
    for (double x : {5.0, 8.0, 11.0}) {
        Dot(painter, QPointF(x, 2.5), 0.9, colour::Ink);
        Dot(painter, QPointF(x, 13.5), 0.9, colour::Ink);
    }
    Dot(painter, QPointF(5.5, 7.5), 1.1, colour::Green);
    Dot(painter, QPointF(5.5, 10.0), 1.1, colour::Orange);
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(8.5, 5.5, 3, 6));
}

void Chip(QPainter& painter)
{
    // The lines cross the whole square. The body drawn over them leaves just the ends outside 3.5
    // to 12.5 visible, which gives three pins on each side.
    Pen(painter, colour::Grey, 1.2);
    for (double at : {5.5, 8.0, 10.5}) {
        painter.drawLine(QPointF(at, 0.5), QPointF(at, 15.5));
        painter.drawLine(QPointF(0.5, at), QPointF(15.5, at));
    }
    Filled(painter, colour::Ink, colour::Ink);
    painter.drawRect(QRectF(3.5, 3.5, 9, 9));
    Dot(painter, QPointF(5.5, 5.5), 0.9, colour::LightGrey);
}

void Box(QPainter& painter)
{
    Filled(painter, colour::Ink, kLightBrown);
    painter.drawRect(QRectF(1.5, 6.5, 13, 9));
    Filled(painter, colour::Ink, colour::Brown);
    painter.drawPolygon(QPolygonF({{1.5, 6.5}, {3.5, 3.5}, {12.5, 3.5}, {14.5, 6.5}}));
    Pen(painter, colour::Brown, 2);
    painter.drawLine(QPointF(8, 7), QPointF(8, 15));
}

void Cylinder(QPainter& painter)
{
    // The body covers the upper half of the bottom ellipse, leaving its lower rim.
    Filled(painter, colour::Blue, colour::LightBlue);
    painter.drawEllipse(QRectF(2.5, 11.5, 11, 4));
    // Filled without a pen, since an outlined rectangle would put straight edges across the
    // ellipses. The two sides are drawn separately below.
    Solid(painter, colour::LightBlue);
    painter.drawRect(QRectF(2.5, 3.5, 11, 10));
    Pen(painter, colour::Blue);
    painter.drawLine(QPointF(2.5, 3.5), QPointF(2.5, 13.5));
    painter.drawLine(QPointF(13.5, 3.5), QPointF(13.5, 13.5));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. Starting at
    // 180 and spanning 180 degrees gives the lower half, a band across the front of the body.
    painter.drawArc(QRectF(2.5, 6.0, 11, 4), 180 * 16, 180 * 16);
    // The lid goes last, to hide the flat top edge of the body.
    Filled(painter, colour::Blue, colour::Paper);
    painter.drawEllipse(QRectF(2.5, 1.5, 11, 4));
}

void Table(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(0.5, 1.5, 15, 13));
    Filled(painter, colour::Ink, colour::Blue);
    painter.drawRect(QRectF(0.5, 1.5, 15, 3));
    Pen(painter, colour::Grey);
    for (double y : {7.5, 10.5})
        painter.drawLine(QPointF(1, y), QPointF(15, y));
    painter.drawLine(QPointF(5.5, 4.5), QPointF(5.5, 14));
    painter.drawLine(QPointF(10.5, 4.5), QPointF(10.5, 14));
}

void Chart(QPainter& painter)
{
    Filled(painter, colour::Grey, colour::Paper);
    painter.drawRect(QRectF(0.5, 0.5, 15, 15));
    Pen(painter, colour::Ink);
    painter.drawPolyline(QPolygonF({{2.5, 2}, {2.5, 13.5}, {14, 13.5}}));
    Pen(painter, colour::Red, 1.5);
    painter.drawPolyline(QPolygonF({{3.5, 11}, {6, 6}, {9, 9}, {11, 4}, {14, 3}}));
}

void Gear(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Grey);
    painter.drawPolygon(GearPoints());
    // The hole is painted in the paper colour, not cut out, so it is not transparent.
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawEllipse(QPointF(8, 8), 2.2, 2.2);
}

void Key(QPainter& painter)
{
    Pen(painter, colour::Ink, 2.4);
    painter.drawLine(QPointF(7, 7), QPointF(14.5, 14.5));
    painter.drawLine(QPointF(12, 12), QPointF(14, 10));
    painter.drawLine(QPointF(10, 10), QPointF(11.5, 8.5));
    // A narrower gold stroke over the ink one leaves 0.4 units of ink on each side as an outline.
    // The two teeth get no gold and stay plain ink.
    Pen(painter, kGold, 1.6);
    painter.drawLine(QPointF(7, 7), QPointF(14.5, 14.5));
    // The head comes after the shaft and covers its end at (7, 7).
    Filled(painter, colour::Ink, kGold);
    painter.drawEllipse(QPointF(5, 5), 4, 4);
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawEllipse(QPointF(4, 4), 1.2, 1.2);
}

void Globe(QPainter& painter)
{
    Filled(painter, colour::Blue, colour::LightBlue);
    painter.drawEllipse(QPointF(8, 8), 7, 7);
    Pen(painter, colour::Blue);
    painter.drawEllipse(QPointF(8, 8), 3, 7);
    painter.drawLine(QPointF(1, 8), QPointF(15, 8));
    // The shorter lines keep inside the circle, which at this height reaches from about 1.9 to
    // 14.1.
    painter.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
    painter.drawLine(QPointF(2.5, 11.5), QPointF(13.5, 11.5));
}

void Tag(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Orange);
    painter.drawPolygon(QPolygonF({{0.5, 3.5}, {10.5, 3.5}, {15.5, 8}, {10.5, 12.5}, {0.5, 12.5}}));
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawEllipse(QPointF(11, 8), 1.3, 1.3);
    Pen(painter, colour::Paper, 1.5);
    painter.drawLine(QPointF(2.5, 6.5), QPointF(7.5, 6.5));
    painter.drawLine(QPointF(2.5, 9.5), QPointF(6.0, 9.5));
}

void Magnifier(QPainter& painter)
{
    Pen(painter, colour::Ink, 3);
    painter.drawLine(QPointF(10, 10), QPointF(15, 15));
    // The lens is drawn second and hides the start of the handle, which lies just inside its rim.
    Filled(painter, colour::Ink, colour::Paper, 1.5);
    painter.drawEllipse(QPointF(6.5, 6.5), 5, 5);
}

void Palette(QPainter& painter)
{
    Filled(painter, colour::Ink, kLightBrown);
    painter.drawEllipse(QRectF(0.5, 1.5, 15, 13));
    Dot(painter, QPointF(4.5, 6.5), 1.6, colour::Red);
    Dot(painter, QPointF(8.0, 4.5), 1.6, colour::Yellow);
    Dot(painter, QPointF(11.5, 6.0), 1.6, colour::Green);
    Dot(painter, QPointF(12.0, 10.0), 1.6, colour::Blue);
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawEllipse(QPointF(6, 10.5), 1.5, 1.5);
}

void Wrench(QPainter& painter)
{
    // The wide ink stroke becomes the shaft's outline once the narrower grey one is drawn inside
    // it.
    Pen(painter, colour::Ink, 3.4);
    painter.drawLine(QPointF(2, 14), QPointF(9, 7));
    Filled(painter, colour::Ink, colour::Grey);
    painter.drawEllipse(QPointF(10.5, 5.5), 4.5, 4.5);
    // Drawn after the head so that the grey runs on into it, wiping out the head's ink rim where
    // the two meet.
    Pen(painter, colour::Grey, 1.8);
    painter.drawLine(QPointF(2.5, 13.5), QPointF(9, 7));
    // The jaw's opening is cut out of the head, so the wrench is drawn on its own only.
    Solid(painter, QColor(Qt::transparent));
    // Clear mode makes the covered pixels transparent whatever the brush colour, so the surface
    // needs an alpha channel for the opening to show.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawPolygon(QPolygonF({{10, 5}, {14, 1}, {16, 3}, {12, 7}}));
    // This function does not save the painter, so the mode has to be put back here; otherwise
    // later drawing would erase as well.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Hammer(QPainter& painter)
{
    Pen(painter, colour::Ink, 2.6);
    painter.drawLine(QPointF(1.5, 14.5), QPointF(9, 7));
    Pen(painter, colour::Brown, 1.4);
    painter.drawLine(QPointF(2, 14), QPointF(9, 7));
    // The head is drawn around the origin and then turned 45 degrees clockwise, which sets it at a
    // right angle to the handle. It is drawn last and covers the handle's upper end.
    Transformed(painter, QTransform().translate(10, 5).rotate(45), [](QPainter& p) {
        Filled(p, colour::Ink, colour::Grey);
        p.drawRect(QRectF(-5.5, -2.5, 11, 5));
    });
}

void Sliders(QPainter& painter)
{
    const double knobs[] = {5, 11, 7};
    for (int row = 0; row < 3; ++row) {
        // The three tracks lie at 3, 8 and 13. Each knob is 3 wide and is centred on its value in
        // knobs.
        const double y = 3.0 + row * 5.0;
        Pen(painter, colour::Ink);
        painter.drawLine(QPointF(1, y), QPointF(15, y));
        Filled(painter, colour::Ink, colour::Blue);
        painter.drawRect(QRectF(knobs[row] - 1.5, y - 2, 3, 4));
    }
}

void Pencil(QPainter& painter)
{
    // Drawn lying flat around the origin with the tip at x = 7.5. The turn by -45 degrees points
    // it up to the right, with the tip at about (13.3, 2.7).
    Transformed(painter, QTransform().translate(8, 8).rotate(-45), [](QPainter& p) {
        Filled(p, colour::Ink, colour::Orange);
        p.drawRect(QRectF(-5.5, -2, 9, 4));
        Filled(p, colour::Ink, kLightBrown);
        p.drawPolygon(QPolygonF({{3.5, -2}, {7.5, 0}, {3.5, 2}}));
        Filled(p, colour::Ink, colour::Red);
        p.drawRect(QRectF(-7.5, -2, 2, 4));
    });
}

void Balloon(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Paper);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 1.5, 15, 10), 3, 3);
    path.addPolygon(QPolygonF({{3.5, 10}, {3.5, 15}, {8, 10}}));
    // The tail overlaps the body. Merging them gives a single outline; otherwise the edges would
    // cross inside and the default odd-even rule would leave the overlap unfilled.
    painter.drawPath(path.simplified());
}

void Door(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::LightGrey);
    painter.drawRect(QRectF(1.5, 0.5, 9, 15));
    Filled(painter, colour::Ink, colour::Brown);
    painter.drawPolygon(QPolygonF({{1.5, 0.5}, {7.5, 2.5}, {7.5, 15.5}, {1.5, 15.5}}));
    // Arrow points down when not turned, so 270 degrees makes it point right, out of the door. The
    // scaling to 0.6 does not thin its outline, since Outline makes up for it.
    Transformed(painter, QTransform().translate(7, 3).scale(0.6, 0.6),
                [](QPainter& p) { Arrow(p, colour::Green, 270); });
}

void Clock(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawEllipse(QPointF(8, 8), 7, 7);
    Pen(painter, colour::Ink, 1.5);
    painter.drawPolyline(QPolygonF({{8, 3.5}, {8, 8}, {11.5, 10}}));
}

void Chain(QPainter& painter)
{
    // The links are laid flat around the origin, overlapping from -1 to 1, and then turned. Having
    // no fill, both outlines remain visible in the overlap.
    Transformed(painter, QTransform().translate(8, 8).rotate(-45), [](QPainter& p) {
        Pen(p, colour::Ink, 1.8);
        p.drawRoundedRect(QRectF(-8, -2.5, 9, 5), 2.5, 2.5);
        p.drawRoundedRect(QRectF(-1, -2.5, 9, 5), 2.5, 2.5);
    });
}

void Shapes(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Red);
    painter.drawEllipse(QRectF(0.5, 0.5, 7, 7));
    Filled(painter, colour::Ink, colour::Blue);
    painter.drawRect(QRectF(8.5, 1.5, 6, 6));
    Filled(painter, colour::Ink, colour::Green);
    painter.drawPolygon(QPolygonF({{1, 15}, {4.5, 9}, {8, 15}}));
    Pen(painter, colour::Ink, 1.5);
    painter.drawLine(QPointF(9.5, 14.5), QPointF(14.5, 9.5));
}

void DotGrid(QPainter& painter)
{
    Solid(painter, colour::Ink);
    // Four squares each way, 2 wide and 4 apart, cover 1 to 15 and leave an equal margin of one
    // unit on all sides.
    for (double x : {1.0, 5.0, 9.0, 13.0})
        for (double y : {1.0, 5.0, 9.0, 13.0})
            painter.drawRect(QRectF(x, y, 2, 2));
}

void Play(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Green);
    painter.drawPolygon(QPolygonF({{3.5, 1.5}, {14.5, 8}, {3.5, 14.5}}));
}

void Cursor(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawPolygon(QPolygonF({{1.5, 0.5}, {1.5, 13}, {4.5, 10}, {7, 15}, {9, 14}, {6.5, 9.5}, {10.5, 9.5}}));
}

void Star(QPainter& painter)
{
    Filled(painter, kGold, colour::Yellow);
    // The centre is half a unit low because the star reaches further up than down: its top is at
    // 0.7 and its lowest tips are at about 14.8.
    painter.drawPolygon(StarPoints(QPointF(8, 8.5), 7.8, 3.4));
}

void Cross(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Red);
    painter.drawEllipse(QPointF(8, 8), 7, 7);
    Pen(painter, colour::Paper, 2.2);
    painter.drawLine(QPointF(5, 5), QPointF(11, 11));
    painter.drawLine(QPointF(11, 5), QPointF(5, 11));
}

void Information(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Blue);
    painter.drawEllipse(QPointF(8, 8), 7, 7);
    Dot(painter, QPointF(8, 4.2), 1.4, colour::Paper);
    Solid(painter, colour::Paper);
    painter.drawRect(QRectF(6.8, 6.5, 2.4, 6));
}

void Question(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Blue);
    painter.drawEllipse(QPointF(8, 8), 7, 7);
    QPainterPath hook;
    hook.moveTo(5.5, 6);
    // Starts at the left of the circle, where moveTo already stands, so no joining line appears.
    // The negative sweep runs clockwise over the top and the right side and ends at the bottom,
    // (8, 8.5), from where the stem goes down.
    hook.arcTo(QRectF(5.5, 3.5, 5, 5), 180, -270);
    hook.lineTo(8, 10);
    Pen(painter, colour::Paper, 2);
    painter.drawPath(hook);
    Dot(painter, QPointF(8, 12.3), 1.3, colour::Paper);
}

void Exclamation(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Red);
    painter.drawPolygon(QPolygonF({{8, 0.5}, {15.5, 15}, {0.5, 15}}));
    Solid(painter, colour::Paper);
    painter.drawRect(QRectF(6.9, 5, 2.2, 5.5));
    Dot(painter, QPointF(8, 12.7), 1.2, colour::Paper);
}

// Angle 0 points down, 90 left, 180 up and 270 right.
void Arrow(QPainter& painter, const QColor& fill, double angle)
{
    Transformed(painter, TurnedAboutCentre(angle), [fill](QPainter& p) {
        Filled(p, colour::Ink, fill);
        p.drawPolygon(QPolygonF({{5, 0.5}, {11, 0.5}, {11, 7.5}, {15, 7.5}, {8, 15.5}, {1, 7.5}, {5, 7.5}}));
    });
}

// The value of part serves as an index into the rectangles, so their order has to follow the
// enumeration: top left, top middle, top right, bottom strip, left strip. The matching one is blue
// and the others grey.
void WindowWithPart(QPainter& painter, WindowPart part)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(0.5, 1.5, 15, 13));
    const QRectF parts[] = {QRectF(0.5, 1.5, 5, 3), QRectF(5.5, 1.5, 5, 3), QRectF(10.5, 1.5, 5, 3),
                            QRectF(0.5, 11.5, 15, 3), QRectF(0.5, 4.5, 5, 7)};
    for (size_t i = 0; i < std::size(parts); ++i) {
        Filled(painter, colour::Ink, static_cast<size_t>(part) == i ? colour::Blue : colour::LightGrey);
        painter.drawRect(parts[i]);
    }
}

void ArrangedWindows(QPainter& painter, Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::Cascade:
        // Drawn from the top left to the bottom right, so each window covers part of the one
        // before it.
        for (double at : {0.5, 3.5, 6.5})
            SmallWindow(painter, QRectF(at, at, 9, 8), colour::Blue);
        break;
    case Arrangement::Tile:
        SmallWindow(painter, QRectF(0.5, 1.5, 7, 13), colour::Blue);
        SmallWindow(painter, QRectF(8.5, 1.5, 7, 13), colour::Blue);
        break;
    case Arrangement::Icons:
        Filled(painter, colour::Grey, colour::Paper);
        painter.drawRect(QRectF(0.5, 0.5, 15, 15));
        for (double x : {1.5, 6.0, 10.5}) {
            Filled(painter, colour::Ink, colour::Blue);
            painter.drawRect(QRectF(x, 11.5, 4, 2.5));
        }
        break;
    }
}

void AlignedTo(QPainter& painter, Edge edge)
{
    switch (edge) {
    case Edge::Left:
        DrawAlignedLeft(painter);
        break;
    case Edge::Right:
        Transformed(painter, MirroredLeftRight(), DrawAlignedLeft);
        break;
    case Edge::Top:
        Transformed(painter, Transposed(), DrawAlignedLeft);
        break;
    case Edge::Bottom:
        // The left factor works first: mirroring moves the line from x = 1.5 to 14.5, and
        // transposing turns that into y = 14.5, the bottom. In the opposite order the line would
        // end up at the top.
        Transformed(painter, MirroredLeftRight() * Transposed(), DrawAlignedLeft);
        break;
    }
}

void SameExtent(QPainter& painter, Extent extent)
{
    switch (extent) {
    case Extent::Width:
        DrawSameWidth(painter);
        break;
    case Extent::Height:
        // Swapping the axes turns the equal widths into equal heights and the horizontal arrow
        // into a vertical one.
        Transformed(painter, Transposed(), DrawSameWidth);
        break;
    }
}

void Stacked(QPainter& painter, bool markedInFront)
{
    const QRectF back(0.5, 0.5, 9, 9);
    const QRectF front(6.5, 6.5, 9, 9);
    const auto marked = [&painter](const QRectF& rect) {
        Filled(painter, colour::Ink, colour::Blue);
        painter.drawRect(rect);
    };
    const auto plain = [&painter](const QRectF& rect) {
        Filled(painter, colour::Ink, colour::Paper);
        painter.drawRect(rect);
    };
    // The blue square stays at the lower right in both pictures. Only the painting order changes,
    // which decides who owns the overlap from 6.5 to 9.5.
    if (markedInFront) {
        plain(back);
        marked(front);
    } else {
        marked(front);
        plain(back);
    }
}

void OutsideObjectRemoved(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(0.5, 0.5, 10, 10));
    Object(painter, QRectF(2.5, 2.5, 4, 3));
    // This object crosses the right and bottom edges of the frame, both at 10.5, while the first
    // lies wholly inside. The red cross is drawn last and marks only this one.
    Object(painter, QRectF(8.5, 7.5, 7, 5));
    Pen(painter, colour::Red, 2);
    painter.drawLine(QPointF(9, 8), QPointF(15.5, 15.5));
    painter.drawLine(QPointF(15.5, 8), QPointF(9, 15.5));
}

}  // namespace pictogram
