/*
 * Connects the main frame's transfer commands to the dialogs and functions that carry them out.
 * InstallTransferCommands stores lambdas in the frame and the application; a lambda gathers the
 * project, folders and settings when it runs, not when it is installed, so it works on whatever
 * project is open then. Source uploads and unpacking get the open project closed first, while
 * downloads have the frame prepare the compiled project. The lambdas hold plain references to the
 * frame and the application, so RemoveTransferCommands has to run before either of them goes.
 */
#include "designer/transfer/ui/TransferCommands.h"

#include <memory>

#include "designer/app/AppFrame.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/MessageDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/base/PrinterFolders.h"
#include "designer/transfer/ArchiveCommands.h"
#include "designer/transfer/BuildState.h"
#include "designer/transfer/CarrierTransfer.h"
#include "designer/transfer/PanelTransfer.h"
#include "designer/transfer/SerialUploadRun.h"
#include "designer/transfer/ui/CarrierTransferDlg.h"
#include "designer/transfer/ui/QtArchiveWindows.h"
#include "designer/transfer/ui/SerialDownloadDlg.h"
#include "designer/transfer/ui/SerialUploadDlg.h"
#include "designer/transfer/ui/TransferDetailsDlg.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace {

// Built anew at each call, because the project and its folders change while the handlers stay
// installed. The mask documents are handed over by address, so the result must not outlive the
// application.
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
    // Both callbacks keep references, so a scope is good only while the frame and the application
    // live.
    scope.createProgress = [&frame](int captionId) { return frame.CreateProgress(captionId); };
    scope.openProjectIn = [&app](const std::string& folder) { app.OpenProjectPath(folder); };
    return scope;
}

// Blocks until the dialog is answered. Closing it in any way other than OK counts as a refusal.
bool ConfirmDetails(CMainFrame& frame, const std::string& text)
{
    CTransferDetailsDlg dialog(&frame);
    dialog.m_strText = text;
    return dialog.exec() == QDialog::Accepted;
}

// The medium of an upload: the data carrier (OK), the serial line (button 4), or nothing.
int AskUploadMedium(CMainFrame& frame, bool sources)
{
    CMessageDlg dialog(&frame);
    dialog.m_nMask = CMessageDlg::MaskOk | CMessageDlg::MaskButton4;
    dialog.m_strCaption = ResText(sources ? 1604 : 1630);  // text numbers: 1604, 1630
    dialog.m_strText = ResText(sources ? 624 : 842);  // text numbers: 624, 842
    dialog.m_strOkCaption = ResText(626);
    dialog.m_strButton4Caption = ResText(625);
    // Enter takes the panel's own line, the upload most users mean.
    dialog.m_nDefaultId = CMessageDlg::IdYesToAll;
    // The result is a button id: IdYesToAll stands for the serial line here, and RunUpload takes
    // an id other than the two media as cancelled.
    return dialog.exec();
}

// The mode reaches both dialogs unchanged, so the upload numbers of SerialUploadMode must mean the
// same to the carrier dialog. The path is empty on the serial branch.
void RunUpload(CMainFrame& frame, CVantrelApp& app, int mode)
{
    const int medium = AskUploadMedium(frame, mode == SerialUploadMode::Sources);
    platform::VantrelSettings& settings = app.Settings();
    if (medium == CMessageDlg::IdOk)
        RunCarrierTransferDlg(app, &frame, settings.m_strDestinationPath, mode);
    else if (medium == CMessageDlg::IdYesToAll)
        RunSerialUploadDlg(app, &frame, settings.m_nDestinationCom, settings.m_nDestinationBaudRate, mode, "");
}

// A command that brings a project of its own first closes the open one, when the user
// agrees (839); false when the project stays open.
bool CloseOpenProjectFirst(CVantrelApp& app)
{
    // With no project open there is nothing to ask about, and the command may go on.
    if (!app.IsProjectOpen())
        return true;
    const unsigned style = platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion;
    // The close is tried only after a Yes, and a close that fails also gives false, so the caller
    // stops.
    return MessageBoxById(839, std::string(), style) == platform::MessageResult::Yes && app.OnProjectClose();
}

// The close comes before the question about the medium, so cancelling that question leaves no
// project open.
void OnUploadSources(CMainFrame& frame, CVantrelApp& app)
{
    if (CloseOpenProjectFirst(app))
        RunUpload(frame, app, SerialUploadMode::Sources);
}

