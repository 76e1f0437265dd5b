#pragma once

#include <QIcon>
#include <QString>

// The icons of the frame's commands. Each command has a picture of its own that says what
// it does; where the desktop's icon theme has an icon of the same meaning, that icon is
// shown and the drawn picture stands in without a theme. The menu entry and the toolbar
// button of one command (find, editor settings) show the same icon.

// The command's icon; a null icon for an id that is no command of the frame.
QIcon CommandIcon(int id);
// The picture drawn for the command, at 16, 24 and 32 pixels, whatever the theme holds.
QIcon DrawnCommandIcon(int id);
// The name of the theme icon shown for the command; empty when it always shows its drawing.
QString CommandThemeIconName(int id);
