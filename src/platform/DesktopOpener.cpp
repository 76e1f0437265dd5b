/*
 * Hands each request to open a document to the one installed opener, which is not owned here, and
 * answers false while none is installed.
 */
#include "platform/DesktopOpener.h"

namespace platform {
namespace {
DesktopOpener* g_opener = nullptr;
}

void InstallDesktopOpener(DesktopOpener* opener)
{
    g_opener = opener;
}

bool OpenWithDesktop(const std::string& path)
{
    return g_opener ? g_opener->Open(path) : false;
}

bool OpenPageWithDesktop(const std::string& path, const std::string& anchor)
{
    return g_opener ? g_opener->OpenPage(path, anchor) : false;
}

}  // namespace platform
