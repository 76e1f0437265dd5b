/*
 * Puts the password data on paper through the local Drawing class, which owns the drawing state:
 * the font, the remaining page rectangle and the character and line sizes. Print hands Draw to the
 * landscape print job; Draw creates one Drawing and feeds it headings and rows in order, each
 * moving down the same rectangle. Names pass through a code page conversion and passwords through
 * a mask before they become cells. Once the painter is no longer active, Row draws nothing and the
 * table loops end early.
 */
#include "designer/settings/PasswordReport.h"

#include <QPainter>

#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinting.h"
#include "designer/settings/PasswordRules.h"
#include "platform/Charset.h"
#include "platform/Format.h"

using platform::ReportRect;

namespace PasswordReport {

namespace {

// Tenths of a line: with a line height of 24, Heading moves down 5 * 24 / 10 = 12 units.
constexpr int kHalfALine = 5;
constexpr int kLevelOff = 255;
// Column starts in characters from the left edge, one for each cell that Row gets; adding a cell
// to a table means adding an offset here too.
const std::vector<int> kSettingsColumns{0, 15, 30, 50, 68, 86, 104, 124};
const std::vector<int> kLevelColumns{0, 15, 35, 53, 72, 87, 105, 135};
const std::vector<int> kUserColumns{0, 18, 36};

// Model names are bytes of the archive's code page; the report draws UTF-8.
std::string Shown(const std::string& bytes)
{
    return platform::CodePageToUtf8(bytes, platform::CodePage::Ansi);
}

std::string Number(int value)
{
    return platform::FormatText("%d", {value});
}

// Turns character offsets into device positions: with a left edge of 100 and a character width of
// 8, column 15 starts at 220.
std::vector<int> Positions(const ReportRect& rect, int charWidth, const std::vector<int>& columns)
{
    std::vector<int> positions;
    for (int column : columns)
        positions.push_back(rect.left + column * charWidth);
    return positions;
}

// The report as it is being drawn: a row that would pass the bottom goes to a new page.
class Drawing {
public:
    // The font must be set before the character and line sizes are read, because both are measured
    // from the painter, and the columns and page breaks depend on them.
    Drawing(platform::ReportPrinter& job, QPainter& dc) : m_job(job), m_dc(dc)
    {
        m_font = platform::CreateReportFont(*dc.device());
        m_font.setWeight(QFont::Thin);
        m_previous = dc.font();
        dc.setFont(m_font);
        job.StartReport(LoadResString(480));
        m_rect = job.m_rcReportPage;
        DrawReportPageHeader(dc, job.m_nHeaderPage, m_rect, job.m_strHeaderTitle, m_font);
        m_charWidth = platform::ReportCharWidth(dc);
        m_lineHeight = platform::ReportLineHeight(dc);
    }
    ~Drawing()
    {
        // A QPainter that has ended takes no font, so the previous one is put back only while it
        // is still active.
        if (m_dc.isActive())
            m_dc.setFont(m_previous);
    }

    bool Active() const { return m_dc.isActive(); }

    // Passing 0 for untitled makes a heading of one row followed by half a line of space;
    // otherwise a second heading row follows the first.
    void Heading(const std::vector<int>& columns, unsigned titled, unsigned untitled)
    {
        const std::vector<int> positions = Positions(m_rect, m_charWidth, columns);
        RoomFor(3);
        // text numbers: 493-497
        PrintTableLine(m_dc, m_rect, positions, LoadResString(titled), 0, untitled == 0, false, 0, 0, true);
        if (untitled != 0)
            // text numbers: 496, 497
            PrintTableLine(m_dc, m_rect, positions, LoadResString(untitled), kHalfALine, true, true, 0, 0, true);
        else
            m_rect.top += kHalfALine * m_lineHeight / 10;
    }

    void Row(const std::vector<int>& columns, const std::vector<std::string>& cells)
    {
        if (!RoomFor(1))
            return;
        // The cells become one string with tabs between them, so an empty cell still holds its
        // column: "a", "" and "c" give a, two tabs, c.
        std::string text;
        for (size_t i = 0; i < cells.size(); ++i)
            text += (i == 0 ? "" : "\t") + cells[i];
        PrintTableLine(m_dc, m_rect, Positions(m_rect, m_charWidth, columns), text, 0, false, false, 0, 0, false);
    }

