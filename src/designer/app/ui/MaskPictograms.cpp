/*
 * Draws the mask editor's command pictures as plain vector shapes on the caller's QPainter. The
 * helpers at the top hold the shared motifs, and the public functions combine them with pictures
 * passed as functions to Within and InCorner. Painting runs back to front, so the order of the
 * calls is the stacking order. Pen and brush stay on the painter between calls and nothing here
 * saves or restores them, so each shape depends on the colours set just before it. Many
 * coordinates end in .5 so that an outline one unit wide covers whole units: centred on 0.5 it
 * spans 0 to 1.
 */
#include "designer/app/ui/MaskPictograms.h"

#include <cmath>
#include <initializer_list>

#include <QPainterPath>
#include <QPolygonF>

#include "designer/app/ui/Pictograms.h"

namespace pictogram {

namespace {

// Only sets up the painter; the caller draws the shape. It must come right before that shape,
// because Object and Handle replace both pen and brush.
void Dashed(QPainter& painter, const QColor& line)
{
    QPen pen = Outline(painter, line);
    // Qt counts dash lengths in pen widths, so dashes and gaps are each one and a half times as
    // long as the line is thick.
    pen.setDashPattern({1.5, 1.5});
    painter.setPen(pen);
    // Without a brush the frame stays open and does not cover objects drawn before it.
    painter.setBrush(Qt::NoBrush);
}

// A mask object as the editor shows it: a blue box.
void Object(QPainter& painter, const QRectF& rect, const QColor& fill = colour::LightBlue)
{
    Filled(painter, colour::Blue, fill);
    painter.drawRect(rect);
}

void Handle(QPainter& painter, QPointF centre)
{
    // With no outline the handle keeps its exact size of 2.5 units: centred on (2.5, 13.5) it
    // spans 1.25 to 3.75 across and 12.25 to 14.75 down.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::Ink);
    painter.drawRect(QRectF(centre.x() - 1.25, centre.y() - 1.25, 2.5, 2.5));
}

// A frame with a title bar in the colour given, the window objects draw.
void FramedWindow(QPainter& painter, const QColor& title)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(0.5, 1.5, 15, 13));
    // The title bar lies over the top three units of the frame, so it has to follow the paper
    // fill. It ends at y 4.5, and the callers place their content below that.
    Filled(painter, colour::Ink, title);
    painter.drawRect(QRectF(0.5, 1.5, 15, 3));
}

// A raised 3D key, the look of buttons and keys on the panel.
void RaisedKey(QPainter& painter, const QRectF& rect)
{
    Filled(painter, colour::Ink, colour::LightGrey);
    painter.drawRect(rect);
    // The light edge runs one unit inside the key, up the left side and along the top. For the key
    // at (0.5, 3.5) sized 15 by 9 it goes from (1.5, 11.5) over (1.5, 4.5) to (14.5, 4.5).
    Pen(painter, colour::Paper);
    painter.drawPolyline(QPolygonF({rect.bottomLeft() + QPointF(1, -1), rect.topLeft() + QPointF(1, 1),
                                    rect.topRight() + QPointF(-1, 1)}));
    // The shadow takes the bottom and the right side. It shares the bottom left and top right
    // corners with the light edge and, drawn second, wins there.
    Pen(painter, colour::Grey);
    painter.drawPolyline(QPolygonF({rect.bottomLeft() + QPointF(1, -1), rect.bottomRight() + QPointF(-1, -1),
                                    rect.topRight() + QPointF(-1, 1)}));
}

// Seven-segment digits: the value a display or an entry shows.
void Digits(QPainter& painter, const QRectF& box)
{
    Pen(painter, colour::Green, 1.2);
    const double w = 3.0;
    // Leaves 1.5 units free above and below the digits. A box 9 high starting at y 3.5 gives
    // strokes at y 5, 8 and 11.
    const double h = box.height() - 3;
    for (int digit = 0; digit < 3; ++digit) {
        // Each digit is 3 wide with a gap of 1.2. In a box starting at 0.5 the digits begin at x
        // 2, 6.2 and 10.4, and the last ends at 13.4. The width is fixed, so a narrower box would
        // not shrink them.
        const double x = box.left() + 1.5 + digit * (w + 1.2);
        const double top = box.top() + 1.5;
        painter.drawLine(QPointF(x, top), QPointF(x + w, top));
        painter.drawLine(QPointF(x + w, top), QPointF(x + w, top + h));
        painter.drawLine(QPointF(x, top + h), QPointF(x + w, top + h));
        // The digit in the middle goes without the centre stroke, so that the three do not all
        // look alike.
        if (digit != 1)
            painter.drawLine(QPointF(x, top + h / 2), QPointF(x + w, top + h / 2));
    }
}

