/*
 * Paints sample pictures of an error window and of a recipe's record table from the settings in
 * their records, with fixed sample texts instead of real rows. Both entry points normalize the
 * rectangle, fill the background and measure the samples in the record's font, because the column
 * widths follow from those measurements. The error window places and draws its columns in one pass
 * from left to right. The recipe table first works out a list of columns and a list of row
 * colours, then draws the rows column by column.
 */
#include "designer/editor/TablePreviews.h"

#include <QFontMetrics>
#include <QString>

#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/editor/FrameDrawing.h"
#include "designer/editor/MaskDC.h"
#include "designer/editor/ObjectFace.h"
#include "designer/model/Funcs.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfRecipe.h"

namespace {

// Added to the measured text width; with the indent of 3 on the left, 5 of the 8 remain to the
// right of the sample.
constexpr int kColumnMargin = 8;
constexpr int kSampleIndent = 3;
constexpr int kDefaultFontSize = 12;

int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text);
}

QString LibraryText(unsigned number)
{
    // text numbers: 168, 33145, 47420
    return QString::fromStdString(LoadResString(number));
}

// One framed column over the whole height, its sample at its left + 3 below the upper edge.
void DrawSampleColumn(const MaskDC& dc, const MaskRect& column, int option, int frameStyle, const QFont& font,
                      const QString& sample, const QColor& color)
{
    // The text rectangle below is built from column and not from this copy, so the sample keeps
    // its place whatever the frame style.
    MaskRect inside = column;
    DrawObjectFrame(dc, inside, option, frameStyle, false);
    if (sample.isEmpty())
        return;
    DrawTextLines(dc, MaskRect{column.left + kSampleIndent, column.top, column.right, column.bottom - 1}, font, sample,
                  0, color);
}

