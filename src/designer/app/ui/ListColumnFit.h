#pragma once

class QTreeWidget;

// Widens the column of the list when it is narrower than its heading or one of its cells, so
// that each shows whole; a column is never made narrower than it is.
void WidenColumnToContents(QTreeWidget& list, int column);

// The same for every column of the list.
void WidenColumnsToContents(QTreeWidget& list);
