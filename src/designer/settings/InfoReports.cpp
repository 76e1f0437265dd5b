/*
 * Draws and prints two landscape lists of a project, one of its data blocks and one of its tags,
 * with the columns that the chosen check boxes select. Both draw functions start a Report, the
 * shared drawing state whose rect.top moves down the page as headings and rows are printed. The
 * column tables are filtered by the choice, cells are built as lists of lines, and PrintRow places
 * them, changing the page and repeating the heading when a row does not fit. StartReport has to
 * run first, since it sets the font and measures the line height and character width used by the
 * layout.
 */
#include "designer/settings/InfoReports.h"

#include <algorithm>
#include <array>
#include <functional>

#include <QFontMetrics>
#include <QPainter>

#include "designer/app/ProjectTagView.h"
#include "designer/base/TextResources.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinting.h"
#include "designer/model/ValueTexts.h"
#include "designer/settings/ReportCells.h"
#include "platform/Format.h"

using platform::ReportPrinter;
using platform::ReportRect;

namespace {

// Spacing passed to PrintTableLine for the last heading line: this one for blocks, bit tags and
// error tags, kHalfLine for the value groups.
constexpr int kOneLine = 10;
constexpr int kHalfLine = 5;
// Free lines a bit or error section needs before its heading is printed; with fewer left,
// EnsureLines changes the page first.
constexpr int kSectionLinesNeeded = 4;
// Larger than the section's number because the heading of a value group alone takes at least three
// lines and its title.
constexpr int kGroupLinesNeeded = 6;
// Matches the three lines that StackedCell returns; a longer address list makes the row taller.
constexpr int kValueRowLines = 3;
// Address lines are cut at this width even when their column comes last and has more room.
constexpr int kAddressWidthChars = 28;
// A constant, because BitErrorColumns may turn the width of the error text column into kRest,
// which is 0.
constexpr int kErrorTextWidthChars = 40;
// The last column of a report takes what is left of the line.
constexpr int kRest = 0;

// One printed column: the check boxes that show it, its width in average characters and
// the heading of each of its heading lines.
struct Column {
    // One ticked box is enough to show the column. The first box also identifies the column to the
    // cell builders, which switch on it.
    std::vector<int> boxes;
    // Only the last column may have kRest: Starts adds nothing for it, so a column behind it would
    // begin at the same place.
    int widthChars = kRest;
    // Text numbers, 0 where the column has nothing on that line. PrintHeading indexes this by
    // heading line, so three is the most it can be asked for.
    std::array<unsigned, 3> headings{};
};

// A row's cells, each a list of printed lines.
using Cells = std::vector<std::vector<std::string>>;

// The first three members are references, so the job, the painter and the input must outlive the
// report. The rectangle is a copy, and moving its top leaves the job's page rectangle alone.
struct Report {
    ReportPrinter& job;
    QPainter& dc;
    const InfoReportInput& input;
    QFont font;
    ReportRect rect;
    int lineHeight = 0;
    int charWidth = 0;
    // The top of the page's body below its heading: a page holds a row once rect.top is past it.
    int bodyTop = 0;
};

// With only Direction ticked, the column stacking Format, Direction and LimitMode still appears,
// and StackedCell leaves the other two lines blank.
bool Shown(const InfoChoice& choice, const Column& column)
{
    return std::any_of(column.boxes.begin(), column.boxes.end(), [&](int box) { return IsChosen(choice, box); });
}

// Keeps the order of the table. The callers take an empty result to mean that there is nothing to
// print.
std::vector<Column> ShownColumns(const InfoChoice& choice, const std::vector<Column>& all)
{
    std::vector<Column> shown;
    for (const Column& column : all)
        if (Shown(choice, column))
            shown.push_back(column);
    return shown;
}

// Hidden columns leave no hole, since only the shown ones are added up. With a left edge of 100
// and a character width of 6, columns of 18, 32 and kRest start at 100, 208 and 400.
std::vector<int> Starts(const Report& report, const std::vector<Column>& columns)
{
    std::vector<int> starts;
    int x = report.rect.left;
    for (const Column& column : columns) {
        starts.push_back(x);
        x += column.widthChars * report.charWidth;
    }
    return starts;
}

// The last column reaches to the right edge whatever its own width says, so a column that becomes
// last through the choice gains the remaining room.
int RightOf(const Report& report, const std::vector<int>& starts, size_t index)
{
    return index + 1 < starts.size() ? starts[index + 1] : report.rect.right;
}

// The width a cell may fill: up to a blank before the next column, so that a cut text
// never touches its neighbour; the last column has the rest of the line.
int CellRoom(const Report& report, const std::vector<int>& starts, size_t index)
{
    // With starts at 100 and 208 and a blank 3 units wide, the first cell gets 208 - 3 - 100 = 105
    // units.
    const int right = RightOf(report, starts, index);
    const int gap = index + 1 < starts.size() ? report.dc.fontMetrics().horizontalAdvance(QLatin1Char(' ')) : 0;
    // A column starting beyond the right edge would give a negative width, so the result is held
    // at 0.
    return std::max(0, right - gap - starts[index]);
}

// Prints no column heading: PrintRow and PrintSection do that afterwards, once they have seen that
// the painter is still active.
void NewPage(Report& report)
{
    NewReportPage(report.job, report.dc, report.rect, report.font, report.job.m_strHeaderTitle,
                  report.job.m_nHeaderPage);
}

// A heading wider than its column, in the bold face of the headings, broken at its blanks
// into lines that fit: it neither runs into the next heading nor loses its end. A single
// word wider than the column stays on its line, where the table line narrows it and cuts
// what is still too wide.
std::vector<std::string> HeadingLines(const Report& report, const std::string& heading, int width)
{
    // Measured in the weight the headings are printed in; the normal weight is usually narrower
    // and would let a line pass that is too wide in bold.
    QFont bold = report.font;
    bold.setWeight(QFont::ExtraBold);
    const QFontMetrics metrics(bold, report.dc.device());
    const auto fits = [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text)) <= width;
    };
    // An empty heading leaves here too, as one empty line, so a column without a text still has
    // its cell in the heading row.
    if (fits(heading))
        return {heading};
    std::vector<std::string> lines;
    std::string line;
    // Words are added until the next one would pass the width. If "Start address" fits and "Start
    // address of" does not, "of" opens the second line. Repeated blanks are dropped by the split.
    for (const QString& word : QString::fromStdString(heading).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const std::string next = line.empty() ? word.toStdString() : line + " " + word.toStdString();
        // The test for an empty line keeps a first word that is too wide from putting a blank line
        // ahead of itself.
        if (!line.empty() && !fits(next)) {
            lines.push_back(line);
            line = word.toStdString();
        } else {
            line = next;
        }
    }
    // The line being filled is not in the list yet; without this step the end of the heading would
    // be lost.
    lines.push_back(line);
    return lines;
}

