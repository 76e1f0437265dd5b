/*
 * Declares the drawing back end that implements CGraphicInterface on QImage pages and paints them
 * with QPainter. Drawing depends on state kept between calls: the active page, colours, line size,
 * draw mode, font, text alignment and origin, most of which a shape call doesn't take as
 * arguments. A caller therefore sets the state first and draws afterwards, and must set it again
 * if other code may have drawn in between. Colours and fonts are numbers checked against the
 * tables held here, while the pages, their windows and the error code live in the base class.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include "inspector/screen/FontDefinition.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/PageRaster.h"

// A forward declaration is enough, because this header names the host only through pointers.
class CGraphicHost;

// The graphics interface on 32-bit QImage pages. Lines, rectangles and their fills hit
// exactly the pixels the panel's do (no end point on lines, right and bottom edges
// outside outlines and inside FillRect); texts are drawn without antialiasing, so every
// drawn pixel has a palette colour. The host shows page 0 through Paint.
class CGdiGraphicInterface : public CGraphicInterface {
public:
    // The host is used before Init for FatalError; Init's window replaces it.
    explicit CGdiGraphicInterface(CGraphicHost* host = nullptr);
    ~CGdiGraphicInterface() override;

    int SetActivePage(int page) override;
    int SetDrawMode(int mode) override;
    int SetColor(int index) override;
    int SetFillColor(int index) override;
    void SetLineSize(int parameter, int width) override;
    void PutPixel(int x, int y) override;
    int SetTextAlign(int horizontal, int vertical) override;
    void SetOrigin(int x, int y) override;
    // The base declares the reserved calls pure virtual, so each needs a body here or the class
    // couldn't be instantiated.
    void Reserved11() override {}
    int SelectFont(int font) override;
    // Gives back the same pair that SetLineSize takes, so a caller can keep the line size and put
    // it back after its own drawing.
    void GetLineSize(int* parameter, int* width) override;
    int GetFontDescent() override;
    int GetFontAscent() override;
    int GetFontCapHeight() override;
    int GetFontHeight() override;
    int GetTextWidth(std::string_view text) override;
    int GetPageWidth(int page) override;
    int GetPageHeight(int page) override;
    int GetPixel(int x, int y) override;
    void GetPageRect(PanelRect* rect, int page) override;
    void GetOverlayRect(PanelRect* rect) override;
    void GetPaletteColor(PaletteEntry* entry, int index) override;
    void DrawLineP(const PanelPoint& from, const PanelPoint& to) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    // Takes only the end of the line, so the start has to come from the position kept between
    // calls. The first LineTo of a figure needs a MoveTo before it.
    void LineTo(int x, int y) override;
    void MoveTo(int x, int y) override;
    // The far corner is exclusive here but inclusive in FillRect: an outline whose right edge is
    // to lie on x = 19 is given x2 = 20, while a fill up to that column is given 19.
    void DrawRect(int x1, int y1, int x2, int y2) override;
    void DrawRectR(const PanelRect& rect) override;
    void FillRect(int x1, int y1, int x2, int y2) override;
    void FillRectR(const PanelRect& rect) override;
    void DrawRoundRect(const PanelRect& rect, const PanelPoint& corner) override;
    void FillRoundRect(const PanelRect& rect, const PanelPoint& corner) override;
    void DrawEllipse(const PanelRect& rect) override;
    void FillEllipse(const PanelRect& rect) override;
    // Brings its own colours and line width as arguments, unlike the other shapes, whose
    // parameters are just geometry.
    void DrawPolygon(const PanelPoint* points, int count, bool hollow, int lineColor, int fillColor,
                     int lineWidth) override;
    int DrawTextBox(std::string_view text, int length, const PanelRect& rect, int alignment, int unused,
                    int lineCount) override;
    int DrawText(int x, int y, std::string_view text) override;
    // The palette and the patterns come as bare pointers, so the counts beside them are the only
    // bounds. Neither count may exceed the entries behind its pointer.
    int Init(int width, int height, const PaletteEntry* palette, int paletteCount, const uint8_t* patterns,
             int patternCount, CGraphicHost* window, const std::string& systemFontFace, int fontCount) override;
    int CreatePage(int page, int width, int height) override;
    int DeletePage(int page) override;
    int SavePageAsBitmap(int page, const std::string& file) override;
    void CopyPage(int destination, int source, int x1, int y1, int x2, int y2, int dx, int dy) override;
    int DrawBitmapFile(const std::string& path, int x, int y) override;
    int DrawBitmapFileStretched(const std::string& path, int x1, int y1, int x2, int y2) override;
    int DefineFont(int font, const std::string& face, int size, int charset) override;
    int DeleteFont(int font) override;
    int IntersectRects(const PanelRect& first, const PanelRect& second) override;
    int PointInRect(int x, int y, const PanelRect& rect) override;
    int PageExists(int page) override;
    int Reserved56() override { return 0; }
    int Reserved57() override { return 0; }
    int IsVgaOrLarger() override;
    int FatalError(const std::string& text) override;
    int Random(int n) override;
    void GetErrorText(std::string* text, const std::string& argument) override;
    void ClearPage() override;
    int Delay(int milliseconds) override;
    // An exclusive-or undoes itself, so a second call on the same rectangle restores it. With
    // white as the colour, 0x00FF00 becomes 0xFF00FF and then 0x00FF00 again.
    void InvertRect(const PanelRect& rect) override;
    void FillRectPattern(int pattern, const PanelRect& rect, int color) override;
    void Beep(int frequency, int durationMs) override;
    void SwapOverlay(const PanelRect& rect) override;

    // Shows page 0 at the painter's origin, at its full size.
    void Paint(QPainter& painter) const;
    // The image of a page, null for an empty slot; for the window and for tests.
    const QImage* PageImage(int page) const;
    int ActivePage() const { return m_activePage; }
    int DrawModeValue() const { return m_drawMode; }
    int FillColor() const { return m_fillColor; }
    int Color() const { return m_color; }

private:
    struct Origin {
        int32_t x = 0;  // offsets added to line and shape coordinates
        int32_t y = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    // Null while the active slot holds no page, so the result must be tested before use. The page
    // stays owned by m_pages.
    CMemoryCanvas* Active() const { return Page(m_activePage); }
    // The range follows the palette loaded: 16 entries accept 0 to 15, and an empty palette
    // accepts nothing.
    bool IsColor(int index) const { return index >= 0 && index < static_cast<int>(m_palette.size()); }
    // Tells only that the number has a slot in the table. The slot itself may still be empty,
    // which has to be checked separately.
    bool IsFontNumber(int font) const { return font >= 0 && font < static_cast<int>(m_fonts.size()); }
    QRgb Rgb(int index) const;
    PaintStyle PenStyle() const;
    PaintStyle BrushStyle() const;
    QPoint Offset() const;
    QRect OffsetRect(const PanelRect& rect) const;
    void Drawn() const;
    void StrokeLine(QImage& page, QPoint from, QPoint to, const PaintStyle& style, int width) const;
    // The shape is a callback that gets the painter and the rectangle, so one routine can serve
    // different outlines.
    void PaintOutline(const QRect& box, const std::function<void(QPainter&, const QRectF&)>& shape);
    void PaintFill(const QRect& box, const std::function<void(QPainter&, const QRectF&)>& shape);
    void RefreshPagesOfFont(int font);
    void DrawLines(CMemoryCanvas& page, const QStringList& lines, const QRect& box, int alignment, bool clip);
    int InternalLeading(const CMemoryCanvas& page) const;

    CGraphicHost* m_host = nullptr;
    int m_color = 0;
    int m_fillColor = 0;
    int m_lineParameter = 1;
    int m_lineWidth = 1;
    int m_drawMode = DrawMode::Copy;
    // A slot without a value is a font number with no definition. The size of the vector is the
    // limit IsFontNumber tests.
    std::vector<std::optional<FontDefinition>> m_fonts;
    unsigned m_fontGeneration = 0;
    std::vector<PaletteEntry> m_palette;
    // Must keep the order and length of m_palette, since a position found here is used as a
    // palette index. Red 255, green 128, blue 0 is held as 0x00FF8000.
    std::vector<uint32_t> m_paletteColors;  // the same as 0x00RRGGBB, for the nearest-colour search
    int m_savedPage = 0;
    int m_fillPattern = 0;
    int m_textAlign = 0;
    QPoint m_position;
    PanelRect m_overlay;
    // One record for each page slot, indexed by page number and zero at the start, so a page is
    // drawn unshifted until an origin is set.
    std::array<Origin, GraphicPage::Count> m_origins{};
    uint32_t m_randomState = 1;
};
