#include "designer/transfer/ui/TransferCommands.h"

#include <memory>

#include "designer/app/AppFrame.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/base/PrinterFolders.h"
#include "designer/transfer/ArchiveCommands.h"
#include "designer/transfer/BuildState.h"
#include "designer/transfer/ui/QtArchiveWindows.h"
#include "designer/transfer/ui/TransferDetailsDlg.h"
#include "platform/Progress.h"

namespace {

ProjectFiles ProjectFilesOf(CVantrelApp& app)
{
    return ProjectFiles{app.GetProjectData(), app.m_strProjectDir, app.m_strProjectFile, app.m_strProgramDir,
                        &app.GetMaskDocuments()};
}

ArchiveScope ArchiveScopeOf(CVantrelApp& app, CMainFrame& frame)
{
    // Unpacked definitions go where every printer definition is written: the user's folder.
    ArchiveScope scope{ProjectFilesOf(app), app.m_strTempDir,
                       platform::PrinterFolders::ForProgram(app.m_strProgramDir).UserFolder(), {}, {}};
    scope.createProgress = [&frame](int captionId) { return frame.CreateProgress(captionId); };
    scope.openProjectIn = [&app](const std::string& folder) { app.OpenProjectPath(folder); };
    return scope;
}

bool ConfirmDetails(CMainFrame& frame, const std::string& text)
{
    CTransferDetailsDlg dialog(&frame);
    dialog.m_strText = text;
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void InstallTransferCommands(CMainFrame& frame, CVantrelApp& app, ArchiveWindows* windows)
{
    std::shared_ptr<ArchiveWindows> asking;
    if (windows)
        asking = std::shared_ptr<ArchiveWindows>(windows, [](ArchiveWindows*) {});
    else
        asking = std::make_shared<QtArchiveWindows>(&frame);
    frame.InstallCommandHandler(FrameCommand::PackArchive,
                                [&frame, &app, asking] { PackProjectArchive(ArchiveScopeOf(app, frame), *asking); });
    frame.InstallCommandHandler(FrameCommand::UnpackArchive,
                                [&frame, &app, asking] { UnpackProjectArchive(ArchiveScopeOf(app, frame), *asking); });
    frame.SetBuildStateCheck([&app] { return CheckBuildState(ProjectFilesOf(app)); });
    app.InstallTransferDetails([&frame](const std::string& text) { return ConfirmDetails(frame, text); });
}

void RemoveTransferCommands(CMainFrame& frame, CVantrelApp& app)
{
    frame.InstallCommandHandler(FrameCommand::PackArchive, nullptr);
    frame.InstallCommandHandler(FrameCommand::UnpackArchive, nullptr);
    frame.SetBuildStateCheck(nullptr);
    app.InstallTransferDetails(nullptr);
}
