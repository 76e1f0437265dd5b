/*
 * Compiles the static objects of a mask into archive records and removes objects without a size
 * from the document. CompileStaticObjects goes through the objects in document order, chooses a
 * compile function by kind and widens the document's used rectangle for each object written. The
 * compile functions take the record length from the context's type sizes, convert the geometry and
 * serialize the record. They do not test for an empty size themselves, so the removal has to run
 * first if such objects are to stay out of the archive.
 */
#include "designer/compiler/StaticObjectCompile.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/compiler/SObjBmp.h"
#include "designer/compiler/SObjEllipse.h"
#include "designer/compiler/SObjLine.h"
#include "designer/compiler/SObjPolygon.h"
#include "designer/compiler/SObjRRect.h"
#include "designer/compiler/SObjRect.h"
#include "designer/compiler/SObjText.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfText.h"
#include "platform/Archive.h"

namespace {

// Type-size entries of the static records and of a point.
constexpr int kPointSize = 0;
constexpr int kLineSize = 4;
constexpr int kRectSize = 5;
constexpr int kRoundRectSize = 6;
constexpr int kEllipseSize = 7;
constexpr int kPolygonSize = 8;
constexpr int kTextSize = 9;
constexpr int kBitmapSize = 10;
// Static pictures are compiled without a frame and without their state's picture flag.
constexpr int kPictureFrameStyle = 2;

uint16_t TypeSize(const CCompileContext& context, int entry)
{
    return context.m_typeSizes.Get(entry);
}

// A record has one byte per colour, so only the low eight bits are kept: 0x0107 becomes 0x07.
uint8_t LowByte(uint32_t value)
{
    return static_cast<uint8_t>(value);
}

// Outline and fill of a rectangle, rounded rectangle, ellipse or polygon.
void FillShape(const CDrawObj& object, CSObjShape& shape)
{
    shape.m_lineWidth = static_cast<uint16_t>(object.GetLineWidth());
    shape.m_lineColor = LowByte(object.GetLineColor());
    // Without a fill the fill colour stays 0, which could also be a colour, so the flag alone
    // tells the two cases apart.
    if (object.m_bFilled)
        shape.m_fillColor = LowByte(object.GetFillColor());
    else
        shape.m_flags = CSObjShape::kNoFill;
}

void WriteThinLine(const CDrawObj& object, platform::Archive& archive, const CCompileContext& context)
{
    CSObjLine line;
    line.m_length = TypeSize(context, kLineSize);
    // Widths of 0 and below arrive here too and are stored as 1.
    line.m_lineWidth = 1;
    line.m_lineColor = LowByte(object.GetLineColor());
    const MaskRect& r = object.m_rect;
    MakeCompiledPoints(r.left, r.top, r.right, r.bottom, line.m_start, line.m_end);
    // The stored line runs from left to right, and a vertical one from the smaller y to the
    // larger. Converted points (50,10) and (20,40) are swapped, so the line starts at (20,40).
    if ((line.m_start.m_x == line.m_end.m_x && line.m_start.m_y > line.m_end.m_y) || line.m_start.m_x > line.m_end.m_x)
        std::swap(line.m_start, line.m_end);
    line.Serialize(archive);
}

// A thick horizontal or vertical line is a filled rectangle widened on the absolute
// values; the converter takes absolute values again.
void WriteStraightThickLine(const CDrawObj& object, int width, platform::Archive& archive,
                            const CCompileContext& context)
{
    CSObjRect rect;
    rect.m_length = TypeSize(context, kRectSize);
    rect.m_lineColor = LowByte(object.GetLineColor());
    rect.m_fillColor = rect.m_lineColor;
    // The sign of y must go before the widening. Widening -10 by 5 directly would give -12 and -7,
    // which the converter would turn into 12 and 7, with top and bottom reversed.
    MaskRect r{object.m_rect.left, std::abs(object.m_rect.top), object.m_rect.right, std::abs(object.m_rect.bottom)};
    // The odd unit of a width goes to the right or the bottom: at x 20 and width 5 the rectangle
    // runs from 18 to 23, at width 4 from 18 to 22.
    if (r.left == r.right) {
        r.left -= width / 2;
        r.right += (width + 1) / 2;
    } else {
        r.top -= width / 2;
        r.bottom += (width + 1) / 2;
    }
    MakeCompiledRect(r, rect.m_rect);
    rect.Serialize(archive);
}

// Keeps the low 16 bits of each coordinate, so a negative value must be made positive by the
// caller: -5 would become 65531.
CCoPnt CutPoint(int x, int y)
{
    CCoPnt point;
    point.m_x = static_cast<uint16_t>(x);
    point.m_y = static_cast<uint16_t>(y);
    return point;
}

// A thick oblique line is a four-point polygon around it: half the width across the line
// at each end, the cosine part in y and the sine part in x.
void WriteObliqueThickLine(const CDrawObj& object, int width, platform::Archive& archive,
                           const CCompileContext& context)
{
    const int left = object.m_rect.left;
    const int right = object.m_rect.right;
    const int top = std::abs(object.m_rect.top);
    const int bottom = std::abs(object.m_rect.bottom);
    // With absolute differences the angle lies between 0 and 90 degrees, so sine and cosine are
    // not negative; the line's direction comes back through the signs of xs and yc.
    const double angle = std::atan2(std::abs(bottom - top), std::abs(right - left));
    // Half the width is rounded to the nearest whole number by the added 1.0. From (100,100) to
    // (130,140) with width 10 the cosine is 0.6 and the sine 0.8, which gives c = 3 and s = 4.
    const int c = static_cast<int>((std::cos(angle) * width + 1.0) / 2.0);
    const int s = static_cast<int>((std::sin(angle) * width + 1.0) / 2.0);
    // When the line runs backwards on one axis, that part changes its sign, which keeps the offset
    // at right angles to the line.
    const int xs = left <= right ? s : -s;
    const int yc = top <= bottom ? c : -c;
    CSObjPolygon polygon;
    polygon.m_length = static_cast<uint16_t>(TypeSize(context, kPolygonSize) + 4 * TypeSize(context, kPointSize));
    polygon.m_lineColor = LowByte(object.GetLineColor());
    polygon.m_fillColor = polygon.m_lineColor;
    polygon.m_pointCount = 4;
    // The corners go round the outline, two at the start and two at the end; another order would
    // make the sides cross. The line from (100,100) to (130,140) with width 10 gives (96,103),
    // (104,97), (134,137) and (126,143).
    polygon.m_points = {CutPoint(left - xs, top + yc), CutPoint(left + xs, top - yc), CutPoint(right + xs, bottom - yc),
                        CutPoint(right - xs, bottom + yc)};
    polygon.Serialize(archive);
}

// Width decides before direction. A line of width 1 stays a line record at any slope; with width
// 5, one from (10,20) to (80,20) becomes a rectangle and one from (10,20) to (80,60) a polygon.
void CompileLine(const CDrawObj& object, platform::Archive& archive, const CCompileContext& context)
{
    const int width = object.GetLineWidth();
    const MaskRect& r = object.m_rect;
    if (width <= 1)
        WriteThinLine(object, archive, context);
    else if (r.top == r.bottom || r.left == r.right)
        WriteStraightThickLine(object, width, archive, context);
    else
        WriteObliqueThickLine(object, width, archive, context);
}

// Record must derive from CSObjShape and have an m_rect and a Serialize. The type word comes from
// its constructor, so sizeEntry has to be the entry that belongs to the same record type.
template <class Record>
void CompileBox(const CDrawObj& object, int sizeEntry, platform::Archive& archive, const CCompileContext& context)
{
    Record record;
    record.m_length = TypeSize(context, sizeEntry);
    FillShape(object, record);
    MakeCompiledRect(object.m_rect, record.m_rect);
    record.Serialize(archive);
}

void CompileRoundRect(const CDrawObj& object, platform::Archive& archive, const CCompileContext& context)
{
    CSObjRRect record;
    record.m_length = TypeSize(context, kRoundRectSize);
    FillShape(object, record);
    // An object of another class keeps the record's default roundness and is still written.
    if (const auto* shape = dynamic_cast<const CDrawRect*>(&object))
        record.m_roundness = CutPoint(shape->m_corner.x, shape->m_corner.y);
    MakeCompiledRect(object.m_rect, record.m_rect);
    record.Serialize(archive);
}

void CompilePolygon(const CDrawObj& object, platform::Archive& archive, const CCompileContext& context)
{
    CSObjPolygon record;
    FillShape(object, record);
    if (const auto* polygon = dynamic_cast<const CDrawPoly*>(&object))
        for (const MaskPoint& point : polygon->Points())
            record.m_points.push_back(CutPoint(point.x, std::abs(point.y)));
    // The count is taken after the loop because the length depends on it: five points add five
    // point sizes to the fixed polygon size.
    record.m_pointCount = static_cast<uint16_t>(record.m_points.size());
    record.m_length =
        static_cast<uint16_t>(TypeSize(context, kPolygonSize) + record.m_pointCount * TypeSize(context, kPointSize));
    record.Serialize(archive);
}

// Null when there are no states; the callers then leave the text or picture reference at its
// default. The pointer belongs to the list and must not outlive it.
CStateVfObject* FirstState(StateList& states)
{
    return states.empty() ? nullptr : states.front().get();
}

void CompileText(CDrawObj& object, platform::Archive& archive, CCompileContext& context)
{
    CSObjText record;
    record.m_length = TypeSize(context, kTextSize);
    MakeCompiledRect(object.m_rect, record.m_rect);
    auto* properties = object.PropertiesAs<CVfText>();
    // Without properties or a state the record is still written, with its rectangle and a default
    // text reference, so the object keeps its place in the section.
    if (CStateVfObject* state = properties ? FirstState(properties->m_states) : nullptr)
        MakeCompiledText(context, *state, record.m_text, context.m_fonts, object, ObjectPositionText(object));
    record.Serialize(archive);
}

void CheckStaticPicture(CVantrelDoc& document, CStateVfObject& state, const CDrawObj& object,
                        CCompileContext& context)
{
    const std::string position = ObjectPositionText(object);
    // At most one message is logged per picture, and a missing picture comes before an empty name.
    if (IsPictureMissing(state))
        context.CompileLogLine(FormatResString(431, {state.m_name, position}), CCompileContext::kError);
    else if (state.m_name.empty())
        context.CompileLogLine(FormatResString(746, {GetObjectTypeText(object.m_nKind), position}),
                               CCompileContext::kWarning);
    // Runs whatever was logged above, and before CompileBitmap passes the state's name on, so that
    // a changed picture is reloaded first.
    ReloadChangedPicture(state, &document);
}

void CompileBitmap(CVantrelDoc& document, CDrawObj& object, platform::Archive& archive, CCompileContext& context)
{
    CSObjBmp record;
    record.m_length = TypeSize(context, kBitmapSize);
    MakeCompiledRect(object.m_rect, record.m_rect);
    auto* properties = object.PropertiesAs<CVfBitmap>();
    if (CStateVfObject* state = properties ? FirstState(properties->m_states) : nullptr) {
        CheckStaticPicture(document, *state, object, context);
        MakeCompiledBitmap(context, state->m_name, state->m_font, state->m_fontSize, state->m_align,
                           state->m_backColor, record.m_bitmap, object.m_rect, kPictureFrameStyle, 0);
    }
    record.Serialize(archive);
}

// False for the kinds the static section does not hold.
bool CompileStaticObject(CVantrelDoc& document, CDrawObj& object, platform::Archive& archive,
                         CCompileContext& context)
{
    switch (object.m_nKind) {
    case ObjectKind::Text:
        CompileText(object, archive, context);
        return true;
    case ObjectKind::Line:
        CompileLine(object, archive, context);
        return true;
    case ObjectKind::Rectangle:
        CompileBox<CSObjRect>(object, kRectSize, archive, context);
        return true;
    case ObjectKind::RoundedRectangle:
        CompileRoundRect(object, archive, context);
        return true;
    case ObjectKind::Ellipse:
        CompileBox<CSObjEllipse>(object, kEllipseSize, archive, context);
        return true;
    case ObjectKind::Polygon:
        CompilePolygon(object, archive, context);
        return true;
    case ObjectKind::Bitmap:
        CompileBitmap(document, object, archive, context);
        return true;
    // The false result also keeps the object's rectangle out of the used area in
    // CompileStaticObjects.
    default:
        return false;
    }
}

// Both extents must be zero: a horizontal line has equal top and bottom and is still visible.
bool IsEmptyLine(const CDrawObj& object)
{
    const MaskRect& r = object.m_rect;
    return object.m_nKind == ObjectKind::Line && r.left == r.right && r.top == r.bottom;
}

// One side of zero length is enough here. Lines are left to IsEmptyLine, and polygons are not
// judged by their rectangle at all.
bool HasNoArea(const CDrawObj& object)
{
    const MaskRect& r = object.m_rect;
    return object.m_nKind != ObjectKind::Line && object.m_nKind != ObjectKind::Polygon &&
           (r.left == r.right || r.top == r.bottom);
}

}  // namespace

