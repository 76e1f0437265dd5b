/*
 * Prints a project's printer forms one after another: a block of labelled properties, then a table
 * of the form's lines, with a ruled line between forms. The helpers share one Layout, whose
 * rectangle shrinks from the top as rows are drawn, so the order of the calls decides where things
 * land. DrawAt leaves the top alone; the caller moves it down once the cells of a row are drawn.
 * The line and character sizes in the Layout must be measured before the first row, as widths and
 * page breaks are computed from them.
 */
#include "designer/settings/PrintFormReport.h"

#include <algorithm>

#include <QPainter>
#include <QPen>

#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinting.h"
#include "designer/settings/PrintFormRules.h"
#include "designer/settings/ReportCells.h"
#include "platform/Format.h"

using platform::ReportPrinter;
using platform::ReportRect;

namespace {

// These widths count characters and are multiplied by the measured character width before use.
constexpr int kValueColumnChars = 35;
constexpr int kTitleWidthChars = 200;
// Must match the number of PrintHeaderRow calls in PrintHeaderBlock, or the block could be split
// by the page end or moved on too early.
constexpr int kHeaderLines = 6;
constexpr int kTextColumnChars = 10;
constexpr int kTagColumnChars = 110;
constexpr int kUnitColumnChars = 135;
constexpr int kUnitWidthChars = 20;
// The report's document name, which no library translates.
constexpr char kDocumentName[] = "Printer Form Properties";

// The drawing state of one report run. The job and the painter are borrowed and must outlive it;
// rect is a copy that the helpers change as they print.
struct Layout {
    ReportPrinter& job;
    QPainter& dc;
    QFont font;
    ReportRect rect;
    int lineHeight = 0;
    int charWidth = 0;
};

// Draws the page header again with the report's own font and goes on with the same rectangle, so
// callers keep using layout.rect afterwards.
void NewPage(Layout& layout)
{
    NewReportPage(layout.job, layout.dc, layout.rect, layout.font, layout.job.m_strHeaderTitle,
                  layout.job.m_nHeaderPage);
}

void DrawAt(Layout& layout, int left, int right, const std::string& text)
{
    platform::DrawReportText(layout.dc, {left, layout.rect.top, right, layout.rect.bottom},
                             platform::ReportDrawFormat::Left, text);
}

std::string YesNo(int32_t flag)
{
    // text numbers: 429, 430
    return LoadResString(flag != 0 ? 429 : 430);
}

void PrintHeaderRow(Layout& layout, unsigned labelId, const std::string& value)
{
    // With a left edge of 50 and a character width of 6, the values start at 50 + 35 * 6 = 260.
    // Label and value are drawn at the same top, and only then does the row move down.
    const int valueLeft = layout.rect.left + kValueColumnChars * layout.charWidth;
    // text numbers: passed in
    DrawAt(layout, layout.rect.left, valueLeft, LoadResString(labelId));
    DrawAt(layout, valueLeft, layout.rect.right, value);
    layout.rect.top += layout.lineHeight;
}

std::string DateTimeText(const PrintFormReportInput& input, const CFormList& form)
{
    // The format is looked up only when the option is on; otherwise the fixed text 46600 stands in
    // its place. Without a funcs object the value stays empty.
    if (form.m_option2 == 0)
        return LoadResString(46600);
    return input.funcs ? input.funcs->GetDateTimeText(form.m_dateTimeFormat, false) : std::string();
}

void PrintHeaderBlock(Layout& layout, const PrintFormReportInput& input, const CFormList& form)
{
    // Moves the whole block to a new page when its six rows do not fit: at a line height of 20 it
    // needs 120 units. The space after the block is not part of this sum.
    if (layout.rect.bottom - layout.rect.top < kHeaderLines * layout.lineHeight)
        NewPage(layout);
    const std::string title = StandardTextOf(*input.project, form.m_titleText);
    PrintHeaderRow(layout, TextId(423), platform::FormatText("%d", {form.m_formNumber}));
    // The title is cut to one line, because the row moves down by a single line height whatever
    // the text.
    PrintHeaderRow(layout, TextId(46606), CutTextToWidth(layout.dc, title, kTitleWidthChars * layout.charWidth));
    PrintHeaderRow(layout, TextId(425), DateTimeText(input, form));
    PrintHeaderRow(layout, TextId(426), PrintFormRules::FormTypeName(form.m_formType));
    PrintHeaderRow(layout, TextId(427), YesNo(form.m_option2));
    PrintHeaderRow(layout, TextId(428), YesNo(form.m_option3));
    // Leaves one and a half lines before the table. Multiplying first keeps the half in integer
    // arithmetic: a height of 20 gives 30.
    layout.rect.top += layout.lineHeight * 3 / 2;
}

// The left edges of number, text, tag and unit. Heading and lines both take them from here, so
// they stay aligned.
std::vector<int> LineColumns(const Layout& layout)
{
    const int left = layout.rect.left;
    const int w = layout.charWidth;
    return {left, left + kTextColumnChars * w, left + kTagColumnChars * w, left + kUnitColumnChars * w};
}

void PrintLinesHeading(Layout& layout)
{
    PrintTableLine(layout.dc, layout.rect, LineColumns(layout), LoadResString(421), 0, true, true,
                   platform::ReportDrawFormat::Left, 0, true);
}

// The unit of the line's tag, when the form prints units and the tag exists.
std::string UnitText(Layout& layout, const PrintFormReportInput& input, const CFormList& form,
                     const COneFormEntry& line)
{
    // The cheap tests come first, so the tag search is skipped for forms without units and for
    // lines without a tag.
    if (form.m_option1 == 0 || line.m_tagName.empty())
        return {};
    const COneTagInfo* tag = input.project->FindTagByName(line.m_tagName);
    if (!tag)
        return {};
    return CutTextToWidth(layout.dc, StandardTextOf(*input.project, tag->m_unitText1),
                          kUnitWidthChars * layout.charWidth);
}

void PrintLines(Layout& layout, const PrintFormReportInput& input, const CFormList& form)
{
    PrintLinesHeading(layout);
    const std::vector<int> columns = LineColumns(layout);
    // The text column spans 110 - 10 = 100 characters.
    const int textWidth = columns[2] - columns[1];
    // A page holds a line once the top has moved past its heading.
    int pageBodyTop = layout.rect.top;
    for (size_t i = 0; i < form.m_entries.size(); ++i) {
        const COneFormEntry& line = *form.m_entries[i];
        std::string text = StandardTextOf(*input.project, line.m_textNumber);
        // Fitting changes the text in place and must come before the height is measured, since the
        // row height and the page break depend on the fitted text.
        if (platform::ReportTextWidth(layout.dc, text) > textWidth)
            FitTextToWidth(layout.dc, text, textWidth);
        // A row is at least one line high, so a line with an empty text still keeps its own row
        // for number and tag.
        const int rowHeight = std::max(layout.lineHeight, platform::ReportTextHeight(layout.dc, text));
        // The second condition keeps a row directly below a heading on its page, however tall.
        // With a body from 100 to 900, a row of 850 at top 100 would end at 950, yet it is drawn
        // there, as a new page would give it no more room and leave a heading without lines.
        if (layout.rect.top + rowHeight > layout.rect.bottom && layout.rect.top > pageBodyTop) {
            NewPage(layout);
            // The page change may end the painter, so it is asked before the heading is repeated.
            if (!layout.dc.isActive())
                return;
            PrintLinesHeading(layout);
            // Taken again after the repeated heading, so the test above compares with the new page
            // and not with the old one.
            pageBodyTop = layout.rect.top;
        }
        // Lines are numbered from 0, by their position in the form.
        DrawAt(layout, columns[0], columns[1], platform::FormatText("%d", {static_cast<int>(i)}));
        DrawAt(layout, columns[1], columns[2], text);
        DrawAt(layout, columns[2], columns[3], ArchiveNameText(line.m_tagName));
        DrawAt(layout, columns[3], layout.rect.right, UnitText(layout, input, form, line));
        layout.rect.top += rowHeight;
    }
}

void DrawSeparator(Layout& layout)
{
    // The width follows the printer's resolution: 600 dots per inch give 12 dots, about half a
    // millimetre. Below 50 the division gives 0, so 1 is the lower limit.
    const int penWidth = std::max(1, layout.dc.device()->logicalDpiY() / 50);
    const QPen previous = layout.dc.pen();
    layout.dc.setPen(QPen(Qt::black, penWidth, Qt::SolidLine));
    layout.dc.drawLine(layout.rect.left, layout.rect.top, layout.rect.right, layout.rect.top);
    // The pen is put back because the painter goes on to draw the next form.
    layout.dc.setPen(previous);
    layout.rect.top += layout.lineHeight;
}

}  // namespace

