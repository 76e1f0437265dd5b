/*
 * Keeps one plain pointer to the installed settings pages, never deleting them.
 */
#include "designer/app/ui/SettingsPages.h"

namespace {

SettingsPages* g_pages = nullptr;

}  // namespace

void InstallSettingsPages(SettingsPages* pages)
{
    g_pages = pages;
}

SettingsPages* InstalledSettingsPages()
{
    return g_pages;
}
