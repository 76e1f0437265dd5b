#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/transfer/DownloadParts.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/PanelTransfer.h"
#include "designer/transfer/PanelUploads.h"
#include "designer/transfer/TransferOwner.h"
#include "platform/Progress.h"

// One download run in its fixed order: panel information and compatibility, the memory
// checks, clearing, the runtime program, the recipe data kept on the panel, the files
// under their commands, and the end of communication; then the report. Every step runs
// only while the result is 0. The run lends its progress window and details log to the
// protocol; the parts it changes (the questions, the loader) stay changed afterwards.
class CDownloadSequence : public CTransferOwner {
public:
    CDownloadSequence(CPanelTransfer& transfer, CDownloadParts& parts);

    // The progress window of a run (caption text 1605); none: the run shows no progress.
    std::function<std::unique_ptr<platform::Progress>()> createProgress;
    // The section "Serial Ports" that maps the port number to its device.
    platform::SerialSettingLookup portLookup;
    platform::MonotonicClock* clock = &platform::SystemMonotonicClock();
    // Called before the final box, so a window shows the parts the run changed while the
    // box is up.
    std::function<void()> beforeReport;

    // Runs the download on that port at that rate; the result code (0 success).
    int Run(int portNumber, int baudRate);

    // The file the last run ended on, and the text of its report.
    const std::string& LastFile() const { return m_fileName; }
    const std::string& LastReport() const { return m_report; }
    bool RuntimeOnly() const { return m_loaderMode; }

    platform::Progress* GetProgress() override { return m_progress.get(); }
    std::vector<std::string>* GetDetailsLog() override { return &m_details; }
    const std::vector<std::string>& Details() const { return m_details; }

private:
    void StartProgress();
    void ResetProgressRange();
    void ReadPanel();
    void CheckFlash();
    void CheckFreeFileMemory();
    void KeepPanelPasswords();
    void TakeRuntimeWhenAsked();
    void AskToClear();
    void SwitchToRuntimeOnly();
    void AddTravellingProjectFiles();
    void LoadRuntime();
    void ClearAndReread();
    void CheckMemory();
    void KeepRecipes();
    void ClearData();
    void SendProjectFiles();
    void SendSystemFiles();
    void SendTexts(const char* letter);
    void SendMasksAndBitmaps();
    void SendDataFiles();
    void SendDirectoryAndExtras();
    void EndCommunication();
    void Finish();

    void Send(const std::string& relative);
    void SendPath(const std::string& path);
    void SendPattern(const std::string& relative);
    bool Checked(int id) const { return m_parts.IsChecked(id); }
    UploadScope Uploads() const;
    std::string OutputPath(const std::string& relative) const { return m_parts.Project().OutputPath(relative); }

    CPanelTransfer& m_transfer;
    CDownloadParts& m_parts;
    std::unique_ptr<CPanelConnection> m_conn;
    std::unique_ptr<platform::Progress> m_progress;
    std::vector<std::string> m_details;
    CPanelInfo m_info;
    std::string m_fileName;
    std::string m_report;
    int m_result = 0;
    int m_writeRuntime = 0;
    int m_runtimeDiffers = 0;
    int m_projectDiffers = 0;
    bool m_mustClear = false;
    bool m_loaderMode = false;
    bool m_leaveOutEnd = false;
    int m_projectCleared = 0;
};
