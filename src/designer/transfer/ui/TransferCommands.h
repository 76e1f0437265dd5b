#pragma once

class ArchiveWindows;
class CMainFrame;
class CVantrelApp;

// Installs the transfer's part into the main frame and the application: the archive
// commands, the serial download, the build-state check before the inspector starts and the transfer details
// dialog; RemoveTransferCommands takes them out again. The archive commands ask through
// the windows given (which must outlive the frame's use), else through file dialogs.
void InstallTransferCommands(CMainFrame& frame, CVantrelApp& app, ArchiveWindows* windows = nullptr);
void RemoveTransferCommands(CMainFrame& frame, CVantrelApp& app);
