#pragma once

#include <functional>

class QWidget;

// The main frame's curve archive command runs the sheet the object editors install; the
// command is there only while one is installed.
using CurveArchiveSheetRunner = std::function<void(QWidget* parent)>;

// Installs the sheet; an empty runner removes it.
void InstallCurveArchiveSheet(CurveArchiveSheetRunner runner);
bool HasCurveArchiveSheet();
// Runs the installed sheet; nothing without one.
void RunInstalledCurveArchiveSheet(QWidget* parent);
