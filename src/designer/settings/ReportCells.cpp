/*
 * Turns stored names, text numbers and small codes into cell texts for reports. A list, number or
 * value out of range gives an empty string, so callers can place the result without checking it
 * first.
 */
#include "designer/settings/ReportCells.h"

#include <QFontMetrics>
#include <QPainter>

#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinting.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/TextListPrinting.h"
#include "platform/Charset.h"

std::string ArchiveNameText(const std::string& bytes)
{
    return platform::CodePageToUtf8(bytes, platform::CodePage::Ansi);
}

std::string ListTextOf(const CProjectData& project, int list, int number)
{
    // Numbers start at 1 here; 0 and below give an empty text without a search.
    if (list < 0 || list >= static_cast<int>(project.m_textLists.size()) || number <= 0)
        return {};
    const COneText* text = FindTextByNumber(number, project.m_textLists[static_cast<size_t>(list)]);
    return text ? PrintableText(*text) : std::string();
}

std::string StandardTextOf(const CProjectData& project, int number)
{
    return ListTextOf(project, 0, number);
}

std::string CutTextToWidth(const QPainter& dc, const std::string& text, int width)
{
    // The width is measured in the painter's current font, so the font must be set before the
    // call.
    return platform::CutReportText(dc.fontMetrics(), QString::fromStdString(text), width).toStdString();
}

std::string RangedText(unsigned first, int value, int count)
{
    // Checked before the cast, which would turn a negative value into a huge unsigned number.
    if (value < 0 || value >= count)
        return {};
    // text numbers: passed in
    return LoadResString(first + static_cast<unsigned>(value));
}