void LinesOfText(QPainter& painter, double left, double right, std::initializer_list<double> rows)
{
    Pen(painter, colour::Ink, 1.2);
    for (double y : rows)
        painter.drawLine(QPointF(left, y), QPointF(right, y));
}

// Draws a shaft and a filled head. The two points must differ, because the head's direction is
// divided by the distance between them.
void ThickArrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour)
{
    Pen(painter, colour, 1.6);
    painter.drawLine(from, to);
    // Scales the direction to a length of 3, so the head has the same size however long the shaft
    // is. From (13.5, 3) to (13.5, 12) this gives (0, 3).
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y()) * 3.0;
    // The same vector turned by a right angle, which spreads the base of the head 3 units to
    // either side.
    const QPointF across(-along.y(), along.x());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The tip lies 1.8 units beyond the end point and the base 3 units before it. For the arrow
    // ending at (13.5, 12) the tip is at y 13.8 and the base at y 9, so callers must leave room
    // past the end.
    painter.drawPolygon(QPolygonF({to + along * 0.6, to - along + across, to - along - across}));
}

}  // namespace

void SelectArea(QPainter& painter)
{
    Dashed(painter, colour::Ink);
    painter.drawRect(QRectF(0.5, 0.5, 11, 9));
    Within(painter, QRectF(6, 5, 11, 11), Cursor);
}

void TextLines(QPainter& painter)
{
    LinesOfText(painter, 1.5, 11, {3.5, 7.5, 11.5});
    Pen(painter, colour::Blue, 1.2);
    painter.drawLine(QPointF(13.5, 1.5), QPointF(13.5, 14.5));
    painter.drawLine(QPointF(11.5, 1.5), QPointF(15.5, 1.5));
    painter.drawLine(QPointF(11.5, 14.5), QPointF(15.5, 14.5));
}

void LineShape(QPainter& painter)
{
    Pen(painter, colour::Blue, 1.5);
    painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
    Handle(painter, QPointF(2.5, 13.5));
    Handle(painter, QPointF(13.5, 2.5));
}

void RectangleShape(QPainter& painter)
{
    Object(painter, QRectF(1.5, 3.5, 13, 9));
}

void RoundRectShape(QPainter& painter)
{
    Filled(painter, colour::Blue, colour::LightBlue);
    painter.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 3.5, 3.5);
}

void EllipseShape(QPainter& painter)
{
    Filled(painter, colour::Blue, colour::LightBlue);
    painter.drawEllipse(QRectF(0.5, 3.5, 15, 9));
}

void PolygonShape(QPainter& painter)
{
    const QPolygonF corners({{1.5, 6.5}, {7.5, 1.5}, {14.5, 5.5}, {11.5, 14.5}, {4.5, 12.5}});
    Filled(painter, colour::Blue, colour::LightBlue);
    painter.drawPolygon(corners);
    // The handles take their places from the polygon itself, so a changed corner moves its handle
    // too. They come last to lie on top of the outline.
    for (QPointF corner : corners)
        Handle(painter, corner);
}

void Picture(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::LightBlue);
    painter.drawRect(QRectF(0.5, 2.5, 15, 11));
    // Holds for both the hills and the sun, since changing the brush leaves the pen alone.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::Green);
    painter.drawPolygon(QPolygonF({{1, 13}, {6, 6.5}, {9, 10}, {11, 8}, {15, 13}}));
    painter.setBrush(colour::Yellow);
    painter.drawEllipse(QRectF(10.5, 3.5, 3, 3));
}

void MaskChange(QPainter& painter)
{
    Within(painter, QRectF(-0.5, -0.5, 10, 10), Mask);
    // The two squares overlap from 6.5 to 9.5 both ways, where the second mask covers the first.
    Within(painter, QRectF(6.5, 6.5, 10, 10), Mask);
    ThickArrow(painter, QPointF(10.5, 2), QPointF(13.5, 5.5), colour::Green);
}

