/*
 * Asks the user for one existing file through a modal dialog and returns its path, or an empty
 * string when the dialog is cancelled or nothing is selected.
 */
#include <QFileDialog>

#include "designer/base/TextResources.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "platform/QtPath.h"

std::string MaskViewWidget::ChooseFileToEmbed()
{
    QFileDialog dialog(this, QString::fromStdString(LoadResString(43650)));
    dialog.setObjectName(QStringLiteral("embedFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return platform::FromQtPath(dialog.selectedFiles().first()).string();
}
