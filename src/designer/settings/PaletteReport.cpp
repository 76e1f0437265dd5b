/*
 * Prints a palette as a table in which several groups of index, red, green and blue stand side by
 * side. Print runs the job and hands its painter to Draw, which measures the font, derives the
 * column ends and the number of groups from the page width, and leaves the split into rows and
 * pages to PaletteSheetRules. Entries run down one group and then on to the next, so a printed
 * line joins entries that lie a whole column apart.
 */
#include "designer/settings/PaletteReport.h"

#include <QPainter>

#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/model/ReportPrinter.h"
#include "designer/model/ReportPrinting.h"
#include "designer/settings/PaletteSheetRules.h"
#include "platform/Charset.h"
#include "platform/Format.h"

using platform::ReportRect;

namespace PaletteReport {

namespace {

// Column ends in average character widths: red, green and blue after the index; each
// further group's index 12 widths after the last blue.
constexpr int kRedAfterIndex = 8;
constexpr int kGreenAfterRed = 7;
constexpr int kBlueAfterGreen = 7;
constexpr int kIndexAfterBlue = 12;

// The file name arrives in the ANSI code page and is converted to UTF-8 before it is put into the
// text.
std::string Title(const std::string& paletteFile)
{
    return platform::FormatText(LoadResString(33114),
                                {platform::CodePageToUtf8(paletteFile, platform::CodePage::Ansi)});
}

std::string Number(int value)
{
    return platform::FormatText("%d", {value});
}

}  // namespace

void Draw(platform::ReportPrinter& job, QPainter& dc, const std::string& paletteFile, const CPalette& palette)
{
    QFont font = platform::CreateReportFont(*dc.device());
    font.setWeight(QFont::Thin);
    const QFont previous = dc.font();
    dc.setFont(font);
    const std::string title = Title(paletteFile);
    job.StartReport(title);
    ReportRect rect = job.m_rcReportPage;
    DrawReportPageHeader(dc, job.m_nHeaderPage, rect, title, font);
    // Both measures are raised to at least 1 because they are divisors below.
    const int charWidth = std::max(1, platform::ReportCharWidth(dc));
    const int lineHeight = std::max(1, platform::ReportLineHeight(dc));
    const std::string header = LoadResString(33115);
    // The index column ends where the header's text before its first tab ends, so it follows the
    // language of the text and not a fixed width.
    const int firstEnd = rect.left + platform::ReportTextWidth(dc, header.substr(0, header.find('\t')));
    const int groups = PaletteSheetRules::ReportGroups((rect.right - rect.left) / charWidth);
    std::vector<int> columns;
    for (int group = 0; group < groups; ++group) {
        // With a character width of 10 and a first end of 60 the columns end at 60, 140, 210 and
        // 280, and the next group's index at 400.
        const int index = group == 0 ? firstEnd : columns.back() + kIndexAfterBlue * charWidth;
        columns.push_back(index);
        columns.push_back(index + kRedAfterIndex * charWidth);
        columns.push_back(columns.back() + kGreenAfterRed * charWidth);
        columns.push_back(columns.back() + kBlueAfterGreen * charWidth);
    }
    std::string headerLine;
    for (int group = 0; group < groups; ++group)
        headerLine += (group == 0 ? "" : "\t") + header;
    const int count = palette.GetEntryCount();
    // Two lines are held back from the rows, which leaves space for the header line. A very low
    // page can give zero or less here; LayOutReport raises that to 1.
    const int rowsPerPage = (rect.bottom - rect.top) / lineHeight - 2;
    const PaletteSheetRules::ReportLayout layout = PaletteSheetRules::LayOutReport(count, rowsPerPage, groups);
    for (int page = 0; page < layout.pages && dc.isActive(); ++page) {
        // The first page was begun and headed above, so a new one is needed from the second on.
        if (page > 0)
            NewReportPage(job, dc, rect, font, title, job.m_nHeaderPage);
        PrintTableLine(dc, rect, columns, headerLine, 0, true, false, platform::ReportDrawFormat::Right, 0, false);
        for (int row = 0; row < layout.rows; ++row) {
            std::string line;
            for (int group = 0; group < groups; ++group) {
                const int entry = PaletteSheetRules::ReportEntry(layout, count, page, group, row);
                // Groups further right hold higher entries, so the first missing one ends the
                // line.
                if (entry < 0)
                    break;
                const PaletteEntry colour = palette.GetEntry(entry);
                line += (group == 0 ? "" : "\t") + Number(entry) + "\t" + Number(colour.red) + "\t"
                        + Number(colour.green) + "\t" + Number(colour.blue);
            }
            // An empty line means that even the leftmost group is past the last entry, and so are
            // the rows below it.
            if (line.empty())
                break;
            PrintTableLine(dc, rect, columns, line, 0, false, false, platform::ReportDrawFormat::Right, 0, false);
        }
    }
    if (dc.isActive())
        dc.setFont(previous);
}

bool Print(platform::ReportPrinter& job, const std::string& paletteFile, const CPalette& palette)
{
    return job.RunPrintJob(Title(paletteFile), platform::PaperOrientation::Portrait,
                           platform::PrintColorMode::Monochrome,
                           [&](QPainter& dc) { Draw(job, dc, paletteFile, palette); });
}

}  // namespace PaletteReport
