#include "inspector/core/ui/SystemCommands.h"

#include <QApplication>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/ui/CommunicationDlg.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/HelpViewer.h"
#include "platform/MessageSink.h"

namespace {

constexpr char kHelpPage[] = "NVKGB.html";

}  // namespace

std::string AboutText(const std::string& projectTitle, bool online)
{
    const std::string project = platform::FormatText(
        "%s - (%s)", {projectTitle, RuntimeText(online ? rtext::Online : rtext::Offline)});
    return platform::FormatText(RuntimeText(rtext::AboutVersion), {std::string(kRuntimeVersion), project});
}

void RunSystemCommand(int command, const std::string& projectTitle, bool online)
{
    if (command == CInspectorFrame::kCommunicationCommand) {
        CCommunicationDlg dialog(CCommunicationDlg::RuntimeDevices(), QApplication::activeWindow());
        dialog.exec();
    } else if (command == CInspectorFrame::kHelpTopicsCommand) {
        // The help lies beside the program; a missing page shows nothing.
        const std::string page = platform::ResolvePath(platform::ProgramFolder() + kHelpPage);
        if (!page.empty())
            platform::ShowHelpPage(page);
    } else if (command == CInspectorFrame::kAboutCommand) {
        platform::ShowMessage(AboutText(projectTitle, online), platform::MessageStyle::Ok |
                                                                   platform::MessageStyle::IconInformation);
    }
}
