#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QFont>

#include "designer/model/ReportPrinter.h"

class QFontMetrics;
class QPainter;
class QPaintDevice;

// The shared pieces of every printed report: page setup, the printable rectangle, page
// headers, page breaks and table rows. The device context is a painter that is active on
// a printer (or any paged device); its coordinates are device pixels. Texts handed in
// are UTF-8.

namespace platform {

// What MarginsToDevice needs of a printer, in device pixels.
struct PrinterMetrics {
    int dpiX = 0;
    int dpiY = 0;
    // The whole paper.
    int physicalWidth = 0;
    int physicalHeight = 0;
    // Of the drawing origin from the paper's corner; 0 on the whole paper.
    int offsetX = 0;
    int offsetY = 0;
};
PrinterMetrics ReadPrinterMetrics(const QPaintDevice& device);

// Drawing formats of the table rows: 0 left-aligned, otherwise the column position is
// the right edge of the cell.
namespace ReportDrawFormat {
inline constexpr int Left = 0x0;
inline constexpr int Center = 0x1;
inline constexpr int Right = 0x2;
}  // namespace ReportDrawFormat

// number x numerator / denominator in 64 bits, rounded half away from zero; -1 for a
// denominator of 0.
int MulDiv(int number, int numerator, int denominator);

// The report font of that device: "Arial" (a metric twin where it is missing), thin,
// its character cell (ascent and descent) one eighth of an inch high in device pixels.
QFont CreateReportFont(const QPaintDevice& device);
// The height the text "test" needs in the painter's font.
int ReportLineHeight(const QPainter& dc);
// The average character width of the painter's font: the lower-case letters and the
// blank weighted by their frequency in text, as the font's classic average is defined.
int ReportCharWidth(const QPainter& dc);
// The height the text needs in the painter's font, one line per line feed.
int ReportTextHeight(const QPainter& dc, const std::string& text);
// The width of the widest line of the text in the painter's font.
int ReportTextWidth(const QPainter& dc, const std::string& text);
// The painter's font, narrowed where the text is wider than the width, so that a cell
// prints whole without running into the next one.
QFont ReportFontToFit(const QPainter& dc, const std::string& text, int width);
// The text cut to the width in the metrics' font, ending with "..." where it was cut; a
// text that fits stays as it is, and where not even the mark fits nothing is left.
QString CutReportText(const QFontMetrics& metrics, const QString& text, int width);
// Draws the text at the top of the box, aligned by the draw format (ReportDrawFormat);
// lines below the box's bottom are left out and its sides clip the rest.
void DrawReportText(QPainter& dc, const ReportRect& box, int drawFormat, const std::string& text);

}  // namespace platform

// The page setup of a printout, orientation 1 portrait or 2 landscape, colour mode 1
// monochrome or 2 colour, margins (named sides, 1/100 mm) in and out, paper size out
// (1/100 mm, as oriented). Margins all below 1 start as 1500. Without the show flag
// nothing is shown: the margins come back as they started and the paper size is the
// printer's. With it the page setup dialog is shown on the application's printer; OK
// takes its margins and paper size, with the given orientation kept; Cancel leaves both
// untouched.
void PageSetupDialog(platform::ReportPrinter& printer, int orientation, int colorMode,
                     platform::MarginRect& margins, platform::PaperSize& paper, bool show);

// The settings' reports are landscape and monochrome: one print job of the drawing under
// the document name, and the page setup shown with that orientation and mode.
bool PrintLandscapeReport(platform::ReportPrinter& printer, const std::string& documentName,
                          const std::function<void(QPainter&)>& draw);
void LandscapeReportPageSetup(platform::ReportPrinter& printer);

// The printable rectangle inside the margins (1/100 mm from the paper's edges), in
// device pixels from the drawing origin.
platform::ReportRect MarginsToDevice(const platform::PrinterMetrics& metrics, int left, int top, int right,
                                     int bottom);
// The same for the painter's device, into pageRect; resets the painter to device pixels.
// 1 done, 0 when the painter is not active.
int MarginsToDevice(QPainter& dc, platform::ReportRect& pageRect, int left, int top, int right, int bottom);

// Draws a page header at the top of rect: the project path at the left (shortened to
// its root, "..." and the file name when it would run into the title), the title
// centred, date, time and page number (text 33169) at the right, in the body font made
// a third larger and bold, then a rule; the page counter rises by one and rect's top
// moves two header lines down.
void DrawReportPageHeader(QPainter& dc, int& page, platform::ReportRect& rect, const std::string& title,
                          const QFont& bodyFont);

// Ends the page and starts the next one: rect becomes the report page rectangle of the
// printout, the font is selected and the page header drawn.
void NewReportPage(const platform::ReportPrinter& printer, QPainter& dc, platform::ReportRect& rect,
                   const QFont& font, const std::string& title, int& page);

// Prints one table row at rect's top and moves the top below it. A text with a line feed
// starts with a title line (drawn with the draw format unless noTitle is set); the rest
// are TAB-separated cells at the column positions from firstColumn on (the position is a
// cell's left edge, or its right edge with a non-zero draw format); cells beyond the
// last column join the last one. Underline draws a line at the new top; the top then
// moves spacing tenths of a line further. Bold prints in the font made extra bold. Rows
// are cut at rect's bottom.
void PrintTableLine(QPainter& dc, platform::ReportRect& rect, const std::vector<int>& columns,
                    const std::string& text, int spacing, bool underline, bool noTitle, int drawFormat,
                    int firstColumn, bool bold);

// Breaks the text into lines that fit the width in the painter's font, each broken line
// ending with "...". A text that fits stays as it is; where not even one character and
// the mark fit, the rest of the text is left unbroken.
void FitTextToWidth(QPainter& dc, std::string& text, int width);
