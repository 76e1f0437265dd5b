/*
 * Keeps one process-wide host pointer without owning it, null until installed.
 */
#include "designer/app/SharedControlHost.h"

namespace {
SharedControlHost* g_host = nullptr;
}

void InstallSharedControlHost(SharedControlHost* host)
{
    g_host = host;
}

SharedControlHost* CurrentSharedControlHost()
{
    return g_host;
}
