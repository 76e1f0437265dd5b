#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "inspector/screen/GraphicTypes.h"
#include "inspector/screen/MemoryCanvas.h"

class CGraphicHost;

// The one drawing interface of the inspector: numbered off-screen pages (0 the display,
// 1 the strip, 2 the screen under a popup window, 3 the static background of the mask,
// 4 printing, 5 the overlay), colours as palette indexes, fonts as numbers of the font
// table, coordinates in page pixels. Texts are bytes in the character set of the active
// page's font. The window records, IsReady and GetErrorCode are kept here; the drawing
// is the implementation's. Numbers of pages, fonts and colours outside their tables are
// refused with the result 0 and draw nothing.
class CGraphicInterface {
public:
    CGraphicInterface();
    virtual ~CGraphicInterface();
    CGraphicInterface(const CGraphicInterface&) = delete;
    CGraphicInterface& operator=(const CGraphicInterface&) = delete;

    virtual int SetActivePage(int page) = 0;
    virtual int SetDrawMode(int mode) = 0;
    virtual int SetColor(int index) = 0;
    virtual int SetFillColor(int index) = 0;
    virtual void SetLineSize(int parameter, int width) = 0;
    virtual void PutPixel(int x, int y) = 0;
    virtual int SetTextAlign(int horizontal, int vertical) = 0;
    virtual void SetWindowPos(int x, int y);
    virtual void SetWindowSize(int width, int height);
    virtual void SetOrigin(int x, int y) = 0;
    virtual void Reserved11() = 0;
    virtual int SelectFont(int font) = 0;
    virtual void GetLineSize(int* parameter, int* width) = 0;
    virtual int GetFontDescent() = 0;
    virtual int GetFontAscent() = 0;
    virtual int GetFontCapHeight() = 0;
    virtual int GetFontHeight() = 0;
    virtual int GetTextWidth(std::string_view text) = 0;
    virtual int GetPageWidth(int page) = 0;
    virtual int GetPageHeight(int page) = 0;
    virtual int GetPixel(int x, int y) = 0;
    virtual int GetWindowX();
    virtual int GetWindowY();
    virtual int GetWindowHeight();
    virtual void GetPageRect(PanelRect* rect, int page) = 0;
    virtual void GetOverlayRect(PanelRect* rect) = 0;
    virtual void GetPaletteColor(PaletteEntry* entry, int index) = 0;
    virtual void DrawLineP(const PanelPoint& from, const PanelPoint& to) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void DrawRect(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawRectR(const PanelRect& rect) = 0;
    virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
    virtual void FillRectR(const PanelRect& rect) = 0;
    virtual void DrawRoundRect(const PanelRect& rect, const PanelPoint& corner) = 0;
    virtual void FillRoundRect(const PanelRect& rect, const PanelPoint& corner) = 0;
    virtual void DrawEllipse(const PanelRect& rect) = 0;
    virtual void FillEllipse(const PanelRect& rect) = 0;
    virtual void DrawPolygon(const PanelPoint* points, int count, bool hollow, int lineColor, int fillColor,
                             int lineWidth) = 0;
    virtual int DrawTextBox(std::string_view text, int length, const PanelRect& rect, int alignment, int unused,
                            int lineCount) = 0;
    virtual int DrawText(int x, int y, std::string_view text) = 0;
    // The window is the host that shows page 0 and owns the cycle timer.
    virtual int Init(int width, int height, const PaletteEntry* palette, int paletteCount, const uint8_t* patterns,
                     int patternCount, CGraphicHost* window, const std::string& systemFontFace, int fontCount) = 0;
    virtual int CreatePage(int page, int width, int height) = 0;
    virtual int DeletePage(int page) = 0;
    virtual int SavePageAsBitmap(int page, const std::string& file) = 0;
    virtual void CopyPage(int destination, int source, int x1, int y1, int x2, int y2, int dx, int dy) = 0;
    virtual int DrawBitmapFile(const std::string& path, int x, int y) = 0;
    virtual int DrawBitmapFileStretched(const std::string& path, int x1, int y1, int x2, int y2) = 0;
    virtual int DefineFont(int font, const std::string& face, int size, int charset) = 0;
    virtual int DeleteFont(int font) = 0;
    virtual int IntersectRects(const PanelRect& first, const PanelRect& second) = 0;
    virtual int PointInRect(int x, int y, const PanelRect& rect) = 0;
    virtual int PageExists(int page) = 0;
    virtual int IsReady();
    virtual int Reserved56() = 0;
    virtual int Reserved57() = 0;
    virtual int IsVgaOrLarger() = 0;
    virtual int FatalError(const std::string& text) = 0;
    virtual int Random(int n) = 0;
    virtual void GetErrorText(std::string* text, const std::string& argument) = 0;
    virtual int GetErrorCode();
    virtual void ClearPage() = 0;
    virtual int Delay(int milliseconds) = 0;
    virtual void InvertRect(const PanelRect& rect) = 0;
    virtual void FillRectPattern(int pattern, const PanelRect& rect, int color) = 0;
    virtual void Beep(int frequency, int durationMs) = 0;
    virtual void SwapOverlay(const PanelRect& rect) = 0;

protected:
    struct WindowRecord {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    static bool IsPageNumber(int page) { return page >= 0 && page < GraphicPage::Count; }
    // The page of the number, or null for an empty slot or a number beyond the table.
    CMemoryCanvas* Page(int page) const;

    std::array<std::unique_ptr<CMemoryCanvas>, GraphicPage::Count> m_pages;
    std::array<WindowRecord, GraphicPage::Count> m_windows{};
    int m_activePage = 0;
    int m_errorCode = GraphicError::Ready;
};
