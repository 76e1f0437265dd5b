// The graphic side of the printer manager: pictures drawn into the print page and sent to
// the printer band by band in the graphic modes of the printer definition.
#include <algorithm>
#include <utility>

#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeParts.h"
#include "inspector/core/TagImage.h"
#include "inspector/screen/SerialPrinter.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/PrinterManager.h"
#include "inspector/screen/StaticGraphics.h"

namespace {

constexpr int kMaxBandPixels = 64000;
constexpr int kTextBackground = 15;
constexpr int kTextColour = 0;
constexpr int kFeedSequence = 5;
// Fields of the mask head.
constexpr size_t kMaskWidth = 42;
constexpr size_t kMaskHeight = 44;
constexpr size_t kPrintPages = 49;
constexpr size_t kPrintFlags = 50;
constexpr size_t kPrintMode = 52;
// The mask head stores the mode one lower than the printer counts it: 0 selects mode 1 and 14
// selects mode 15, while 15 and above fall back to mode 2.
constexpr int kLastMode = 15;
constexpr int kFallbackMode = 2;

}  // namespace

// Rows of a band, so that width times height stays within kMaxBandPixels where possible, rounded
// down to a multiple of eight: width 640 gives 100, then 96. The multiple matters because column
// printing takes eight rows at a time and must not cross the edge of a band.
int CPrinterManager::BandHeight(int maskWidth)
{
    if (maskWidth <= 0)
        return 8;
    // Masks wider than 8000 pixels still print, in bands of eight rows.
    return std::max(8, kMaxBandPixels / maskWidth / 8 * 8);
}

// One bit per palette index: index 19 is bit 3 of byte 2. A negative index, as for a pixel outside
// the page, never prints.
bool CPrinterManager::IsPrintColour(int index) const
{
    return index >= 0 && index < 256 && (m_printColours[static_cast<size_t>(index) / 8] >> (index % 8) & 1) != 0;
}

void CPrinterManager::LoadPrintColours()
{
    m_printColours.fill(0);
    for (uint8_t value : m_printer->GetPrintColours())
        m_printColours[value / 8] |= static_cast<uint8_t>(1u << (value % 8));
}

// Sends the control sequences in this order and stops at the first failure. PrintPageStep repeats
// the same four after a page feed.
bool CPrinterManager::StartGraphics()
{
    for (int sequence : {3, 2, 4, 10})
        if (!Send(sequence))
            return false;
    return true;
}

// Copies the whole display into the print page and leaves the job to PrintPageStep, which
// continues from m_row, m_page and m_lastRow. The copy keeps the picture of this moment, however
// the display changes during the print.
void CPrinterManager::StartScreenHardcopy(uint16_t code, uint16_t bit)
{
    m_functionCode = code;
    if (!OpenPort()) {
        EndJob(bit, true);
        return;
    }
    if (g_graphic == nullptr) {
        EndJob(bit, true);
        return;
    }
    const int width = g_graphic->GetPageWidth(GraphicPage::Display);
    const int height = g_graphic->GetPageHeight(GraphicPage::Display);
    if (width <= 0 || height <= 0 || g_graphic->CreatePage(GraphicPage::Print, width, height) == 0) {
        // Nothing to print on: the request goes without a word.
        m_requests &= static_cast<uint16_t>(~bit);
        if (m_activeJob == bit)
            m_activeJob = 0;
        SetFunctionTag(code, false);
        return;
    }
    g_graphic->SetActivePage(GraphicPage::Print);
    g_graphic->SetWindowPos(0, 0);
    g_graphic->SetOrigin(0, 0);
    // PrintPageStep draws mask bands only for a window height above 0; the copied screen is
    // complete and needs none.
    g_graphic->SetWindowSize(0, 0);
    g_graphic->SetActivePage(GraphicPage::Display);
    if (!StartGraphics()) {
        EndJob(bit, true);
        return;
    }
    m_graphicWidth = static_cast<uint16_t>(width);
    m_printer->SelectGraphicMode(width);
    if (code == kScreenWithHeader && !PrintReportHeader(kMaskHeader)) {
        EndJob(bit, true);
        return;
    }
    g_graphic->CopyPage(GraphicPage::Print, GraphicPage::Display, 0, 0, width, height, 0, 0);
    // Set behind the report header, since RenderTextLine writes m_lastRow too.
    m_lastRow = static_cast<uint16_t>(height - 1);
    SetChannelBits(1u << 2, true);
    m_row = 0;
    m_page = 0;
    m_activeJob = bit;
    LoadPrintColours();
}

