/*
 * Measures the columns of a tree list and widens the columns, or the list itself, where they are
 * too narrow.
 */
#include "designer/app/ui/ListColumnFit.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

void WidenColumnToContents(QTreeWidget& list, int column)
{
    const QHeaderView* header = list.header();
    // QTreeView makes this method protected, so it is called through the base class; being
    // virtual, it still runs the tree's version.
    const int cells = static_cast<const QAbstractItemView&>(list).sizeHintForColumn(column);
    const int heading = header->isHidden() ? 0 : header->sectionSizeHint(column);
    const int need = std::max(cells, heading);
    if (need > list.columnWidth(column))
        list.setColumnWidth(column, need);
}

void WidenColumnsToContents(QTreeWidget& list)
{
    for (int column = 0; column < list.columnCount(); ++column)
        WidenColumnToContents(list, column);
}

void AskWidthOfColumns(QTreeWidget& list)
{
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // Columns of 300 pixels, a frame of 1 and a scroll bar of 16 need 318.
    const int need = list.header()->length() + 2 * list.frameWidth() + scrollBar;
    if (list.minimumWidth() < need)
        list.setMinimumWidth(need);
}
