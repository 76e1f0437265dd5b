#pragma once

class QTreeWidget;

// Widens the column of the list when it is narrower than its heading or one of its cells, so
// that each shows whole; a column is never made narrower than it is.
void WidenColumnToContents(QTreeWidget& list, int column);

// The same for every column of the list.
void WidenColumnsToContents(QTreeWidget& list);

// Makes the list at least as wide as all its columns, so that none is hidden behind the
// horizontal scroll bar when its window opens.
void AskWidthOfColumns(QTreeWidget& list);
