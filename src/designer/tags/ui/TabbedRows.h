#pragma once

#include <string>
#include <vector>

class QTreeWidget;

// List boxes whose lines have TAB stops become tree widgets with a column per stop: each
// line (8-bit, code page 1252) split at its TABs. The selection is kept by index when the
// list keeps its length.
void FillTabbedRows(QTreeWidget* list, const std::vector<std::string>& lines, int columns);
// Rewrites one line in place.
void SetTabbedRow(QTreeWidget* list, int row, const std::string& line);
// A tree widget shaped as such a list: no header, no root decoration, one selection.
void ShapeTabbedList(QTreeWidget* list, int columns);
// Makes the list at least as wide as its columns' contents, so the last column shows its
// cells whole instead of cutting them.
void FitListWidthToRows(QTreeWidget* list);
// The selected row's index, -1 for none.
int SelectedRow(const QTreeWidget* list);
void SelectRowQuietly(QTreeWidget* list, int row);
