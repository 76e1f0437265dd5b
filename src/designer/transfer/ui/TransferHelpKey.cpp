/*
 * Turns an F1 press into a help request, taking the key even when no application object exists.
 */
#include "designer/transfer/ui/TransferHelpKey.h"

#include <QKeyEvent>

#include "designer/app/VantrelApp.h"

bool OpenHelpOnF1(QKeyEvent* event, unsigned helpContext)
{
    if (event->key() != Qt::Key_F1)
        return false;
    if (CVantrelApp* app = CVantrelApp::Get())
        app->WinHelp(helpContext, 1);
    event->accept();
    return true;
}
