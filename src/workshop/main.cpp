#include <QApplication>
#include <QMainWindow>

#include "platform/InstanceLookup.h"
#include "platform/InstanceServer.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("krt"));

    platform::InstanceServer instance;
    instance.SetCaptionProvider([&window] { return window.windowTitle().toStdString(); });
    instance.SetCloseHandler([&window] { return window.close(); });
    if (!instance.Listen(platform::instance::WorkshopClass))
        qWarning("%s", instance.ErrorText().c_str());

    window.show();
    return application.exec();
}
