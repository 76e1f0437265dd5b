/*
 * Widens a window to fit its caption, measured in bold, so the title must be set first.
 */
#include "designer/app/ui/WindowTitleFit.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace {

// The title bar's icon and its three buttons.
constexpr int kTitleBarControls = 100;

}  // namespace

int TitleBarWidth(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleBarControls;
}

void FitWidthToTitle(QWidget& window)
{
    const int need = TitleBarWidth(window);
    // Only raises the minimum: a title 250 wide needs 350, and a minimum of 400 stays.
    if (window.minimumWidth() < need)
        window.setMinimumWidth(need);
}
