/*
 * Paints mask shapes with QPainter, taking pen and brush from the object and colours from the
 * MaskDC. Rectangles, rounded rectangles and ellipses share one template that handles painter
 * state and insets the outline; lines and polygons go by points and set up the painter themselves.
 * Each drawing saves the painter first and restores it afterwards, so its settings do not leak
 * into the next shape.
 */
#include "designer/editor/ShapeDrawing.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "designer/editor/DrawObj.h"
#include "designer/editor/MaskDC.h"
#include "designer/editor/PanelCoordinates.h"

namespace {

// Must be caught by HasOutline, since ToQtPenStyle would turn it into a solid line.
constexpr uint32_t kPenNull = 5;

Qt::PenStyle ToQtPenStyle(uint32_t style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

bool HasOutline(const CDrawObj& object)
{
    return object.m_bHasLine && object.m_line.style != kPenNull;
}

int OutlineWidth(const CDrawObj& object)
{
    // At least 1, because Qt treats a pen of width 0 as cosmetic, which ignores scaling.
    return std::max(1, object.m_line.widthX);
}

QPen OutlinePen(const MaskDC& dc, const CDrawObj& object, int width)
{
    QPen pen(dc.PenColor(static_cast<int>(object.m_line.color)));
    pen.setWidth(width);
    pen.setStyle(ToQtPenStyle(object.m_line.style));
    // Mitred joins keep the corners of thick rectangles square, and flat caps stop the stroke at
    // its end point.
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QBrush FillBrush(const MaskDC& dc, const CDrawObj& object)
{
    if (!object.m_bFilled)
        return Qt::NoBrush;
    return QBrush(dc.PenColor(static_cast<int>(object.m_fill.color)));
}

// The outline's centre line inside the panel rectangle, so that a pen of width w covers
// exactly the outer w pixels.
QRectF InsideOutline(const QRect& panel, int width)
{
    // A pen of width 3 on a panel from 0 to 10 is drawn along 1.5 to 8.5 and so covers 0 to 3 and
    // 7 to 10.
    const double half = width / 2.0;
    return QRectF(panel).adjusted(half, half, -half, -half);
}

template <class DrawFn>
void DrawClosedShape(const MaskDC& dc, const CDrawObj& object, const MaskRect& rect, DrawFn draw)
{
    // An empty rectangle leaves before the painter is saved, so save and restore stay paired.
    const QRect panel = ToPanelRect(rect);
    if (panel.isEmpty())
        return;
    QPainter& painter = *dc.painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (HasOutline(object)) {
        const int width = OutlineWidth(object);
        painter.setPen(OutlinePen(dc, object, width));
        painter.setBrush(FillBrush(dc, object));
        draw(painter, InsideOutline(panel, width));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(FillBrush(dc, object));
        // Without an outline the fill takes the whole rectangle, with no inset.
        draw(painter, QRectF(panel));
    }
    painter.restore();
}

}  // namespace

void DrawRectangleShape(const MaskDC& dc, const CDrawObj& object, const MaskRect& rect)
{
    DrawClosedShape(dc, object, rect, [](QPainter& painter, const QRectF& r) { painter.drawRect(r); });
}

void DrawRoundedRectangleShape(const MaskDC& dc, const CDrawObj& object, const MaskRect& rect, int corner)
{
    // The corner is the width and height of the corner ellipse; the painter takes radii.
    const double radius = std::max(0, corner) / 2.0;
    DrawClosedShape(dc, object, rect,
                    [radius](QPainter& painter, const QRectF& r) { painter.drawRoundedRect(r, radius, radius); });
}

void DrawEllipseShape(const MaskDC& dc, const CDrawObj& object, const MaskRect& rect)
{
    DrawClosedShape(dc, object, rect, [](QPainter& painter, const QRectF& r) { painter.drawEllipse(r); });
}

void DrawLineShape(const MaskDC& dc, const CDrawObj& object, const MaskRect& rect)
{
    QPainter& painter = *dc.painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen = OutlinePen(dc, object, OutlineWidth(object));
    // A line is drawn solid whatever its style, and the object's line flag is not consulted.
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    const QPoint from = ToPanelPoint({rect.left, rect.top});
    const QPoint to = ToPanelPoint({rect.right, rect.bottom});
    // The half unit moves the ends from pixel corners to pixel centres.
    painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
    painter.restore();
}

void DrawPolygonShape(const MaskDC& dc, const CDrawObj& object, const std::vector<MaskPoint>& points)
{
    if (points.empty())
        return;
    QPolygonF polygon;
    for (const MaskPoint& point : points)
        polygon << QPointF(ToPanelPoint(point)) + QPointF(0.5, 0.5);
    QPainter& painter = *dc.painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The outline is centred on the points, not inset as for closed shapes: a width of 4 reaches 2
    // beyond them.
    painter.setPen(HasOutline(object) ? OutlinePen(dc, object, OutlineWidth(object)) : QPen(Qt::NoPen));
    painter.setBrush(FillBrush(dc, object));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    painter.restore();
}
