/*
 * Tries the desktop first for a help page, then the installed viewer, which is kept as a plain
 * pointer and never deleted here.
 */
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

bool ShowHelpPage(const std::string& path, const std::string& anchor)
{
    if (OpenPageWithDesktop(path, anchor))
        return true;
    // Without a viewer this is false.
    return g_viewer && g_viewer->Show(path, anchor);
}

std::string HelpTopicAnchor(unsigned context)
{
    return "topic" + std::to_string(context);
}

}  // namespace platform
