#pragma once

#include <string>
#include <vector>

#include <QFont>

#include "designer/model/ReportPrinter.h"
#include "designer/settings/MaskObjectInfo.h"

class CDrawObj;
class CVantrelDoc;
class QPainter;

// The printed object table of a mask: a title line with the mask's number, background
// colour and screen saver times, then for each object kind a block of heading lines and
// one entry per object of that kind, its cells in the kind's fixed columns.
namespace MaskPrint {

// One printed cell: the cell number, and the column and line it prints in (line 0: the
// entry's own place in the list gives the column, on the first line).
inline constexpr unsigned PackCell(unsigned cell, unsigned column = 0, unsigned line = 0)
{
    return cell | (column << 8) | (line << 16);
}

// The column positions and cells of a kind; empty for a kind without a layout.
void GetKindPrintLayout(int kind, std::vector<unsigned>& columns, std::vector<unsigned>& cells, int left,
                        int charWidth);

// The lines a cell prints for the object (one per state, point, curve or string where it
// lists values); the cut cells are cut to their width in the painter's font.
std::vector<std::string> CellLines(unsigned cell, const CDrawObj& object, const MaskObjectInfo& info,
                                   const MaskInfoSources& sources, const QFontMetrics& metrics, int charWidth);

// The mask number, background colour and screen saver times the title line shows.
struct MaskTitle {
    unsigned number = 0;
    int backColor = 0;
    int firstOn = 0;
    int firstTime = 0;
    int secondOn = 0;
    int secondTime = 0;
};

// The title line of the mask: its number in the project, background and screen savers.
MaskTitle MaskTitleOf(const CVantrelDoc& document, const MaskInfoSources& sources);

class MaskPrintout {
public:
    MaskPrintout(platform::ReportPrinter& printer, MaskInfoSources sources);

    // The whole mask from the page the caller started: the report title becomes text 214
    // with the mask file name, the page counter starts at 1.
    void PrintMask(QPainter& dc, const CVantrelDoc& document, const std::string& maskFileName,
                   const MaskTitle& title);

private:
    void PrintMaskBody(QPainter& dc, platform::ReportRect& rect, const CVantrelDoc& document,
                       const MaskTitle& title);
    void PrintMaskInfo(QPainter& dc, platform::ReportRect& rect, const std::vector<unsigned>& columns,
                       const std::vector<unsigned>& cells, const CDrawObj& object, bool first);
    // Breaks the page when the entry does not fit and prints the kind's heading before
    // the first entry of the kind and at the top of each page it continues on.
    void PrintKindHeading(QPainter& dc, platform::ReportRect& rect, const std::vector<unsigned>& columns,
                          bool first, int lineCount);
    void DrawMarkerPattern(QPainter& dc, int x, int top, int pattern) const;

    platform::ReportPrinter& m_printer;
    MaskInfoSources m_sources;
    QFont m_font;
    int m_charWidth = 0;
    int m_lineHeight = 0;
    std::vector<std::string> m_headings;
};

}  // namespace MaskPrint
