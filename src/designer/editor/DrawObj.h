#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <Qt>

#include "designer/editor/MaskRect.h"
#include "designer/model/VfObject.h"
#include "platform/Serializable.h"

class CPalette;
class CVantrelDoc;
class CVantrelView;
class MaskDrawView;
struct MaskDC;

// Outline of a shape as stored: style, widths and a palette index.
struct MaskPen {
    static constexpr uint32_t kInsideFrame = 6;
    uint32_t style = kInsideFrame;
    int32_t widthX = 1;
    int32_t widthY = 1;
    uint32_t color = 0;

    friend bool operator==(const MaskPen&, const MaskPen&) = default;
};

// Fill of a shape as stored: style, palette index, hatch.
struct MaskBrush {
    static constexpr uint32_t kSolid = 0;
    uint32_t style = kSolid;
    uint32_t color = 0;
    int32_t hatch = 0;

    friend bool operator==(const MaskBrush&, const MaskBrush&) = default;
};

// One object on a mask: its rectangle in mask coordinates, kind, pen and brush as palette
// indexes, group and the property record of its kind. Each object gets a serial id when
// it is made, so undo finds it again without holding its address.
class CDrawObj : public platform::Serializable {
public:
    static constexpr int kNoGroup = -1;
    static constexpr int kMaxGroupId = 4095;
    static constexpr uint16_t kKindMask = 0x7FFF;
    static constexpr uint16_t kGroupedFormatBit = 0x8000;
    static constexpr uint16_t kBaseSchema = 1;
    static constexpr uint32_t kNoColor = 0xFFFF;

    ~CDrawObj() override;

    // The common part of every object (property list, rectangle, kind word, outline, fill,
    // the base's class marker and the group id); loading also converts an old curve record.
    void Serialize(platform::Archive& archive) override;

    uint64_t Id() const { return m_id; }
    // The property record, nullptr for shapes and embedded items.
    CVfObject* Properties() const { return m_properties.empty() ? nullptr : m_properties.front().get(); }
    template <class Record>
    Record* PropertiesAs() const { return dynamic_cast<Record*>(Properties()); }
    // Gives the object a record (or none) in place of its own.
    void SetProperties(std::unique_ptr<CVfObject> record);

    virtual int GetHandleCount() const { return 8; }
    // Handles 1 to 8 clockwise from the upper left corner; others give the upper left.
    virtual MaskPoint GetHandle(int handle) const;

    // The cursor over a handle: lines move whole; the diagonal cursors swap for an object
    // whose corners are mirrored in one direction only.
    virtual Qt::CursorShape GetHandleCursor(int handle) const;

    void SetLineColor(uint32_t index);
    void SetFillColor(uint32_t index);
    // 0xFFFF while the object is not filled.
    uint32_t GetFillColor() const { return m_bFilled ? m_fill.color : kNoColor; }
    uint32_t GetLineColor() const { return m_line.color; }
    // 0 without outline.
    int GetLineWidth() const { return m_bHasLine ? m_line.widthX : 0; }
    void SetLineWidth(int width);

    // Moves the object to the rectangle; the document is marked modified when it moved.
    virtual void MoveTo(const MaskRect& rect);
    // Moves one handle; with a minimum size above 0 an edge stays that far from its opposite.
    virtual void MoveHandleTo(int handle, int x, int y, int minimumSize);
    // Selected: the handle whose box holds the point, else 0; unselected: 1 inside.
    int HitTest(MaskPoint point, bool selected) const;
    // Whether the object touches the rectangle.
    virtual bool Intersects(const MaskRect& rect) const;
    // The mask rectangle (normalised) that every pixel the object's Draw sets on the
    // screen lies in, its labels left out: its rectangle widened by the line width and
    // the frames' bevels.
    virtual MaskRect DrawnBounds() const;
    // The normalised bounds widened by the margin a pen of that width and the frames need.
    static MaskRect WidenedForDrawing(MaskRect bounds, int lineWidth);
    // Whether Draw only paints, so that an object outside the exposed area may be left
    // undrawn: false unless a kind says so, since a drawing may settle what it stores.
    virtual bool DrawOnlyPaints() const { return false; }
    // Draws the object for the view (which may be nullptr) in mask coordinates; on a
    // printer the object is first shifted by the clip rectangle's left and top. `option`
    // leaves out the dotted outlines of frameless objects (1 when printing).
    virtual void Draw(const MaskDC& dc, const MaskRect& clipRect, int option, const MaskDrawView* view) = 0;
    // Inverts the handle boxes of a selected (1) or active (2) object; grouped objects
    // get hollow handles. Other states draw nothing.
    void DrawTracker(const MaskDC& dc, int state) const;
    // A copy with the same attributes and record, added to the document; nullptr when the
    // document refuses it (the copy is then deleted).
    CDrawObj* Clone(CVantrelDoc& doc) const;
    // The same copy, owned by the caller and in no document.
    virtual std::unique_ptr<CDrawObj> MakeCopy() const = 0;
    // Copies outline, fill and rectangle (and what the class adds) from the source.
    virtual void CopyAttributes(const CDrawObj& source);

    // Pen and brush colours to the nearest entries of the new palette; 0xFFFF stays.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette);

    // The name the object lists show for it: the standard text of a text's first state,
    // a picture's first file, the target mask's name, the tag of kinds 10 to 15, a text
    // display's data block, the recipe, the catalogue function, a help button's help
    // text; "" for the other kinds and for what is not found (DrawObjName.cpp).
    std::string GetObjectName() const;

    // Every view repaints the object's place.
    void Invalidate();
    // The object's sheet, on a double click or the properties command; a mask outside
    // the project's mask directory says so instead.
    virtual void OnOpen(CVantrelView& view);

    // The next drawing measures the text again.
    void ResetCache() { m_nCachedTextHeight = -1; }

    MaskRect m_rect;
    CVantrelDoc* m_pDoc = nullptr;
    // 0 idle, 1 being resized, 2 being moved.
    int m_nEditState = 0;
    int m_bRedrawMark = 0;
    int m_nCachedTextHeight = -1;
    int m_nCachedLeading = 0;
    int m_bFilled = 1;
    std::string m_label;
    int m_nKind = 0;
    int m_nGroupId = kNoGroup;
    int m_bHasLine = 1;
    MaskPen m_line;
    MaskBrush m_fill;

protected:
    // For loading: no record, the defaults of the table.
    CDrawObj();
    // A new object of that kind with the default record of the kind.
    CDrawObj(const MaskRect& rect, int kind);
    // The box of a handle, as hit tests take it.
    virtual MaskRect HandleBox(int handle) const;
    void MarkModified();

private:
    static uint64_t NextId();
    void ExchangeOutlineAndFill(platform::Archive& archive);
    void ExchangeGroupId(platform::Archive& archive, uint16_t kindWord);
    void ConvertOldCurveRecord();

    uint64_t m_id;
    std::vector<std::unique_ptr<CVfObject>> m_properties;
};

// The property record a new object of that kind gets (constructed with its default
// states); nullptr for shapes and kinds without one.
std::unique_ptr<CVfObject> CreatePropertyRecord(int kind);
// A copy of a record of the same class (each record's Assign).
std::unique_ptr<CVfObject> CopyPropertyRecord(const CVfObject& record);

// Unites the object's normalised rectangle into rect.
void UnionObjectRect(const CDrawObj& object, MaskRect& rect);
