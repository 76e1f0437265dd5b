/*
 * Prints text lists and the language table by drawing rows at the top of a report rectangle and
 * moving that top down. Before a row is drawn its height is compared with what is left of the
 * page; if it does not fit, a new page is started and the rectangle begins again below the page
 * header. The column positions are computed once per head and shared by the head rows and the rows
 * below. A painter that is no longer active after a page change ends the printout. Fonts and
 * character sets come from the function catalogue of the model context, which may be absent.
 */
#include "designer/model/TextListPrinting.h"

#include <algorithm>
#include <map>

#include <QPainter>

#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/ReportPrinting.h"
#include "platform/Charset.h"
#include "platform/Format.h"

using platform::ReportPrinter;
using platform::ReportRect;

namespace {

// The column measures are multiples of the report's character width, so the layout follows the
// font and the printer resolution.
constexpr int kNumberColumnChars = 10;
constexpr int kLanguageNameOffsetChars = 8;
constexpr int kFontColumnOffsetChars = 20;
constexpr int kFirstSlotOffsetChars = 28;
constexpr int kSlotWidthChars = 22;
constexpr int kSlotReserveChars = 6;
// Spacing is given in tenths of a line height, so 10 is a full line and 1 a tenth.
constexpr int kOneLine = 10;
constexpr int kTenthOfALine = 1;
// Columns 0, 1 and 2 hold number, name and error font, so the slots begin at index 3.
constexpr size_t kFirstSlotColumn = 3;

// The first text of every number from 0 to 0xFFFE, in the order of the numbers.
std::vector<const COneText*> TextsByNumber(const TextList& texts)
{
    // The map sorts by number, and emplace leaves an existing entry alone, so of two texts with
    // one number the earlier in the list is kept.
    std::map<int32_t, const COneText*> byNumber;
    for (const auto& text : texts)
        if (text && text->m_number >= 0 && text->m_number <= COneText::kHighestNumber)
            byNumber.emplace(text->m_number, text.get());
    std::vector<const COneText*> ordered;
    ordered.reserve(byNumber.size());
    for (const auto& entry : byNumber)
        ordered.push_back(entry.second);
    return ordered;
}

// Names of the language table and the catalogue are archive strings.
std::string ArchiveText(const std::string& bytes)
{
    return platform::CodePageToUtf8(bytes, platform::CodePage::Ansi);
}

}  // namespace

std::string PrintableText(const COneText& text)
{
    // Without a catalogue the character set of the text cannot be looked up, and the default one
    // is used.
    const CFuncs* funcs = GetModelContext().GetFuncs();
    const int charsetNumber = funcs ? funcs->GetCharsetNumber(text.m_charset) : platform::CharsetNumber::Default;
    return platform::CharsetToUtf8(text.m_text, charsetNumber);
}

void PrintTextList(ReportPrinter& job, QPainter& dc, ReportRect& rect, const QFont& font, const TextList& texts,
                   const std::string& listTitle)
{
    dc.setFont(font);
    const int charWidth = platform::ReportCharWidth(dc);
    const std::vector<int> columns{rect.left, rect.left + kNumberColumnChars * charWidth};
    PrintTableLine(dc, rect, columns, listTitle, kOneLine, true, true, platform::ReportDrawFormat::Left, 0, true);

    const int lineHeight = platform::ReportLineHeight(dc);
    const int textWidth = rect.right - columns[1];
    // A page holds something below its header once the top has moved past this.
    int pageBodyTop = rect.top - 1;
    for (const COneText* text : TextsByNumber(texts)) {
        std::string printed = PrintableText(*text);
        // The text is broken before its height is measured, since breaking it can add lines.
        if (platform::ReportTextWidth(dc, printed) > textWidth)
            FitTextToWidth(dc, printed, textWidth);
        const int rowHeight = std::max(lineHeight, platform::ReportTextHeight(dc, printed));
        // The second condition keeps a row that is too tall even for an empty page from leaving
        // that page blank. The start value one below the top lets even the first row after the
        // list title move to a new page.
        if (rect.top + rowHeight > rect.bottom && rect.top > pageBodyTop) {
            NewReportPage(job, dc, rect, font, job.m_strHeaderTitle, job.m_nHeaderPage);
            // The page change can end the painting; drawing on would use an inactive painter.
            if (!dc.isActive())
                return;
            pageBodyTop = rect.top;
        }
        platform::DrawReportText(dc, {columns[0], rect.top, rect.right, rect.bottom}, platform::ReportDrawFormat::Left,
                                 platform::FormatText("%d", {text->m_number}));
        platform::DrawReportText(dc, {columns[1], rect.top, rect.right, rect.bottom}, platform::ReportDrawFormat::Left,
                                 printed);
        // Both cells were drawn from the same top, so the row advances once, by the taller of text
        // and line.
        rect.top += rowHeight;
    }
}

