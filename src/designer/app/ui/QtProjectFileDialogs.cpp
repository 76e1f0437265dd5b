/*
 * Asks for project and mask files in modal dialogs and returns the chosen paths as strings. The
 * three single-file choices configure a dialog and pass it to Run, which calls the hook, shows the
 * dialog and returns the first selected path, or an empty string on cancel. The mask choice can
 * return several paths, so it does the hook and exec steps itself and gives an empty vector on
 * cancel.
 */
#include "designer/app/ui/QtProjectFileDialogs.h"

#include <QFileDialog>

#include "designer/app/ui/NewFileDlg.h"
#include "designer/app/ui/ResText.h"
#include "platform/QtPath.h"

namespace {

// Without a start folder the dialog keeps the folder it chose by itself.
void StartIn(QFileDialog& dialog, const std::string& startDir)
{
    if (!startDir.empty())
        dialog.setDirectory(platform::ToQtPath(startDir));
}

}  // namespace

QString QtProjectFileDialogs::ProjectFilter()
{
    // text numbers: 46200
    return ResText(46200) + QStringLiteral(" (*.prj *.PRJ)");
}

QString QtProjectFileDialogs::MaskFilter()
{
    // text numbers: 43303
    return ResText(43303) + QStringLiteral(" (*.msk *.MSK)");
}

std::string QtProjectFileDialogs::Run(QFileDialog& dialog)
{
    // exec() blocks until the dialog closes, so the hook has to run first; it can change the
    // dialog or queue an answer for its event loop.
    if (m_beforeShow)
        m_beforeShow(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return platform::FromQtPath(dialog.selectedFiles().first()).string();
}

std::string QtProjectFileDialogs::ChooseNewProject(const std::string& startDir)
{
    // An open dialog (first argument true), but without FileMustExist, as a new project's file
    // need not exist yet.
    CNewFileDlg dialog(true, "prj", "", FileDialogFlags::Explorer | FileDialogFlags::HideReadOnly | FileDialogFlags::OverwritePrompt,
                       "Vantrel Project|*.prj;*.PRJ||", m_parent);
    dialog.setWindowTitle(ResText(33155));
    StartIn(dialog, startDir);
    return Run(dialog);
}

std::string QtProjectFileDialogs::ChooseProjectToOpen(const std::string& startDir)
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(ProjectFilter());
    StartIn(dialog, startDir);
    return Run(dialog);
}

std::string QtProjectFileDialogs::ChooseProjectSaveAs(const std::string& startDir)
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A typed "plant" becomes "plant.prj"; a name that already has an extension keeps it.
    dialog.setDefaultSuffix(QStringLiteral("prj"));
    dialog.setNameFilter(ProjectFilter());
    StartIn(dialog, startDir);
    return Run(dialog);
}

std::vector<std::string> QtProjectFileDialogs::ChooseMasksToOpen(const std::string& startDir)
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Stops renaming, deleting and creating folders inside the dialog; it has no bearing on how
    // the chosen files are opened later.
    dialog.setOption(QFileDialog::ReadOnly, true);
    dialog.setDefaultSuffix(QStringLiteral("msk"));
    dialog.setNameFilter(MaskFilter());
    StartIn(dialog, startDir);
    if (m_beforeShow)
        m_beforeShow(dialog);
    std::vector<std::string> paths;
    if (dialog.exec() != QDialog::Accepted)
        return paths;
    for (const QString& file : dialog.selectedFiles())
        paths.push_back(platform::FromQtPath(file).string());
    return paths;
}