void DrawPrintFormReport(ReportPrinter& job, QPainter& dc, const PrintFormReportInput& input)
{
    if (!input.forms || !input.project)
        return;
    // The job's page rectangle is copied, so moving the top here leaves the job's own rectangle as
    // it was.
    Layout layout{job, dc, platform::CreateReportFont(*dc.device()), job.m_rcReportPage};
    dc.setFont(layout.font);
    job.StartReport(LoadResString(420));
    DrawReportPageHeader(dc, job.m_nHeaderPage, layout.rect, job.m_strHeaderTitle, layout.font);
    // Both sizes come from the painter's current font, so they are read after setFont.
    layout.lineHeight = platform::ReportLineHeight(dc);
    layout.charWidth = platform::ReportCharWidth(dc);
    bool first = true;
    for (const auto& form : *input.forms) {
        if (!form)
            continue;
        // The line goes before a form rather than after it, so none follows the last one. Null
        // entries are skipped before this test and cause no line either.
        if (!first)
            DrawSeparator(layout);
        first = false;
        PrintHeaderBlock(layout, input, *form);
        PrintLines(layout, input, *form);
        // Once the painter has ended, the remaining forms are given up.
        if (!dc.isActive())
            return;
    }
}

bool PrintFormReport(ReportPrinter& job, const PrintFormReportInput& input)
{
    // The document name is a fixed constant, while the report itself is started with the
    // translatable text 420.
    return job.RunPrintJob(kDocumentName, platform::PaperOrientation::Landscape,
                           platform::PrintColorMode::Monochrome,
                           [&](QPainter& dc) { DrawPrintFormReport(job, dc, input); });
}