void CompileStaticObjects(CVantrelDoc& document, platform::Archive& archive, CCompileContext& context)
{
    for (const auto& object : document.Objects())
        if (CompileStaticObject(document, *object, archive, context))
            UnionObjectRect(*object, document.m_usedRect);
}

void RemoveEmptyStaticObjects(CVantrelDoc& document, CCompileContext& context)
{
    // The index advances only when the object stays. After a removal the next object has moved up
    // to the same index, and stepping on would skip it.
    for (size_t i = 0; i < document.Objects().size();) {
        CDrawObj& object = *document.Objects()[i];
        // The kind is tested first because RemoveObjectWithoutSize itself accepts dynamic objects
        // as well.
        if (!ObjectKind::IsStatic(object.m_nKind) || !RemoveObjectWithoutSize(document, object, context))
            ++i;
    }
}

bool RemoveObjectWithoutSize(CVantrelDoc& document, CDrawObj& object, CCompileContext& context)
{
    // The texts are made only for a warning: every object of every mask passes here.
    const bool noArea = HasNoArea(object);
    if (!noArea && !IsEmptyLine(object))
        return false;
    std::string size;
    const std::string position = ObjectPositionText(object, &size);
    if (noArea)
        context.CompileLogLine(FormatResString(889, {GetObjectTypeText(object.m_nKind), position, size}),
                               CCompileContext::kWarning);
    else
        context.CompileLogLine(FormatResString(890, {position}), CCompileContext::kWarning);
    // The texts above need the object, so the removal comes last. After a true result the caller
    // must not use its reference again.
    document.RemoveObject(&object, true);
    return true;
}