void OnUnpackArchive(CMainFrame& frame, CVantrelApp& app, ArchiveWindows& windows)
{
    // The scope is taken after the close: the unpack starts from no project.
    if (CloseOpenProjectFirst(app))
        UnpackProjectArchive(ArchiveScopeOf(app, frame), windows);
}

void OnDownloadToFolder(CMainFrame& frame, CVantrelApp& app)
{
    if (frame.PrepareCompiledProject())
        RunCarrierTransferDlg(app, &frame, app.Settings().m_strDestinationPath, CarrierMode::Download);
}

// Takes the port and rate last stored in the settings. No medium is asked for, and an open project
// stays open.
void RunFirmwareDownload(CMainFrame& frame, CVantrelApp& app, const std::string& path)
{
    platform::VantrelSettings& settings = app.Settings();
    RunSerialUploadDlg(app, &frame, settings.m_nDestinationCom, settings.m_nDestinationBaudRate,
                       SerialUploadMode::RuntimeFile, path);
}

void OnSerialDownload(CMainFrame& frame, CVantrelApp& app)
{
    if (!frame.PrepareCompiledProject())
        return;
    // Lives only for this call, so nothing started by the dialog may use it after the dialog
    // returns.
    CPanelTransfer transfer;
    RunSerialDownloadDlg(transfer, app.Settings().m_nDestinationCom, app.Settings().m_nDestinationBaudRate, app,
                         ArchiveScopeOf(app, frame), &frame);
}

}  // namespace

void InstallTransferCommands(CMainFrame& frame, CVantrelApp& app, ArchiveWindows* windows)
{
    std::shared_ptr<ArchiveWindows> asking;
    // A caller's windows get a deleter that does nothing, because the caller keeps owning them.
    // The file dialogs made here belong to the shared pointer; both archive lambdas hold a copy,
    // so they live as long as one of the handlers does.
    if (windows)
        asking = std::shared_ptr<ArchiveWindows>(windows, [](ArchiveWindows*) {});
    else
        asking = std::make_shared<QtArchiveWindows>(&frame);
    frame.InstallCommandHandler(FrameCommand::PackArchive,
                                [&frame, &app, asking] { PackProjectArchive(ArchiveScopeOf(app, frame), *asking); });
    frame.InstallCommandHandler(FrameCommand::UnpackArchive,
                                [&frame, &app, asking] { OnUnpackArchive(frame, app, *asking); });
    frame.InstallCommandHandler(FrameCommand::UploadSources, [&frame, &app] { OnUploadSources(frame, app); });
    frame.InstallCommandHandler(FrameCommand::UploadData,
                                [&frame, &app] { RunUpload(frame, app, SerialUploadMode::Data); });
    frame.InstallCommandHandler(FrameCommand::DownloadToFolder, [&frame, &app] { OnDownloadToFolder(frame, app); });
    // Has a setter of its own because it needs a path, which the command handlers do not take.
    frame.SetFirmwareDownload([&frame, &app](const std::string& path) { RunFirmwareDownload(frame, app, path); });
    frame.InstallCommandHandler(FrameCommand::SerialDownload, [&frame, &app] { OnSerialDownload(frame, app); });
    frame.SetBuildStateCheck([&app] { return CheckBuildState(ProjectFilesOf(app)); });
    app.InstallTransferDetails([&frame](const std::string& text) { return ConfirmDetails(frame, text); });
}

// Must mirror InstallTransferCommands slot for slot: a slot left out here would keep a lambda
// whose references may dangle.
void RemoveTransferCommands(CMainFrame& frame, CVantrelApp& app)
{
    frame.InstallCommandHandler(FrameCommand::PackArchive, nullptr);
    frame.InstallCommandHandler(FrameCommand::UnpackArchive, nullptr);
    frame.InstallCommandHandler(FrameCommand::UploadSources, nullptr);
    frame.InstallCommandHandler(FrameCommand::UploadData, nullptr);
    frame.InstallCommandHandler(FrameCommand::DownloadToFolder, nullptr);
    frame.SetFirmwareDownload(nullptr);
    frame.InstallCommandHandler(FrameCommand::SerialDownload, nullptr);
    frame.SetBuildStateCheck(nullptr);
    app.InstallTransferDetails(nullptr);
}
