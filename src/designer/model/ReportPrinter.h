#pragma once

#include <functional>
#include <memory>
#include <string>

#include "designer/base/VantrelSettings.h"

class QPainter;
class QPrinter;

namespace platform {

// A rectangle in device pixels of the printer; y grows downwards, right and bottom are
// the far edges.
struct ReportRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ReportRect&) const = default;
};

// Orientation and colour mode as the print commands pass them.
namespace PaperOrientation {
inline constexpr int Portrait = 1;
inline constexpr int Landscape = 2;
}  // namespace PaperOrientation
namespace PrintColorMode {
inline constexpr int Monochrome = 1;
inline constexpr int Color = 2;
}  // namespace PrintColorMode

// The application's side of every printout: its print settings (margins and paper size
// in 1/100 mm, kept in the settings it is bound to, and its printer), the report page
// rectangle of the printout running now (print job state) and the page counter and title
// of its page headers (print header state). Only one printout runs at a time.
class ReportPrinter {
public:
    // Bound to the application's margins and paper size, which it reads and updates.
    ReportPrinter(MarginRect& margins, PaperSize& paper);
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;

    MarginRect& Margins() { return *m_margins; }
    PaperSize& Paper() { return *m_paper; }
    // False while the width or the height is 0: the page setup has not told it yet.
    bool HasPaperSize() const;

    // The application's printer, made on first use for the default printer.
    QPrinter& Printer();
    // Sets the orientation (PaperOrientation) and colour mode (PrintColorMode) of the
    // application's printer; other values leave that setting as it is.
    void SetPrinterPaper(int orientation, int colorMode);
    // The application's printer for a printout: its orientation and colour mode, the
    // stored paper size (taken from the default printer without a dialog, and stored,
    // while none is stored yet) and the stored margins as the page's, on the whole paper.
    void PrepareStoredPage(int orientation, int colorMode);

    // One print command: the printer prepared for the printout (PrepareStoredPage), the
    // print dialog; on OK the document starts with that name on the whole paper, the report
    // page rectangle comes from the margins, the header state starts again (page 1, no
    // title), the report is drawn on the first page and the document ends. False when
    // the dialog is cancelled (nothing is printed) or the printer cannot start the
    // document (message 15980 with the document name and the printer).
    bool RunPrintJob(const std::string& documentName, int orientation, int colorMode,
                     const std::function<void(QPainter&)>& printReport);

    // A run of several reports in one document: the printer prepared for the first one
    // (PrepareStoredPage) and the print dialog; false when it was cancelled.
    bool ChoosePrinter(int orientation, int colorMode);
    // Starts the document on the chosen printer on the whole paper; false after message
    // 15980 when the printer cannot start it.
    bool BeginDocument(QPainter& dc, const std::string& documentName);
    // The next report of the document: the paper turned to the orientation, a new page
    // unless it is the document's first, the header state started again and the report
    // page rectangle taken from the margins; false when the printer gave no new page.
    bool BeginReport(QPainter& dc, int orientation, bool firstPage);

    // Starts the header state of a report: page 1 and its title.
    void StartReport(const std::string& title);

    // The printable area of the running printout inside the margins (MarginsToDevice).
    ReportRect m_rcReportPage;
    // The next page number its header shows, and the title of its headers.
    int m_nHeaderPage = 1;
    std::string m_strHeaderTitle;

private:
    std::string PrinterTarget() const;

    MarginRect* m_margins;
    PaperSize* m_paper;
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace platform