void PushButton(QPainter& painter)
{
    RaisedKey(painter, QRectF(0.5, 3.5, 15, 9));
    Pen(painter, colour::Ink, 1.2);
    painter.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
}

void ToggleSwitch(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Green);
    // The corner radius is half the height of 7, which makes the ends half circles. The knob is 7
    // across as well and ends at x 15.5, filling the right end exactly.
    painter.drawRoundedRect(QRectF(0.5, 4.5, 15, 7), 3.5, 3.5);
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawEllipse(QRectF(8.5, 4.5, 7, 7));
}

void Lamp(QPainter& painter)
{
    Pen(painter, colour::Orange, 1.2);
    for (const QLineF& ray : {QLineF(8, 0.5, 8, 2.5), QLineF(1, 3, 2.8, 4.5), QLineF(15, 3, 13.2, 4.5),
                              QLineF(0.5, 9, 2.5, 9), QLineF(15.5, 9, 13.5, 9)})
        painter.drawLine(ray);
    Filled(painter, colour::Ink, colour::Yellow);
    painter.drawEllipse(QRectF(3.5, 4.5, 9, 9));
    Filled(painter, colour::Ink, colour::Grey);
    // The base starts at y 13.5, just where the bulb ends.
    painter.drawRect(QRectF(5.5, 13.5, 5, 2));
}

void DigitDisplay(QPainter& painter)
{
    // The box is filled with ink so that the green digits stand out; it has to be painted before
    // them.
    Filled(painter, colour::Ink, colour::Ink);
    painter.drawRect(QRectF(0.5, 3.5, 15, 9));
    Digits(painter, QRectF(0.5, 3.5, 15, 9));
}

void DigitEntry(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(0.5, 3.5, 15, 9));
    Pen(painter, colour::Ink, 1.2);
    painter.drawLine(QPointF(3.5, 5.5), QPointF(3.5, 10.5));
    LinesOfText(painter, 5.5, 12.5, {8});
    InCorner(painter, Pencil);
}

void BarGauge(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(4.5, 0.5, 7, 15));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::Orange);
    // The bar stays half a unit inside the frame at the sides and at the bottom. Its 8 units of
    // the frame's 15 show the gauge about half full.
    painter.drawRect(QRectF(5, 7, 6, 8));
    Pen(painter, colour::Ink);
    for (double y : {4.0, 8.0, 12.0})
        painter.drawLine(QPointF(1.5, y), QPointF(4.5, y));
}

void CurveAxes(QPainter& painter)
{
    Pen(painter, colour::Ink);
    painter.drawPolyline(QPolygonF({{1.5, 0.5}, {1.5, 14.5}, {15.5, 14.5}}));
    Pen(painter, colour::Red, 1.3);
    QPainterPath curve(QPointF(2, 11));
    curve.cubicTo(QPointF(5, 1), QPointF(8, 14), QPointF(15, 3));
    // Unlike a polyline, drawPath also fills with the current brush, so the curve stays a bare
    // line only while no fill is in force.
    painter.drawPath(curve);
    Pen(painter, colour::Blue, 1.3);
    painter.drawPolyline(QPolygonF({{2, 13}, {6, 9}, {10, 10}, {15, 7}}));
}

void RecipeCard(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::LightBlue);
    // The marked row comes before the grid lines, which then run over its edges at y 5.5 and 8.5.
    painter.drawRect(QRectF(1, 5.5, 14, 3));
    Pen(painter, colour::Grey);
    for (double y : {5.5, 8.5, 11.5})
        painter.drawLine(QPointF(0.5, y), QPointF(15.5, y));
    painter.drawLine(QPointF(5.5, 0.5), QPointF(5.5, 15.5));
    Filled(painter, colour::Green, colour::Green);
    painter.drawPolygon(QPolygonF({{2, 6}, {4.5, 7}, {2, 8}}));
}

void FunctionKeyCap(QPainter& painter)
{
    RaisedKey(painter, QRectF(1.5, 1.5, 13, 13));
    Within(painter, QRectF(4, 4, 8, 8), Gear);
}