int DigitCount(int value)
{
    // Starts at 1 so that 0 still counts as one digit; 250 goes to 25 and then 2, which gives 3.
    int digits = 1;
    for (int rest = value < 0 ? -value : value; rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

struct RecipeColumn {
    int left = 0;
    int right = 0;
    QString sample;
};

// Lays the enabled columns side by side, where one's right edge is the next one's left. The last
// enabled column is stretched to the right edge of the rectangle.
std::vector<RecipeColumn> RecipeColumns(const MaskRect& r, const QFontMetrics& metrics, const CVfRecipe& record)
{
    const int enable = record.m_extension.m_functionSwitches;
    const bool marker = enable & 1;
    const bool number = enable & 2;
    const bool name = enable & 4;
    std::vector<RecipeColumn> columns;
    int left = r.left;
    if (marker) {
        const QString star = QStringLiteral("*");
        const int right = number || name ? left + TextWidth(metrics, star) + kColumnMargin : r.right;
        columns.push_back({left, right, star});
        left = right;
    }
    if (number) {
        // One 8 for each digit of the record count sets the width, so 250 records are measured and
        // shown as "888".
        const QString eights(DigitCount(record.m_recordCount), QLatin1Char('8'));
        const int width = TextWidth(metrics, eights) + kColumnMargin;
        // A number column that does not fit is left out and left stays where it was, so the name
        // column starts there instead.
        if (left + width <= r.right) {
            const int right = name ? left + width : r.right;
            columns.push_back({left, right, eights});
            left = right;
        }
    }
    // The marker column is not checked against the right edge, so there may be no room left for
    // the name.
    if (name && left < r.right) {
        QString entry = LibraryText(47420);
        // Shortens the name from its end until it fits with the margin. An empty text ends the
        // loop, and the column is then still added, without a sample.
        while (!entry.isEmpty() && TextWidth(metrics, entry) + kColumnMargin > r.right - left)
            entry.chop(1);
        columns.push_back({left, r.right, entry});
    }
    return columns;
}

// Colours by row, with index 0 the row drawn at r.bottom. Three rows with both groups give
// m_color1, m_color2 and the text colour; two rows show a single group colour, and group 1 goes
// first. A single row keeps the text colour.
std::vector<int> RecipeRowColors(int rows, const CVfRecipe& record, int textColor)
{
    std::vector<int> colors(static_cast<size_t>(rows), textColor);
    const bool group1 = record.m_optionC > 0;
    const bool group2 = record.m_optionD > 0;
    if (rows >= 2 && (group1 || group2))
        colors[0] = group1 ? record.m_color1 : record.m_color2;
    if (rows == 3 && group1 && group2)
        colors[1] = record.m_color2;
    return colors;
}

}  // namespace

void DrawErrorWindowPreview(const MaskDC& dc, const MaskRect& rect, int option, const CVfErrWindow& record)
{
    const MaskRect r = rect.Normalized();
    const QFont font = dc.TextFont(record.m_fontNumber, record.m_fontSize > 0 ? record.m_fontSize : kDefaultFontSize);
    const QFontMetrics metrics(font);
    const QColor text = dc.PenColor(dc.colors.errorText);
    dc.Fill(r, dc.PenColor(dc.colors.errorBack));
    // With any style but raised, the next column starts one unit further to the right.
    const int step = record.m_headStyle != kFrameRaised ? 1 : 0;
    auto place = [&](int left, int width, const QString& sample) {
        DrawSampleColumn(dc, MaskRect{left, r.top, left + width, r.bottom}, option, record.m_headStyle, font, sample,
                         text);
        return left + width + step;
    };
    // The index column is drawn without a check for room; the later ones are tested against the
    // right edge.
    int left = place(r.left, TextWidth(metrics, QStringLiteral("0")) + kColumnMargin, QStringLiteral("0"));
    if (record.m_columnSwitch2) {
        // The width is that of five digits, not of the text drawn in the column. If it does not
        // fit, left is unchanged and the next column moves up.
        const int width = TextWidth(metrics, QStringLiteral("88888")) + kColumnMargin;
        if (left + width <= r.right)
            left = place(left, width, LibraryText(168));
    }
    // The pattern comes from dc.funcs, so without it the time column is left out.
    if (record.m_timeSwitch && dc.funcs) {
        const QString pattern = QString::fromStdString(dc.funcs->GetDateTimeText(record.m_dateTimeFormat, true));
        const int width = TextWidth(metrics, pattern) + kColumnMargin;
        if (left + width <= r.right)
            left = place(left, width, pattern);
    }
    if (record.m_columnSwitch1 && left < r.right) {
        const QString message = LibraryText(33145);
        const bool fits = TextWidth(metrics, message) < r.right - left;
        // A message that is too wide is replaced by an empty text, which still draws the framed
        // column over the remaining width.
        place(left, r.right - left, fits ? message : QString());
    }
}

void DrawRecipeTablePreview(const MaskDC& dc, const MaskRect& rect, int option, const CVfRecipe& record)
{
    // The font and the colours come from the first state, so without one nothing is drawn, not
    // even the background.
    if (record.m_states.empty())
        return;
    const CStateVfObject& state = *record.m_states.front();
    const MaskRect r = rect.Normalized();
    const QFont font = dc.TextFont(state.m_font, state.m_fontSize > 0 ? state.m_fontSize : kDefaultFontSize);
    const QFontMetrics metrics(font);
    dc.Fill(r, dc.PenColor(state.m_backColor));
    const int lineHeight = std::max(1, metrics.ascent() + metrics.descent());
    // The comparisons are strict: at a line height of 16, a height of 49 gives three rows, 48
    // gives two and 32 gives one.
    const int rows = r.Height() > 3 * lineHeight ? 3 : r.Height() > 2 * lineHeight ? 2 : 1;
    const std::vector<int> colors = RecipeRowColors(rows, record, state.m_foreColor);
    for (const RecipeColumn& column : RecipeColumns(r, metrics, record)) {
        MaskRect inside{column.left, r.top, column.right, r.bottom};
        DrawObjectFrame(dc, inside, option, record.m_headStyle, false);
        for (int row = 0; row < rows; ++row) {
            // r.bottom counts as the upper edge here, and rows go towards smaller values: with
            // bottom 100 and a line height of 16, row 0 covers 84 to 100 and row 1 covers 68 to
            // 84.
            const int upper = r.bottom - row * lineHeight;
            DrawTextLines(dc, MaskRect{column.left + kSampleIndent, upper - lineHeight, column.right, upper}, font,
                          column.sample, 0, dc.PenColor(colors[static_cast<size_t>(row)]));
        }
    }
}
