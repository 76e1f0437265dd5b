#include "platform/HelpViewer.h"

#include "platform/DesktopOpener.h"

namespace platform {
namespace {
HelpViewer* g_viewer = nullptr;
}

void InstallHelpViewer(HelpViewer* viewer)
{
    g_viewer = viewer;
}

bool ShowHelpPage(const std::string& path)
{
    if (OpenWithDesktop(path))
        return true;
    return g_viewer && g_viewer->Show(path);
}

}  // namespace platform
