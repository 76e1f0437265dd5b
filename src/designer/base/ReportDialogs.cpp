/*
 * Holds the dialogs that printing code asks for, with a built-in set that declines until others
 * are installed.
 */
#include "designer/base/ReportDialogs.h"

#include <cstdio>

namespace platform {

namespace {

class DecliningReportDialogs : public ReportDialogs {
public:
    bool ShowPrintDialog(QPrinter&) override
    {
        std::fputs("print dialog declined: no dialogs installed\n", stderr);
        return false;
    }
    bool ShowPageSetupDialog(QPrinter&) override
    {
        std::fputs("page setup declined: no dialogs installed\n", stderr);
        return false;
    }
};

DecliningReportDialogs g_decliningDialogs;
// Only borrowed: the installed object must live until it is replaced or nullptr is installed.
ReportDialogs* g_dialogs = nullptr;

}  // namespace

// Not pure, so an implementation may leave it out, as the declining one does.
bool ReportDialogs::ShowPrinterSetupDialog(QPrinter&)
{
    std::fputs("printer set-up declined: no dialog installed\n", stderr);
    return false;
}

void InstallReportDialogs(ReportDialogs* dialogs)
{
    g_dialogs = dialogs;
}

ReportDialogs& CurrentReportDialogs()
{
    return g_dialogs ? *g_dialogs : g_decliningDialogs;
}

}  // namespace platform
