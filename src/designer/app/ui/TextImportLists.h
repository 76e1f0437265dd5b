#pragma once

#include <vector>

#include <QString>

class COneText;
class QTreeWidget;

// The lists of texts the import dialogs show: one line per text with its number and its
// text in its character set, line breaks as "|". The item data holds the number
// (Qt::UserRole) and the character set (Qt::UserRole + 1).

// The text as a window shows it.
QString TextForDisplay(const COneText& text);

// Replaces the lines and the column titles of the list: the number column, then the text
// column under the given title.
void FillTextTree(QTreeWidget& tree, const std::vector<const COneText*>& texts, const QString& textColumnTitle);
