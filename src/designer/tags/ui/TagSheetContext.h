#pragma once

#include <functional>

#include <QString>

#include "designer/app/MaskDocuments.h"
#include "designer/app/TagReferences.h"

class CProjectData;
class QLineEdit;
class QWidget;

// What the tag and data-block pages work on: the open project and, for renames, deletes
// and searches, the reach into its masks (made when first needed).
struct TagSheetContext {
    CProjectData& project;
    std::function<ReferenceScope()> scope;
};

// The project's 8-bit names and texts (code page 1252) for a window, and back.
QString ProjectText(const std::string& text);
std::string FromProjectText(const QString& text);

// Return and Enter in the edit run the action (none: nothing) and go no further, so they
// never close the sheet.
void HandleReturnKey(QLineEdit* edit, std::function<void()> action);
// Return and Enter anywhere in the widget run the action and go no further.
void HandleReturnKeyIn(QWidget* widget, std::function<void()> action);
