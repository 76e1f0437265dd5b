/*
 * Draws the log lines row by row down the report page and records each drawn row with its page.
 * Each line is measured with the painter's report font, split by WrapLogLineForPrint, and drawn as
 * one or two rows. The font must be set on the painter before the line height is taken and any
 * width is measured.
 */
#include "designer/compiler/LogPrinting.h"

#include <QFontMetrics>
#include <QPainter>

#include "designer/base/TextResources.h"
#include "designer/compiler/LogPrintWrap.h"
#include "designer/model/ReportPrinting.h"

namespace {

int TextFlags()
{
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
}

int LineWidth(const QPainter& dc, const std::string& line)
{
    const QFontMetrics metrics(dc.font(), dc.device());
    // Measured with the same flags as the drawing, so expanded TABs count towards the width.
    return metrics.boundingRect(QRect(0, 0, 1 << 24, 1 << 16), TextFlags(), QString::fromStdString(line)).width();
}

}  // namespace

std::vector<PrintedLogRow> PrintLogLines(platform::ReportPrinter& printer, QPainter& dc,
                                         const std::vector<std::string>& lines)
{
    const std::string title = LoadResString(33107);
    const QFont font = platform::CreateReportFont(*dc.device());
    dc.setFont(font);
    const int lineHeight = platform::ReportLineHeight(dc);
    printer.StartReport(title);
    platform::ReportRect rect = printer.m_rcReportPage;
    DrawReportPageHeader(dc, printer.m_nHeaderPage, rect, title, font);
    std::vector<PrintedLogRow> rows;
    auto drawRow = [&](const std::string& text) {
        dc.drawText(QRect(rect.left, rect.top, rect.Width(), lineHeight), TextFlags(), QString::fromStdString(text));
        // The page is read while drawing, so rows after a page change get the new number.
        rows.push_back({text, printer.m_nHeaderPage - 1});
        rect.top += lineHeight;
    };
    const int width = rect.Width();
    for (const std::string& line : lines) {
        // Room for two rows keeps a line and its continuation on one page: with a line height of
        // 20, 39 left starts a new page and 40 does not.
        if (rect.Height() < 2 * lineHeight) {
            NewReportPage(printer, dc, rect, font, title, printer.m_nHeaderPage);
            // Without an active painter nothing more can be drawn; the rows so far are returned.
            if (!dc.isActive())
                break;
        }
        const PrintedLogLine printed =
            WrapLogLineForPrint(line, [&](const std::string& part) { return LineWidth(dc, part) <= width; });
        drawRow(printed.line);
        if (!printed.continuation.empty())
            drawRow(printed.continuation);
    }
    return rows;
}
