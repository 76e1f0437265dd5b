#pragma once

class QWidget;

// Gives a window at least the width its title bar needs to show the whole title beside the
// bar's icon and buttons (the title bar draws it bold on most desktops).
void FitWidthToTitle(QWidget& window);

// The width the window's title bar needs to show the whole title.
int TitleBarWidth(const QWidget& window);