// The heading: the title across the line, then each heading line with every column's
// heading at its start (one too wide for its column takes further lines); the last line
// underlined and followed by the spacing.
void PrintHeading(Report& report, unsigned titleId, const std::vector<Column>& columns, int headingLines,
                  int spacing)
{
    const std::vector<int> starts = Starts(report, columns);
    for (int line = 0; line < headingLines; ++line) {
        std::vector<std::vector<std::string>> cells;
        // A heading line takes as many printed rows as its most broken column. If one heading
        // needs two lines and the others one, rows becomes 2 and the others are blank in the
        // second.
        size_t rows = 1;
        for (size_t i = 0; i < columns.size(); ++i) {
            const unsigned id = columns[i].headings[static_cast<size_t>(line)];
            // text numbers: passed in
            const std::string heading = id != 0 ? LoadResString(id) : std::string();
            cells.push_back(HeadingLines(report, heading, CellRoom(report, starts, i)));
            rows = std::max(rows, cells.back().size());
        }
        for (size_t row = 0; row < rows; ++row) {
            // The tabs pair the texts with the starts, so a cell that has run out of lines still
            // adds an empty text.
            std::string text;
            for (size_t i = 0; i < cells.size(); ++i)
                text += (i == 0 ? "" : "\t") + (row < cells[i].size() ? cells[i][row] : std::string());
            // True for the bottom row of the whole heading only, so a heading broken over several
            // rows is underlined and spaced once.
            const bool last = line == headingLines - 1 && row + 1 == rows;
            // text numbers: passed in
            const std::string printed = line == 0 && row == 0 ? LoadResString(titleId) + "\n" + text : text;
            PrintTableLine(report.dc, report.rect, starts, printed, last ? spacing : 0, last, false,
                           platform::ReportDrawFormat::Left, 0, true);
        }
    }
    // Set after the heading lines are out, so that PrintRow can tell whether a row has been
    // printed below this heading.
    report.bodyTop = report.rect.top;
}

