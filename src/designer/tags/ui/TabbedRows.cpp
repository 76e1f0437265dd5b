/*
 * Shows TAB-separated lines as rows of a tree widget and reads or sets the selected row by index.
 * Filling or rewriting rows widens the columns as needed but does not narrow them.
 * FitListWidthToRows measures the rows present, so it belongs after the fill.
 */
#include "designer/tags/ui/TabbedRows.h"

#include <algorithm>

#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include "platform/Charset.h"

namespace {

// Empty parts are kept: a line of a, two TABs and b fills columns 0 and 2 and blanks column 1.
void SetCells(QTreeWidgetItem* item, const std::string& line)
{
    const QStringList cells = QString::fromStdString(platform::CodePageToUtf8(line, 1252)).split(QLatin1Char('\t'));
    for (int i = 0; i < cells.size(); ++i)
        item->setText(i, cells[i]);
}

// Every column but the last, which takes the rest of the row, is as wide as its widest cell.
void FitColumns(QTreeWidget* list)
{
    for (int column = 0; column + 1 < list->columnCount(); ++column) {
        const int before = list->columnWidth(column);
        list->resizeColumnToContents(column);
        // resizeColumnToContents can also shrink a column; a former width of 100 with contents of
        // 60 goes back to 100.
        if (list->columnWidth(column) < before)
            list->setColumnWidth(column, before);
    }
}

}  // namespace

void ShapeTabbedList(QTreeWidget* list, int columns)
{
    list->setColumnCount(columns);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void FitListWidthToRows(QTreeWidget* list)
{
    const QFontMetrics metrics = list->fontMetrics();
    const int padding = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + metrics.averageCharWidth();
    int width = 0;
    for (int column = 0; column < list->columnCount(); ++column) {
        int widest = 0;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(list->topLevelItem(row)->text(column)));
        // Measures the cell text itself because FitColumns skips the last column: a column 100
        // wide with a cell of 130 and padding of 10 counts as 140.
        width += std::max(list->columnWidth(column), widest + padding);
    }
    // The frame on both sides and room for the vertical scroll bar.
    width += 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    list->setMinimumWidth(std::max(list->minimumWidth(), width));
}

void FillTabbedRows(QTreeWidget* list, const std::vector<std::string>& lines, int columns)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->setColumnCount(columns);
    for (const std::string& line : lines) {
        auto* item = new QTreeWidgetItem(list);
        SetCells(item, line);
    }
    FitColumns(list);
}

void SetTabbedRow(QTreeWidget* list, int row, const std::string& line)
{
    if (QTreeWidgetItem* item = list->topLevelItem(row)) {
        SetCells(item, line);
        FitColumns(list);
    }
}

// Goes by the selection, not by the current item, which can remain after the selection is cleared.
int SelectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

// A row outside the list, such as -1, just clears the selection.
void SelectRowQuietly(QTreeWidget* list, int row)
{
    const QSignalBlocker blocker(list);
    list->clearSelection();
    if (QTreeWidgetItem* item = list->topLevelItem(row)) {
        item->setSelected(true);
        list->setCurrentItem(item);
    }
}
