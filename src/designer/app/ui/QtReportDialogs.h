#pragma once

#include "designer/base/ReportDialogs.h"

namespace platform {

// The print dialog and the page setup of Qt, over the active window.
class QtReportDialogs : public ReportDialogs {
public:
    bool ShowPrintDialog(QPrinter& printer) override;
    bool ShowPageSetupDialog(QPrinter& printer) override;
};

}  // namespace platform
