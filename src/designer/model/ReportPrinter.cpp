/*
 * Carries a printout from the stored page settings to a running document on one lazily made
 * printer. ChoosePrinter prepares the page and shows the dialog, BeginDocument opens the painter,
 * and BeginReport then sets up each report; RunPrintJob does all this for a single report. That
 * order is needed because the dialog changes the same printer object the document starts on, and
 * the page rectangle can be computed only from an active painter.
 */
#include "designer/model/ReportPrinter.h"

#include <algorithm>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "designer/base/ReportDialogs.h"
#include "designer/base/TextResources.h"
#include "designer/model/ReportPrinting.h"

namespace platform {

// Keeps just the addresses, so both settings must outlive this object.
ReportPrinter::ReportPrinter(MarginRect& margins, PaperSize& paper) : m_margins(&margins), m_paper(&paper) {}

// Defined here because destroying the owned printer needs the full QPrinter type, which the header
// only declares.
ReportPrinter::~ReportPrinter() = default;

bool ReportPrinter::HasPaperSize() const
{
    return m_paper->cx != 0 && m_paper->cy != 0;
}

QPrinter& ReportPrinter::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void ReportPrinter::SetPrinterPaper(int orientation, int colorMode)
{
    QPrinter& printer = Printer();
    if (orientation == PaperOrientation::Portrait)
        printer.setPageOrientation(QPageLayout::Portrait);
    else if (orientation == PaperOrientation::Landscape)
        printer.setPageOrientation(QPageLayout::Landscape);
    if (colorMode == PrintColorMode::Monochrome)
        printer.setColorMode(QPrinter::GrayScale);
    else if (colorMode == PrintColorMode::Color)
        printer.setColorMode(QPrinter::Color);
}

void ReportPrinter::PrepareStoredPage(int orientation, int colorMode)
{
    // The call without a dialog fills in the stored margins and paper through its references, so
    // the size is tested again below.
    if (!HasPaperSize())
        PageSetupDialog(*this, orientation, colorMode, *m_margins, *m_paper, false);
    QPrinter& printer = Printer();
    if (HasPaperSize()) {
        // The stored size is that of the page as it lay; the paper is named upright.
        const double shorter = std::min(m_paper->cx, m_paper->cy) / 100.0;
        const double longer = std::max(m_paper->cx, m_paper->cy) / 100.0;
        // A page stored as 29700 by 21000 becomes 210 by 297 mm; the orientation is set separately
        // afterwards.
        printer.setPageSize(QPageSize(QSizeF(shorter, longer), QPageSize::Millimeter, QString(),
                                      QPageSize::FuzzyOrientationMatch));
    }
    SetPrinterPaper(orientation, colorMode);
    // The page is drawn inside the margins.
    printer.setFullPage(false);
    const MarginRect& margins = *m_margins;
    printer.setPageMargins(QMarginsF(margins.left / 100.0, margins.top / 100.0, margins.right / 100.0,
                                     margins.bottom / 100.0),
                           QPageLayout::Millimeter);
}

void ReportPrinter::StartReport(const std::string& title)
{
    m_nHeaderPage = 1;
    m_strHeaderTitle = title;
}

// Needs the printer to exist already, which BeginDocument makes sure of. PDF output is named by
// its file.
std::string ReportPrinter::PrinterTarget() const
{
    if (m_printer->outputFormat() == QPrinter::PdfFormat)
        return m_printer->outputFileName().toStdString();
    return m_printer->printerName().toStdString();
}

bool ReportPrinter::ChoosePrinter(int orientation, int colorMode)
{
    PrepareStoredPage(orientation, colorMode);
    return CurrentReportDialogs().ShowPrintDialog(Printer());
}

bool ReportPrinter::BeginDocument(QPainter& dc, const std::string& documentName)
{
    QPrinter& printer = Printer();
    // The margins are our own, measured from the paper's edge; the printer adds none.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDocName(QString::fromStdString(documentName));
    if (!dc.begin(&printer)) {
        MessageBoxById(15980, {documentName, PrinterTarget()}, MessageStyle::Ok | MessageStyle::IconError);
        return false;
    }
    return true;
}

bool ReportPrinter::BeginReport(QPainter& dc, int orientation, bool firstPage)
{
    if (!firstPage) {
        // A page layout changed between pages holds from the next page on.
        SetPrinterPaper(orientation, 0);
        if (!Printer().newPage())
            return false;
    }
    StartReport(std::string());
    // The settings keep the sides by name; the device conversion takes left, top, right, bottom.
    const MarginRect& margins = *m_margins;
    // Comes after the page change so that the new page's size is measured. At 600 dpi a margin of
    // 1500 gives 354 pixels.
    MarginsToDevice(dc, m_rcReportPage, margins.left, margins.top, margins.right, margins.bottom);
    return true;
}

bool ReportPrinter::RunPrintJob(const std::string& documentName, int orientation, int colorMode,
                                const std::function<void(QPainter&)>& printReport)
{
    if (!ChoosePrinter(orientation, colorMode))
        return false;
    QPainter painter;
    if (!BeginDocument(painter, documentName))
        return false;
    // The first page exists once the painter has begun, so this call asks for no new one and
    // cannot fail.
    BeginReport(painter, orientation, true);
    printReport(painter);
    painter.end();
    // Tells that the document was started and drawn, not that every page came out: NewReportPage
    // ends the painter early when it gets no page.
    return true;
}

}  // namespace platform