// Loads the mask and freezes its values, but draws nothing yet: the print page is just one band
// high, and PrintPageStep has each band drawn when its rows are due. A mask of 640 by 480 gets
// bands of 96 rows, five in all.
void CPrinterManager::StartMaskHardcopy()
{
    m_functionCode = kMaskHardcopy;
    if (!OpenPort() || g_maskManager == nullptr || g_graphic == nullptr) {
        EndJob(kMaskBit, true);
        return;
    }
    m_printMask.Clear();
    if (!g_maskManager->LoadMask(CMaskManager::GetMaskFileName(m_hardcopyMask), m_printMask)) {
        EndJob(kMaskBit, true);
        return;
    }
    const int width = m_printMask.HeadWord(kMaskWidth);
    const int height = m_printMask.HeadWord(kMaskHeight);
    // A mask of no size has nothing to print.
    if (width == 0 || height == 0) {
        EndJob(kMaskBit, false);
        return;
    }
    const int band = BandHeight(width);
    const int mode = m_printMask.HeadWord(kPrintMode) + 1;
    m_printer->SetGraphicMode(mode <= kLastMode ? mode : kFallbackMode);
    m_graphicWidth = static_cast<uint16_t>(GraphicWidthOf(m_printer->GetGraphicWidth()));
    // The picture shows the values of the moment, read once and frozen for the print.
    g_maskManager->RegisterMaskReads(m_printMask, true);
    // The bands are drawn in separate steps over time; with the values cached once, all of them
    // show the same state.
    if (g_tagImage != nullptr) {
        if (!g_tagImage->CacheObjectValues(m_printMask.DynamicPart(), static_cast<int>(m_printMask.ObjectCount()),
                                           DateTimeToSeconds(g_runtimeClock))) {
            EndJob(kMaskBit, true);
            return;
        }
        g_tagImage->TakeUnitSnapshot();
    }
    m_lastRow = static_cast<uint16_t>(height - 1);
    if (m_graphicWidth == 0 || g_graphic->CreatePage(GraphicPage::Print, m_graphicWidth, band) == 0) {
        EndJob(kMaskBit, true);
        return;
    }
    g_graphic->SetActivePage(GraphicPage::Print);
    g_graphic->SetWindowPos(0, 0);
    g_graphic->SetOrigin(0, 0);
    // The window height tells PrintPageStep that this job works in bands, and DrawMaskBand how far
    // to move on.
    g_graphic->SetWindowSize(0, band);
    g_graphic->SetActivePage(GraphicPage::Display);
    if (!StartGraphics()) {
        EndJob(kMaskBit, true);
        return;
    }
    SetChannelBits(1u << 2, true);
    m_row = 0;
    m_page = 0;
    m_activeJob = kMaskBit;
    LoadPrintColours();
}

// Expects the print page to be active, as the window it reads and moves is that of the active
// page. The first band stays at row 0; later ones move down by one window height, with 96 rows to
// 96, 192 and so on.
void CPrinterManager::DrawMaskBand()
{
    const int windowY = g_graphic->GetWindowY();
    const int windowHeight = g_graphic->GetWindowHeight();
    if (m_row != 0)
        g_graphic->SetWindowPos(0, windowY + windowHeight);
    g_graphic->SetOrigin(0, g_graphic->GetWindowY());
    // The band is cleared with the first colour that does not print, so empty areas leave no dots.
    // If 0 to 254 all print, 255 is taken.
    int blank = 0;
    while (blank < 255 && IsPrintColour(blank))
        ++blank;
    g_graphic->SetFillColor(blank);
    g_graphic->ClearPage();
    DrawStaticGraphics(g_maskManager->Painter(), m_printMask, true);
    // Once a job: a diagram that cannot be bound is reported once, not at every band.
    if (!std::exchange(m_printMaskBound, true))
        g_maskManager->CurveDiagrams().BindMaskObjects(m_printMask, true);
    for (size_t i = 0; i < m_printMask.ObjectCount(); ++i)
        g_maskManager->DrawOtherMaskObject(m_printMask, i);
}