size_t LineCount(const Cells& cells)
{
    // Starting from 1, a row whose cells are all empty still takes one line.
    size_t lines = 1;
    for (const auto& cell : cells)
        lines = std::max(lines, cell.size());
    return lines;
}

// Prints the row; a row that does not fit below the last one starts a new page with the
// heading first. A row taller than a whole page is printed cut.
template <class Heading>
void PrintRow(Report& report, const std::vector<Column>& columns, const Cells& cells, int height,
              const Heading& heading)
{
    // The second test wants a row already printed below the current heading; otherwise a row
    // taller than the page would leave a page behind with nothing but its heading. With top 980,
    // bottom 1000 and a row of 40, the row would end at 1020 and goes to the next page.
    if (report.rect.top + height > report.rect.bottom && report.rect.top > report.bodyTop) {
        NewPage(report);
        if (!report.dc.isActive())
            return;
        heading();
    }
    // Worked out after the page change, because the columns are measured from the current
    // rectangle.
    const std::vector<int> starts = Starts(report, columns);
    for (size_t c = 0; c < columns.size() && c < cells.size(); ++c) {
        const int room = CellRoom(report, starts, c);
        // Each cell begins again at the top of the row, so cells of different lengths stand side
        // by side. The report's own top moves once, by the full height, after the last cell.
        int top = report.rect.top;
        for (const std::string& line : cells[c]) {
            platform::DrawReportText(report.dc, {starts[c], top, starts[c] + room, report.rect.bottom},
                                     platform::ReportDrawFormat::Left, CutTextToWidth(report.dc, line, room));
            top += report.lineHeight;
        }
    }
    report.rect.top += height;
}

// Called before a heading, to keep it together with its first rows. With 100 units left and a line
// height of 40, a demand for 4 lines (160 units) changes the page.
void EnsureLines(Report& report, int lines)
{
    if (report.rect.bottom - report.rect.top < lines * report.lineHeight)
        NewPage(report);
}

// The order of the steps matters: the job is started before its page number and title go into the
// page header, and the font is set before the line height and character width are measured with
// it. The body's top is taken once the page header has been drawn.
Report StartReport(ReportPrinter& job, QPainter& dc, const InfoReportInput& input, unsigned titleId)
{
    Report report{job, dc, input, platform::CreateReportFont(*dc.device()), job.m_rcReportPage};
    dc.setFont(report.font);
    // text numbers: passed in
    job.StartReport(LoadResString(titleId));
    DrawReportPageHeader(dc, job.m_nHeaderPage, report.rect, job.m_strHeaderTitle, report.font);
    report.lineHeight = platform::ReportLineHeight(dc);
    report.charWidth = platform::ReportCharWidth(dc);
    report.bodyTop = report.rect.top;
    return report;
}

// --- data-block report ---

const std::vector<Column>& BlockColumns()
{
    // One line per slot in use: "slot: start address"; the address column holds the
    // address of the block's last element.
    static const std::vector<Column> columns{
        {{InfoBox::BlockName}, 18, {TextId(1575)}},   {{InfoBox::BlockType}, 32, {TextId(1576)}},
        {{InfoBox::PlcType}, 35, {TextId(1590)}},     {{InfoBox::AddressText}, 39, {TextId(47641)}},
        {{InfoBox::Address}, 36, {TextId(1586)}},     {{InfoBox::Entries}, 12, {TextId(1587)}},
        {{InfoBox::UsedEntries}, 15, {TextId(1591)}}, {{InfoBox::Option}, kRest, {TextId(1588)}},
    };
    // With every box ticked, the seven fixed widths add up to 187 characters, which is where the
    // Option column starts.
    return columns;
}

