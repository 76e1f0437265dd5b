/*
 * Runs Qt's modal print, page setup and printer setup dialogs on the caller's printer object and
 * returns true when the user accepts.
 */
#include "designer/app/ui/QtReportDialogs.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

bool QtReportDialogs::ShowPrintDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    // The range on offer is page 1 alone, and the from and to fields are preset to it.
    dialog.setMinMax(1, 1);
    dialog.setFromTo(1, 1);
    return dialog.exec() == QDialog::Accepted;
}

bool QtReportDialogs::ShowPageSetupDialog(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtReportDialogs::ShowPrinterSetupDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // setOptions replaces the whole option set, unlike the single setOption of ShowPrintDialog.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
