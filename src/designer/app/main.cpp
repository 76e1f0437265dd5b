/*
 * Starts the designer, runs its event loop and takes it down again. The services and dialogs are
 * locals of main, lent by pointer to the platform layer and to the application object. Subsystems
 * are installed before InitInstance, and commands that need the main frame after it. At the end
 * ExitInstance runs first, then the lent pointers are withdrawn while the objects behind them
 * still exist.
 */
#include <QApplication>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/CurveArchiveCommand.h"
#include "designer/app/ui/MessageDlgSink.h"
#include "designer/app/ui/QtPaletteFileChooser.h"
#include "designer/app/ui/QtProjectFileDialogs.h"
#include "designer/app/ui/QtReportDialogs.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/VantrelStartupWindows.h"
#include "designer/compiler/ui/CompileCommands.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/ui/MaskCommandRouting.h"
#include "designer/editor/ui/MaskWindows.h"
#include "designer/objects/ui/ConvertBmpPage.h"
#include "designer/objects/ui/CurveArchiveSheet.h"
#include "designer/objects/ui/ObjectSheets.h"
#include "designer/settings/ui/SettingsSheets.h"
#include "designer/tags/ui/TextEditorsInstall.h"
#include "designer/tags/ui/TagEditors.h"
#include "designer/base/PrinterFolders.h"
#include "designer/transfer/LegacyPrinterFiles.h"
#include "designer/transfer/ui/PrinterSheet.h"
#include "designer/transfer/ui/TransferCommands.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/QtDesktopOpener.h"

namespace {

// The one place that knows the subsystems: each installs its part into the application.
void InstallSubsystems(CVantrelApp& app, CMaskDocumentManager& maskDocuments, CMaskWindows& maskWindows)
{
    // Old settings are converted where they lie, in the user's printer folder and in the
    // installed one (when it can be written).
    app.InstallPrinterFileConversion([&app](const std::string& installedFolder) {
        // The user's folder is converted first and its result dropped; the caller gets only the
        // result for the installed folder.
        ConvertLegacyPrinterFiles(platform::PrinterFolders::ForProgram(app.GetProgramDir()).UserFolder());
        return ConvertLegacyPrinterFiles(installedFolder);
    });
    maskDocuments.InstallWindows(&maskWindows);
    app.InstallMaskDocuments(&maskDocuments);
    InstallTextEditors(app);
    InstallTagEditors(app);
    InstallSettingsSheets(app);
    InstallObjectSheets();
    InstallCurveArchiveCommand();
    RegisterBitmapConversionPage();
    RegisterProjectToolPages();
}

}  // namespace

int main(int argc, char* argv[])
{
    // Qt needs the application object before any widget, and as the first local it is also
    // destroyed last.
    QApplication application(argc, argv);
    // A provisional title, replaced from the text resources once InitInstance has succeeded;
    // messages during start-up still carry this one.
    CMessageDlgSink messages(QStringLiteral("Vantrel"));
    platform::InstallMessageSink(&messages);
    platform::QtDesktopOpener opener;
    platform::InstallDesktopOpener(&opener);
    // Help pages the desktop does not show open in the program's own window.
    platform::HelpWindow helpWindow;
    platform::InstallHelpViewer(&helpWindow);
    platform::QtReportDialogs reportDialogs;
    platform::InstallReportDialogs(&reportDialogs);

    std::vector<std::string> args;
    // Element 0 is the program name, which the command line parser does not expect. QApplication
    // has already removed the options it handles itself, such as "-style".
    for (const QString& arg : application.arguments().mid(1))
        args.push_back(arg.toStdString());

    CVantrelApp app;
    // Locals die in reverse order, so the mask windows go before the documents they were built on,
    // and both before the application object.
    CMaskDocumentManager maskDocuments;
    // The mask windows find the main frame's window area once the start-up made it.
    CMaskWindows maskWindows(maskDocuments);
    InstallSubsystems(app, maskDocuments, maskWindows);
    QtProjectFileDialogs fileDialogs;
    app.InstallProjectFileDialogs(&fileDialogs);
    QtPaletteFileChooser paletteChooser(nullptr);
    app.InstallPaletteChooser(&paletteChooser);
    VantrelStartupWindows windows;
    int result = 0;
    // When InitInstance returns false the event loop is skipped and the result stays 0, but the
    // whole clean-up below still runs.
    if (app.InitInstance(windows, args)) {
        messages.SetTitle(ResText(57344));
        // The main frame's mask commands act on the active mask window.
        if (auto* frame = dynamic_cast<CMainFrame*>(app.GetFrame())) {
            InstallMaskCommandRouting(*frame, maskWindows);
            InstallCompileWindow(*frame, app);
            InstallTransferCommands(*frame, app);
            InstallPrinterSheet(*frame, app);
        }
        result = application.exec();
        // The frame is asked for again because it may have changed or gone while the event loop
        // ran; the earlier pointer must not be kept across exec.
        if (auto* frame = dynamic_cast<CMainFrame*>(app.GetFrame()))
            RemoveTransferCommands(*frame, app);
    }
    // Runs while the subsystems, dialogs and message sink are still installed, so closing down can
    // still use them.
    app.ExitInstance();
    UninstallTextEditors(app);
    RemoveSettingsSheets(app);
    RemoveTagEditors(app);
    RemoveObjectSheets();
    InstallCurveArchiveSheet(nullptr);
    app.InstallMaskDocuments(nullptr);
    maskDocuments.InstallWindows(nullptr);
    app.InstallProjectFileDialogs(nullptr);
    app.InstallPaletteChooser(nullptr);
    // The platform's pointers refer to locals of main and would dangle after the return. They are
    // cleared last, so messages can still be shown during the steps above.
    platform::InstallMessageSink(nullptr);
    platform::InstallDesktopOpener(nullptr);
    platform::InstallHelpViewer(nullptr);
    platform::InstallReportDialogs(nullptr);
    return result;
}
