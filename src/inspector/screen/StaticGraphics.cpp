/*
 * Paints a mask's fixed drawing by walking a run of records, each led by its length and type.
 * DrawStaticGraphics checks that a record fits and wraps it in a StaticRecord, and DrawRecord
 * picks the drawing function by type. Shapes go straight to the shared g_graphic, while texts and
 * pictures go through the painter. Later records paint over earlier ones, and each function sets
 * the line size and colours it needs, because these stay set from one record to the next.
 */
#include "inspector/screen/StaticGraphics.h"

#include <vector>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskRecord.h"
#include "inspector/screen/ObjectPainter.h"

namespace {

enum StaticType : uint16_t { Line = 2, Rectangle = 3, RoundRect = 4, Ellipse = 5, Polygon = 6, Text = 7, Picture = 8 };

constexpr uint8_t kNoFill = 0x04;
constexpr size_t kRecordHead = 4;

// One static record, bounded by its length.
struct StaticRecord {
    const uint8_t* bytes;
    size_t size;

    // Reads past the record give 0, so a short shape record yields zero coordinates instead of
    // bytes of its neighbour.
    uint8_t Byte(size_t at) const { return at < size ? bytes[at] : 0; }
    // Low byte first: the bytes 44 and 1 give 300.
    uint16_t Word(size_t at) const { return static_cast<uint16_t>(Byte(at) | Byte(at + 1) << 8); }
    int16_t Signed(size_t at) const { return static_cast<int16_t>(Word(at)); }
    PanelRect Rect(size_t at) const { return PanelRect{Signed(at), Signed(at + 2), Signed(at + 4), Signed(at + 6)}; }
    // These four fit the shape records only; text and picture records hold their rectangle from
    // byte 4 on.
    int Width() const { return Word(4); }
    int LineColor() const { return Byte(6); }
    int FillColor() const { return Byte(7); }
    bool NoFill() const { return (Byte(8) & kNoFill) != 0; }
};

int16_t S16(int value)
{
    return static_cast<int16_t>(value);
}

// Shapes with both corners in one place are skipped, which includes a rectangle read as all zeros.
bool IsPoint(const PanelRect& r)
{
    return r.x1 == r.x2 && r.y1 == r.y2;
}

// The member pointer lets rectangle and ellipse share the steps. The line size goes back to 1
// first, since the previous outline may have left a wider one.
void FillShape(const StaticRecord& r, const PanelRect& rect, void (CGraphicInterface::*fill)(const PanelRect&))
{
    if (r.NoFill())
        return;
    g_graphic->SetLineSize(1, 1);
    g_graphic->SetFillColor(r.FillColor());
    (g_graphic->*fill)(rect);
}

void Outline(const StaticRecord& r)
{
    g_graphic->SetLineSize(r.Width(), r.Width());
    g_graphic->SetColor(r.LineColor());
}

void DrawLineRecord(const StaticRecord& r)
{
    const PanelRect p = r.Rect(8);
    if (IsPoint(p) || r.Width() == 0)
        return;
    Outline(r);
    g_graphic->DrawLineP(PanelPoint{p.x1, p.y1}, PanelPoint{p.x2, p.y2});
}

// The outline lies inside the filled area by half its width.
void DrawRectangleRecord(const StaticRecord& r)
{
    const PanelRect rect = r.Rect(10);
    if (IsPoint(rect))
        return;
    FillShape(r, rect, &CGraphicInterface::FillRectR);
    const int w = r.Width();
    if (w <= 0)
        return;
    // An even width has no middle pixel, so the far edges move out by one. For x from 10 to 50,
    // width 3 draws from 11 to 49 and width 4 from 12 to 49.
    const int even = w % 2 == 0 ? 1 : 0;
    Outline(r);
    g_graphic->DrawRectR(PanelRect{S16(rect.x1 + w / 2), S16(rect.y1 + w / 2), S16(rect.x2 - w / 2 + even),
                                   S16(rect.y2 - w / 2 + even)});
}

void DrawRoundRectRecord(const StaticRecord& r)
{
    const PanelRect stored = r.Rect(14);
    if (IsPoint(stored))
        return;
    const int half = r.Width() / 2;
    // Unlike the plain rectangle, fill and outline share this reduced area. For x from 10 to 50
    // and width 4 it runs from 12 to 47; a far coordinate not above half + 2 becomes 0.
    const PanelRect rect{S16(stored.x1 + half), S16(stored.y1 + half),
                         S16(half + 2 < stored.x2 ? stored.x2 - half - 1 : 0),
                         S16(half + 2 < stored.y2 ? stored.y2 - half - 1 : 0)};
    const PanelPoint corner{r.Signed(10), r.Signed(12)};
    if (!r.NoFill()) {
        g_graphic->SetLineSize(1, 1);
        g_graphic->SetFillColor(r.FillColor());
        g_graphic->FillRoundRect(rect, corner);
    }
    if (r.Width() <= 0)
        return;
    Outline(r);
    g_graphic->DrawRoundRect(rect, corner);
}

void DrawEllipseRecord(const StaticRecord& r)
{
    const PanelRect rect = r.Rect(10);
    if (IsPoint(rect))
        return;
    FillShape(r, rect, &CGraphicInterface::FillEllipse);
    const int half = r.Width() / 2;
    if (r.Width() <= 0)
        return;
    Outline(r);
    // The fill took the whole rectangle; the outline is drawn inside it, from 12 to 47 for x from
    // 10 to 50 and width 4.
    g_graphic->DrawEllipse(PanelRect{S16(rect.x1 + half), S16(rect.y1 + half),
                                     S16(half + 1 < rect.x2 ? rect.x2 - (half + 1) : 0),
                                     S16(half + 1 < rect.y2 ? rect.y2 - (half + 1) : 0)});
}

void DrawPolygonRecord(const StaticRecord& r)
{
    // The points start at byte 12 with four bytes each, so three points need a record of 24 bytes.
    const size_t count = r.Word(10);
    // Points beyond the record are not read.
    if (count == 0 || 12 + count * 4 > r.size)
        return;
    std::vector<PanelPoint> points(count);
    for (size_t i = 0; i < count; ++i)
        points[i] = PanelPoint{r.Signed(12 + i * 4), r.Signed(14 + i * 4)};
    g_graphic->DrawPolygon(points.data(), static_cast<int>(count), r.NoFill(), r.LineColor(), r.FillColor(),
                           r.Width());
}

void DrawTextRecord(CObjectPainter& painter, const StaticRecord& r, bool printing)
{
    const PanelRect rect = r.Rect(4);
    // The style is read directly from the record's bytes, without the bounds check of Byte(), so
    // all of it must fit.
    if (rect.x1 >= rect.x2 || rect.y1 >= rect.y2 || r.size < 12 + STextStyle::kSize)
        return;
    const STextStyle style = STextStyle::Read(r.bytes + 12);
    std::string text;
    if (painter.ProjectText(style.textNumber, text))
        painter.DrawTextInObject(CObjectPainter::kNoPosition, rect, style, text, false, SDisplayOverride{}, printing,
                                 true);
}

void DrawPictureRecord(CObjectPainter& painter, const StaticRecord& r)
{
    if (r.size < 12 + SPictureDescriptor::kSize)
        return;
    painter.DrawObjectPicture(CObjectPainter::kNoPosition, r.Rect(4), SPictureDescriptor::Read(r.bytes + 12),
                              SDisplayOverride{}, false, true);
}

void DrawRecord(CObjectPainter& painter, const StaticRecord& r, bool printing)
{
    // An unknown type draws nothing, and the walk goes on behind it by its length.
    switch (r.Word(2)) {
    case Line: DrawLineRecord(r); break;
    case Rectangle: DrawRectangleRecord(r); break;
    case RoundRect: DrawRoundRectRecord(r); break;
    case Ellipse: DrawEllipseRecord(r); break;
    case Polygon: DrawPolygonRecord(r); break;
    case Text: DrawTextRecord(painter, r, printing); break;
    case Picture: DrawPictureRecord(painter, r); break;
    default: break;
    }
}

}  // namespace

void DrawStaticGraphics(CObjectPainter& painter, const CMaskRecord& mask, bool printing)
{
    if (!g_graphic)
        return;
    if (!mask.HasNoBackgroundFill()) {
        g_graphic->SetFillColor(mask.BackgroundColor());
        g_graphic->ClearPage();
    }
    const std::vector<uint8_t>& part = mask.StaticPart();
    size_t at = 0;
    for (unsigned n = 0; n < mask.StaticCount(); ++n) {
        if (at + kRecordHead > part.size())
            return;
        // The length counts 16-bit words and includes the head: 10 means 20 bytes. A size below
        // the head ends the walk, as a length of 0 would never move on to the next record.
        const size_t size = (part[at] | part[at + 1] << 8) * 2u;
        if (size < kRecordHead || at + size > part.size())
            return;
        DrawRecord(painter, StaticRecord{part.data() + at, size}, printing);
        at += size;
    }
    g_graphic->SetLineSize(1, 1);
}
