/*
 * Draws the panel settings of a project as a landscape list of labels and values. Draw creates a
 * Drawing, which starts the report and owns the print position, and passes it through the section
 * functions in page order. Headings and rows ask RoomFor for space first, so page breaks are
 * handled in one place, and a break is remembered until TakeNewPage fetches it. The mask list uses
 * that to repeat its heading.
 */
#include "designer/settings/PanelSettingsReport.h"

#include <QPainter>

#include "designer/base/TextResources.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneFont.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinting.h"
#include "designer/settings/PanelSettingsRules.h"
#include "platform/Charset.h"
#include "platform/Format.h"

using platform::ReportRect;

namespace PanelSettingsReport {

namespace {

constexpr int kLabelWidth = 25;
constexpr int kValueWidth = 12;
// The touch section starts on a new page when fewer lines remain.
constexpr int kTouchSectionLines = 9;
constexpr int kErrorChoices = 3;

// Names in the project record are in the ANSI code page, while the report prints UTF-8.
std::string Shown(const std::string& bytes)
{
    return platform::CodePageToUtf8(bytes, platform::CodePage::Ansi);
}

std::string Number(int value)
{
    return platform::FormatText("%d", {value});
}

// A text chosen by a stored value: empty when the value is outside the texts defined.
std::string ChoiceText(unsigned first, int value, int count)
{
    // With first 317 and count 3, value 2 gives text 319 and value 3 gives an empty text, which
    // makes Cells leave out the third column.
    if (value < 0 || value >= count)
        return {};
    // text numbers: 317-319, 339-343
    return LoadResString(first + static_cast<unsigned>(value));
}

// Holds the painter, the font and the current position for one report. The top edge of m_rect is
// the print position: it moves down with the rows and gaps, and a new page sets it again. The job
// and the painter are references and must outlive the object.
class Drawing {
public:
    Drawing(platform::ReportPrinter& job, QPainter& dc) : m_job(job), m_dc(dc)
    {
        m_font = platform::CreateReportFont(*dc.device());
        m_font.setWeight(QFont::Thin);
        m_previous = dc.font();
        // The report font has to be set before the widths and the line height are measured,
        // because the columns and page breaks are built on them.
        dc.setFont(m_font);
        job.StartReport(LoadResString(33159));
        m_rect = job.m_rcReportPage;
        DrawReportPageHeader(dc, job.m_nHeaderPage, m_rect, job.m_strHeaderTitle, m_font);
        m_pageTop = m_rect.top;
        const int charWidth = platform::ReportCharWidth(dc);
        m_lineHeight = platform::ReportLineHeight(dc);
        const int x0 = m_rect.left;
        const int x1 = x0 + kLabelWidth * charWidth;
        // With a left edge of 100 and a character width of 10 the columns stand at 100, 350 and
        // 470.
        m_columns = {x0, x1, x1 + kValueWidth * charWidth};
    }
    // Gives the painter its former font back, unless printing has already ended on it.
    ~Drawing()
    {
        if (m_dc.isActive())
            m_dc.setFont(m_previous);
    }

    bool Active() const { return m_dc.isActive(); }

    void Heading(unsigned textId)
    {
        // Two lines are asked for so that a heading does not stand alone at the foot of a page.
        RoomFor(2);
        // text numbers: passed in
        PrintTableLine(m_dc, m_rect, m_columns, LoadResString(textId), 0, true, true, 0, 0, true);
    }

    // A label text with a value and, where given, a third text.
    void Row(unsigned labelId, const std::string& value, const std::string& third = {})
    {
        // text numbers: passed in
        Cells(LoadResString(labelId), value, third);
    }

    void Cells(const std::string& first, const std::string& value, const std::string& third = {})
    {
        // Nothing is printed once the painter is no longer active.
        if (!RoomFor(1))
            return;
        std::string text = first + "\t" + value;
        if (!third.empty())
            text += "\t" + third;
        PrintTableLine(m_dc, m_rect, m_columns, text, 0, false, true, 0, 0, false);
    }

    // Moves the position without a page check; if the gap runs past the bottom, the next RoomFor
    // begins the new page.
    void Gap(int lines) { m_rect.top += lines * m_lineHeight; }

    // A new page unless that many lines fit; true when a new page began.
    bool RoomFor(int lines)
    {
        // A page that has only its header takes the row, cut at the bottom if it must be.
        if (m_dc.isActive() && m_rect.top > m_pageTop && m_rect.top + lines * m_lineHeight > m_rect.bottom) {
            // With a line height of 20, a bottom of 1000 and the position at 970, two lines would
            // end at 1010, so the page is changed.
            NewReportPage(m_job, m_dc, m_rect, m_font, m_job.m_strHeaderTitle, m_job.m_nHeaderPage);
            // The position just below the new page header marks the page as still empty, which
            // keeps RoomFor from breaking again before a row is printed.
            m_pageTop = m_rect.top;
            m_newPage = true;
        }
        return m_dc.isActive();
    }