// The current mask's diagrams are bound again only if DrawMaskBand had bound those of the print
// mask; exchanging the flag also makes a second call harmless to them.
void CPrinterManager::EndMaskDrawing()
{
    m_printMask.Clear();
    if (!std::exchange(m_printMaskBound, false) || g_maskManager == nullptr)
        return;
    g_maskManager->CurveDiagrams().BindCurrentMaskAgain(g_maskManager->CurrentMask());
}

// One step of a graphic job: it ends the job behind the last row, or else draws a due band, feeds
// at a page limit and sends the next rows.
void CPrinterManager::PrintPageStep(uint16_t bit, int width)
{
    if (m_row > m_lastRow) {
        if (bit == kMaskBit && (m_printMask.HeadByte(kPrintFlags) & 1) != 0)
            Send(kFeedSequence);
        EndJob(bit, false);
        return;
    }
    if (g_graphic == nullptr || g_graphic->PageExists(GraphicPage::Print) == 0) {
        EndJob(bit, true);
        return;
    }
    g_graphic->SetActivePage(GraphicPage::Print);
    const int windowHeight = g_graphic->GetWindowHeight();
    // A band is due at row 0 and as soon as m_row leaves the window, with 96 rows at 96, 192 and
    // so on.
    if (windowHeight > 0 && g_maskManager != nullptr &&
        (m_row == 0 || m_row >= g_graphic->GetWindowY() + windowHeight))
        DrawMaskBand();
    const int pages = bit == kMaskBit ? m_printMask.HeadByte(kPrintPages) : 0;
    // With 480 rows on 2 pages a page has 240 rows; at row 240 the quotient 1 differs from m_page
    // 0, so the paper is fed and m_page becomes 1. Screen hardcopies count 0 pages and are not
    // divided.
    const int rowsPerPage = pages > 1 ? (m_lastRow + 1) / pages : 0;
    if (rowsPerPage > 0 && m_page < pages && m_row / rowsPerPage != m_page) {
        // A new page needs the graphic start sequences again. A failure here sets the printer
        // error without ending the job; PrintGraphicRows ends it when its own writing fails.
        bool sent = m_printer->SendControl(kFeedSequence);
        for (int sequence : {3, 2, 4, 10})
            sent = sent && m_printer->SendControl(sequence);
        if (!sent)
            SetPrinterError();
        ++m_page;
    }
    g_graphic->SetActivePage(GraphicPage::Display);
    PrintGraphicRows(width, bit);
}

