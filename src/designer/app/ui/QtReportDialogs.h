#pragma once

#include "designer/base/ReportDialogs.h"

namespace platform {

// The print dialog, the page setup and the printer set-up of Qt, over the active window.
class QtReportDialogs : public ReportDialogs {
public:
    bool ShowPrintDialog(QPrinter& printer) override;
    bool ShowPageSetupDialog(QPrinter& printer) override;
    bool ShowPrinterSetupDialog(QPrinter& printer) override;
};

}  // namespace platform