    void Gap(int lines) { m_rect.top += lines * m_lineHeight; }

private:
    // Starts a new page when the wanted lines would pass the bottom; ending exactly on it still
    // fits. With top 900, line height 20 and bottom 910, one line would end at 920 and so moves
    // on. The painter is asked again afterwards, since the page change may have ended it.
    bool RoomFor(int lines)
    {
        if (m_dc.isActive() && m_rect.top + lines * m_lineHeight > m_rect.bottom)
            NewReportPage(m_job, m_dc, m_rect, m_font, m_job.m_strHeaderTitle, m_job.m_nHeaderPage);
        return m_dc.isActive();
    }

    platform::ReportPrinter& m_job;
    QPainter& m_dc;
    QFont m_font;
    QFont m_previous;
    ReportRect m_rect;
    int m_charWidth = 0;
    int m_lineHeight = 0;
};

std::string RuleText(bool set)
{
    // text numbers: 351, 352
    return LoadResString(set ? 351 : 352);
}

}  // namespace

// The mask has a fixed length, so the paper does not show how long a password is.
std::string PrintedPassword(const std::string& password)
{
    return password.empty() ? std::string() : std::string("******");
}

std::string LogoutMaskName(const CProjectData& project)
{
    // The number for no mask is tested before the lookup, so it gives an empty name without
    // searching the masks.
    const int key = project.m_projInfo.m_passwordSettings.m_maskNumber;
    std::string name;
    if (key == CPwdDef::kNoMask || !project.GetMaskNameByNumber(&name, key))
        return {};
    return name;
}

void Draw(platform::ReportPrinter& job, QPainter& dc, const CProjectData& project)
{
    const CProjInfo& info = project.m_projInfo;
    const CPwdDef& settings = info.m_passwordSettings;
    Drawing report(job, dc);

    report.Heading(kSettingsColumns, 493, 496);
    report.Row(kSettingsColumns,
               {Number(static_cast<int>(info.m_levels.size())), Number(settings.m_userLimit),
                Shown(LogoutMaskName(project)), Shown(settings.m_blockName), Shown(settings.m_tagName),
                settings.m_mode == 0 ? "1" : "0", RuleText(PasswordRules::PasswordsAreDigits(info)),
                RuleText(PasswordRules::NamesAreDigits(info))});
    report.Gap(2);

    report.Heading(kLevelColumns, 494, 497);
    for (size_t index = 0; index < info.m_levels.size() && report.Active(); ++index) {
        const COneLevel& level = *info.m_levels[index];
        std::string password;
        // A level without a password entry and one whose entry has an empty password both print an
        // empty cell.
        const bool hasEntry = info.FindLevelEntry(static_cast<int>(index), &password) >= 0;
        // The two numbers have different empty values: m_value8 is left out at 255 and prints a 0,
        // while m_value16 is left out at 0.
        report.Row(kLevelColumns,
                   {Number(static_cast<int>(index)), Shown(level.m_name), Shown(level.m_tagName),
                    level.m_value8 == kLevelOff ? std::string() : Number(level.m_value8),
                    level.m_value16 == 0 ? std::string() : Number(level.m_value16),
                    hasEntry ? PrintedPassword(password) : std::string(), level.m_firstFlag ? "X" : "",
                    level.m_secondFlag ? "X" : ""});
    }
    report.Gap(2);

    report.Heading(kUserColumns, 495, 0);
    // The indices point into m_users itself, not into the shortened list, so they can be used
    // there directly; entries whose names begin with "#" are already left out.
    for (int index : PasswordRules::ShownUsers(info)) {
        if (!report.Active())
            break;
        const COneUser& user = *info.m_users[static_cast<size_t>(index)];
        report.Row(kUserColumns, {Shown(user.m_name), PrintedPassword(user.m_password), Number(user.m_level)});
    }
}

bool Print(platform::ReportPrinter& job, const CProjectData& project)
{
    return PrintLandscapeReport(job, LoadResString(480), [&job, &project](QPainter& dc) { Draw(job, dc, project); });
}

void PageSetup(platform::ReportPrinter& job)
{
    LandscapeReportPageSetup(job);
}

}  // namespace PasswordReport