// Gives one line per used slot, in the order of the list. The PLC type, start address and end
// address cells of a block receive the same list, so their lines stand level; a cell function must
// therefore return a replacement text for a missing value and not skip the slot.
std::vector<std::string> PerSlot(const std::vector<int>& usedSlots,
                                 const std::function<std::string(int)>& cell)
{
    // A block that uses no slot shows the text once instead of an empty cell.
    if (usedSlots.empty())
        return {LoadResString(33092)};
    std::vector<std::string> lines;
    for (int slot : usedSlots)
        lines.push_back(cell(slot));
    return lines;
}

// Values of the whole block give a single line, while the PLC type and the addresses go through
// PerSlot and make the row as tall as the number of used slots. A box without a case gives an
// empty cell.
std::vector<std::string> BlockCell(const Report& report, const COneBlockInfo& block, int box)
{
    const CProjectData& project = *report.input.project;
    const std::vector<int> usedSlots = InfoCells::SlotsInUse(block);
    const auto address = [&](int slot) { return block.m_startAddresses[static_cast<size_t>(slot)]; };
    switch (box) {
    case InfoBox::BlockName: return {ArchiveNameText(block.m_name)};
    case InfoBox::BlockType: return {InfoCells::BlockTypeName(block.m_type)};
    case InfoBox::PlcType:
        return PerSlot(usedSlots, [&](int slot) {
            const std::string name = InfoCells::PlcTypeName(project, report.input.plcSetup,
                                                            block.m_links[static_cast<size_t>(slot)]);
            // The name is empty when the link number has no connection in the project.
            return name.empty() ? LoadResString(33092) : name;
        });
    case InfoBox::AddressText:
        return PerSlot(usedSlots, [&](int slot) {
            const std::string text = address(slot).empty() ? LoadResString(33092) : ArchiveNameText(address(slot));
            // Slot 2 with the text M10 prints as "2: M10".
            return platform::FormatText("%d: %s", {slot, text});
        });
    case InfoBox::Address:
        return PerSlot(usedSlots, [&](int slot) {
            return address(slot).empty() ? LoadResString(33092) : ArchiveNameText(block.FormatLinkAddress(slot));
        });
    case InfoBox::Entries: return {std::to_string(block.m_tagNames.size())};
    case InfoBox::UsedEntries: return {std::to_string(InfoCells::CountUsedEntries(block))};
    case InfoBox::Option: return {InfoCells::OptionText(block)};
    default: return {};
    }
}

// --- tag report ---

struct TagUsage {
    std::vector<std::string> blocks;
    std::vector<std::string> addresses;
    // Filled because the listing delivers the three lists together; no column of these reports
    // prints it.
    std::vector<std::string> masks;
};

// Collects where a tag is used, seen through the project and the PLC setup. The row builders call
// it once per tag and share the result among the cells.
TagUsage UsageOf(const Report& report, const COneTagInfo& tag)
{
    TagUsage usage;
    const ProjectTagView view(*report.input.project, report.input.plcSetup);
    tag.ListDataBlocks(view, usage.blocks, usage.addresses, usage.masks);
    // The listing names a tag in no block "---"; the report leaves the cell empty.
    if (usage.blocks.size() == 1 && usage.blocks[0] == "---")
        usage.blocks.clear();
    return usage;
}

// Further blocks are not printed, however many use the tag.
std::string FirstBlock(const TagUsage& usage)
{
    return usage.blocks.empty() ? std::string() : ArchiveNameText(usage.blocks.front());
}

// One line per address: five addresses make the row at least five lines tall through LineCount.
std::vector<std::string> AddressLines(const Report& report, const TagUsage& usage)
{
    std::vector<std::string> lines;
    for (const std::string& address : usage.addresses)
        lines.push_back(CutTextToWidth(report.dc, address, kAddressWidthChars * report.charWidth));
    return lines;
}

