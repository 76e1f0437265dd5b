#pragma once

#include <QKeySequence>
#include <QString>

class QAction;

// The tool tip of a command: its menu text without the shortcut mark and the trailing
// dots, and its shortcut key in brackets where it has one.
QString CommandName(const QString& caption);
QString CommandToolTip(const QString& caption, const QKeySequence& shortcut);
// Gives the action that tool tip and keeps it so when its shortcut changes later.
void KeepCommandToolTip(QAction* action);
