/*
 * Turns a menu command number into a modal dialog or the help page. Each dialog is built on the
 * stack for one call, and exec returns only once it is closed, so the caller waits that long. The
 * About box takes its edition from the loaded project's header and its project line from
 * AboutProjectText.
 */
#include "inspector/core/ui/SystemCommands.h"

#include <QApplication>

#include "inspector/core/Project.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/ui/CommunicationDlg.h"
#include "inspector/core/ui/InspectorAboutDlg.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/screen/SerialPrinter.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/HelpViewer.h"

namespace {

constexpr char kHelpPage[] = "NVKGB.html";

}  // namespace

std::string AboutProjectText(const std::string& projectTitle, bool online)
{
    return platform::FormatText("%s - (%s)", {projectTitle, RuntimeText(online ? rtext::Online : rtext::Offline)});
}

void RunSystemCommand(int command, const std::string& projectTitle, bool online, QWidget* parent)
{
    // Without a parent the active window owns the dialog; this may still be null when no window of
    // the program is active.
    if (parent == nullptr)
        parent = QApplication::activeWindow();
    if (command == CInspectorFrame::kCommunicationCommand) {
        CCommunicationDlg dialog(CCommunicationDlg::RuntimeDevices(IsSerialPrinterConfigured()), parent);
        dialog.exec();
    } else if (command == CInspectorFrame::kHelpTopicsCommand) {
        // The help lies beside the program; a missing page shows nothing.
        const std::string page = platform::ResolvePath(platform::ProgramFolder() + kHelpPage);
        if (!page.empty())
            platform::ShowHelpPage(page);
    } else if (command == CInspectorFrame::kAboutCommand) {
        // The About box also opens without a project, then with edition 0.
        const int edition = g_project != nullptr ? g_project->Header()[header::kEditionCode] : 0;
        CInspectorAboutDlg dialog(edition, AboutProjectText(projectTitle, online), parent);
        dialog.exec();
    }
}