std::vector<Column> BitErrorColumns(const InfoChoice& choice, bool errorSection)
{
    std::vector<Column> all{
        {{InfoBox::Name}, 18, {TextId(1637)}},      {{InfoBox::Direction}, 14, {TextId(1638)}},
        {{InfoBox::KindText}, 16, {TextId(1639)}},  {{InfoBox::Blocks}, 16, {TextId(1640)}},
        {{InfoBox::Addresses}, 28, {TextId(1641)}},
    };
    // The five columns above take 92 characters; with these two widths the help text starts at 92
    // + 10 + 42 = 144.
    if (errorSection) {
        all.push_back({{InfoBox::ErrorNumber}, 10, {TextId(1657)}});
        all.push_back({{InfoBox::ErrorText}, 42, {TextId(1658)}});
        all.push_back({{InfoBox::HelpText}, kRest, {TextId(122)}});
    }
    // The column that ends up last gets the rest of the line and loses its own width, so the cells
    // built for these columns must not rely on widthChars.
    std::vector<Column> shown = ShownColumns(choice, all);
    if (!shown.empty())
        shown.back().widthChars = kRest;
    return shown;
}

std::string TextOrMissing(const std::string& text)
{
    return text.empty() ? LoadResString(33092) : text;
}

// Serves the bit and the error section alike; the error number and texts are read only when
// BitErrorColumns has added their columns. One cell is pushed per column, empty if need be,
// because PrintRow pairs cells and columns by index.
Cells BitErrorCells(const Report& report, const std::vector<Column>& columns, const COneTagInfo& tag)
{
    const CProjectData& project = *report.input.project;
    const TagUsage usage = UsageOf(report, tag);
    Cells cells;
    for (const Column& column : columns) {
        switch (column.boxes.front()) {
        case InfoBox::Name: cells.push_back({ArchiveNameText(tag.m_name)}); break;
        case InfoBox::Direction: cells.push_back({InfoCells::DirectionText(tag.m_class)}); break;
        case InfoBox::KindText: cells.push_back({InfoCells::KindText(tag.m_bitPreset)}); break;
        case InfoBox::Blocks: cells.push_back({FirstBlock(usage)}); break;
        case InfoBox::Addresses: cells.push_back(AddressLines(report, usage)); break;
        // Padded to five digits: 42 prints as 00042.
        case InfoBox::ErrorNumber: cells.push_back({platform::FormatText("%05u", {tag.m_errorNumber})}); break;
        case InfoBox::ErrorText:
            cells.push_back({CutTextToWidth(report.dc, TextOrMissing(ListTextOf(project, 2, tag.m_errorTextNumber)),
                                            kErrorTextWidthChars * report.charWidth)});
            break;
        case InfoBox::HelpText: cells.push_back({TextOrMissing(ListTextOf(project, 1, tag.m_helpTextNumber))}); break;
        default: cells.push_back({}); break;
        }
    }
    return cells;
}

// Columns can stack up to three headings, one per printed line. Both limit columns have the same
// boxes, so they are shown or hidden together. With everything ticked, the fixed widths add up to
// 183 characters and the addresses take the rest.
std::vector<Column> ValueColumns(const InfoChoice& choice)
{
    const std::vector<Column> all{
        {{InfoBox::Name}, 18, {TextId(1637)}},
        {{InfoBox::Format, InfoBox::Direction, InfoBox::LimitMode}, 14, {TextId(1642), TextId(1638), TextId(1659)}},
        {{InfoBox::Limits, InfoBox::KindText}, 16, {TextId(1644), TextId(1662), TextId(1661)}},
        {{InfoBox::Limits, InfoBox::KindText}, 16, {TextId(1643), TextId(1663), TextId(1660)}},
        {{InfoBox::Unit}, 18, {TextId(1645)}},
        {{InfoBox::Multiplier}, 15, {TextId(1646)}},
        {{InfoBox::Divisor}, 15, {TextId(1647)}},
        {{InfoBox::Offset}, 15, {TextId(1648)}},
        {{InfoBox::Decimals}, 10, {TextId(1649)}},
        {{InfoBox::Digits}, 10, {TextId(1650)}},
        {{InfoBox::Texts}, 20, {TextId(1651)}},
        {{InfoBox::Blocks}, 16, {TextId(1640)}},
        {{InfoBox::Addresses}, kRest, {TextId(1641)}},
    };
    return ShownColumns(choice, all);
}