void ErrorWindow(QPainter& painter)
{
    FramedWindow(painter, colour::Red);
    Within(painter, QRectF(4, 5, 8, 9), Exclamation);
}

void TextDisplay(QPainter& painter)
{
    FramedWindow(painter, colour::Green);
    LinesOfText(painter, 3, 13, {7.5, 10.5});
}

void HelpButton(QPainter& painter)
{
    RaisedKey(painter, QRectF(0.5, 3.5, 15, 9));
    Within(painter, QRectF(4.5, 4, 7, 8), Question);
}

void HelpWindow(QPainter& painter)
{
    FramedWindow(painter, colour::Yellow);
    Within(painter, QRectF(4, 5, 8, 9), Question);
}

// Paints three squares from back to front, each covering a corner of the one before. Going
// forward, the middle square is blue and the arrow points up from y 4 to 0.5; otherwise the back
// square is blue and the arrow points down. The front square is never the marked one.
void StepInStack(QPainter& painter, bool forward)
{
    const QRectF back(0.5, 0.5, 7, 7);
    const QRectF middle(3.5, 3.5, 7, 7);
    const QRectF front(6.5, 6.5, 7, 7);
    // The marked object stands one place further in the direction of the step.
    Object(painter, back, forward ? colour::Paper : colour::Blue);
    Object(painter, middle, forward ? colour::Blue : colour::Paper);
    Object(painter, front, colour::Paper);
    ThickArrow(painter, forward ? QPointF(14.5, 4) : QPointF(14.5, 0.5),
               forward ? QPointF(14.5, 0.5) : QPointF(14.5, 4), colour::Green);
}

void GroupedObjects(QPainter& painter)
{
    Object(painter, QRectF(2.5, 2.5, 5, 4));
    Object(painter, QRectF(8.5, 8.5, 5, 5));
    Dashed(painter, colour::Ink);
    painter.drawRect(QRectF(0.5, 0.5, 15, 15));
}

void UngroupedObjects(QPainter& painter)
{
    Object(painter, QRectF(0.5, 0.5, 5, 4));
    Object(painter, QRectF(10.5, 10.5, 5, 5));
    Dashed(painter, colour::Ink);
    // The frame spans only the middle, from 4.5 to 11.5, so the boxes stand at its corners and not
    // inside it as in GroupedObjects. The red arrow crosses its left side outward.
    painter.drawRect(QRectF(4.5, 4.5, 7, 7));
    ThickArrow(painter, QPointF(6, 6), QPointF(2.5, 7.5), colour::Red);
}

void SelectedObjects(QPainter& painter)
{
    Object(painter, QRectF(2.5, 2.5, 5, 4));
    Object(painter, QRectF(8.5, 8.5, 5, 5));
    for (QPointF corner : {QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(1.5, 14.5), QPointF(14.5, 14.5)})
        Handle(painter, corner);
}

void SelectionEmptied(QPainter& painter)
{
    Dashed(painter, colour::Ink);
    painter.drawRect(QRectF(0.5, 0.5, 15, 15));
    Object(painter, QRectF(2.5, 2.5, 5, 4));
    InCorner(painter, Cross);
}

void Scissors(QPainter& painter)
{
    Pen(painter, colour::Ink, 1.3);
    painter.drawLine(QPointF(4, 0.5), QPointF(10.5, 10));
    painter.drawLine(QPointF(12, 0.5), QPointF(5.5, 10));
    // The rings follow the blades, whose ends meet the rims: (5.5, 10) lies 2.5 units, one radius,
    // from the centre (4, 12).
    Filled(painter, colour::Red, colour::Paper, 1.5);
    painter.drawEllipse(QRectF(1.5, 9.5, 5, 5));
    painter.drawEllipse(QRectF(9.5, 9.5, 5, 5));
}

void CopiedSheets(QPainter& painter)
{
    Within(painter, QRectF(-1, -1, 12, 12), TextSheet);
    Within(painter, QRectF(5, 5, 12, 12), TextSheet);
}

void Clipboard(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Brown);
    painter.drawRect(QRectF(1.5, 1.5, 11, 14));
    Filled(painter, colour::Ink, colour::Grey);
    painter.drawRect(QRectF(4.5, 0.5, 5, 3));
    Within(painter, QRectF(6, 5, 11, 11), TextSheet);
}

