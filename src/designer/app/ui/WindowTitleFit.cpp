#include "designer/app/ui/WindowTitleFit.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace {

// The title bar's icon and its three buttons.
constexpr int kTitleBarControls = 100;

}  // namespace

void FitWidthToTitle(QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const int need = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleBarControls;
    if (window.minimumWidth() < need)
        window.setMinimumWidth(need);
}
