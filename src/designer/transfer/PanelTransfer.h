#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/TransferFileHeader.h"

namespace platform {
class Progress;
}

// The panel's serial protocol as a set of operations without state of their own: each
// works on the connection it is given and returns 0 for success or a result code.
// Operations that take a pending result do nothing on the line while it is not 0 and
// hand it on, so a sequence of steps stops at its first failure. A quiet flag, owned by
// the caller and 0 at the start, lets the answers "unknown command", "heap failure" and
// "application loader activated" through once without a box, as their own codes.
class CPanelTransfer {
public:
    // Link: port, speed, frames, answers and blocks.
    int OpenPort(CPanelConnection& conn, int portNumber);
    int SetPortBaud(CPanelConnection& conn, int baudRate, int pending, bool fullSetup);
    void ClosePort(CPanelConnection& conn);
    static int BaudRateCode(int baudRate);
    static bool IsKnownCommand(const std::string& command);
    int SendCommand(CPanelConnection& conn, int* quiet);
    int WaitForAnswer(CPanelConnection& conn, int pending, int* quiet, int timeoutSeconds);
    int CheckPanelAnswer(CPanelConnection& conn, int pending, const std::uint8_t answer[3], int* quiet);
    int SendAck(CPanelConnection& conn, std::uint16_t value, int pending);
    int WriteBlocks(CPanelConnection& conn, const std::uint8_t* bytes, std::size_t length, int* earlyAnswer,
                    std::uint16_t* checksum, int* quiet);
    int ReadBlocks(CPanelConnection& conn, std::uint8_t* buffer, std::size_t length, std::size_t* count,
                   std::uint16_t* checksum);
    int WaitForDsr(CPanelConnection& conn, bool wantedOn, int timeoutSeconds);
    int ReadByte(CPanelConnection& conn, std::uint8_t* buffer);
    // The ports COM1 to COM7 whose devices can be opened now, each with its device.
    struct OpenablePort {
        int number = 0;
        std::string device;
    };
    static std::vector<OpenablePort> ListOpenablePortDevices(const platform::SerialSettingLookup& lookup,
                                                             const platform::SerialDeviceSource& source = {});
    // Their names alone.
    static std::vector<std::string> ListOpenablePorts(const platform::SerialSettingLookup& lookup);

    static platform::Progress* GetProgressDlg(const CPanelConnection& conn);
    static CTransferOwner* GetOwnerWnd(const CPanelConnection& conn);
    static std::uint16_t AddToChecksum(std::uint16_t sum, const std::uint8_t* bytes, std::size_t count);

    // Results and messages.
    std::string ReportResult(CPanelConnection& conn, int code, const std::string* fileName);
    static std::string CommandDescription(const std::string& command);
    // The error text of a result code (the success text for 0).
    static std::string ResultErrorText(const CPanelConnection& conn, int code);
    // Shows the text in the status line of the progress window and writes it to the log.
    void ShowStatus(const CPanelConnection& conn, const std::string& text);
    // Writes the text to the details log only.
    void LogLine(const CPanelConnection& conn, const std::string& text);

    // Files.
    static void InitTransferFileHeader(TransferFileHeader& header);
    int ReadLocalFileHeader(TransferFileHeader& header, const std::string& path);
    int SendFileHeader(const TransferFileHeader& header, CPanelConnection& conn, std::uint16_t* checksum);
    int ReceiveFileHeader(TransferFileHeader& header, CPanelConnection& conn, std::uint16_t* checksum);
    int TransferFile(CPanelConnection& conn, std::string& fileName, const std::string& targetFolder,
                     const int* longerAnswerWait, int* quiet);
    int SendFiles(CPanelConnection& conn, std::string& pattern);
    int DeletePanelFile(CPanelConnection& conn, const std::string& name);
    int DeletePanelFiles(CPanelConnection& conn, const std::string& pattern);
    int ReceiveFileList(CPanelConnection& conn, std::vector<std::string>& list, int* count);
    int ReceiveFirstListedFile(CPanelConnection& conn, std::string& fileName, const std::vector<std::string>& list,
                               const std::string& targetFolder, platform::Progress* progress, int progressBase);
    int FetchListedFiles(CPanelConnection& conn, std::string& fileName, std::vector<std::string>& list,
                         const std::string& targetFolder, int recipeMode, platform::Progress* progress,
                         int progressBase, int* count);

