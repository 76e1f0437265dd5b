#pragma once

#include <vector>

#include "designer/editor/DrawObj.h"

// A polygon (kind 7): up to 50 points; its rectangle is their bounding box.
class CDrawPoly : public CDrawObj {
    VANTREL_SERIALIZABLE_SCHEMA(CDrawPoly, 0)

    static constexpr int kMaxPoints = 50;
    static constexpr int kGrowth = 10;

    CDrawPoly() = default;
    // No points yet, an outline and no fill.
    CDrawPoly(const MaskRect& rect, int kind);

    // The common part, then the point count, the capacity and the points.
    void Serialize(platform::Archive& archive) override;

    int GetHandleCount() const override { return static_cast<int>(m_points.size()); }
    Qt::CursorShape GetHandleCursor(int) const override { return Qt::SizeAllCursor; }
    // Point n (1-based).
    MaskPoint GetHandle(int handle) const override;
    // Shifts every point by the move of the upper left corner.
    void MoveTo(const MaskRect& rect) override;
    void MoveHandleTo(int handle, int x, int y, int minimumSize) override;
    bool Intersects(const MaskRect& rect) const override;
    MaskRect DrawnBounds() const override;
    bool DrawOnlyPaints() const override { return true; }
    void Draw(const MaskDC& dc, const MaskRect& clipRect, int option, const MaskDrawView* view) override;
    std::unique_ptr<CDrawObj> MakeCopy() const override;
    void CopyAttributes(const CDrawObj& source) override;

    // Appends a point that differs from the last one: 1. The 51st point is refused with
    // message 216: 0 (the caller ends the polygon).
    int AddPoint(MaskPoint point);
    // The rectangle becomes the points' bounding box; false without points or no change.
    bool RecalcBounds();

    const std::vector<MaskPoint>& Points() const { return m_points; }
    // Replaces the points; the rectangle stays as it is.
    void SetPoints(std::vector<MaskPoint> points) { m_points = std::move(points); }
    int m_nPointCapacity = 0;

protected:
    MaskRect HandleBox(int handle) const override;

private:
    std::vector<MaskPoint> m_points;
};