std::string LimitValueText(const COneTagInfo& tag, int64_t value)
{
    // A negative value takes the signed format whatever the tag's format is, which keeps its sign.
    // With format 1, 200 is written as unsigned and -5 as signed.
    const int format = tag.m_format != 0 && value >= 0 ? TagFormat::UnsignedDecimal : TagFormat::SignedDecimal;
    std::string text;
    FormatNumber(format, value, text, 0, false);
    return text;
}

std::string TwoLimits(const COneTagInfo& tag, int64_t first, int64_t second)
{
    return LimitValueText(tag, first) + "  " + LimitValueText(tag, second);
}

std::string TwoNames(const std::string& first, const std::string& second)
{
    return ArchiveNameText(first) + "  " + ArchiveNameText(second);
}

std::string FormatBName(const CProjectData& project, const COneTagInfo& tag)
{
    // Past this test the set number is at least 1, so the cast below cannot wrap. A number beyond
    // the list of names gives an empty text.
    if (!InfoCells::HasFormatB(tag))
        return LoadResString(33056);
    const auto index = static_cast<size_t>(tag.m_unitSet);
    return index < project.m_unitSetNames.size() ? ArchiveNameText(project.m_unitSetNames[index]) : std::string();
}

// Two lines "A: .." and, with a format B, "B: ..".
std::vector<std::string> PairLines(const COneTagInfo& tag, const std::string& a, const std::string& b)
{
    // The letter stays even on a single line, unlike in the table, where PairOrFirst drops it.
    if (!InfoCells::HasFormatB(tag))
        return {"A: " + a};
    return {"A: " + a, "B: " + b};
}

// An unticked value keeps its line as a blank one; otherwise the next value would move up beside
// the wrong heading.
std::vector<std::string> StackedCell(const InfoChoice& choice, const COneTagInfo& tag)
{
    return {IsChosen(choice, InfoBox::Format) ? InfoCells::FormatName(tag.m_format) : std::string(),
            IsChosen(choice, InfoBox::Direction) ? InfoCells::DirectionText(tag.m_class) : std::string(),
            IsChosen(choice, InfoBox::LimitMode) ? InfoCells::LimitModeName(tag.m_limitMode) : std::string()};
}

// The first column holds the minimum and lower limit with the preset below, the second the maximum
// and upper limit with the name of format B below. Both columns also appear for KindText alone,
// and the cell is empty then.
std::vector<std::string> LimitCell(const Report& report, const COneTagInfo& tag, bool first)
{
    if (!IsChosen(report.input.choice, InfoBox::Limits))
        return {};
    // In this mode the names of the limit tags replace the stored numbers; the preset stays a
    // number.
    const bool fromTags = tag.m_limitMode == COneTagInfo::kLimitsFromTags;
    if (first)
        return {fromTags ? TwoNames(tag.m_minTagName, tag.m_lowerTagName) : TwoLimits(tag, tag.m_minimum, tag.m_lowerLimit),
                LimitValueText(tag, tag.m_preset)};
    return {fromTags ? TwoNames(tag.m_maxTagName, tag.m_upperTagName) : TwoLimits(tag, tag.m_maximum, tag.m_upperLimit),
            FormatBName(*report.input.project, tag)};
}

