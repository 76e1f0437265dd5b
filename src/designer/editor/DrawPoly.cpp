/*
 * Keeps a polygon as a list of points whose bounding box serves as the object's rectangle.
 * AddPoint and MoveHandleTo change the points first and then derive the rectangle with
 * RecalcBounds; MoveTo goes the other way and shifts the points by the step of the new rectangle.
 * The handles are the points themselves, counted from 1. Drawing and intersection read the points
 * and not the rectangle.
 */
#include "designer/editor/DrawPoly.h"

#include <algorithm>

#include <QPainterPath>
#include <QPolygonF>

#include "designer/base/TextResources.h"
#include "designer/editor/MaskDC.h"
#include "designer/editor/PanelCoordinates.h"
#include "designer/editor/ShapeDrawing.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CDrawPoly)

namespace {

constexpr int kPointBoxHalf = 3;
// Two 32-bit coordinates for each point.
constexpr size_t kPointBytes = 8;

}  // namespace

CDrawPoly::CDrawPoly(const MaskRect& rect, int kind) : CDrawObj(rect, kind)
{
    m_bFilled = 0;
}

void CDrawPoly::Serialize(platform::Archive& archive)
{
    CDrawObj::Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteU16(static_cast<uint16_t>(m_points.size()));
        // SetPoints leaves the capacity alone, so it can be below the count; the larger of the two
        // is stored.
        archive.WriteU16(static_cast<uint16_t>(std::max<size_t>(m_points.size(), m_nPointCapacity)));
        for (const MaskPoint& point : m_points) {
            archive.WriteI32(point.x);
            archive.WriteI32(point.y);
        }
        return;
    }
    const uint16_t count = archive.ReadU16();
    m_nPointCapacity = archive.ReadU16();
    // Checked before the list is sized, so that the count is held against the data that is left:
    // 50 points need 400 bytes.
    archive.RequireRemaining(uint64_t(count) * kPointBytes, "polygon points");
    m_points.resize(count);
    for (MaskPoint& point : m_points) {
        point.x = archive.ReadI32();
        point.y = archive.ReadI32();
    }
    m_nPointCapacity = std::max<int>(m_nPointCapacity, count);
}

MaskPoint CDrawPoly::GetHandle(int handle) const
{
    // A polygon without points has no valid handle, so every number ends here.
    if (handle < 1 || handle > GetHandleCount())
        return {m_rect.left, m_rect.top};
    return m_points[handle - 1];
}

MaskRect CDrawPoly::HandleBox(int handle) const
{
    const MaskPoint point = GetHandle(handle);
    return {point.x - kPointBoxHalf, point.y - kPointBoxHalf, point.x + kPointBoxHalf, point.y + kPointBoxHalf};
}

void CDrawPoly::MoveTo(const MaskRect& rect)
{
    if (rect == m_rect)
        return;
    // Only the step of the upper left corner counts: a left edge going from 10 to 25 adds 15 to
    // every x. The points are not scaled, so the new rectangle should have the size of the old
    // one.
    const int dx = rect.left - m_rect.left;
    const int dy = rect.top - m_rect.top;
    for (MaskPoint& point : m_points) {
        point.x += dx;
        point.y += dy;
    }
    m_rect = rect;
    MarkModified();
}

void CDrawPoly::MoveHandleTo(int handle, int x, int y, int /*minimumSize*/)
{
    // A point dropped where it already lies leaves the document unmodified. The minimum size plays
    // no part, since a point has no opposite edge.
    if (handle < 1 || handle > GetHandleCount() || m_points[handle - 1] == MaskPoint{x, y})
        return;
    m_points[handle - 1] = {x, y};
    // The result is ignored on purpose: moving an inner point changes the shape but may leave the
    // bounding box as it was, and the document must still be marked.
    RecalcBounds();
    MarkModified();
}

MaskRect CDrawPoly::DrawnBounds() const
{
    if (m_points.empty())
        return MaskRect{};
    MaskRect bounds{m_points.front().x, m_points.front().y, m_points.front().x, m_points.front().y};
    for (const MaskPoint& point : m_points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        // Right and bottom lie one past the last pixel, so a single point at x 10 spans 10 to 11
        // before the widening.
        bounds.right = std::max(bounds.right, point.x + 1);
        bounds.bottom = std::max(bounds.bottom, point.y + 1);
    }
    return WidenedForDrawing(bounds, m_line.widthX);
}

bool CDrawPoly::Intersects(const MaskRect& rect) const
{
    if (m_points.empty())
        return false;
    QPolygonF polygon;
    for (const MaskPoint& point : m_points)
        polygon << QPointF(point.x, point.y);
    QPainterPath path;
    // The test takes the area as filled whether or not the polygon is, so a small rectangle wholly
    // inside it counts as touching. Where the outline crosses itself, areas enclosed twice count
    // as outside.
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    const MaskRect r = rect.Normalized();
    return path.intersects(QRectF(r.left, r.top, r.Width(), r.Height()));
}

std::unique_ptr<CDrawObj> CDrawPoly::MakeCopy() const
{
    auto copy = std::make_unique<CDrawPoly>(m_rect, m_nKind);
    copy->CopyAttributes(*this);
    return copy;
}

void CDrawPoly::CopyAttributes(const CDrawObj& source)
{
    // A source of another class has no points to give; only the common attributes are taken from
    // it then.
    if (const auto* poly = dynamic_cast<const CDrawPoly*>(&source)) {
        m_points = poly->m_points;
        m_nPointCapacity = poly->m_nPointCapacity;
    }
    CDrawObj::CopyAttributes(source);
}

int CDrawPoly::AddPoint(MaskPoint point)
{
    if (static_cast<int>(m_points.size()) >= kMaxPoints) {
        MessageBoxById(216, {kMaxPoints}, platform::MessageStyle::Ok | platform::MessageStyle::IconInformation);
        MarkModified();
        return 0;
    }
    // A repeated point is not stored but still returns 1, so the caller does not take it for a
    // full polygon.
    if (!m_points.empty() && m_points.back() == point)
        return 1;
    // The capacity is a number kept for the stored form, as the vector manages its own memory. It
    // goes from 0 to 10 with the first point and to 20 with the eleventh.
    if (static_cast<int>(m_points.size()) == m_nPointCapacity)
        m_nPointCapacity += kGrowth;
    m_points.push_back(point);
    RecalcBounds();
    MarkModified();
    return 1;
}

bool CDrawPoly::RecalcBounds()
{
    if (m_points.empty())
        return false;
    // The edges lie on the outermost points themselves, without the extra pixel of DrawnBounds:
    // points at x 10 and 30 give left 10 and right 30.
    MaskRect bounds{m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
    for (const MaskPoint& point : m_points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.right = std::max(bounds.right, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    if (bounds == m_rect)
        return false;
    m_rect = bounds;
    return true;
}

void CDrawPoly::Draw(const MaskDC& dc, const MaskRect& clipRect, int, const MaskDrawView*)
{
    if (!dc.printing) {
        DrawPolygonShape(dc, *this, m_points);
        return;
    }
    // The shift for the printer goes into a copy, so printing leaves the stored points unchanged.
    std::vector<MaskPoint> shifted = m_points;
    for (MaskPoint& point : shifted) {
        point.x += clipRect.left;
        point.y += clipRect.top;
    }
    DrawPolygonShape(dc, *this, shifted);
}
