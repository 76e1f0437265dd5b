/*
 * Prints the objects of a mask as a report, one table per object kind. PrintMask opens the report
 * and its first page, then PrintMaskBody prints the title line and walks the kinds, taking columns
 * and cells from GetKindPrintLayout. The document calls back into PrintMaskInfo for the objects of
 * a kind; that method lets PrintKindHeading break the page or print headings, fetches the cell
 * texts from CellLines and draws them. The report rectangle is passed by reference through these
 * steps, and its top is the current print position. Font, character width, line height and
 * headings are members that must be set before the first object of a kind is printed.
 */
#include "designer/settings/MaskPrintout.h"

#include <cstdlib>
#include <sstream>

#include <QFontMetrics>
#include <QPainter>

#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/ObjectGeometry.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/Funcs.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneFont.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinting.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "platform/Format.h"

namespace MaskPrint {

namespace {

// A layout as written down: "cell/width" per column (the last without width) and
// "cell:column:line" per extra cell.
struct KindLayout {
    int kind;
    // Widths count characters and give the distance to the next column, so they need no unit until
    // GetKindPrintLayout multiplies them by the character width. The last column runs to the right
    // page edge and therefore has none.
    const char* columns;
    // Columns count from 0 and lines from 1. "2:1:2" puts cell 2 into the second column on its
    // second line, below the main cell there.
    const char* extras;
};

// The cell numbers are the case labels of CellLines, except 82, which PrintMaskInfo draws itself.
// Several cells may share one place if they exclude each other by display mode: for kind 9, column
// 7 holds cell 6, which prints in mode 0, and cell 13, which prints in mode 2. Inserting a column
// shifts the ones after it, so the column numbers in the extras of that kind must be changed along
// with it.
constexpr KindLayout kLayouts[] = {
    {2, "0/10 1/10 7/10 8/10 9/16 10/11 11/12 6", ""},
    {3, "22/14 23/14 18/15 19", ""},
    {4, "0/10 1/10 18/15 19/15 20", ""},
    {5, "0/10 1/10 18/15 19/15 20/15 21", ""},
    {6, "12/10 1/10 18/15 19/15 20", ""},
    {7, "16/14 18/15 19/15 20", ""},
    {8, "0/10 1/10 13/18 15/10 14/8 8", ""},
    {9, "0/10 1/10 25/20 26/7 3/11 4/11 5/10 6/30 7/10 8/10 37/6 38/6 9/16 10/11 11/12 24",
     "13:7:1 14:12:1 15:13:1"},
    {10, "0/10 1/16 27/10 3/11 5/10 6/30 7/10 8/10 37/6 38/6 9/16 10/11 11/12 24",
     "2:1:2 28:2:2 4:3:2 13:5:1 14:10:1 15:11:1"},
    {11, "0/10 1/16 29/12 32/16 3/11 5/10 6/30 7/10 8/10 37/6 38/6 9/16 10/11 11/12 24",
     "2:1:2 31:2:2 30:2:3 86:3:2 4:4:2 13:6:1 14:11:1 15:12:1"},
    {12, "0/10 1/16 3/11 5/10 6/30 7/10 8/10 37/6 38/6 9/16 10/11 11/12 24",
     "2:1:2 87:3:2 13:4:1 14:9:1 15:10:1"},
    {13, "0/10 1/16 33/14 7/10 8/10 37/6 38/6 39/16 3/11 9/16 11/12 24", "2:1:2 40:7:2 10:9:2"},
    {14, "0/10 1/16 33/14 7/10 8/10 37/6 38/6 39/16 41/20 3/11 9/16 11/12 24",
     "2:1:2 40:7:2 4:9:2 10:10:2"},
    {15, "0/10 1/10 2/16 34/15 37/11 42/14 43/10 44/10 41/20 3/11 4/11 24", "35:3:2 36:3:3"},
    {16, "0/10 1/10 3/13 78/18 47/12 51/13 73/16 75/16 24/24 80/8 81/16 84/9 82/8 83/10 85",
     "77:2:2 45:2:3 46:3:2 79:3:3 49:4:2 50:4:3 52:5:2 53:5:3 74:6:2 76:7:2"},
    {17, "0/10 1/10 54/16 55/10 67/12 68/12 69/10 70/12 71/18 56/20 3/11 7/10 9/16 24",
     "72:8:2 4:10:2 8:11:2 10:12:2"},
    {18, "0/10 1/10 62/20 64/16 3/11 5/10 6/30 7/10 8/10 37/6 38/6 9/16 10/11 11/12 24",
     "63:2:2 4:4:2 13:6:1 14:11:1 15:12:1"},
    {19, "0/10 1/10 57/8 58/10 59/30 60/7 61/30 3/11 9/16 10/11 24", ""},
    {20, "0/10 1/10 65/20 3/11 7/10 8/10 37/6 38/6 9/16 10/11 11/12 24", ""},
    {21, "0/10 1/10 66/30 3/11 7/10 8/10 37/6 38/6 9/16 10/11 11/12 24", ""},
    {22, "0/10 1/10 48/12 3/11 5/10 6/30 7/10 8/10 37/6 38/6 9/16 10/11 11/12 24", "4:3:2 13:5:1 14:10:1 15:11:1"},
    {23, "0/10 1/10 3/11 7/10 8/10 9/16 10/11 24", ""},
};

// A heading resource with this text stands for a heading line that the kind does not have;
// PrintMaskBody leaves it out, as it does an empty one.
constexpr const char* kNoLine = "?????";

std::string Number(long long value) { return std::to_string(value); }

std::string Cut(const QFontMetrics& metrics, int charWidth, int count, const std::string& text)
{
    return CutTextToWidth(metrics, charWidth, count, QString::fromStdString(text)).toStdString();
}

std::string Mark(bool set) { return set ? "X" : std::string(); }

// The sign of y is dropped, so 12 and -40 print as "X:012 Y:040".
std::string Position(int x, int y) { return platform::FormatText("X:%03d Y:%03d", {x, std::abs(y)}); }

// Value objects print font, size and alignment of their first state alone (cells 9 to 11) and
// carry the three fixed texts of cell 33.
bool IsValueObject(int kind) { return kind == ObjectKind::ValueDisplay || kind == ObjectKind::ValueEntry; }

// Resolves a font in two steps: the language table turns the slot into a font number for the
// edited language, and the catalogue turns that number into a display name. Without catalogue or
// language table, or when the number is not found, the name is empty.
std::string FontName(const MaskInfoSources& sources, int slot)
{
    if (!sources.funcs || !sources.languages)
        return {};
    const int number = GetLanguageFontNumber(*sources.languages, slot, sources.language);
    bool found = false;
    const COneFont* font = nullptr;
    FindCatalogFontIndex(sources.funcs, number, &found, &font);
    return found && font ? font->m_displayName : std::string();
}

// Looks the format number up first and asks for its text only if it was found; otherwise the
// result is empty.
std::string DateTimeName(const MaskInfoSources& sources, int number)
{
    if (!sources.funcs)
        return {};
    bool found = false;
    sources.funcs->FindDateTimeIndex(number, &found);
    return found ? sources.funcs->GetDateTimeText(number, false) : std::string();
}

// Per state of the object's list, as many as the information counts.
template <class Format>
std::vector<std::string> PerState(const MaskObjectInfo& info, bool firstOnly, Format format)
{
    // Each state gives exactly one line, even if its text is empty, so that line i belongs to
    // state i in every column built this way. A formatter must therefore return an empty string
    // for a state it does not show rather than drop it.
    std::vector<std::string> lines;
    if (!info.states)
        return lines;
    // The smaller of both counts is used, so a count larger than the list cannot index past its
    // end. The formatter receives this full count even when the loop stops after the first state.
    const int count = std::min(info.stateCount, static_cast<int>(info.states->size()));
    for (int i = 0; i < count; ++i) {
        lines.push_back(format(i, *(*info.states)[static_cast<size_t>(i)], count));
        if (firstOnly)
            break;
    }
    return lines;
}

// The number in front is the state's index from 0 and appears from two states on: index 3 of 5
// with text "On" gives " 3:On", while a single state gives plain "On".
std::string Numbered(int index, int count, const std::string& text)
{
    return count >= 2 ? platform::FormatText("%2d:%s", {index, text}) : text;
}

// The block is found through the archive name stored in the curve record. The result is null
// without a project, so callers must test it.
const CGraphBlock* CurveBlock(const CVfCurveDiagram& curve, const MaskInfoSources& sources)
{
    return sources.project ? sources.project->FindGraphBlock(curve.m_archiveName, -1) : nullptr;
}

}  // namespace

// Turns the written layout of a kind into x positions and packed cells. Both vectors are emptied
// first and stay empty for a kind that has no layout. With left 100 and character width 8, kind 3
// ("22/14 23/14 18/15 19") gives the columns 100, 212, 324 and 444.
void GetKindPrintLayout(int kind, std::vector<unsigned>& columns, std::vector<unsigned>& cells, int left,
                        int charWidth)
{
    columns.clear();
    cells.clear();
    for (const KindLayout& layout : kLayouts) {
        if (layout.kind != kind)
            continue;
        std::istringstream columnText(layout.columns);
        std::string entry;
        int x = left;
        while (columnText >> entry) {
            unsigned cell = 0;
            int width = 0;
            const auto slash = entry.find('/');
            // For the last entry find returns npos, and substr then yields the whole entry, so the
            // same line reads "10/11" and "24".
            cell = static_cast<unsigned>(std::stoi(entry.substr(0, slash)));
            if (slash != std::string::npos)
                width = std::stoi(entry.substr(slash + 1));
            columns.push_back(static_cast<unsigned>(x));
            // Main cells are packed without a place. PrintMaskInfo takes their index in the vector
            // as their column, which is why they must all be stored before the first extra cell.
            cells.push_back(PackCell(cell));
            x += width * charWidth;
        }
        std::istringstream extraText(layout.extras);
        while (extraText >> entry) {
            unsigned cell = 0, column = 0, line = 0;
            char colon = 0;
            std::istringstream parts(entry);
            parts >> cell >> colon >> column >> colon >> line;
            cells.push_back(PackCell(cell, column, line));
        }
        return;
    }
}

// Returns the text lines of one cell, top line first. An empty vector and a vector with one empty
// string differ: the first takes no room, while the second still occupies its line and limits the
// cell to its left when PrintMaskInfo works out the space.
std::vector<std::string> CellLines(unsigned cell, const CDrawObj& object, const MaskObjectInfo& info,
                                   const MaskInfoSources& sources, const QFontMetrics& metrics, int charWidth)
{
    const MaskRect rect = object.m_rect.Normalized();
    const CVfObject* record = object.Properties();
    const int kind = object.m_nKind;
    const int mode = info.displayMode;
    // The record is tried against each type the cells read. A cast that does not match leaves a
    // null pointer, and the cases test it, so a cell placed in the layout of an unsuitable kind
    // prints blank instead of reading a foreign record.
    const auto* sw = dynamic_cast<const CVfSwitch*>(record);
    const auto* button = dynamic_cast<const CVfBtn*>(record);
    const auto* bar = dynamic_cast<const CVfBargraph*>(record);
    const auto* curve = dynamic_cast<const CVfCurveDiagram*>(record);
    const auto* recipe = dynamic_cast<const CVfRecipe*>(record);
    const auto* window = dynamic_cast<const CVfErrWindow*>(record);
    const auto* key = dynamic_cast<const CVfFctKey*>(record);
    const auto* change = dynamic_cast<const CVfMaskChange*>(record);
    const auto* display = dynamic_cast<const CVfValueDisplay*>(record);
    const auto* entry = dynamic_cast<const CVfValueEntry*>(record);
    switch (cell) {
    case 0:
        return {platform::FormatText("%03d/%03d", {rect.left, std::abs(rect.bottom)})};
    case 1:
        return {platform::FormatText("%03dx%03d", {rect.Width(), std::abs(rect.Height())})};
    case 2:
        return {Cut(metrics, charWidth, 16, info.tag)};
    case 3:
        // text numbers: 289-292
        return {IndexedText(289, info.selector, 4)};
    case 4:
        // text numbers: 286-288
        return {IndexedText(286, info.flagValue, 3)};
    case 5:
        return {info.label};
    case 6:
        // In the other modes the state column is left to cell 13, which shares its place in
        // several layouts and prints the names in mode 2.
        if (mode != 0)
            return {};
        return PerState(info, false, [&](int i, const CStateVfObject& state, int count) {
            std::string text = GetStateCaption(0, state, sources);
            // The number is added before the text is cut, so it uses up part of the 30 characters.
            // Line breaks are replaced because one string must remain one printed line; a break
            // inside it would upset the rows of the neighbouring columns.
            text = Numbered(i, count, text);
            ReplaceLineBreaks(text);
            return Cut(metrics, charWidth, 30, text);
        });
    case 7:
        if (mode != 0 && mode != 1)
            return {};
        return PerState(info, false, [&](int i, const CStateVfObject& state, int count) {
            // In mode 1 cell 6 is blank, so the state number is printed here. In mode 0 cell 6
            // already carries it and the colour stands alone. With three states in mode 1, state 1
            // with colour 15 prints " 1:15".
            return mode == 1 && count >= 2 ? platform::FormatText("%2d:%d", {i, state.m_foreColor})
                                           : Number(state.m_foreColor);
        });
    case 8:
        if (mode != 0 && mode != 2)
            return {};
        return PerState(info, false, [&](int, const CStateVfObject& state, int) {
            // In mode 2 the background counts for states whose m_font is 1, the very ones cell 14
            // leaves unmarked. The others return an empty line to keep the rows in step.
            if (mode == 2 && state.m_font != 1)
                return std::string();
            // text numbers: 33130
            return state.m_transparent == 1 ? LoadResString(33130) : Number(state.m_backColor);
        });
    case 9:
        // An error window has its font and size in its own record, so this test comes before the
        // mode test and the states are not consulted.
        if (window)
            return {Cut(metrics, charWidth, 16, FontName(sources, window->m_fontNumber))};
        // m_font is a font slot in mode 0 but a switch in mode 2 (cell 14), and m_fontSize and
        // m_align become the two factors of cell 15. Cells 9 to 11 therefore have to stay blank
        // outside mode 0.
        if (mode != 0)
            return {};
        return PerState(info, IsValueObject(kind), [&](int, const CStateVfObject& state, int) {
            return Cut(metrics, charWidth, 16, FontName(sources, state.m_font));
        });
    case 10:
        if (window)
            return {Number(window->m_fontSize)};
        if (mode != 0)
            return {};
        return PerState(info, IsValueObject(kind),
                        [&](int, const CStateVfObject& state, int) { return Number(state.m_fontSize); });
    case 11:
        if (mode != 0)
            return {};
        return PerState(info, IsValueObject(kind), [&](int, const CStateVfObject& state, int) {
            // The state's text alignment: left, centred, right.
            // text numbers: 293-295
            return IndexedText(293, state.m_align, 3);
        });
    case 12:
        // The centre of the normalized rectangle, in whole units: left 10 and right 30 give X:020.
        return {Position((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)};
    case 13:
        if (mode != 2)
            return {};
        return PerState(info, false,
                        [&](int i, const CStateVfObject& state, int count) { return Numbered(i, count, state.m_name); });
    case 14:
        if (mode != 2)
            return {};
        return PerState(info, false, [&](int, const CStateVfObject& state, int) { return Mark(state.m_font != 1); });
    case 15:
        if (mode != 2)
            return {};
        return PerState(info, false, [&](int, const CStateVfObject& state, int) {
            // The blank keeps the row of a state without a name, so the sizes below stay beside
            // their names in cell 13.
            return state.m_name.empty() ? std::string(" ")
                                        : platform::FormatText("%dx%d", {state.m_fontSize, state.m_align});
        });
    case 16: {
        std::vector<std::string> lines;
        // One line per corner point, with y negated. The number of points is not limited here;
        // PrintMaskInfo raises the line count of the object to match.
        if (const auto* polygon = dynamic_cast<const CDrawPoly*>(&object))
            for (const MaskPoint& point : polygon->Points())
                lines.push_back(platform::FormatText("%03d/%03d", {point.x, -point.y}));
        return lines;
    }
    case 18:
        return {Number(object.m_line.widthX)};
    case 19: {
        // The cast to a signed 32-bit value turns a stored 0xFFFFFFFF into -1, which prints text
        // 298 instead of a number.
        const int color = static_cast<int32_t>(object.m_line.color);
        // text numbers: 298
        return {color == -1 ? LoadResString(298) : Number(color)};
    }
    case 20: {
        const int color = static_cast<int32_t>(object.m_fill.color);
        // The no-colour value is tested before -1 and prints the same text 33130 that cell 8 uses
        // for a transparent state.
        if (color == static_cast<int>(CDrawObj::kNoColor))
            return {LoadResString(33130)};
        return {color == -1 ? LoadResString(298) : Number(color)};
    }
    case 22:
        // Cells 22 and 23 read the object's own rectangle and not the normalized copy, because
        // normalizing may swap the corners and so lose which end is the first.
        return {Position(object.m_rect.left, object.m_rect.top)};
    case 23:
        return {Position(object.m_rect.right, object.m_rect.bottom)};
    case 24: {
        std::vector<std::string> lines;
        // Up to five lines: heading, condition and style of the disable condition, then heading
        // and condition of the invisible one. If just the second exists, its two lines move up to
        // the top.
        if (!info.disableCondition.empty())
            lines = {info.disableHeading, info.disableCondition, info.disableStyle};
        if (!info.invisibleCondition.empty()) {
            lines.push_back(info.invisibleHeading);
            lines.push_back(info.invisibleCondition);
        }
        return lines;
    }
    case 25:
    case 26: {
        if (!change || !sources.project)
            return {};
        std::string name;
        if (!sources.project->GetMaskNameByNumber(&name, change->m_targetMask))
            return {};
        if (cell == 25)
            return {Cut(metrics, charWidth, 20, name)};
        // The number printed is not m_targetMask itself: the target is first resolved to a mask
        // name, and the name is then looked up for its number, of which the low 16 bits are shown.
        // A failure in either step prints nothing.
        int id = 0, number = 0;
        if (!const_cast<CProjectData*>(sources.project)->FindMaskNumberByName(name, &id, &number, false))
            return {};
        return {platform::FormatText("%u", {static_cast<unsigned>(number & 0xFFFF)})};
    }
    case 27:
        return {button ? Mark(button->m_momentary != 0) : std::string()};
    case 28:
        // text numbers: 299, 300
        return {button ? LoadResString(button->m_momentary != 0 ? 299 : 300) : std::string()};
    // Switch types 2 and 3 are treated alike here and in cells 31 and 32, which print another text
    // and the on mask for them. Type 3 alone also prints the off mask, in cell 86. A new type has
    // to be entered in all four cells.
    case 29:
        if (!sw)
            return {};
        // text numbers: 301-303
        return {LoadResString(sw->m_switchType == 2 || sw->m_switchType == 3 ? TextId(303)
                              : sw->m_switchType == 1                   ? TextId(302)
                                                                        : TextId(301))};
    case 30:
        return {sw ? Mark(sw->m_wrapAround != 0) : std::string()};
    case 31:
        if (!sw)
            return {};
        // text numbers: 749, 750
        return {FormatResString(sw->m_switchType == 2 || sw->m_switchType == 3 ? 749 : 750, {sw->m_number})};
    case 32:
        if (sw && (sw->m_switchType == 2 || sw->m_switchType == 3))
            return {platform::FormatText("0x%lx", {sw->m_maskOn})};
        return {};
    case 33:
        // Three fixed texts that stand on the same lines as the first three states in the
        // per-state columns of kinds 13 and 14.
        if (!IsValueObject(kind))
            return {};
        // text numbers: 313-315
        return {LoadResString(313), LoadResString(314), LoadResString(315)};
    case 34:
        return {bar ? Number(bar->m_barColor1) : std::string()};
    case 35:
        return {bar ? Number(bar->m_barColor2) : std::string()};
    case 36:
        return {bar ? Number(bar->m_barColor3) : std::string()};
    case 37:
        // The three lowest bits become three lines beside the three bar colours of cells 34 to 36.
        // An option of 5 prints X, blank, X.
        if (bar)
            return {Mark(bar->m_barOption & 1), Mark(bar->m_barOption & 2), Mark(bar->m_barOption & 4)};
        if (mode != 0 && mode != 2)
            return {};
        return PerState(info, false, [&](int, const CStateVfObject& state, int) { return Mark(state.m_blinkText != 0); });
    case 38:
        if (mode != 0)
            return {};
        return PerState(info, false, [&](int, const CStateVfObject& state, int) { return Mark(state.m_blinkBack != 0); });
    case 39:
        // text numbers: 306-308
        if (display)
            return {IndexedText(306, display->m_displayByte, 3)};
        if (entry)
            return {IndexedText(306, entry->m_displayByte, 3)};
        return {};
    case 40:
        if (display)
            return {Mark(display->m_displayFlag != 0)};
        if (entry)
            return {Mark(entry->m_displayFlag != 0)};
        return {};
    case 41:
        // Value entries and bargraphs both name a function of catalogue category 1; the name is
        // empty when the number is not in the catalogue.
        if (entry)
            return {FunctionName(sources, 1, entry->m_inputSwitch)};
        if (bar)
            return {FunctionName(sources, 1, bar->m_inputSwitch)};
        return {};
    case 42:
        // text numbers: 309-312
        return {bar ? IndexedText(309, bar->m_styleByte, 4) : std::string()};
    case 43: {
        if (!bar)
            return {};
        // The style picks between two pairs of texts, and switch A is asked before B. Style 2 with
        // A at 1 prints 33051; style 0 with just B at 1 prints 33049; with neither at 1 the text
        // is 46725.
        const bool high = bar->m_styleByte > 1;
        // text numbers: 33048-33051, 46725
        if (bar->m_positionSwitchA == 1)
            return {LoadResString(high ? TextId(33051) : TextId(33048))};
        if (bar->m_positionSwitchB == 1)
            // text numbers: 33049, 33050
            return {LoadResString(high ? TextId(33050) : TextId(33049))};
        return {LoadResString(46725)};
    }
    case 44:
        if (bar && (bar->m_positionSwitchA != 0 || bar->m_positionSwitchB != 0))
            return {Number(bar->m_countByte)};
        return {};
    case 45: {
        if (!curve)
            return {};
        // A curve whose block is not found prints text 46725 here, while cells 77 and 78 print no
        // line at all for it.
        const CGraphBlock* block = CurveBlock(*curve, sources);
        // text numbers: 46725
        return {block ? Number(block->m_number) : LoadResString(46725)};
    }
    case 46:
        return {curve ? Number(curve->m_diagramOption) : std::string()};
    case 47:
        return {curve ? Number(curve->m_color5) : std::string()};
    case 49:
        return {curve ? Number(curve->m_color6) : std::string()};
    case 50:
        return {curve ? Number(curve->m_color7) : std::string()};
    case 51:
        // Colours and spacings print if their axis bit is set. Bits 0x2 and 0x4 share this colour
        // but have separate spacings in cells 73 and 74; 0x10 and 0x20 each have their own colour
        // and spacing. An axis byte of 0x12 fills cells 51, 52, 73 and 75 and leaves 53, 74 and 76
        // blank.
        return {curve && (curve->m_axisByte & 0x6) ? Number(curve->m_color1) : std::string()};
    case 52:
        return {curve && (curve->m_axisByte & 0x10) ? Number(curve->m_color3) : std::string()};
    case 53:
        return {curve && (curve->m_axisByte & 0x20) ? Number(curve->m_color4) : std::string()};
    case 73:
        return {curve && (curve->m_axisByte & 0x2) ? Number(curve->m_spacingX2) : std::string()};
    case 74:
        return {curve && (curve->m_axisByte & 0x4) ? Number(curve->m_spacingY2) : std::string()};
    case 75:
        return {curve && (curve->m_axisByte & 0x10) ? Number(curve->m_spacingX1) : std::string()};
    case 76:
        return {curve && (curve->m_axisByte & 0x20) ? Number(curve->m_spacingY1) : std::string()};
    case 79:
        return {curve ? Mark(curve->m_curveMode != 0) : std::string()};
    case 48:
        if (const auto* help = dynamic_cast<const CVfHelpBtn*>(record))
            return {Number(help->m_helpText)};
        return {};
    case 54:
        return {recipe ? recipe->m_recipeName : std::string()};
    case 55:
        return {recipe ? Number(recipe->m_recordCount) : std::string()};
    case 56:
        return recipe ? recipe->m_tagNames : std::vector<std::string>{};
    case 57:
        return {window ? Mark(window->m_columnSwitch1 != 0) : std::string()};
    case 58:
        return {window ? Mark(window->m_columnSwitch2 != 0) : std::string()};
    case 59:
        if (!window)
            return {};
        // The format name is shown if the time switch is on; otherwise text 46725 stands in its
        // place.
        return {window->m_timeSwitch != 0 ? DateTimeName(sources, window->m_dateTimeFormat) : LoadResString(46725)};
    case 60:
        return {window ? Mark(window->m_columnSwitch3 != 0) : std::string()};
    case 61:
        return window ? window->m_blockNames : std::vector<std::string>{};
    case 62: {
        if (!key || !sources.funcs)
            return {};
        const auto& names = sources.funcs->GetCategoryNames();
        // The category is an index into the name list, so a stored value at or beyond its size
        // must be caught here and prints an empty name.
        return {key->m_functionCategory < names.size() ? Cut(metrics, charWidth, 20, names[key->m_functionCategory])
                                                        : std::string()};
    }
    case 63:
        return {key ? Cut(metrics, charWidth, 20, FunctionName(sources, key->m_functionCategory, key->m_functionNumber))
                    : std::string()};
    case 64:
        if (!key)
            return {};
        return {Cut(metrics, charWidth, 16, key->m_parameterText1), Cut(metrics, charWidth, 16, key->m_parameterText2)};
    case 65:
        if (const auto* text = dynamic_cast<const CVfTextDisplay*>(record))
            return {text->m_dataBlockName};
        return {};
    case 66:
        if (const auto* time = dynamic_cast<const CVfTimeDate*>(record))
            return {Cut(metrics, charWidth, 30, DateTimeName(sources, time->m_dateTimeFormat))};
        return {};
    case 67:
        return {recipe ? Number(recipe->m_optionC) : std::string()};
    case 68:
        return {recipe ? Number(recipe->m_optionD) : std::string()};
    case 69:
        return {recipe ? Number(recipe->m_color1) : std::string()};
    case 70:
        return {recipe ? Number(recipe->m_color2) : std::string()};
    case 71:
        return {recipe ? recipe->m_recordTag : std::string()};
    case 72:
        return {recipe ? recipe->m_dataBlockName : std::string()};
    case 77:
    case 78: {
        const CGraphBlock* block = curve ? CurveBlock(*curve, sources) : nullptr;
        // Both values belong to the archive block and not to the curve record, so without a block
        // there is nothing to print.
        if (!block)
            return {};
        return {Number(cell == 77 ? block->m_sampleCount : block->m_samplingPeriod)};
    }
    case 80:
    case 81:
    case 83:
    case 84:
    case 85: {
        std::vector<std::string> lines;
        if (!curve)
            return lines;
        // The curves come from the record's own state list and not from the object information.
        // Curves without a name are skipped in all these cells and in the drawn markers of cell
        // 82, which keeps the rows together; the test must stay the same in both places.
        for (size_t i = 0; i < curve->m_states.size(); ++i) {
            const CStateVfObject& state = *curve->m_states[i];
            if (state.m_name.empty())
                continue;
            switch (cell) {
            case 80:
                // The index in the full list is printed, so numbers can skip: names at 0 and 2
                // print 0 and 2 on adjacent lines.
                lines.push_back(Number(static_cast<int>(i)));
                break;
            case 81:
                lines.push_back(state.m_name);
                break;
            case 83:
                // m_font holds bits for a curve: 0x8000 here, 0x4000 in cell 85 and the low nine
                // bits for the marker pattern of cell 82.
                lines.push_back(Mark(state.m_font & 0x8000));
                break;
            case 84:
                lines.push_back(Number(state.m_foreColor));
                break;
            default:
                lines.push_back(Mark(state.m_font & 0x4000));
                break;
            }
        }
        return lines;
    }
    case 86:
        if (sw && sw->m_switchType == 3)
            return {platform::FormatText("0x%lx", {sw->m_maskOff})};
        return {};
    case 87:
        if (const auto* flags = dynamic_cast<const CVfFlagDisplay*>(record))
            // text numbers: 747, 748
            return {LoadResString((flags->m_indexMode & 1) ? 748 : 747)};
        return {};
    default:
        // Cells 17 and 21 print nothing.
        return {};
    }
}

// Collects the values of the title line. The mask number is looked up by the document's file name
// and cut to 16 bits; without a project or a match the title keeps its default number. The times
// are copied even if their switch is off, and PrintMaskBody decides whether to show them.
MaskTitle MaskTitleOf(const CVantrelDoc& document, const MaskInfoSources& sources)
{
    MaskTitle title;
    int id = 0, number = 0;
    if (sources.project &&
        const_cast<CProjectData*>(sources.project)->FindMaskNumberByName(document.GetMaskFileName(), &id, &number,
                                                                         false))
        title.number = static_cast<unsigned>(number & 0xFFFF);
    title.backColor = document.GetBackgroundColor();
    title.firstOn = document.m_bSaver;
    title.firstTime = document.m_nSaverTime;
    title.secondOn = document.m_bSaver2;
    title.secondTime = document.m_nSaverTime2;
    return title;
}

// The sources hold plain pointers, so project, function catalogue and language table must outlive
// the printing.
MaskPrintout::MaskPrintout(platform::ReportPrinter& printer, MaskInfoSources sources)
    : m_printer(printer), m_sources(sources)
{
}

// The painter must already be active on a device, since the report font is made for that device.
void MaskPrintout::PrintMask(QPainter& dc, const CVantrelDoc& document, const std::string& maskFileName,
                             const MaskTitle& title)
{
    m_font = platform::CreateReportFont(*dc.device());
    // text numbers: 214
    m_printer.StartReport(LoadResString(214) + ": " + maskFileName);
    // A copy is taken because the top of rect moves down while printing, and PrintKindHeading
    // still needs the unchanged page rectangle to judge how far down the page it is.
    platform::ReportRect rect = m_printer.m_rcReportPage;
    dc.setFont(m_font);
    DrawReportPageHeader(dc, m_printer.m_nHeaderPage, rect, m_printer.m_strHeaderTitle, m_font);
    PrintMaskBody(dc, rect, document, title);
}

// Leaves rect below the last printed object. The font has to be set before character width and
// line height are measured, because all column positions and row steps derive from them.
void MaskPrintout::PrintMaskBody(QPainter& dc, platform::ReportRect& rect, const CVantrelDoc& document,
                                 const MaskTitle& title)
{
    dc.setFont(m_font);
    m_charWidth = platform::ReportCharWidth(dc);
    m_lineHeight = platform::ReportLineHeight(dc);
    const int w = m_charWidth;
    // text numbers: 215, 316, 46724, 33130
    const auto saverText = [](int on, int time) { return on ? FormatResString(316, {time}) : LoadResString(46724); };
    const std::string back = title.backColor == CDrawObj::kNoColor ? LoadResString(33130) : Number(title.backColor);
    const std::string line = FormatResString(215, {title.number, back, saverText(title.firstOn, title.firstTime),
                                                   saverText(title.secondOn, title.secondTime)});
    // The offsets are in characters: with left 50 and character width 6 the four parts of the
    // title start at 50, 200, 380 and 590.
    const std::vector<int> titleColumns = {rect.left, rect.left + 25 * w, rect.left + 55 * w, rect.left + 90 * w};
    PrintTableLine(dc, rect, titleColumns, line, 10, true, false, platform::ReportDrawFormat::Left, 0, true);
    for (int kind = ObjectKind::Text; kind <= ObjectKind::HelpWindow; ++kind) {
        std::vector<unsigned> columns;
        std::vector<unsigned> cells;
        GetKindPrintLayout(kind, columns, cells, rect.left, w);
        // text numbers: 222-243, 254-275, 666-687
        m_headings = {LoadResString(220 + static_cast<unsigned>(kind))};
        for (unsigned base : {252u, 664u}) {
            const std::string heading = LoadResString(base + static_cast<unsigned>(kind));
            if (!heading.empty() && heading != kNoLine)
                m_headings.push_back(heading);
        }
        // PrintMaskInfo advances rect through the captured reference, so each object starts where
        // the previous one ended. The blank line afterwards is added just for kinds that had
        // something to print.
        const bool printed = document.PrintObjectsOfKind(kind, [&](const CDrawObj& object, bool first) {
            PrintMaskInfo(dc, rect, columns, cells, object, first);
        });
        if (printed)
            rect.top += m_lineHeight;
    }
}

// Makes room for an object and prints the headings when it is the first of its kind or starts a
// new page. It must run before any cell of the object is placed, as a page break changes the print
// position.
void MaskPrintout::PrintKindHeading(QPainter& dc, platform::ReportRect& rect, const std::vector<unsigned>& columns,
                                    bool first, int lineCount)
{
    double headingHeight = 0;
    if (first)
        for (const std::string& heading : m_headings)
            headingHeight += platform::ReportTextHeight(dc, heading);
    // The half line is the gap PrintMaskInfo leaves between objects. With top 700, three lines of
    // 20 and no headings, 770 is needed, so a page ending at 760 is broken.
    const double need = rect.top + lineCount * static_cast<double>(m_lineHeight) + 0.5 * m_lineHeight + headingHeight;
    bool heading = first;
    // The second condition holds back the break near the top of a page. An object too tall for any
    // page would otherwise cause another page feed without gaining room.
    if (need > rect.bottom && rect.top > m_printer.m_rcReportPage.top + 2 * m_lineHeight) {
        NewReportPage(m_printer, dc, rect, m_font, m_printer.m_strHeaderTitle, m_printer.m_nHeaderPage);
        heading = true;
    }
    if (!heading)
        return;
    std::vector<int> positions(columns.begin(), columns.end());
    for (size_t i = 0; i < m_headings.size(); ++i) {
        const bool last = i + 1 == m_headings.size();
        PrintTableLine(dc, rect, positions, m_headings[i], last ? 5 : 0, last, i != 0,
                       platform::ReportDrawFormat::Left, 0, true);
    }
}

// Draws a three by three grid whose squares are filled by bits 0 to 8 of the pattern, row by row
// from the top left. The pattern 0x111 fills the diagonal from top left to bottom right.
void MaskPrintout::DrawMarkerPattern(QPainter& dc, int x, int top, int pattern) const
{
    // A quarter of the line height per square, starting a quarter below the line top: with a
    // height of 20 the grid covers 5 to 20, so markers on adjacent lines stay apart.
    const int side = m_lineHeight / 4;
    dc.save();
    dc.setPen(QPen(Qt::black, 1));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const QRect square(x + column * side, top + m_lineHeight / 4 + row * side, side, side);
            if (pattern & (1 << (row * 3 + column)))
                dc.fillRect(square, Qt::black);
            dc.drawRect(square);
        }
    dc.restore();
}

// Prints one object in two passes. The first gathers the lines of all cells, the second draws
// them, because the room of a cell depends on cells that may come later in the vector, such as the
// extras.
void MaskPrintout::PrintMaskInfo(QPainter& dc, platform::ReportRect& rect, const std::vector<unsigned>& columns,
                                 const std::vector<unsigned>& cells, const CDrawObj& object, bool first)
{
    const MaskObjectInfo info = GetMaskObjectInfo(object, m_sources);
    int lineCount = info.lineCount;
    PrintKindHeading(dc, rect, columns, first, lineCount);
    if (!first)
        rect.top += m_lineHeight / 2;
    // Read after PrintKindHeading and the gap, since both may move rect.top; all lines of the
    // object are placed relative to this value.
    const int top = rect.top;
    const QFontMetrics metrics(dc.font(), dc.device());
    // Where each cell stands and what it prints, so that a cell wider than the room before
    // the next cell of its line prints narrowed instead of over it.
    struct Placed {
        size_t column = 0;
        int firstLine = 0;
        std::vector<std::string> lines;
    };
    std::vector<Placed> placed;
    for (size_t index = 0; index < cells.size(); ++index) {
        const unsigned packed = cells[index];
        const unsigned cell = packed & 0xFF;
        unsigned column = (packed >> 8) & 0xFF;
        unsigned line = (packed >> 16) & 0xFF;
        if (line == 0) {
            column = static_cast<unsigned>(index);
            line = 1;
        }
        if (column >= columns.size())
            continue;
        const int x = static_cast<int>(columns[column]);
        const int firstLine = static_cast<int>(line) - 1;
        if (cell == 82) {
            // The curves' marker patterns are drawn, one per curve with a tag name.
            int drawn = 0;
            // The markers are not entered in placed, so they do not narrow the texts to their
            // left. Counting just the named curves puts each marker on the row of its name in cell
            // 81.
            if (const auto* curve = dynamic_cast<const CVfCurveDiagram*>(object.Properties()))
                for (const auto& state : curve->m_states)
                    if (!state->m_name.empty())
                        DrawMarkerPattern(dc, x, top + (firstLine + drawn++) * m_lineHeight, state->m_font & 0x1FF);
            lineCount = std::max(lineCount, firstLine + drawn);
            continue;
        }
        placed.push_back({column, firstLine, CellLines(cell, object, info, m_sources, metrics, m_charWidth)});
        // The count grows with cells of several lines, such as polygon points or curve names. A
        // single line placed lower down does not raise it, so the line count of the object
        // information must already cover such extras.
        if (placed.back().lines.size() > 1 || cell == 33 || cell == 37)
            lineCount = std::max(lineCount, firstLine + static_cast<int>(placed.back().lines.size()));
    }
    // Finds the x position at which the text on this line has to end: the nearest later column
    // that has a line there, or the right page edge. A cell with one line therefore does not
    // narrow the second line of its neighbour.
    const auto nextOnLine = [&](size_t column, int line) {
        int right = rect.right;
        for (const Placed& other : placed)
            if (other.column > column && line >= other.firstLine &&
                line < other.firstLine + static_cast<int>(other.lines.size()) && !other.lines.empty())
                right = std::min(right, static_cast<int>(columns[other.column]));
        return right;
    };
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    for (const Placed& entry : placed) {
        const int x = static_cast<int>(columns[entry.column]);
        for (size_t i = 0; i < entry.lines.size(); ++i) {
            const int line = entry.firstLine + static_cast<int>(i);
            const platform::ReportRect box{x, top + line * m_lineHeight, rect.right, rect.bottom};
            // Lines that would start at or below the bottom of the page are not drawn.
            if (box.top >= rect.bottom)
                break;
            const int next = nextOnLine(entry.column, line);
            // One blank is kept free before a neighbour: x 100, next 196 and a blank of 6 leave
            // 90. Without a neighbour the text may run to the page edge.
            const int room = next < rect.right ? next - x - blank : rect.right - x;
            const QFont cellFont = dc.font();
            dc.setFont(platform::ReportFontToFit(dc, entry.lines[i], room));
            platform::DrawReportText(dc, box, platform::ReportDrawFormat::Left, entry.lines[i]);
            // The normal font is put back after each line, so that a narrowed font does not become
            // the starting point for fitting the next one.
            dc.setFont(cellFont);
        }
    }
    // Moves on by the final line count, at least one line, so that the next object cannot
    // overprint this one: top 200 with three lines of 20 gives 260.
    rect.top = top + (lineCount > 0 ? lineCount * m_lineHeight : m_lineHeight);
}

}  // namespace MaskPrint
