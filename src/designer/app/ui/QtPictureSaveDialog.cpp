/*
 * Builds a callable that runs a modal save dialog for a picture save request and returns the
 * chosen path, or nothing on cancel.
 */
#include "designer/app/ui/QtPictureSaveDialog.h"

#include <QPointer>

#include "designer/app/ui/NewFileDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "platform/Files.h"

PictureSaveDialog MakeQtPictureSaveDialog(QWidget* parent)
{
    // The callable can outlive the parent widget. The QPointer is then null and the dialog opens
    // without a parent instead of using a dangling pointer.
    QPointer<QWidget> owner(parent);
    return [owner](const PictureSaveRequest& request) -> std::optional<std::string> {
        const bool pcx = platform::NamesEqualIgnoringCase(request.extension, "pcx");
        const std::string filter = pcx ? LoadResString(41604) : LoadResString(41605);
        CNewFileDlg dialog(false, request.extension, std::string(),
                           FileDialogFlags::OverwritePrompt | FileDialogFlags::HideReadOnly, filter, owner.data());
        dialog.setWindowTitle(ResText(41606));
        const std::string folder = GetDirectoryPart(request.initialPath);
        if (!folder.empty())
            dialog.setDirectory(QString::fromStdString(folder));
        dialog.selectFile(QString::fromStdString(GetFileNamePart(request.initialPath)));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // A folder that does not exist fails in the save, which reports it.
        const std::string path = dialog.GetPathName();
        // An empty path counts as a cancel, so a returned value is never an empty string.
        if (path.empty())
            return std::nullopt;
        return path;
    };
}
