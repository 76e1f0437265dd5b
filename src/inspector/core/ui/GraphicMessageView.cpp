/*
 * Draws the runtime's system messages on the panel graphics that g_graphic points to.
 * LogTextHeight measures a log text and DrawLogLine draws one into a height the caller passes in,
 * with the same font and text column, so the two agree on the space needed. ShowBox keeps the
 * covered display area on the strip page while its box stands. Apart from IsReady and FatalError,
 * the methods use g_graphic without a check, so IsReady must have answered true before they are
 * called.
 */
#include "inspector/core/ui/GraphicMessageView.h"

#include <algorithm>

#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/GraphicTypes.h"

namespace {

// The log's number column; the text wraps to the right of it.
constexpr int kLogTextLeft = 40;
constexpr int kBoxInset = 4;
constexpr int kFrameDark = 0;
constexpr int kFrameLight = 7;

// The font of slot 0 of the current project language; the system font before a project.
int MessageFont()
{
    return g_project != nullptr ? g_project->GetFontIndex(0) : 0;
}

PanelRect Rect(int x1, int y1, int x2, int y2)
{
    // Coordinates are narrowed to 16 bits, so callers must stay within -32768 to 32767.
    return {static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2), static_cast<int16_t>(y2)};
}

PanelRect Inset(const PanelRect& rect, int by)
{
    return Rect(rect.x1 + by, rect.y1 + by, rect.x2 - by, rect.y2 - by);
}

// The lines of the text wrapped at blanks into the width.
int WrappedLines(CGraphicInterface& graphic, const std::string& text, int width)
{
    // Counting starts at one, so an empty text still takes a line. If "aa bb" fits the width but
    // "aa bb cc" does not, the third word raises the count to 2 and starts the new line.
    int lines = 1;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word that is wider than the width stays alone on its line and counts once; without the
        // test for an empty line it would add a blank line before itself.
        if (!line.empty() && graphic.GetTextWidth(candidate) > width) {
            ++lines;
            line = word;
        } else {
            line = candidate;
        }
        at = end + 1;
    }
    return lines;
}

// The box of the strip page's size centred on the display page.
PanelRect MessageBoxRect(CGraphicInterface& graphic)
{
    // With a display 640 wide and a strip 320 wide, x1 is 160 and x2 is 480. The right and bottom
    // edges thus lie one past the last saved column and row.
    const int x1 = (graphic.GetPageWidth(GraphicPage::Display) - graphic.GetPageWidth(GraphicPage::Strip)) / 2;
    const int y1 = (graphic.GetPageHeight(GraphicPage::Display) - graphic.GetPageHeight(GraphicPage::Strip)) / 2;
    return Rect(x1, y1, x1 + graphic.GetPageWidth(GraphicPage::Strip), y1 + graphic.GetPageHeight(GraphicPage::Strip));
}

}  // namespace

bool CGraphicMessageView::IsReady() const
{
    return g_graphic != nullptr && g_graphic->IsReady();
}

int CGraphicMessageView::PageHeight() const
{
    return g_graphic->GetPageHeight(GraphicPage::Display);
}

int CGraphicMessageView::LogTextHeight(const std::string& text) const
{
    g_graphic->SelectFont(MessageFont());
    const int width = g_graphic->GetPageWidth(GraphicPage::Display) - kLogTextLeft;
    return WrappedLines(*g_graphic, text, width) * g_graphic->GetFontHeight();
}

void CGraphicMessageView::ClearDisplayPage()
{
    // The caller's active page is put back at the end, since later drawing goes to whichever page
    // is active.
    const int previous = g_graphic->SetActivePage(GraphicPage::Display);
    g_graphic->ClearPage();
    g_graphic->SetActivePage(previous);
}

void CGraphicMessageView::DrawLogLine(const std::string& prefix, const std::string& text, int y, int height,
                                      uint8_t colour)
{
    CGraphicInterface& graphic = *g_graphic;
    const int previous = graphic.SetActivePage(GraphicPage::Display);
    const int width = graphic.GetPageWidth(GraphicPage::Display);
    graphic.SelectFont(MessageFont());
    graphic.SetFillColor(0);
    // The whole row is cleared first, number column included, so no older text shows through. The
    // corners are inclusive, hence the -1.
    graphic.FillRect(0, y, width - 1, y + height - 1);
    graphic.SetColor(colour);
    // At least 1, because the height is divided by it below: a height of 48 with a line height of
    // 16 allows 3 text lines.
    const int lineHeight = std::max(1, graphic.GetFontHeight());
    graphic.DrawTextBox(prefix, static_cast<int>(prefix.size()), Rect(0, y, kLogTextLeft - 1, y + lineHeight - 1),
                        TextAlign::Left, 0, 1);
    graphic.DrawTextBox(text, static_cast<int>(text.size()), Rect(kLogTextLeft, y, width - 1, y + height - 1),
                        TextAlign::Left, 0, std::max(1, height / lineHeight));
    graphic.SetActivePage(previous);
}

void CGraphicMessageView::ShowBox(const std::string& message, uint8_t colour, uint16_t displayTimeMs, bool restore)
{
    CGraphicInterface& graphic = *g_graphic;
    const int previous = graphic.SetActivePage(GraphicPage::Display);
    graphic.SetLineSize(1, 1);
    const PanelRect box = MessageBoxRect(graphic);
    // The area must be saved before anything is drawn on it, or the copy back would bring back the
    // box itself.
    graphic.CopyPage(GraphicPage::Strip, GraphicPage::Display, box.x1, box.y1, box.x2, box.y2, 0, 0);
    graphic.SetFillColor(colour);
    // The fill stays inside the saved area, as the outlines do: a fill that took the right
    // and bottom edges too would leave them on the mask when the area comes back.
    graphic.FillRect(box.x1, box.y1, box.x2 - 1, box.y2 - 1);
    graphic.SelectFont(MessageFont());
    graphic.SetColor(0);
    // Four pixels keep the text clear of the outlines, which take insets 0 to 3.
    const PanelRect textRect = Inset(box, kBoxInset);
    const int lineHeight = std::max(1, graphic.GetFontHeight());
    graphic.DrawTextBox(message, static_cast<int>(message.size()), textRect, TextAlign::Centre | TextAlign::VerticalCentre,
                        0, std::max(1, (textRect.y2 - textRect.y1) / lineHeight));
    // From the inside out: insets 3 and 2 are dark, 1 and 0 light.
    for (int inset : {3, 2, 1, 0}) {
        graphic.SetColor(inset >= 2 ? kFrameDark : kFrameLight);
        graphic.DrawRectR(Inset(box, inset));
    }
    // The box stands for this time before the area is copied back; without restore it stays on the
    // page.
    graphic.Delay(displayTimeMs);
    if (restore)
        graphic.CopyPage(GraphicPage::Display, GraphicPage::Strip, 0, 0, box.x2 - box.x1, box.y2 - box.y1, box.x1,
                         box.y1);
    graphic.SetActivePage(previous);
}

bool CGraphicMessageView::FatalError(const std::string& text)
{
    // The result is false in either case, so a caller can report the error and return failure in
    // one statement.
    if (g_graphic != nullptr)
        g_graphic->FatalError(text);
    return false;
}