void BeginReportPrint(ReportPrinter& job, QPainter& dc, const std::string& listTitle, const std::string& pageTitle,
                      const TextList& texts)
{
    // The font is made for the painter's device, so its measures fit the printer and not the
    // screen.
    const QFont font = platform::CreateReportFont(*dc.device());
    dc.setFont(font);
    job.StartReport(pageTitle);
    // Taken after StartReport. It is a copy, because the rows move its top down while the job
    // keeps the full page rectangle.
    ReportRect rect = job.m_rcReportPage;
    DrawReportPageHeader(dc, job.m_nHeaderPage, rect, job.m_strHeaderTitle, font);
    PrintTextList(job, dc, rect, font, texts, listTitle);
}

bool PrintTextListCommand(ReportPrinter& job, const std::string& documentTitle, const std::string& listTitle,
                          const TextList& texts)
{
    return job.RunPrintJob(documentTitle, platform::PaperOrientation::Portrait, platform::PrintColorMode::Monochrome,
                           [&](QPainter& dc) { BeginReportPrint(job, dc, listTitle, documentTitle, texts); });
}

namespace {

size_t SlotCount(const CLanguageData& languages, int language)
{
    const COneLanguage* entry = languages.GetLanguage(language);
    return entry ? entry->m_fontNumbers.size() : 0;
}

// At least one slot, however narrow the paper.
int SlotsPerRow(int right, int fontColumn, int charWidth)
{
    // A width of zero would make the division below fail.
    if (charWidth <= 0)
        return 1;
    // The reserve of 6 and the one slot taken off together equal the 28 characters before the
    // first slot. With 100 characters to the right of the font column, (100 - 6) / 22 - 1 gives 3
    // slots, which end at 28 + 66 = 94; a fourth would need 116.
    const int fitting = (right - fontColumn - kSlotReserveChars * charWidth) / (kSlotWidthChars * charWidth) - 1;
    return std::max(1, fitting);
}

std::string CatalogueFontName(const CFuncs* funcs, int number)
{
    // A missing catalogue and an unknown number both give an empty name, so the cell stays blank.
    const COneFont* font = funcs ? funcs->FindFontByNumber(number) : nullptr;
    return font ? ArchiveText(font->m_displayName) : std::string();
}

// The font a language prints its errors with: the catalogue font of its chosen slot and
// its size, empty when the slot or the font is unknown; text 836 in text mode.
std::string ErrorFontText(const CLanguageData& languages, int language, const COneLanguage& entry)
{
    if (!(entry.m_flags & COneLanguage::kOwnErrorFont))
        return LoadResString(836);
    bool found = false;
    const int number = GetLanguageFontNumber(languages, entry.m_fontSlot, language, &found);
    const CFuncs* funcs = GetModelContext().GetFuncs();
    // The font is looked up here as well, because CatalogueFontName returns an empty string for an
    // unknown one and the cell would then show a size without a name.
    if (!found || !funcs || !funcs->FindFontByNumber(number))
        return {};
    return platform::FormatText("%s %d", {CatalogueFontName(funcs, number), entry.m_fontSize});
}

// The catalogue fonts of the language's slots, each followed by a TAB, one text per row
// of slotsPerRow slots.
std::vector<std::string> SlotFontRows(const COneLanguage& entry, int slotsPerRow)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    std::vector<std::string> rows;
    const size_t perRow = static_cast<size_t>(slotsPerRow);
    for (size_t slot = 0; slot < entry.m_fontNumbers.size(); ++slot) {
        // Slot 0 meets this condition, so rows.back() below has a row to work on. The divisor is
        // not 0 because SlotsPerRow returns at least 1.
        if (slot % perRow == 0)
            rows.emplace_back();
        // The TAB follows an empty name too, which keeps the later slots of the row under their
        // heads.
        rows.back() += CatalogueFontName(funcs, entry.m_fontNumbers[slot]) + "\t";
    }
    return rows;
}

}  // namespace