bool CPrinterManager::PrintGraphicRows(int width, uint16_t bit)
{
    // While the printer is not ready, m_row stays as it is and the next call tries the same rows
    // again.
    if (!m_printer->IsDsrOn())
        return true;
    if (g_graphic == nullptr || g_graphic->PageExists(GraphicPage::Print) == 0) {
        EndJob(bit, true);
        return false;
    }
    g_graphic->SetActivePage(GraphicPage::Print);
    const int pageWidth = g_graphic->GetPageWidth(GraphicPage::Print);
    const int pageHeight = g_graphic->GetPageHeight(GraphicPage::Print);
    const int windowY = g_graphic->GetWindowY();
    // m_row counts rows of the whole picture, the page holds just the current band, hence the
    // subtraction of windowY. Whatever lies outside the page or below the last row is blank, which
    // fills up a print line wider than the picture.
    auto dot = [&](int x, int y) {
        if (x >= pageWidth || y > m_lastRow || y - windowY >= pageHeight)
            return false;
        return IsPrintColour(g_graphic->GetPixel(x, y - windowY));
    };
    std::vector<uint8_t> bytes;
    int advance = 0;
    if (m_printer->IsRowMode()) {
        if (m_printer->IsMonochromeRows()) {
            // One pixel row, eight pixels to a byte with the leftmost in the highest bit: dots at
            // x 0 and 3 give 0x90.
            for (int x = 0; x < width; x += 8) {
                uint8_t byte = 0;
                for (int k = 0; k < 8; ++k)
                    if (x + k < width && dot(x + k, m_row))
                        byte |= static_cast<uint8_t>(0x80u >> k);
                bytes.push_back(byte);
            }
        } else {
            // Colour rows: the palette colour of every pixel as red, green, blue and a
            // byte that is 1 where the pixel prints as a dot.
            for (int x = 0; x < width; ++x) {
                PaletteEntry entry{};
                const int index = x < pageWidth ? g_graphic->GetPixel(x, m_row - windowY) : -1;
                if (index >= 0)
                    g_graphic->GetPaletteColor(&entry, index);
                bytes.insert(bytes.end(), {entry.red, entry.green, entry.blue, static_cast<uint8_t>(dot(x, m_row))});
            }
        }
        advance = 1;
    } else {
        // Eight rows at once, one byte per column with the top row in the highest bit: dots in the
        // first and last of them give 0x81.
        for (int x = 0; x < width; ++x) {
            uint8_t byte = 0;
            for (int k = 0; k < 8; ++k)
                if (dot(x, m_row + k))
                    byte |= static_cast<uint8_t>(0x80u >> k);
            bytes.push_back(byte);
        }
        advance = 8;
    }
    g_graphic->SetActivePage(GraphicPage::Display);
    bool written = m_printer->SendGraphicsHeader();
    // WriteBytes takes up to 255 bytes, so 640 bytes go out as 255, 255 and 130.
    for (size_t at = 0; written && at < bytes.size(); at += 255) {
        const size_t count = std::min<size_t>(255, bytes.size() - at);
        written = m_printer->WriteBytes(bytes.data() + at, count);
    }
    written = written && m_printer->SendGraphicsEnd();
    if (!written) {
        SetPrinterError();
        EndJob(bit, true);
        return false;
    }
    // The last group of eight may reach below the picture. With 484 rows m_lastRow is 483, and
    // from row 480 m_row goes to at least 484, which PrintPageStep takes as the end.
    if (advance == 8 && m_row + 8 > m_lastRow)
        m_row = static_cast<uint16_t>(std::max<int>(m_lastRow + 1, pageHeight));
    else
        m_row = static_cast<uint16_t>(m_row + advance);
    return true;
}

// Draws the text into a new print page and sets m_lastRow, but sends nothing. Tabs separate fields
// that are drawn next to each other.
bool CPrinterManager::RenderTextLine(const std::string& text, int width)
{
    if (g_graphic == nullptr || width <= 0)
        return false;
    const int font = g_project != nullptr ? g_project->LanguageInfo()[1] : 0;
    g_graphic->SelectFont(font);
    int height = g_graphic->GetFontHeight();
    // In the narrow layout the page gets one font height per line: two line breaks make three
    // heights.
    if (m_printer->IsNarrowLayout())
        height *= static_cast<int>(std::count(text.begin(), text.end(), '\n') + 1);
    if (height <= 0 || g_graphic->CreatePage(GraphicPage::Print, width, height) == 0)
        return false;
    g_graphic->SetActivePage(GraphicPage::Print);
    g_graphic->SetWindowPos(0, 0);
    g_graphic->SetOrigin(0, 0);
    g_graphic->SetWindowSize(0, 0);
    // The first selection served to measure the height before the page existed; this one is made
    // with the print page active, where the text is drawn.
    g_graphic->SelectFont(font);
    g_graphic->SetFillColor(kTextBackground);
    g_graphic->SetColor(kTextBackground);
    g_graphic->FillRect(0, 0, width - 1, height - 1);
    g_graphic->SetColor(kTextColour);
    g_graphic->SetTextAlign(0, 0);
    const int gap = g_graphic->GetTextWidth("XX");
    int x = 0;
    size_t at = 0;
    // The comparison includes the end of the text, so an empty last field is handled too. Without
    // a further tab, find gives npos and the minimum turns it into the text's length. With a gap
    // of 16, a field 40 wide puts the next one at x 56.
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\t', at), text.size());
        const std::string field = text.substr(at, end - at);
        g_graphic->DrawText(x, 0, field);
        x += g_graphic->GetTextWidth(field) + gap;
        at = end + 1;
    }
    m_lastRow = static_cast<uint16_t>(height - 1);
    g_graphic->SetActivePage(GraphicPage::Display);
    return true;
}
