#pragma once

class QPrinter;

namespace platform {

// The dialogs of a printout: the print dialog, the page setup and the printer set-up. Core code asks
// through this seam; the ui library installs the Qt dialogs, tests install answers that
// send every job to a PDF file of its own.
class ReportDialogs {
public:
    virtual ~ReportDialogs() = default;
    // The print dialog on that printer, for pages 1 to 1 and without a selection choice.
    // True on OK, with the printer set as chosen; false prints nothing.
    virtual bool ShowPrintDialog(QPrinter& printer) = 0;
    // The page setup dialog on that printer, starting from its page layout. True on OK,
    // with the chosen margins and paper in the printer's page layout.
    virtual bool ShowPageSetupDialog(QPrinter& printer) = 0;
    // The printer set-up: the printer, its paper and orientation, kept in the printer for
    // the next printout. True on OK; the default declines.
    virtual bool ShowPrinterSetupDialog(QPrinter& printer);
};

// nullptr restores the default, which shows nothing and declines every dialog (noting
// it on the standard error stream), so nothing is ever printed without a dialog.
void InstallReportDialogs(ReportDialogs* dialogs);
ReportDialogs& CurrentReportDialogs();

}  // namespace platform
