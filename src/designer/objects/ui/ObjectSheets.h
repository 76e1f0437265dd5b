#pragma once

class CDrawObj;
class CVantrelView;
class QWidget;

// Installs the object sheets into the mask windows: a double click on an object, or the
// properties command of its context menu, opens the sheet of its kind.
void InstallObjectSheets();
// Takes them out again.
void RemoveObjectSheets();

// Opens the object's sheet from the view: a kind that needs tags while the project has
// none offers to create one instead; after OK the object is drawn anew; whenever a sheet
// was shown the object is brought to its minimum size inside the mask. The mask is marked
// modified only when the object differs from what it was before the sheet opened.
void OpenObjectSheet(CDrawObj& object, CVantrelView& view, QWidget* parent = nullptr);