    // Panel information, compatibility, clearing, runtime loading and reboot.
    int ReadPanelInfo(CPanelConnection& conn, CPanelInfo& info, int minWidth, int minHeight, int expectedType,
                      int* runtimeDiffers, int* writeRuntime, int* projectDiffers, bool checkVersions);
    int CheckPanelCompatibility(CPanelConnection& conn, CPanelInfo& info, int minWidth, int minHeight,
                                int expectedType, int* runtimeDiffers, int* writeRuntime, int* projectDiffers,
                                bool checkVersions);
    int ClearPanelProject(CPanelConnection& conn, long long timeoutSeconds);
    int ClearPanelRecipes(CPanelConnection& conn, const CPanelInfo& info);
    int ClearPanelPasswords(CPanelConnection& conn);
    int RebootPanel(CPanelConnection& conn);
    int WriteRuntime(CPanelConnection& conn, const std::string& runtimePath, bool clearProjectFirst,
                     int* projectCleared, long long clearTimeout, bool rebootAfter, bool waitForRestart,
                     bool loaderMode);
    int RecoverRuntimeLoad(CPanelConnection& conn, int result, const std::string& runtimePath);
    static int LoaderCodeToPanelType(int result, int* panelType);
    static int CountProgressSteps(long long totalBytes, int baseSteps, bool first, bool second, bool third);
    // Asks to reboot the panel by hand: question 779 after "unknown command" (34), else
    // 783. 0 on OK, 20 on Cancel.
    int AskRebootByHand(int result);

private:
    // The "PI" exchange at 9600 baud into the record; answered becomes 1 once the panel
    // took the command.
    int RequestPanelInformation(CPanelConnection& conn, CPanelInfo& info, bool logFigures, int* answered = nullptr);
    int ReadInformationBlock(CPanelConnection& conn, CPanelInfo& info, bool logFigures);
    void LogPanelInfo(const CPanelConnection& conn, const CPanelInfo& info);
    int ClearAtNineThousandSixHundred(CPanelConnection& conn, unsigned statusText, long long timeoutSeconds);
    int WaitForRestart(CPanelConnection& conn, bool projectCleared);
    int WaitForPanelAnswer(CPanelConnection& conn);
    std::string RuntimePath(const CPanelConnection& conn, const std::string& runtimePath) const;
    int SendRuntimeFile(CPanelConnection& conn, const std::string& path, bool loaderMode);
    bool Cancelled(const CPanelConnection& conn);
    int WaitBlockReady(CPanelConnection& conn);
    int WriteOneBlock(CPanelConnection& conn, const std::uint8_t* bytes, std::size_t length, int* earlyAnswer,
                      int* quiet);
    int CheckEarlyAnswer(CPanelConnection& conn, int* earlyAnswer, int* quiet);
    int ReportPanelError(CPanelConnection& conn, const std::uint8_t answer[3], bool quietly);
    void LogMessage(const CPanelConnection& conn, const std::string& caption, const std::string& message);
    std::string DisplayName(const CPanelConnection& conn, const std::string& name) const;
    int SendLocalFile(CPanelConnection& conn, const std::string& path, const int* longerAnswerWait, int* quiet);
    int SendFileData(CPanelConnection& conn, const std::string& path, std::uint32_t length, std::uint16_t* checksum,
                     int* earlyAnswer, int* quiet);
    int FetchPanelFile(CPanelConnection& conn, std::string& fileName, const std::string& targetFolder);
    int ReceiveFileData(CPanelConnection& conn, const std::string& path, std::uint32_t length,
                        std::uint16_t* checksum);
    int RequestByName(CPanelConnection& conn, const std::string& name);
    int FinishFile(CPanelConnection& conn, int result);
};

// A name from the panel is used only as a plain file name inside the chosen folder: no
// folder, drive, control byte, "." or "..".
bool IsPlainPanelName(const std::string& name);
