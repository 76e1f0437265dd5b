/*
 * Puts Qt's file and folder dialogs, and the archive contents dialog, behind the questions the
 * archive commands ask. Each chooser opens in the folder passed in, or in the home folder when
 * that is empty, and hands back an empty string when the user cancels.
 */
#include "designer/transfer/ui/QtArchiveWindows.h"

#include <QDir>
#include <QFileDialog>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/transfer/ui/ZipContentsDlg.h"

namespace {

QString StartFolder(const std::string& startDir)
{
    return startDir.empty() ? QDir::homePath() : QString::fromStdString(startDir);
}

QString ZipFilter()
{
    return ResText(45404);
}

std::string WithZipExtension(const QString& chosen)
{
    // A cancelled dialog gives an empty name, which has to stay empty: with the extension added it
    // would turn into ".zip" and pass for a choice. "job.ZIP" is kept as it is, "job" becomes
    // "job.zip".
    if (chosen.isEmpty() || chosen.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        return chosen.toStdString();
    return (chosen + QStringLiteral(".zip")).toStdString();
}

}  // namespace

std::string QtArchiveWindows::ChoosePackTarget(const std::string& startDir)
{
    // The overwrite question is the command's own (112).
    const QString chosen = QFileDialog::getSaveFileName(m_parent, QString(), StartFolder(startDir), ZipFilter(),
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    return WithZipExtension(chosen);
}

std::string QtArchiveWindows::ChooseArchiveToUnpack(const std::string& startDir)
{
    return QFileDialog::getOpenFileName(m_parent, QString(), StartFolder(startDir), ZipFilter()).toStdString();
}

std::string QtArchiveWindows::ChooseUnpackFolder(const std::string& startDir)
{
    return QFileDialog::getExistingDirectory(m_parent, ResText(522), StartFolder(startDir)).toStdString();
}

bool QtArchiveWindows::ConfirmContents(const std::vector<std::string>& listing, const std::string& targetFolder)
{
    CZipContentsDlg dialog(m_parent);
    dialog.m_listing = listing;
    dialog.m_strTargetFolder = targetFolder;
    if (CVantrelApp* app = CVantrelApp::Get())
        dialog.m_warningBeep = [app] { app->WarningBeep(); };
    return dialog.exec() == QDialog::Accepted;
}