Cells ValueCells(const Report& report, const std::vector<Column>& columns, const COneTagInfo& tag)
{
    const CProjectData& project = *report.input.project;
    const TagUsage usage = UsageOf(report, tag);
    Cells cells;
    // Both limit columns have Limits as their first box, so their order alone tells them apart:
    // the first one met takes the minimum side, the next one the maximum side.
    bool firstLimit = true;
    for (const Column& column : columns) {
        switch (column.boxes.front()) {
        case InfoBox::Name: cells.push_back({ArchiveNameText(tag.m_name)}); break;
        case InfoBox::Format: cells.push_back(StackedCell(report.input.choice, tag)); break;
        case InfoBox::Limits:
            cells.push_back(LimitCell(report, tag, firstLimit));
            firstLimit = false;
            break;
        case InfoBox::Unit:
            cells.push_back(PairLines(tag, StandardTextOf(project, tag.m_unitText1),
                                      StandardTextOf(project, tag.m_unitText2)));
            break;
        case InfoBox::Multiplier:
            cells.push_back(
                PairLines(tag, std::to_string(tag.m_scale1Numerator), std::to_string(tag.m_scale2Numerator)));
            break;
        case InfoBox::Divisor:
            cells.push_back(
                PairLines(tag, std::to_string(tag.m_scale1Denominator), std::to_string(tag.m_scale2Denominator)));
            break;
        case InfoBox::Offset:
            cells.push_back(PairLines(tag, std::to_string(tag.m_scale1Offset), std::to_string(tag.m_scale2Offset)));
            break;
        case InfoBox::Decimals:
            cells.push_back(PairLines(tag, std::to_string(tag.m_decimals1), std::to_string(tag.m_decimals2)));
            break;
        case InfoBox::Digits:
            cells.push_back(PairLines(tag, std::to_string(tag.m_digits1), std::to_string(tag.m_digits2)));
            break;
        case InfoBox::Texts:
            cells.push_back(PairLines(tag, StandardTextOf(project, tag.m_unitText1),
                                      StandardTextOf(project, tag.m_unitText2)));
            break;
        case InfoBox::Blocks:
            // The width is 16 here even when this column is the last, since ValueColumns does not
            // replace the last width as BitErrorColumns does.
            cells.push_back({CutTextToWidth(report.dc, FirstBlock(usage), column.widthChars * report.charWidth)});
            break;
        case InfoBox::Addresses: cells.push_back(AddressLines(report, usage)); break;
        default: cells.push_back({}); break;
        }
    }
    return cells;
}

// The tags of a list, optionally of one data type only.
std::vector<const COneTagInfo*> TagsOf(const CProjectData& project, size_t list, int dataType)
{
    // Borrowed pointers into the project's lists, so the lists must not change while a section is
    // printed. A negative data type takes every tag; empty entries are passed over.
    std::vector<const COneTagInfo*> tags;
    for (const auto& tag : project.m_tagLists[list])
        if (tag && (dataType < 0 || tag->m_dataType == dataType))
            tags.push_back(tag.get());
    return tags;
}

// One section or group: its heading, then its rows; true when it printed rows.
template <class RowCells>
bool PrintSection(Report& report, unsigned titleId, const std::vector<Column>& columns,
                  const std::vector<const COneTagInfo*>& tags, int headingLines, int spacing, int linesNeeded,
                  int minimumLines, int extraHeight, const RowCells& rowCells)
{
    if (tags.empty() || columns.empty())
        return false;
    EnsureLines(report, linesNeeded);
    // Nothing has been printed yet, hence false; when the drawing ends later, between rows, the
    // result is true.
    if (!report.dc.isActive())
        return false;
    // Kept as a callable because PrintRow prints it again after a page change.
    const auto heading = [&] { PrintHeading(report, titleId, columns, headingLines, spacing); };
    heading();
    for (const COneTagInfo* tag : tags) {
        const Cells cells = rowCells(*tag);
        // With a line height of 40 and 8 units extra, a value tag with one address takes 3 * 40 +
        // 8 = 128 units, and one with five addresses 5 * 40 + 8 = 208.
        const auto lines = static_cast<int>(std::max<size_t>(static_cast<size_t>(minimumLines), LineCount(cells)));
        PrintRow(report, columns, cells, lines * report.lineHeight + extraHeight, heading);
        if (!report.dc.isActive())
            return true;
    }
    return true;
}

}  // namespace

