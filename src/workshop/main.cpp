/*
 * Starts the workshop: installs the message and report dialogs, initialises the application object
 * and, if that succeeds, shows the main frame and runs the event loop. An instance server beside
 * the frame answers requests for its caption and for closing it. Projects from the command line
 * are opened once the frame is shown. A failed start skips the frame and still goes through
 * ExitInstance, with exit code 0.
 */
#include <QApplication>
#include <QCoreApplication>
#include <string>
#include <vector>

#include "designer/app/ui/MessageDlgSink.h"
#include "designer/app/ui/QtReportDialogs.h"
#include "platform/InstanceLookup.h"
#include "platform/InstanceServer.h"
#include "platform/QtTranslations.h"
#include "workshop/KRTApp.h"
#include "workshop/KrtTexts.h"
#include "workshop/ui/KRTFrame.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    CMessageDlgSink messages(QStringLiteral("Vantrel Workshop"));
    platform::InstallMessageSink(&messages);
    platform::QtReportDialogs reportDialogs;
    platform::InstallReportDialogs(&reportDialogs);

    int result = 0;
    {
        // The inner block destroys app and the translations before the dialogs are uninstalled
        // below, so a message raised during their teardown still finds its sink.
        CKRTApp app;
        const std::string programDir = QCoreApplication::applicationDirPath().toStdString() + "/";
        const bool started = app.InitInstance(programDir);
        platform::QtTranslations qtTranslations;
        qtTranslations.Load(platform::QtTranslations::LanguageOfLibrary(app.Settings().languageDll));
        // The boxes carry the program's name in the user-interface language.
        messages.SetTitle(QString::fromStdString(KrtText(136)));
        if (started) {
            CKRTFrame frame(app);
            // The designer asks for this caption before it opens a project.
            platform::InstanceServer instance;
            // Both handlers hold a reference to frame. The server is declared after it and
            // therefore destroyed first, so no handler outlives the window.
            instance.SetCaptionProvider([&frame] { return frame.windowTitle().toStdString(); });
            instance.SetCloseHandler([&frame] { return frame.close(); });
            // A server that cannot listen costs only a warning; the workshop runs on without it.
            if (!instance.Listen(platform::instance::WorkshopClass))
                qWarning("%s", instance.ErrorText().c_str());
            frame.showMaximized();
            std::vector<std::string> parameters;
            // Qt has taken its own options out of the arguments; the program name is first.
            const QStringList arguments = QCoreApplication::arguments();
            for (int i = 1; i < arguments.size(); ++i)
                parameters.push_back(arguments[i].toStdString());
            app.OpenFromCommandLine(parameters);
            frame.UpdateCommands();
            result = application.exec();
        }
        app.ExitInstance();
    }
    platform::InstallReportDialogs(nullptr);
    platform::InstallMessageSink(nullptr);
    return result;
}
