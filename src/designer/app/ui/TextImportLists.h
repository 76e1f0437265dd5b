#pragma once

#include <functional>
#include <vector>

#include <QString>

class COneText;
class QTreeWidget;
class QWidget;

// The lists of texts the import dialogs show: one line per text with its number and its
// text in its character set, line breaks as "|". The item data holds the number
// (Qt::UserRole) and the character set (Qt::UserRole + 1).

// The text as a window shows it.
QString TextForDisplay(const COneText& text);

// Replaces the lines and the column titles of the list: the number column, then the text
// column under the given title.
void FillTextTree(QTreeWidget& tree, const std::vector<const COneText*>& texts, const QString& textColumnTitle);

// The text editors' list control takes the place of the plain list once it is installed:
// it makes the list and fills it, each text in the font of its character set (false for a
// list it did not make, which is then filled plainly).
struct TextTreeControl {
    std::function<QTreeWidget*(QWidget* parent)> create;
    std::function<bool(QTreeWidget& tree, const std::vector<const COneText*>& texts, const QString& title)> fill;
};
void InstallTextTreeControl(TextTreeControl control);
// The list of an import dialog: the installed control, else a plain list.
QTreeWidget* NewTextTree(QWidget* parent);