// The page header is drawn even when no column is ticked, and the report ends there. A project
// without blocks gets the column heading and no rows.
void DrawBlockReport(ReportPrinter& job, QPainter& dc, const InfoReportInput& input)
{
    if (!input.project)
        return;
    Report report = StartReport(job, dc, input, TextId(211));
    const std::vector<Column> columns = ShownColumns(input.choice, BlockColumns());
    if (columns.empty())
        return;
    const auto heading = [&] { PrintHeading(report, TextId(1574), columns, 1, kOneLine); };
    heading();
    for (const auto& block : input.project->m_blocks) {
        if (!block)
            continue;
        Cells cells;
        for (const Column& column : columns)
            cells.push_back(BlockCell(report, *block, column.boxes.front()));
        PrintRow(report, columns, cells, static_cast<int>(LineCount(cells)) * report.lineHeight, heading);
        if (!dc.isActive())
            return;
    }
}

// Prints the bit tags, the error tags and then the value tags by size, all on one Report, so that
// each part goes on below the one before. The project keeps value tags in list 0, error tags in
// list 1 and bit tags in list 2.
void DrawTagReport(ReportPrinter& job, QPainter& dc, const InfoReportInput& input)
{
    if (!input.project)
        return;
    Report report = StartReport(job, dc, input, TextId(201));
    const CProjectData& project = *input.project;
    bool printed = false;
    // Used before PrintSection, so that EnsureLines already sees the room without this blank line.
    const auto gap = [&] {
        if (printed)
            report.rect.top += report.lineHeight;
    };
    if (IsChosen(input.choice, InfoBox::BitTags)) {
        const auto columns = BitErrorColumns(input.choice, false);
        printed = PrintSection(report, TextId(1652), columns, TagsOf(project, 2, -1), 1, kOneLine,
                               kSectionLinesNeeded, 1, 0,
                               [&](const COneTagInfo& tag) { return BitErrorCells(report, columns, tag); });
    }
    if (IsChosen(input.choice, InfoBox::ErrorTags)) {
        const auto columns = BitErrorColumns(input.choice, true);
        const auto tags = TagsOf(project, 1, -1);
        // The same condition PrintSection starts with, so a part that prints nothing adds no blank
        // line either.
        if (!tags.empty() && !columns.empty())
            gap();
        // The call has to stand to the left of the ||: with printed first, an earlier part would
        // make the operator skip this one. The right side keeps an earlier true when this part is
        // empty.
        printed = PrintSection(report, TextId(1653), columns, tags, 1, kOneLine, kSectionLinesNeeded, 1, 0,
                               [&](const COneTagInfo& tag) { return BitErrorCells(report, columns, tag); }) ||
                  printed;
    }
    if (IsChosen(input.choice, InfoBox::ValueTags)) {
        const auto columns = ValueColumns(input.choice);
        // A value tag of another data type is left out of the report.
        const std::array<std::pair<int, unsigned>, 3> groups{{{TagDataType::Byte, TextId(1654)},
                                                              {TagDataType::Word, TextId(1655)},
                                                              {TagDataType::DoubleWord, TextId(1656)}}};
        for (const auto& [dataType, title] : groups) {
            const auto tags = TagsOf(project, 0, dataType);
            if (!tags.empty() && !columns.empty())
                gap();
            // A fifth of a line is added to each row's height to set the three-line rows apart.
            printed = PrintSection(report, title, columns, tags, 3, kHalfLine, kGroupLinesNeeded, kValueRowLines,
                                   report.lineHeight / 5,
                                   [&](const COneTagInfo& tag) { return ValueCells(report, columns, tag); }) ||
                      printed;
            if (!dc.isActive())
                return;
        }
    }
}

// The callable refers to job and input by reference, so it has to run before this function
// returns. DrawTagReport uses the same text number for the title of the report.
bool PrintTagReport(ReportPrinter& job, const InfoReportInput& input)
{
    return PrintLandscapeReport(job, LoadResString(201), [&](QPainter& dc) { DrawTagReport(job, dc, input); });
}

// PrintLandscapeReport supplies the painter, and DrawBlockReport changes the pages on it.
bool PrintBlockReport(ReportPrinter& job, const InfoReportInput& input)
{
    return PrintLandscapeReport(job, LoadResString(211), [&](QPainter& dc) { DrawBlockReport(job, dc, input); });
}

void InfoReportPageSetup(ReportPrinter& job)
{
    LandscapeReportPageSetup(job);
}
