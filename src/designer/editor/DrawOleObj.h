#pragma once

#include <memory>

#include "designer/editor/DrawItem.h"
#include "designer/editor/DrawObj.h"

// An embedded item on a mask, drawn as a frame with its preview.
class CDrawOleObj : public CDrawObj {
    VANTREL_SERIALIZABLE_SCHEMA(CDrawOleObj, 0)

    CDrawOleObj() = default;
    // An object of that kind showing the item (which it owns).
    CDrawOleObj(const MaskRect& rect, int kind, std::unique_ptr<CDrawItem> item);

    // The common part, the item size, then the item.
    void Serialize(platform::Archive& archive) override;
    void Draw(const MaskDC& dc, const MaskRect& clipRect, int option, const MaskDrawView* view) override;
    std::unique_ptr<CDrawObj> MakeCopy() const override;
    // A copy of the item's file goes to the desktop's application; a changed copy comes
    // back into the item (EmbeddedItemWatch).
    void OnOpen(CVantrelView& view) override;

    CDrawItem* Item() const { return m_pItem.get(); }

    // The item's extent when it was last taken, in HIMETRIC (0.01 mm); 0 x 0 until then.
    MaskPoint m_itemSize;

private:
    std::unique_ptr<CDrawItem> m_pItem;
};