void PrintLanguageTableHead(QPainter& dc, ReportRect& rect, std::vector<int>& columns, bool withFonts,
                            int& slotsPerRow, const CLanguageData& languages)
{
    const int charWidth = platform::ReportCharWidth(dc);
    const int x0 = rect.left;
    const int x1 = x0 + kLanguageNameOffsetChars * charWidth;
    // The columns are built anew on each call, because the head is repeated on new pages and
    // leftover slot columns would pile up.
    columns = {x0, x1};
    slotsPerRow = 1;
    if (!withFonts) {
        PrintTableLine(dc, rect, columns, LoadResString(368), kOneLine, true, true, 0, 0, true);
        return;
    }

    const int x2 = x1 + kFontColumnOffsetChars * charWidth;
    columns.push_back(x2);
    slotsPerRow = SlotsPerRow(rect.right, x2, charWidth);
    // Language 0 alone sets the number of slot heads; the other languages are printed under the
    // same columns.
    const size_t slotCount = SlotCount(languages, 0);
    if (slotCount == 0) {
        PrintTableLine(dc, rect, columns, LoadResString(834), kOneLine, true, true, 0, 0, true);
        return;
    }
    const size_t perRow = static_cast<size_t>(slotsPerRow);
    // With 5 slots and 3 per row the first head row names slots 0 to 2 and the second 3 and 4.
    for (size_t start = 0; start < slotCount; start += perRow) {
        const bool firstRow = start == 0;
        std::string text = firstRow ? LoadResString(834) : std::string();
        for (size_t slot = start; slot < std::min(slotCount, start + perRow); ++slot) {
            // Columns are added in the first row alone, since later rows reuse them. The first
            // slot stands 28 characters right of the font column, the second 22 further, at 50.
            if (firstRow)
                columns.push_back(columns.size() == kFirstSlotColumn ? x2 + kFirstSlotOffsetChars * charWidth
                                                                     : columns.back() + kSlotWidthChars * charWidth);
            text += FormatResString(835, {static_cast<int>(slot)});
        }
        // The space below and the line under the head belong to the last row, so the rows of a
        // long head stay together as one block.
        const bool lastRow = start + perRow >= slotCount;
        PrintTableLine(dc, rect, columns, text, lastRow ? kOneLine : 0, lastRow, true, 0,
                       firstRow ? 0 : static_cast<int>(kFirstSlotColumn), true);
    }
}

void PrintLanguageTable(ReportPrinter& job, QPainter& dc, const CLanguageData& languages, bool withFonts)
{
    const QFont font = platform::CreateReportFont(*dc.device());
    dc.setFont(font);
    const int lineHeight = platform::ReportLineHeight(dc);
    job.StartReport(LoadResString(382));
    ReportRect rect = job.m_rcReportPage;
    DrawReportPageHeader(dc, job.m_nHeaderPage, rect, job.m_strHeaderTitle, font);
    std::vector<int> columns;
    int slotsPerRow = 1;
    PrintLanguageTableHead(dc, rect, columns, withFonts, slotsPerRow, languages);
    // Set to the top below the head, so the first language is printed here even when it is too
    // tall; a new page would offer no more room.
    int pageBodyTop = rect.top;

    const size_t count = std::min(languages.m_languages.size(), CLanguageData::kLanguageCount);
    for (size_t index = 0; index < count; ++index) {
        const COneLanguage* entry = languages.m_languages[index].get();
        // An empty place is skipped but the index still counts it, so the printed numbers remain
        // the language numbers.
        if (!entry)
            continue;
        const std::vector<std::string> slotRows = withFonts ? SlotFontRows(*entry, slotsPerRow) : std::vector<std::string>{};
        const int rowCount = std::max<int>(1, static_cast<int>(slotRows.size()));
        // The height covers all slot rows of a language, which keeps them on one page where
        // possible. With a line height of 50 and 3 rows it is 3 * (50 + 5) = 165.
        const int needed = withFonts ? rowCount * (lineHeight + lineHeight * kTenthOfALine / 10) : lineHeight;
        if (rect.top + needed > rect.bottom && rect.top > pageBodyTop) {
            NewReportPage(job, dc, rect, font, job.m_strHeaderTitle, job.m_nHeaderPage);
            if (!dc.isActive())
                return;
            // The new page needs its own head before the row, and the body top is taken after it,
            // so the head does not count as page content.
            PrintLanguageTableHead(dc, rect, columns, withFonts, slotsPerRow, languages);
            pageBodyTop = rect.top;
        }

        const int language = static_cast<int>(index);
        platform::DrawReportText(dc, {columns[0], rect.top, rect.right, rect.bottom}, 0,
                                 platform::FormatText("%02d:", {language}));
        platform::DrawReportText(dc, {columns[1], rect.top, rect.right, rect.bottom}, 0, ArchiveText(entry->m_name));
        if (!withFonts) {
            rect.top += lineHeight;
            continue;
        }
        // Number, name and font text are drawn without moving the top, so the first slot row
        // printed below shares their line and does the advancing.
        platform::DrawReportText(dc, {columns[2], rect.top, rect.right, rect.bottom}, 0,
                                 ErrorFontText(languages, language, *entry));
        for (const std::string& row : slotRows)
            PrintTableLine(dc, rect, columns, row, kTenthOfALine, false, true, 0, static_cast<int>(kFirstSlotColumn),
                           false);
        // A language without slots still takes its line.
        if (slotRows.empty())
            rect.top += lineHeight + lineHeight * kTenthOfALine / 10;
    }
}
