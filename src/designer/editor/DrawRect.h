#pragma once

#include "designer/editor/DrawObj.h"

// Texts, lines, rectangles, rounded rectangles, ellipses, bitmaps and every dynamic
// object (kinds 2 to 6 and 8 to 23).
class CDrawRect : public CDrawObj {
    VANTREL_SERIALIZABLE_SCHEMA(CDrawRect, 0)

    static constexpr int kDefaultCorner = 40;

    CDrawRect() = default;
    CDrawRect(const MaskRect& rect, int kind);

    // The common part, then the shape number and the corner width and height.
    void Serialize(platform::Archive& archive) override;

    int GetHandleCount() const override;
    MaskPoint GetHandle(int handle) const override;
    Qt::CursorShape GetHandleCursor(int handle) const override;
    void MoveHandleTo(int handle, int x, int y, int minimumSize) override;
    bool Intersects(const MaskRect& rect) const override;
    void Draw(const MaskDC& dc, const MaskRect& clipRect, int option, const MaskDrawView* view) override;
    // True unless drawing would make the rounded corner round or settle a state's face.
    bool DrawOnlyPaints() const override;
    std::unique_ptr<CDrawObj> MakeCopy() const override;
    // The roundness and a copy of the record, then the common attributes.
    void CopyAttributes(const CDrawObj& source) override;

    uint16_t m_nShapeNo = 0;
    // Width and height of the corner ellipse of a rounded rectangle.
    MaskPoint m_corner{kDefaultCorner, kDefaultCorner};

protected:
    MaskRect HandleBox(int handle) const override;

private:
    // The type and name labels the view's options ask for, above the object.
    void DrawLabels(const MaskDC& dc, const MaskRect& rect, const MaskDrawView* view);
    // Handle 2 of a line is its end point, handle 5 of the rectangle.
    int MapLineHandle(int handle) const;
    bool LineIntersects(const MaskRect& rect) const;
    void MoveRoundness(int x, int y);
};
