#pragma once

#include <functional>
#include <vector>

#include <QAbstractItemView>
#include <QString>

#include "designer/model/ProjectTags.h"

#include "designer/app/MaskDocuments.h"
#include "designer/app/TagReferences.h"
#include "designer/tags/ui/TextEditContext.h"

class CProjectData;
class QButtonGroup;
class QLayout;
class QLineEdit;
class QTreeWidget;
class QWidget;

// What the tag and data-block pages work on: the open project and, for renames, deletes
// and searches, the reach into its masks (made when first needed); for the text dialogs
// the pages open, the edited language's lists and the catalogue.
struct TagSheetContext {
    CProjectData& project;
    std::function<ReferenceScope()> scope;
    TextEditContext texts;
};

// The project's 8-bit names and texts (code page 1252) for a window, and back.
QString ProjectText(const std::string& text);
std::string FromProjectText(const QString& text);

// Return and Enter in the edit run the action (none: nothing) and go no further, so they
// never close the sheet.
void HandleReturnKey(QLineEdit* edit, std::function<void()> action);
// Return and Enter anywhere in the widget run the action and go no further.
void HandleReturnKeyIn(QWidget* widget, std::function<void()> action);

// The widget keeps its place in the layout while hidden, so that the controls around it
// do not move when it comes and goes.
void KeepPlaceWhenHidden(QWidget* widget);

// A group of radio buttons captioned by the texts, with the ids 0, 1, ... in that order,
// added to the layout.
QButtonGroup* AddRadioGroup(QWidget* parent, QLayout* layout, const std::vector<unsigned>& captions);
// Checks the button of that id without the group's signals.
void CheckRadio(QButtonGroup* group, int id);

// A two-column list of tags (name, type abbreviation) that keeps the project's order.
QTreeWidget* NewTagList(QWidget* parent, QAbstractItemView::SelectionMode mode);
// Its rows, one per tag of the list in list order, without the list's signals.
void FillTagRows(QTreeWidget* list, const TagList& tags);
// Selects only that row and makes it current, without the list's signals.
void SelectOnlyRow(QTreeWidget* list, int row);
