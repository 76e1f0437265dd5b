/*
 * Draws lines, shapes, text and pictures on a set of off-screen pages, using a palette and a font
 * table, and shows the display page through Paint. Init must succeed first: it loads the palette,
 * defines font 0 and then creates the pages, which start with that font. Drawing goes to the
 * active page with the current colour, mode, pattern and line width; shapes add the page's origin,
 * and the outline and fill helpers ask the host for a repaint through Drawn. The host also
 * supplies the cycle timer, message handling, sound and error boxes.
 */
#include "inspector/screen/GdiGraphicInterface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QFontMetrics>
#include <QPen>
#include <QPolygonF>

#include "inspector/screen/GraphicHost.h"
#include "inspector/screen/PanelPicture.h"
#include "inspector/screen/ScreenTexts.h"
#include "platform/Format.h"
#include "platform/IndexedPicture.h"

namespace {

constexpr int kMaxPaletteCount = 256;
constexpr int kMaxPatternCount = 4;
constexpr int kSystemFontSize = 12;
constexpr int kSystemFontCharset = 1;
constexpr int kWideScreen = 640;
constexpr int kStripHeightWide = 40;
constexpr int kStripHeightNarrow = 60;
constexpr int kStripMargin = 20;
constexpr int kVgaHeight = 480;
// Upper limit of one ProcessMessages call in Delay, so the clock is looked at again between short
// waits.
constexpr int kLongestPumpMs = 10;

QPen WidePen(int width)
{
    // White only marks the shape; the colour to paint travels separately in the PaintStyle given
    // to PaintShape.
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A rectangle from x1, y1 to x2 - 1, y2 - 1, whatever order the corners come in.
QRect NormalizedBox(int x1, int y1, int x2, int y2)
{
    // QRect takes its second corner as inclusive, hence the - 1: corners 10 and 20 cover pixels 10
    // to 19, a width of 10. Equal corners give a width of 0, which the isEmpty checks of the
    // callers drop.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

// Lines end at a line feed, a form feed or CR LF, where the object texts count them.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a CR directly before a line feed is dropped; any other CR stays in the line.
        if (c == QChar('\r') && i + 1 < text.size() && text[i + 1] == QChar('\n'))
            continue;
        if (c == QChar('\n') || c == QChar('\f')) {
            lines.push_back(line);
            line.clear();
            continue;
        }
        line.push_back(c);
    }
    // The rest is added even when empty, so an empty text counts as one line and a trailing line
    // feed adds an empty last line.
    lines.push_back(line);
    return lines;
}

int LineStep(const QFontMetrics& metrics)
{
    // QFontMetrics leaves the leading out of height(), so it is added to get from one baseline to
    // the next.
    return metrics.height() + metrics.leading();
}

int WidestLine(const QFontMetrics& metrics, const QStringList& lines)
{
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

}  // namespace

// Without a host the default one steps in, so m_host can be used everywhere without a null check.
// The host is not owned here and has to outlive this object.
CGdiGraphicInterface::CGdiGraphicInterface(CGraphicHost* host) : m_host(host ? host : &DefaultGraphicHost()) {}

CGdiGraphicInterface::~CGdiGraphicInterface() = default;

QRgb CGdiGraphicInterface::Rgb(int index) const
{
    // An index outside the palette paints black instead of reading past m_palette.
    if (!IsColor(index))
        return qRgb(0, 0, 0);
    const PaletteEntry& entry = m_palette[static_cast<size_t>(index)];
    return qRgb(entry.red, entry.green, entry.blue);
}

PaintStyle CGdiGraphicInterface::PenStyle() const
{
    // Lines take pattern 0 whatever m_fillPattern holds; only BrushStyle passes the pattern on.
    return PaintStyle{Rgb(m_color), m_drawMode, 0};
}

PaintStyle CGdiGraphicInterface::BrushStyle() const
{
    return PaintStyle{Rgb(m_fillColor), m_drawMode, m_fillPattern};
}

// The shift from caller to page coordinates, kept separately for each page. Lines, rectangles,
// ellipses and polygons add it, while pixels, text, page copies and bitmaps take page coordinates
// as they are given.
QPoint CGdiGraphicInterface::Offset() const
{
    const Origin& origin = m_origins[static_cast<size_t>(m_activePage)];
    return QPoint(origin.x, origin.y);
}

QRect CGdiGraphicInterface::OffsetRect(const PanelRect& rect) const
{
    return NormalizedBox(rect.x1, rect.y1, rect.x2, rect.y2).translated(Offset());
}

void CGdiGraphicInterface::Drawn() const
{
    m_host->RequestRepaint();
}

int CGdiGraphicInterface::SetActivePage(int page)
{
    if (!IsPageNumber(page))
        return 0;
    // The old page is returned so that a caller can put it back later; the colour and mode setters
    // below work the same way.
    return std::exchange(m_activePage, page);
}

int CGdiGraphicInterface::SetDrawMode(int mode)
{
    if (mode < DrawMode::Black || mode > DrawMode::White)
        return 0;
    // White is accepted but stored as Copy, so a later call returns Copy as the previous mode.
    return std::exchange(m_drawMode, mode == DrawMode::White ? DrawMode::Copy : mode);
}

int CGdiGraphicInterface::SetColor(int index)
{
    return IsColor(index) ? std::exchange(m_color, index) : 0;
}

int CGdiGraphicInterface::SetFillColor(int index)
{
    return IsColor(index) ? std::exchange(m_fillColor, index) : 0;
}

void CGdiGraphicInterface::SetLineSize(int parameter, int width)
{
    // The parameter is only kept for GetLineSize; the strokes in this code go by m_lineWidth.
    m_lineParameter = parameter;
    m_lineWidth = width;
}

void CGdiGraphicInterface::GetLineSize(int* parameter, int* width)
{
    if (parameter)
        *parameter = m_lineParameter;
    if (width)
        *width = m_lineWidth;
}

void CGdiGraphicInterface::PutPixel(int x, int y)
{
    // The draw mode is that of lines and areas; a pixel takes the colour as it is.
    if (CMemoryCanvas* page = Active())
        PlotPixel(page->Image(), x, y, PaintStyle{Rgb(m_color), DrawMode::Copy, 0});
}

int CGdiGraphicInterface::SetTextAlign(int horizontal, int vertical)
{
    // Both parts share one value: the low two bits hold the horizontal alignment, which the text
    // code reads with & 3. Unlike the colour setters, this returns the new value, not the previous
    // one.
    m_textAlign = horizontal | vertical;
    return m_textAlign;
}

void CGdiGraphicInterface::SetOrigin(int x, int y)
{
    const CMemoryCanvas* page = Active();
    const int width = page ? page->Width() : 0;
    const int height = page ? page->Height() : 0;
    // The origin is stored negated because Offset adds it: after SetOrigin(100, 50) the point 110,
    // 60 lands on page pixel 10, 10. The last two values are the page's far edges in the shifted
    // coordinates, taken from a size of 0 when there is no page.
    m_origins[static_cast<size_t>(m_activePage)] = Origin{-x, -y, width - x, height - y};
}

int CGdiGraphicInterface::SelectFont(int font)
{
    CMemoryCanvas* page = Active();
    if (!page || !IsFontNumber(font))
        return 0;
    const std::optional<FontDefinition>& definition = m_fonts[static_cast<size_t>(font)];
    // The number alone is not enough: a font deleted and defined again keeps its number but gets a
    // new generation, and then the page must take it anew.
    if (definition && page->FontNumber() == font && page->FontDef().generation == definition->generation)
        return 1;
    // An empty slot still changes the page, to the system font, although the result is 0.
    if (!definition) {
        page->SetSystemFont();
        return 0;
    }
    page->SetFont(*definition, font);
    return 1;
}

int CGdiGraphicInterface::GetFontDescent()
{
    const CMemoryCanvas* page = Active();
    return page ? QFontMetrics(page->Font()).descent() : 0;
}

int CGdiGraphicInterface::GetFontAscent()
{
    const CMemoryCanvas* page = Active();
    return page ? QFontMetrics(page->Font()).ascent() : 0;
}

int CGdiGraphicInterface::InternalLeading(const CMemoryCanvas& page) const
{
    const QFontMetrics metrics(page.Font());
    // The part of ascent plus descent that exceeds the character size. With ascent 13, descent 3
    // and a pixel size of 13 it is 3, and GetFontCapHeight then gives 10. It is held at 0 for
    // fonts whose metrics are smaller than their size.
    return std::max(0, metrics.ascent() + metrics.descent() - page.Font().pixelSize());
}

int CGdiGraphicInterface::GetFontCapHeight()
{
    const CMemoryCanvas* page = Active();
    return page ? QFontMetrics(page->Font()).ascent() - InternalLeading(*page) : 0;
}

int CGdiGraphicInterface::GetFontHeight()
{
    const CMemoryCanvas* page = Active();
    return page ? QFontMetrics(page->Font()).height() : 0;
}

int CGdiGraphicInterface::GetTextWidth(std::string_view text)
{
    const CMemoryCanvas* page = Active();
    if (!page)
        return 0;
    // The text is decoded with the page's character set and measured as a single run; line ends
    // are not split here as they are in DrawText.
    return QFontMetrics(page->Font()).horizontalAdvance(page->FontDef().Decode(text));
}

int CGdiGraphicInterface::GetPageWidth(int page)
{
    const CMemoryCanvas* canvas = Page(page);
    return canvas ? canvas->Width() : 0;
}

int CGdiGraphicInterface::GetPageHeight(int page)
{
    const CMemoryCanvas* canvas = Page(page);
    return canvas ? canvas->Height() : 0;
}

int CGdiGraphicInterface::GetPixel(int x, int y)
{
    const CMemoryCanvas* page = Active();
    if (!page || !page->Image().rect().contains(x, y))
        return 0;
    // The mask removes the alpha byte of the QImage pixel, leaving the plain colour for the search
    // in m_paletteColors. A point outside the page has already returned 0, the same value as
    // palette index 0.
    return platform::NearestColorIndex(m_paletteColors, page->Image().pixel(x, y) & 0x00FFFFFFu);
}

void CGdiGraphicInterface::GetPageRect(PanelRect* rect, int page)
{
    if (!rect)
        return;
    *rect = PanelRect{0, 0, static_cast<int16_t>(GetPageWidth(page)), static_cast<int16_t>(GetPageHeight(page))};
}

void CGdiGraphicInterface::GetOverlayRect(PanelRect* rect)
{
    if (rect)
        *rect = m_overlay;
}

void CGdiGraphicInterface::GetPaletteColor(PaletteEntry* entry, int index)
{
    // A bad index leaves the caller's entry unchanged, so it should hold a sensible value before
    // the call.
    if (entry && IsColor(index))
        *entry = m_palette[static_cast<size_t>(index)];
}

void CGdiGraphicInterface::StrokeLine(QImage& page, QPoint from, QPoint to, const PaintStyle& style, int width) const
{
    // Widths of 0 and below count as thin lines too.
    if (width <= 1) {
        ThinLine(page, from.x(), from.y(), to.x(), to.y(), style);
        return;
    }
    // The bounds must hold the whole stroke: round caps reach half the width beyond the end
    // points, so growing the box by the full width on each side leaves room to spare.
    const QRect bounds = QRect(from, to).normalized().adjusted(-width, -width, width, width);
    PaintShape(page, bounds, style, [&](QPainter& painter) {
        painter.setPen(WidePen(width));
        painter.drawLine(from, to);
    });
}

void CGdiGraphicInterface::DrawLineP(const PanelPoint& from, const PanelPoint& to)
{
    DrawLine(from.x, from.y, to.x, to.y);
}

void CGdiGraphicInterface::DrawLine(int x1, int y1, int x2, int y2)
{
    CMemoryCanvas* page = Active();
    if (!page)
        return;
    const QPoint offset = Offset();
    StrokeLine(page->Image(), QPoint(x1, y1) + offset, QPoint(x2, y2) + offset, PenStyle(), m_lineWidth);
    Drawn();
}

void CGdiGraphicInterface::MoveTo(int x, int y)
{
    // The position is kept in page coordinates with the origin already added. A SetOrigin between
    // MoveTo and LineTo therefore moves the new end point but not the start.
    m_position = QPoint(x, y) + Offset();
}

void CGdiGraphicInterface::LineTo(int x, int y)
{
    const QPoint end = QPoint(x, y) + Offset();
    if (CMemoryCanvas* page = Active())
        StrokeLine(page->Image(), m_position, end, PenStyle(), m_lineWidth);
    // The position moves on even without a page, so a chain of LineTo calls stays connected.
    m_position = end;
}

// Common path of the outlines: the callback only adds the geometry, while pen, bounds, style and
// repaint are settled here. The box comes with the origin already applied, and an empty one paints
// nothing.
void CGdiGraphicInterface::PaintOutline(const QRect& box, const std::function<void(QPainter&, const QRectF&)>& shape)
{
    CMemoryCanvas* page = Active();
    if (!page || box.isEmpty())
        return;
    const int width = std::max(1, m_lineWidth);
    PaintShape(page->Image(), box.adjusted(-width, -width, width, width), PenStyle(), [&](QPainter& painter) {
        painter.setPen(width == 1 ? QPen(Qt::white, 0) : WidePen(width));
        painter.setBrush(Qt::NoBrush);
        // A pen runs along the rectangle's edges, so the size is one less than the box: a box over
        // pixels 10 to 19 gives edges at 10 and 19. PaintFill passes the full box because an area
        // has no pen.
        shape(painter, QRectF(box.x(), box.y(), box.width() - 1, box.height() - 1));
    });
    Drawn();
}

void CGdiGraphicInterface::PaintFill(const QRect& box, const std::function<void(QPainter&, const QRectF&)>& shape)
{
    CMemoryCanvas* page = Active();
    if (!page || box.isEmpty())
        return;
    PaintShape(page->Image(), box, BrushStyle(), [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        shape(painter, QRectF(box));
    });
    Drawn();
}

void CGdiGraphicInterface::DrawRect(int x1, int y1, int x2, int y2)
{
    const QRect box = NormalizedBox(x1, y1, x2, y2).translated(Offset());
    CMemoryCanvas* page = Active();
    if (!page || box.isEmpty())
        return;
    // Wide outlines need the painter's pen; thin ones go to ThinRectOutline, which is given the
    // far edges as exclusive, so the + 1 undoes the inclusive right() and bottom() of QRect.
    if (m_lineWidth > 1) {
        PaintOutline(box, [](QPainter& painter, const QRectF& r) { painter.drawRect(r); });
        return;
    }
    ThinRectOutline(page->Image(), box.left(), box.top(), box.right() + 1, box.bottom() + 1, PenStyle());
    Drawn();
}

void CGdiGraphicInterface::DrawRectR(const PanelRect& rect)
{
    DrawRect(rect.x1, rect.y1, rect.x2, rect.y2);
}

void CGdiGraphicInterface::FillRect(int x1, int y1, int x2, int y2)
{
    CMemoryCanvas* page = Active();
    if (!page)
        return;
    const QPoint offset = Offset();
    FillArea(page->Image(), x1 + offset.x(), y1 + offset.y(), x2 + offset.x(), y2 + offset.y(), BrushStyle());
    Drawn();
}

void CGdiGraphicInterface::FillRectR(const PanelRect& rect)
{
    FillRect(rect.x1, rect.y1, rect.x2, rect.y2);
}

void CGdiGraphicInterface::DrawRoundRect(const PanelRect& rect, const PanelPoint& corner)
{
    PaintOutline(OffsetRect(rect), [&](QPainter& painter, const QRectF& r) {
        // The corner gives the full width and height of the corner ellipse, while Qt wants radii.
        // Dividing by 2.0 keeps the half pixel: a corner of 5 gives a radius of 2.5.
        painter.drawRoundedRect(r, corner.x / 2.0, corner.y / 2.0);
    });
}

void CGdiGraphicInterface::FillRoundRect(const PanelRect& rect, const PanelPoint& corner)
{
    PaintFill(OffsetRect(rect), [&](QPainter& painter, const QRectF& r) {
        painter.drawRoundedRect(r, corner.x / 2.0, corner.y / 2.0);
    });
}

void CGdiGraphicInterface::DrawEllipse(const PanelRect& rect)
{
    PaintOutline(OffsetRect(rect), [](QPainter& painter, const QRectF& r) { painter.drawEllipse(r); });
}

void CGdiGraphicInterface::FillEllipse(const PanelRect& rect)
{
    PaintFill(OffsetRect(rect), [](QPainter& painter, const QRectF& r) { painter.drawEllipse(r); });
}

// Works with its own colours and line width and in Copy mode, leaving the current colour, mode and
// pattern out of account. The fill colour is checked only when the polygon is filled, so a hollow
// one may pass any value.
void CGdiGraphicInterface::DrawPolygon(const PanelPoint* points, int count, bool hollow, int lineColor, int fillColor,
                                       int lineWidth)
{
    CMemoryCanvas* page = Active();
    if (!page || !points || count < 2 || !IsColor(lineColor) || (!hollow && !IsColor(fillColor)))
        return;
    const QPoint offset = Offset();
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon.push_back(QPoint(points[i].x, points[i].y) + offset);
    const int width = std::max(1, lineWidth);
    const QRect bounds = polygon.boundingRect().adjusted(-width, -width, width, width);
    // The area comes first so that the outline lies on top of its edge. With the odd-even rule,
    // parts that the polygon covers twice stay unfilled.
    if (!hollow) {
        PaintShape(page->Image(), bounds, PaintStyle{Rgb(fillColor), DrawMode::Copy, 0}, [&](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        });
    }
    const PaintStyle line{Rgb(lineColor), DrawMode::Copy, 0};
    // The modulo joins the last point to the first, so the caller need not repeat the starting
    // point.
    for (int i = 0; i < count; ++i)
        StrokeLine(page->Image(), polygon[i], polygon[(i + 1) % count], line, width);
    Drawn();
}

// Common end of DrawText and DrawTextBox: places each line across the box by its own width and
// moves down by LineStep. Text takes the current colour directly, without the draw mode or the
// fill pattern.
void CGdiGraphicInterface::DrawLines(CMemoryCanvas& page, const QStringList& lines, const QRect& box, int alignment,
                                     bool clip)
{
    const QFontMetrics metrics(page.Font());
    QPainter painter(&page.Image());
    painter.setFont(page.Font());
    painter.setPen(QColor(Rgb(m_color)));
    if (clip)
        painter.setClipRect(box);
    const int horizontal = alignment & 3;
    int top = box.top();
    for (const QString& line : lines) {
        const int width = metrics.horizontalAdvance(line);
        int x = box.left();
        if (horizontal == TextAlign::Centre)
            x = box.left() + (box.width() - width) / 2;
        else if (horizontal == TextAlign::Right)
            x = box.left() + box.width() - width;
        // drawText expects the baseline, so the ascent is added to the top of the line.
        painter.drawText(QPoint(x, top + metrics.ascent()), line);
        top += LineStep(metrics);
    }
    Drawn();
}

int CGdiGraphicInterface::DrawTextBox(std::string_view text, int length, const PanelRect& rect, int alignment, int,
                                      int lineCount)
{
    CMemoryCanvas* page = Active();
    if (!page)
        return 0;
    // The length counts bytes in the font's character set and must be applied before decoding,
    // which can change the number of characters. A negative or too large length takes the whole
    // text.
    if (length >= 0 && static_cast<size_t>(length) < text.size())
        text = text.substr(0, static_cast<size_t>(length));
    const QFontMetrics metrics(page->Font());
    const int internalLeading = InternalLeading(*page);
    // The height comes from the caller's line count, not from the lines found in the text. The
    // last descent is left out, so the block is measured down to the last baseline.
    const int textHeight = lineCount * metrics.height() - metrics.descent();
    // Centres the visible characters, not the font's full cell. With ascent 13, descent 3,
    // internal leading 3, one line and a rectangle 40 high, the text height is 13, the slack 30
    // and the top moves down 12. The capitals then fill rows 15 to 24, with 15 rows free on both
    // sides. Text too high for the rectangle starts at its top edge and is clipped below.
    const int slack = (rect.y2 - rect.y1) + internalLeading - std::abs(textHeight);
    int top = rect.y1;
    if (slack >= 0)
        top += slack / 2 - internalLeading;
    // The alignment outlives this call: the next DrawText uses it too.
    m_textAlign = alignment;
    const QRect box(QPoint(rect.x1, top), QPoint(rect.x2 - 1, rect.y2 - 1));
    DrawLines(*page, SplitLines(page->FontDef().Decode(text)), box, alignment, true);
    return textHeight;
}

int CGdiGraphicInterface::DrawText(int x, int y, std::string_view text)
{
    CMemoryCanvas* page = Active();
    if (!page)
        return 1;
    const QStringList lines = SplitLines(page->FontDef().Decode(text));
    const QFontMetrics metrics(page->Font());
    const int width = WidestLine(metrics, lines);
    const int height = static_cast<int>(lines.size()) * LineStep(metrics);
    // The point is the top left corner of the text block until the alignment moves it. For a block
    // 30 high, bottom alignment puts its top at y - 30 and vertical centring at y - 15.
    QRect box(x, y, width, height);
    if (m_textAlign & TextAlign::VerticalCentre)
        box.translate(0, -height / 2);
    else if (m_textAlign & TextAlign::Bottom)
        box.translate(0, -height);
    if ((m_textAlign & 3) == TextAlign::Centre)
        box.translate(-width / 2, 0);
    else if ((m_textAlign & 3) == TextAlign::Right)
        box.translate(-width, 0);
    // The box is already as wide as the widest line, so aligning again inside it only shifts the
    // shorter lines.
    DrawLines(*page, lines, box, m_textAlign, false);
    return 1;
}

int CGdiGraphicInterface::Init(int width, int height, const PaletteEntry* palette, int paletteCount, const uint8_t*,
                               int patternCount, CGraphicHost* window, const std::string& systemFontFace,
                               int fontCount)
{
    // An existing display page means an earlier Init succeeded; a repeated call changes nothing,
    // not even the host.
    if (m_pages[GraphicPage::Display])
        return 1;
    if (window)
        m_host = window;
    m_origins[GraphicPage::Display] = Origin{0, 0, width, height};
    m_overlay = PanelRect{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    // The patterns are built in; the table only counts.
    if (patternCount >= kMaxPatternCount) {
        m_errorCode = GraphicError::Pattern;
        return 0;
    }
    // A null palette is accepted only with a count of 0, where the range copied below is empty.
    if (paletteCount < 0 || paletteCount > kMaxPaletteCount || (paletteCount > 0 && !palette) || fontCount < 0) {
        m_errorCode = GraphicError::Memory;
        return 0;
    }
    m_palette.assign(palette, palette + paletteCount);
    m_paletteColors.clear();
    for (const PaletteEntry& entry : m_palette)
        m_paletteColors.push_back(platform::MakePictureColor(entry.red, entry.green, entry.blue));
    m_fonts.assign(static_cast<size_t>(fontCount), std::nullopt);
    // Font 0 must exist before the pages, since CreatePage gives it to each new canvas. A font
    // count of 0 fails here, because there is no slot for it.
    if (!DefineFont(0, systemFontFace, kSystemFontSize, kSystemFontCharset)) {
        m_errorCode = GraphicError::SystemFont;
        return 0;
    }
    // A display 640 wide gets a strip of 620 by 40, one 320 wide a strip of 300 by 60.
    const int stripHeight = width >= kWideScreen ? kStripHeightWide : kStripHeightNarrow;
    const bool made = CreatePage(GraphicPage::Display, width, height) &&
                      CreatePage(GraphicPage::Strip, width - kStripMargin, stripHeight) &&
                      CreatePage(GraphicPage::PopupCopy, width, height) &&
                      CreatePage(GraphicPage::Background, width, height) &&
                      CreatePage(GraphicPage::Overlay, width, height);
    if (!made) {
        // Pages made before the failure are dropped as well; a display page left behind would make
        // the next Init report success at once.
        for (auto& page : m_pages)
            page.reset();
        m_errorCode = GraphicError::Graph;
        return 0;
    }
    m_pages[GraphicPage::Display]->Image().fill(Rgb(0));
    m_errorCode = GraphicError::Ready;
    return 1;
}

int CGdiGraphicInterface::CreatePage(int page, int width, int height)
{
    if (!IsPageNumber(page))
        return 0;
    const bool hasFont0 = !m_fonts.empty() && m_fonts[0].has_value();
    // The number -1 stands for a font outside the table, so RefreshPagesOfFont does not match such
    // a page.
    auto canvas = std::make_unique<CMemoryCanvas>(width, height, hasFont0 ? *m_fonts[0] : SystemFontDefinition(),
                                                  hasFont0 ? 0 : -1);
    auto& slot = m_pages[static_cast<size_t>(page)];
    // An earlier page in the slot is replaced, and it is gone even when the new canvas turns out
    // invalid.
    slot = canvas->IsValid() ? std::move(canvas) : nullptr;
    return slot ? 1 : 0;
}

int CGdiGraphicInterface::DeletePage(int page)
{
    if (!Page(page))
        return 0;
    m_pages[static_cast<size_t>(page)].reset();
    return 1;
}

int CGdiGraphicInterface::SavePageAsBitmap(int page, const std::string& file)
{
    const CMemoryCanvas* canvas = Page(page);
    if (!canvas)
        return 0;
    CPanelPicture picture;
    return picture.Save(file, canvas->Image(), m_palette);
}

void CGdiGraphicInterface::CopyPage(int destination, int source, int x1, int y1, int x2, int y2, int dx, int dy)
{
    CMemoryCanvas* target = Page(destination);
    const CMemoryCanvas* from = Page(source);
    if (!target || !from)
        return;
    const QRect wanted(x1, y1, x2 - x1, y2 - y1);
    const QRect area = wanted.intersected(from->Image().rect());
    if (area.isEmpty())
        return;
    // A copy first, so that overlapping areas of one page come out right.
    const QImage block = from->Image().copy(area);
    QPainter painter(&target->Image());
    // Source mode overwrites the target pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The target moves along with any clipping: with x1 = -10 and dx = 50 the copied area starts
    // at source column 0 and lands at 60, where it would have been without the cut.
    painter.drawImage(QPoint(dx + area.x() - x1, dy + area.y() - y1), block);
    Drawn();
}

int CGdiGraphicInterface::DrawBitmapFile(const std::string& path, int x, int y)
{
    CMemoryCanvas* page = Active();
    CPanelPicture picture;
    if (!page || picture.Load(path, false) != PictureLoad::Loaded)
        return 0;
    const int drawn = picture.DrawAt(page->Image(), PanelPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    Drawn();
    return drawn;
}

int CGdiGraphicInterface::DrawBitmapFileStretched(const std::string& path, int x1, int y1, int x2, int y2)
{
    // Without a positive right edge there is no target size, so the picture is drawn unstretched
    // at x1, y1.
    if (x2 <= 0)
        return DrawBitmapFile(path, x1, y1);
    CMemoryCanvas* page = Active();
    CPanelPicture picture;
    if (!page || picture.Load(path, false) != PictureLoad::Loaded)
        return 0;
    const PanelRect target{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                           static_cast<int16_t>(y2)};
    const int drawn = picture.DrawStretched(page->Image(), target);
    Drawn();
    return drawn;
}

// The slot must hold a definition, as it is read without a check; DefineFont calls this right
// after filling it.
void CGdiGraphicInterface::RefreshPagesOfFont(int font)
{
    const FontDefinition& definition = *m_fonts[static_cast<size_t>(font)];
    for (auto& page : m_pages)
        if (page && page->FontNumber() == font && page->FontDef().generation != definition.generation)
            page->SetFont(definition, font);
}

int CGdiGraphicInterface::DefineFont(int font, const std::string& face, int size, int charset)
{
    m_errorCode = GraphicError::Ready;
    if (!IsFontNumber(font))
        return 0;
    auto& slot = m_fonts[static_cast<size_t>(font)];
    // An existing definition is kept and the call still succeeds. To change a font, DeleteFont has
    // to empty the slot first.
    if (slot)
        return 1;
    // A fresh generation marks this definition as new, even if the face and size equal those of
    // the one deleted before.
    slot = FontDefinition::Make(face, size, charset, ++m_fontGeneration);
    // A page still holding the font of a deleted definition takes the new one at once.
    RefreshPagesOfFont(font);
    return 1;
}

int CGdiGraphicInterface::DeleteFont(int font)
{
    if (!IsFontNumber(font) || !m_fonts[static_cast<size_t>(font)])
        return 0;
    // Pages using the font are left alone; they change when the number is defined again or another
    // font is selected.
    m_fonts[static_cast<size_t>(font)].reset();
    return 1;
}

int CGdiGraphicInterface::IntersectRects(const PanelRect& first, const PanelRect& second)
{
    const int left = std::max(first.x1, second.x1);
    const int right = std::min(first.x2, second.x2);
    const int top = std::max(first.y1, second.y1);
    const int bottom = std::min(first.y2, second.y2);
    // The far edges are exclusive, so rectangles that only touch do not intersect: 0 to 10 and 10
    // to 20 give left 10 and right 10.
    return left < right && top < bottom ? 1 : 0;
}

int CGdiGraphicInterface::PointInRect(int x, int y, const PanelRect& rect)
{
    return x >= rect.x1 && x < rect.x2 && y >= rect.y1 && y < rect.y2 ? 1 : 0;
}

int CGdiGraphicInterface::PageExists(int page)
{
    return Page(page) ? 1 : 0;
}

int CGdiGraphicInterface::IsVgaOrLarger()
{
    const CMemoryCanvas* page = Page(GraphicPage::Display);
    return page && page->Width() >= kWideScreen && page->Height() >= kVgaHeight ? 1 : 0;
}

int CGdiGraphicInterface::FatalError(const std::string& text)
{
    const std::string caption = ScreenText(ScreenTextId::FatalErrorCaption);
    // Before a display page exists there is no cycle or window to end, so only the box is shown.
    if (!Page(GraphicPage::Display)) {
        m_host->ShowFatalErrorBox(text, caption, false);
        return 0;
    }
    // The timer stops before the box opens, so that no cycle runs while it waits for the user.
    m_host->StopCycleTimer();
    m_host->ShowFatalErrorBox(text, caption, true);
    m_host->CloseWindow();
    return 0;
}

int CGdiGraphicInterface::Random(int n)
{
    if (n <= 0)
        return 0;
    // A linear congruential step whose bits 16 to 30 form the value, from 0 to 32767. A state of 1
    // becomes 2745024, which gives 41, so Random(10) returns 1. A larger n does not widen that
    // range.
    m_randomState = m_randomState * 214013u + 2531011u;
    const int value = static_cast<int>((m_randomState >> 16) & 0x7FFF);
    return (value % n) & 0xFFFF;
}

void CGdiGraphicInterface::GetErrorText(std::string* text, const std::string& argument)
{
    if (!text)
        return;
    unsigned number = ScreenTextId::UnknownGraphicError;
    switch (m_errorCode) {
    case GraphicError::Ready: number = ScreenTextId::GraphicReady; break;
    case GraphicError::SystemFont: number = ScreenTextId::SystemFontMissing; break;
    case GraphicError::Pattern: number = ScreenTextId::PatternInit; break;
    case GraphicError::Graph: number = ScreenTextId::GraphInit; break;
    case GraphicError::Memory: number = ScreenTextId::NoMemory; break;
    default: break;
    }
    *text = platform::FormatText(ScreenText(number), {argument});
}

void CGdiGraphicInterface::ClearPage()
{
    if (CMemoryCanvas* page = Active()) {
        // The whole page takes the plain fill colour; origin, draw mode and pattern play no part.
        page->Image().fill(Rgb(m_fillColor));
        Drawn();
    }
}

int CGdiGraphicInterface::Delay(int milliseconds)
{
    // No cycle may run inside the wait; paint requests are served meanwhile.
    m_host->StopCycleTimer();
    const int64_t start = m_host->MonotonicMs();
    for (;;) {
        // The time left is worked out from the start each round, so slow message handling does not
        // add up. A Delay(25) asks for at most 10 ms at a time and less near the end.
        const int64_t left = milliseconds - (m_host->MonotonicMs() - start);
        if (!m_host->ProcessMessages(static_cast<int>(std::clamp<int64_t>(left, 0, kLongestPumpMs))))
            return 0;
        // Checked after the messages, so even a delay of 0 serves them once.
        if (left <= 0)
            break;
    }
    m_host->StartCycleTimer();
    return 1;
}

void CGdiGraphicInterface::InvertRect(const PanelRect& rect)
{
    if (IsColor(kInvertColor))
        m_fillColor = kInvertColor;
    // The mode is swapped just for this fill and put back, so later drawing keeps the caller's
    // mode.
    const int mode = std::exchange(m_drawMode, DrawMode::Xor);
    FillRectR(rect);
    m_drawMode = mode;
}

void CGdiGraphicInterface::FillRectPattern(int pattern, const PanelRect& rect, int color)
{
    // Both arguments are checked before any state changes; past this point the old pattern and
    // colour are restored.
    if (!IsFillPattern(pattern) || !IsColor(color))
        return;
    const int fill = std::exchange(m_fillColor, color);
    const int previous = std::exchange(m_fillPattern, pattern);
    FillRectR(rect);
    m_fillPattern = previous;
    m_fillColor = fill;
}

void CGdiGraphicInterface::Beep(int frequency, int durationMs)
{
    m_host->Beep(frequency, durationMs);
}

// Called in pairs around a piece of drawing. The first call copies the rectangle to the corner of
// the overlay page and makes that page active; the second returns to the saved page and copies the
// result back. A rectangle from 100, 50 to 300, 150 is worked on at 0, 0 to 200, 100.
void CGdiGraphicInterface::SwapOverlay(const PanelRect& rect)
{
    if (m_activePage != GraphicPage::Overlay) {
        m_savedPage = m_activePage;
        m_activePage = GraphicPage::Overlay;
        CopyPage(GraphicPage::Overlay, m_savedPage, rect.x1, rect.y1, rect.x2, rect.y2, 0, 0);
    } else {
        m_activePage = m_savedPage;
        CopyPage(m_savedPage, GraphicPage::Overlay, 0, 0, m_overlay.x2 - m_overlay.x1, m_overlay.y2 - m_overlay.y1,
                 m_overlay.x1, m_overlay.y1);
    }
    // Set last, because the way back above still needs the rectangle of the first call.
    m_overlay = rect;
}

void CGdiGraphicInterface::Paint(QPainter& painter) const
{
    // Only the display page reaches the window; the content of other pages must be copied to it
    // first.
    if (const CMemoryCanvas* page = Page(GraphicPage::Display))
        painter.drawImage(QPoint(0, 0), page->Image());
}

const QImage* CGdiGraphicInterface::PageImage(int page) const
{
    const CMemoryCanvas* canvas = Page(page);
    // The pointer belongs to the page and is good only until that page is deleted or created
    // again.
    return canvas ? &canvas->Image() : nullptr;
}