    // Whether a page began since the last call.
    bool TakeNewPage()
    {
        const bool begun = m_newPage;
        m_newPage = false;
        return begun;
    }

private:
    platform::ReportPrinter& m_job;
    QPainter& m_dc;
    QFont m_font;
    QFont m_previous;
    ReportRect m_rect;
    std::vector<int> m_columns;
    int m_lineHeight = 0;
    // Position below the page header; while m_rect.top equals it, the page has no rows yet.
    int m_pageTop = 0;
    // Set by RoomFor on a page change and cleared by TakeNewPage.
    bool m_newPage = false;
};

// Three rows, each with a colour number and the text chosen by the stored value.
void DrawErrorDisplay(Drawing& report, const CProjInfo& info)
{
    report.Heading(TextId(320));
    report.Row(TextId(321), Number(info.m_errorColor1), ChoiceText(317, info.m_errorValue1, kErrorChoices));
    report.Row(TextId(322), Number(info.m_errorColor2), ChoiceText(317, info.m_errorValue2, kErrorChoices));
    report.Row(TextId(323), Number(info.m_errorColor3), ChoiceText(317, info.m_errorValue3, kErrorChoices));
    report.Gap(3);
}

void DrawKeyboard(Drawing& report, const Sources& sources)
{
    const CProjInfo& info = sources.project->m_projInfo;
    report.Heading(TextId(327));
    report.Row(TextId(328), Shown(KeyboardFontName(sources)));
    report.Row(TextId(329), Number(info.m_keyboardFontSize));
    report.Row(TextId(325), Number(info.m_keyboardColors[0]));
    report.Row(TextId(326), Number(info.m_keyboardColors[1]));
    // Colours E, D and C of the keyboard page, in that order.
    report.Row(TextId(331), Number(info.m_keyboardColors[4]));
    report.Row(TextId(332), Number(info.m_keyboardColors[3]));
    report.Row(TextId(333), Number(info.m_keyboardColors[2]));
    report.Gap(3);
}

// The six colours are stored as two runs of three: group 0 reads elements 0 to 2, group 1 elements
// 3 to 5.
void DrawSystemColors(Drawing& report, const CProjInfo& info)
{
    for (size_t group = 0; group < 2; ++group) {
        report.Heading(group == 0 ? TextId(334) : TextId(338));
        report.Row(TextId(335), Number(info.m_systemColors[group * 3]));
        report.Row(TextId(336), Number(info.m_systemColors[group * 3 + 1]));
        report.Row(TextId(337), Number(info.m_systemColors[group * 3 + 2]));
        report.Gap(group == 0 ? 1 : 4);
    }
}

// The two touch values are kept in tenths, so a stored 25 within the limit is printed as 2.5,
// followed by the unit.
void DrawTouch(Drawing& report, const CProjInfo& info)
{
    const std::string unit = " " + LoadResString(348);
    report.Heading(TextId(346));
    report.Row(TextId(347), ChoiceText(339, info.m_touchChoice, PanelSettingsRules::kTouchChoices));
    report.Row(TextId(344), PanelSettingsRules::TouchValueText(info.m_touchValue1) + unit);
    report.Row(TextId(345), PanelSettingsRules::TouchValueText(info.m_touchValue2) + unit);
    report.Gap(3);
}

void DrawMasks(Drawing& report, const CProjectData& project)
{
    report.Heading(TextId(349));
    // Forgets page breaks from the sections before and from the heading just printed; otherwise
    // the first mask would print the heading a second time.
    report.TakeNewPage();
    for (const auto& mask : project.m_masks) {
        if (!report.RoomFor(1))
            return;
        // RoomFor has to come before this test, because it is what begins the page. On the fresh
        // page the heading cannot cause another break.
        if (report.TakeNewPage())
            report.Heading(TextId(349));
        report.Cells(platform::FormatText("%d:", {static_cast<int>(mask->m_maskId)}), Shown(mask->m_fileName));
    }
    // The value stays empty when no start mask is set or no mask has its number.
    report.Row(TextId(350), Shown(PanelSettingsRules::StartMaskName(project)));
    report.Gap(3);
}

}  // namespace

// Goes from the font slot in the project to the font number for the edited language, and from
// there to the catalogue entry. Without languages or project, or when no font is found, the name
// is empty.
std::string KeyboardFontName(const Sources& sources)
{
    if (!sources.languages || !sources.project)
        return {};
    const int number =
        GetLanguageFontNumber(*sources.languages, sources.project->m_projInfo.m_keyboardFont, sources.editLanguage);
    const COneFont* font = nullptr;
    FindCatalogFontIndex(sources.funcs, number, nullptr, &font);
    return font ? font->m_displayName : std::string();
}

// The project must be given, since it is read at once. The Drawing comes before the first section
// because its constructor begins the report and sets the font, and its destructor restores the
// font after the last.
void Draw(platform::ReportPrinter& job, QPainter& dc, const Sources& sources)
{
    const CProjInfo& info = sources.project->m_projInfo;
    Drawing report(job, dc);
    DrawErrorDisplay(report, info);
    DrawKeyboard(report, sources);
    DrawSystemColors(report, info);
    // Asks for the space ahead so that the touch heading and its rows stay together; the return
    // value is not needed, only the page break.
    report.RoomFor(kTouchSectionLines);
    DrawTouch(report, info);
    DrawMasks(report, *sources.project);
}

bool Print(platform::ReportPrinter& job, const Sources& sources)
{
    // The document name and the report title both come from text 33159.
    return PrintLandscapeReport(job, LoadResString(33159), [&job, &sources](QPainter& dc) { Draw(job, dc, sources); });
}

void PageSetup(platform::ReportPrinter& job)
{
    LandscapeReportPageSetup(job);
}

}  // namespace PanelSettingsReport