void Eraser(QPainter& painter)
{
    Filled(painter, colour::Ink, colour::Red);
    painter.drawPolygon(QPolygonF({{6.5, 1.5}, {14.5, 9.5}, {10.5, 13.5}, {2.5, 5.5}}));
    Filled(painter, colour::Ink, colour::Paper);
    // This part shares the red body's lower left edge: (2.5, 5.5) and (6.5, 9.5) both lie on the
    // line from (2.5, 5.5) to (10.5, 13.5).
    painter.drawPolygon(QPolygonF({{2.5, 5.5}, {6.5, 9.5}, {3.5, 12.5}, {0.5, 8.5}}));
    Pen(painter, colour::Grey);
    painter.drawLine(QPointF(3, 14.5), QPointF(15.5, 14.5));
}

void UndoArrow(QPainter& painter)
{
    Pen(painter, colour::Blue, 1.8);
    QPainterPath path(QPointF(4, 6));
    path.lineTo(QPointF(10, 6));
    // The bend reaches x 14.5 at most, though its control points stand at 16.
    path.cubicTo(QPointF(16, 6), QPointF(16, 14), QPointF(10, 14));
    path.lineTo(QPointF(6, 14));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::Blue);
    // The head's base is at x 5 and the shaft starts at 4, so the joint is hidden under the head.
    painter.drawPolygon(QPolygonF({{0.5, 6}, {5, 1.5}, {5, 10.5}}));
}

void EmbeddedFile(QPainter& painter)
{
    Mask(painter);
    InCorner(painter, Sheet);
}

void ObjectProperties(QPainter& painter)
{
    Object(painter, QRectF(0.5, 0.5, 11, 9));
    Handle(painter, QPointF(0.5, 0.5));
    Handle(painter, QPointF(11.5, 9.5));
    InCorner(painter, Sliders);
}

void StopDrawing(QPainter& painter)
{
    Pencil(painter);
    InCorner(painter, Cross);
}

void PanelLook(QPainter& painter)
{
    Panel(painter);
    InCorner(painter, Shapes);
}

void Magnet(QPainter& painter)
{
    DotGrid(painter);
    Pen(painter, colour::Red, 3.0);
    QPainterPath horseshoe(QPointF(4.5, 2));
    horseshoe.lineTo(QPointF(4.5, 8));
    // Qt measures arcs counter-clockwise from three o'clock. Starting at 180 degrees, the arc
    // begins at (4.5, 8), where the left leg ended, passes the bottom at y 11.5 and arrives at
    // (11.5, 8) for the right leg.
    horseshoe.arcTo(QRectF(4.5, 4.5, 7, 7), 180, 180);
    horseshoe.lineTo(QPointF(11.5, 2));
    painter.drawPath(horseshoe);
    Pen(painter, colour::LightGrey, 3.0);
    // The pole tips reach down to y 2.5 while the red legs start at 2, so they must be drawn last
    // to cover the red ends.
    painter.drawLine(QPointF(4.5, 0.5), QPointF(4.5, 2.5));
    painter.drawLine(QPointF(11.5, 0.5), QPointF(11.5, 2.5));
}

void TurnPage(QPainter& painter, bool previous)
{
    Filled(painter, colour::Ink, colour::Paper);
    painter.drawRect(QRectF(0.5, 0.5, 10, 15));
    Pen(painter, colour::Grey);
    painter.drawLine(QPointF(0.5, 8), QPointF(10.5, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::LightBlue);
    // Marks the half of the page the arrow leads to: the upper one up to the dividing line at y 8,
    // or the lower one from 8.5.
    painter.drawRect(previous ? QRectF(1, 1, 9.5, 7) : QRectF(1, 8.5, 9.5, 7));
    ThickArrow(painter, previous ? QPointF(13.5, 12) : QPointF(13.5, 3), previous ? QPointF(13.5, 3) : QPointF(13.5, 12),
               colour::Green);
}

void PrintedMask(QPainter& painter)
{
    Printer(painter);
    InCorner(painter, Mask);
}

void PrintAtOnce(QPainter& painter)
{
    Printer(painter);
    InCorner(painter, Play);
}

void PrintLookedAt(QPainter& painter)
{
    Printer(painter);
    InCorner(painter, Magnifier);
}

}  // namespace pictogram
