#include <QApplication>
#include <QMainWindow>
#include <string>

#include "platform/InstanceLookup.h"
#include "platform/InstanceServer.h"
#include "platform/QtTranslations.h"
#include "platform/RegistryKey.h"

namespace {

// The workshop's choice of user-interface language library; empty for the built-in
// English. Only read: a missing key stays missing.
std::string LanguageLibrarySetting()
{
    CRegistryKey key(platform::RegistryRoot::CurrentUser(), platform::KeyOpening::ExistingOnly);
    std::string name;
    if (key.Open("Software\\Drovane AG\\Vantrel Workshop - Rev. 3.0\\Settings")) {
        key.ReadString("Language_DLL", name, std::string());
        key.Close();
    }
    return name;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::QtTranslations qtTranslations;
    qtTranslations.Load(platform::QtTranslations::LanguageOfLibrary(LanguageLibrarySetting()));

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
