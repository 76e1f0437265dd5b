/*
 * Asks for the name of a new mask or for a name to save under. Both methods set up their own
 * dialog and leave showing it to Run, whose empty result means that nothing was chosen.
 */
#include "designer/editor/ui/QtMaskFilePrompt.h"

#include <QFileDialog>

#include "designer/app/ui/NewFileDlg.h"
#include "designer/base/TextResources.h"
#include "platform/QtPath.h"

namespace {

// The mask template's filter: its name and its file name ending.
std::string MaskFilter()
{
    // Bars separate the name from its patterns, and a double bar ends the list.
    return LoadResString(43303) + "|*.msk;*.MSK||";
}

}  // namespace

std::string QtMaskFilePrompt::Run(QFileDialog& dialog) const
{
    // The hook runs once title and directory are set, so it can still change them.
    if (m_beforeShow)
        m_beforeShow(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return platform::FromQtPath(dialog.selectedFiles().first()).string();
}

std::string QtMaskFilePrompt::ChooseNewMask(const std::string& startDir, const std::string& title)
{
    CNewFileDlg dialog(true, "msk", "", FileDialogFlags::Explorer | FileDialogFlags::HideReadOnly | FileDialogFlags::OverwritePrompt,
                       MaskFilter(), m_parent);
    dialog.setWindowTitle(QString::fromStdString(title));
    // An empty start folder leaves the dialog's own starting place alone.
    if (!startDir.empty())
        dialog.setDirectory(platform::ToQtPath(startDir));
    return Run(dialog);
}

std::string QtMaskFilePrompt::ChooseSaveName(const std::string& suggestion, const std::string& title)
{
    CNewFileDlg dialog(false, "msk", suggestion, FileDialogFlags::HideReadOnly | FileDialogFlags::OverwritePrompt,
                       MaskFilter(), m_parent);
    dialog.setWindowTitle(QString::fromStdString(title));
    return Run(dialog);
}
