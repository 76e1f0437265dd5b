#include <QApplication>
#include <QMainWindow>

#include "platform/InstanceLookup.h"
#include "platform/InstanceServer.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("tkv"));

    // The designer finds this inspector by the project file it was started with, and
    // closes it before starting a fresh one.
    platform::InstanceServer instance;
    if (argc > 1) {
        instance.SetCaptionProvider([&window] { return window.windowTitle().toStdString(); });
        instance.SetCloseHandler([&window] { return window.close(); });
        if (!instance.Listen(platform::InstanceClassOfPath(argv[1])))
            qWarning("%s", instance.ErrorText().c_str());
    }

    window.show();
    return application.exec();
}
