/*
 * Asks for an existing palette file in a modal open dialog and returns its path, or an empty
 * string on cancel.
 */
#include "designer/app/ui/QtPaletteFileChooser.h"

#include "designer/app/ui/NewFileDlg.h"

std::string QtPaletteFileChooser::ChoosePaletteFile(const std::string& title, const std::string& filter,
                                                    const std::string& initialName, const std::string& startFolder)
{
    CNewFileDlg dialog(true, kPaletteExtension, std::string(),
                       FileDialogFlags::FileMustExist | FileDialogFlags::HideReadOnly, filter, m_parent);
    dialog.setWindowTitle(QString::fromStdString(title));
    // The folder is set before the name is selected, because Qt resolves a bare file name against
    // the dialog's current folder.
    if (!startFolder.empty())
        dialog.setDirectory(QString::fromStdString(startFolder));
    if (!initialName.empty())
        dialog.selectFile(QString::fromStdString(initialName));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.GetPathName();
}
