/*
 * Gives the kinds of CDrawRect their handles, intersection tests, storage and copying. Lines,
 * rounded rectangles and ellipses get special treatment, and the rest falls to the base class. A
 * line runs from left/top to right/bottom, so its code takes m_rect as stored, because normalising
 * could swap its ends; the code for the other two normalises first. A rounded rectangle has a
 * ninth handle, which sets the size of its corner.
 */
#include "designer/editor/DrawRect.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CDrawRect)

namespace {

constexpr int kPointBoxHalf = 3;
constexpr int kThickLineWidth = 8;
constexpr int kThinLineHalfThickness = 4;

MaskRect BoxAround(MaskPoint point)
{
    return {point.x - kPointBoxHalf, point.y - kPointBoxHalf, point.x + kPointBoxHalf, point.y + kPointBoxHalf};
}

QRectF ToRectF(const MaskRect& rect)
{
    return QRectF(rect.left, rect.top, rect.Width(), rect.Height());
}

}  // namespace

// The shape number is the distance of the kind from Text, so a text gets 0.
CDrawRect::CDrawRect(const MaskRect& rect, int kind)
    : CDrawObj(rect, kind), m_nShapeNo(static_cast<uint16_t>(kind - ObjectKind::Text))
{
}

void CDrawRect::Serialize(platform::Archive& archive)
{
    CDrawObj::Serialize(archive);
    archive.Exchange(m_nShapeNo);
    archive.Exchange(m_corner.x);
    archive.Exchange(m_corner.y);
}

int CDrawRect::GetHandleCount() const
{
    if (m_nKind == ObjectKind::Line)
        return 2;
    return m_nKind == ObjectKind::RoundedRectangle ? 9 : 8;
}

int CDrawRect::MapLineHandle(int handle) const
{
    // Handles run clockwise from the upper left corner, which makes 5 the corner opposite to 1 and
    // so the far end of the line.
    return m_nKind == ObjectKind::Line && handle == 2 ? 5 : handle;
}

MaskPoint CDrawRect::GetHandle(int handle) const
{
    if (m_nKind == ObjectKind::RoundedRectangle && handle == 9) {
        const MaskRect r = m_rect.Normalized();
        // m_corner holds the full width and height of the corner ellipse, so half of it is the
        // radius: with right at 200 and a corner of 40 the handle sits at x 180.
        return {r.right - m_corner.x / 2, r.bottom - m_corner.y / 2};
    }
    return CDrawObj::GetHandle(MapLineHandle(handle));
}

MaskRect CDrawRect::HandleBox(int handle) const
{
    // The boxes are centred on the stored ends. For a line from (100, 0) to (0, 50) a normalised
    // rectangle would put them at corners the line does not touch.
    if (m_nKind == ObjectKind::Line)
        return BoxAround(handle == 2 ? MaskPoint{m_rect.right, m_rect.bottom} : MaskPoint{m_rect.left, m_rect.top});
    if (m_nKind == ObjectKind::RoundedRectangle && handle == 9)
        return BoxAround(GetHandle(9));
    return CDrawObj::HandleBox(handle);
}

Qt::CursorShape CDrawRect::GetHandleCursor(int handle) const
{
    if (m_nKind == ObjectKind::RoundedRectangle && handle == 9)
        return Qt::SizeAllCursor;
    return CDrawObj::GetHandleCursor(MapLineHandle(handle));
}

void CDrawRect::MoveRoundness(int x, int y)
{
    const MaskRect r = m_rect.Normalized();
    // The handle stays between the middle and one short of the edge: from 0 to 100 it can lie at
    // 50 to 99, which gives corner widths of 100 down to 2. The inner max is for a rectangle of no
    // width, where right - 1 falls below the middle and std::clamp would get its limits in the
    // wrong order.
    x = std::clamp(x, r.left + r.Width() / 2, std::max(r.left + r.Width() / 2, r.right - 1));
    y = std::clamp(y, r.top + r.Height() / 2, std::max(r.top + r.Height() / 2, r.bottom - 1));
    m_corner = {(r.right - x) * 2, (r.bottom - y) * 2};
    MarkModified();
}

void CDrawRect::MoveHandleTo(int handle, int x, int y, int minimumSize)
{
    if (m_nKind == ObjectKind::RoundedRectangle && handle == 9) {
        MoveRoundness(x, y);
        return;
    }
    CDrawObj::MoveHandleTo(MapLineHandle(handle), x, y, minimumSize);
}

bool CDrawRect::LineIntersects(const MaskRect& rect) const
{
    // Thin lines get a band of 4 to each side so that they can be hit; from width 8 on, half the
    // real width is used, such as 6 for a width of 12.
    const int half = m_line.widthX >= kThickLineWidth ? m_line.widthX / 2 : kThinLineHalfThickness;
    const MaskRect& r = m_rect;
    QPolygonF area;
    // A flat line is thickened up and down, a steep one sideways. Thickening a horizontal line
    // sideways would leave a band without any area.
    if (std::abs(r.Height()) < std::abs(r.Width()))
        area << QPointF(r.left, r.top - half) << QPointF(r.left, r.top + half) << QPointF(r.right, r.bottom + half)
             << QPointF(r.right, r.bottom - half);
    else
        area << QPointF(r.left - half, r.top) << QPointF(r.left + half, r.top) << QPointF(r.right + half, r.bottom)
             << QPointF(r.right - half, r.bottom);
    QPainterPath path;
    path.addPolygon(area);
    path.closeSubpath();
    return path.intersects(ToRectF(rect.Normalized()));
}

bool CDrawRect::Intersects(const MaskRect& rect) const
{
    if (m_nKind == ObjectKind::Line)
        return LineIntersects(rect);
    // The rectangle test comes first and settles most kinds; only the two shapes with cut corners
    // need the exact outline after it.
    if (!CDrawObj::Intersects(rect))
        return false;
    QPainterPath path;
    // Qt takes radii here, hence half the corner size.
    if (m_nKind == ObjectKind::RoundedRectangle)
        path.addRoundedRect(ToRectF(m_rect.Normalized()), m_corner.x / 2.0, m_corner.y / 2.0);
    else if (m_nKind == ObjectKind::Ellipse)
        path.addEllipse(ToRectF(m_rect.Normalized()));
    else
        return true;
    return path.intersects(ToRectF(rect.Normalized()));
}

std::unique_ptr<CDrawObj> CDrawRect::MakeCopy() const
{
    auto copy = std::make_unique<CDrawRect>(m_rect, m_nKind);
    copy->CopyAttributes(*this);
    return copy;
}

void CDrawRect::CopyAttributes(const CDrawObj& source)
{
    if (const auto* rect = dynamic_cast<const CDrawRect*>(&source)) {
        m_corner = rect->m_corner;
        // The constructor used by MakeCopy has already made a default record. It is replaced by a
        // copy of the source's record, or removed when the source has none, so two objects never
        // share one.
        SetProperties(source.Properties() ? CopyPropertyRecord(*source.Properties()) : nullptr);
    }
    CDrawObj::CopyAttributes(source);
}
