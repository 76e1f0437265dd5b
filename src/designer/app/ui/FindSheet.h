#pragma once

#include <functional>

class CMyPropSheet;
class CVantrelApp;
class QWidget;

// Adds the pages of the find sheet (tag usage, then objects) to the sheet; the tag editor
// installs it.
using FindPagesFactory = std::function<void(CMyPropSheet& sheet)>;

// Installs the factory; an empty one removes it.
void InstallFindPagesFactory(FindPagesFactory factory);
// Whether the find sheet can be shown: the main frame enables its find commands on it.
bool HasFindPages();

// The find command: modified masks are offered for saving (a failed save ends it), a
// modified project is offered too (question 33028: Cancel ends it, Yes saves), then the
// sheet (caption 870, OK hidden, Close 33045, Help) runs. False when it did not run.
bool RunFindSheet(CVantrelApp& app, QWidget* parent);
