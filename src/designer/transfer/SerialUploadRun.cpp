/*
 * Runs one serial transfer from port opening to port closing, with one result code carried through
 * the steps. RunSerialUpload opens the port, reads the panel's information, then hands over to
 * WriteFile for the file mode or FetchFiles for the two fetching modes. A failed step makes later
 * transfer steps drop out, but once the port is open the run still reaches the baud rate reset and
 * the close. The password follow-up comes last, after the port is closed.
 */
#include "designer/transfer/SerialUploadRun.h"

#include <filesystem>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/PanelTransfer.h"
#include "platform/Files.h"
#include "platform/Progress.h"

namespace {

constexpr int kFrameBaudRate = 9600;
constexpr int kFirmwareMismatch = 47;
constexpr long long kProgressBlock = 61440;

int EndCommunication(CPanelTransfer& transfer, CPanelConnection& conn)
{
    transfer.ShowStatus(conn, LoadResString(613));
    conn.command = "CE";
    return transfer.SendCommand(conn, nullptr);
}

// Mode 3: the runtime or firmware file goes to the panel, also to its application loader.
int WriteFile(CPanelTransfer& transfer, CPanelConnection& conn, CPanelInfo& info, const SerialUploadRequest& request,
              int result)
{
    bool loader = false;
    // The incoming result may be a loader code rather than a failure. A recognised code is cleared
    // so that the write can go ahead, and the panel type passed in here is what the extension
    // check below works with.
    if (CPanelTransfer::LoaderCodeToPanelType(result, &info.m_panelType)) {
        loader = true;
        result = 0;
    }
    if (result == 0 && !info.IsFirmwareFileForType(GetExtension(GetFileNamePart(request.path))))
        result = kFirmwareMismatch;
    int cleared = 0;
    if (result == 0)
        result = transfer.WriteRuntime(conn, request.path, false, &cleared, 0, false, false, loader);
    // A write through the loader ends without the closing command.
    if (result == 0 && !loader)
        result = EndCommunication(transfer, conn);
    return result;
}

// Modes 1 and 2: the panel's files are fetched into the destination.
int FetchFiles(const UploadScope& scope, CPanelConnection& conn, const SerialUploadRequest& request,
               std::string* fileName)
{
    CPanelTransfer& transfer = *scope.transfer;
    std::string destination = platform::WithTrailingSlash(request.path);
    if (request.mode == SerialUploadMode::Sources) {
        platform::EnsureFolder(destination + "image");
        conn.command = "US";
    } else if (request.dataChoice == 1) {
        conn.command = "UR";
        // Recipe data goes to the output folder's data subfolder, not to the requested path.
        destination = scope.outputDir + "data/";
    } else {
        conn.command = "UP";
    }
    int overwrite = UploadOverwrite::Ask;
    fileName->clear();
    int result = UploadFiles(scope, conn, *fileName, destination, scope.tempDir, nullptr, 0, 0, &overwrite, false);
    // A requested reboot takes the place of the closing command, and its result becomes the fetch
    // result.
    if (result == 0)
        result = request.reboot ? transfer.RebootPanel(conn) : EndCommunication(transfer, conn);
    return result;
}

void TakeUploadedPasswords(const UploadScope& scope, const SerialUploadRequest& request)
{
    // The compiled copies would no longer match the project's users.
    if (!scope.outputDir.empty())
        DeleteFolderFiles(scope.outputDir + "data/", false, "*.pwm");
    if (request.readPasswords)
        request.readPasswords();
}

}  // namespace

bool IsUpdateFile(const std::string& path)
{
    return platform::NamesEqualIgnoringCase(platform::BareFileName(path), "ZirAzO32.mf1");
}

int SerialUploadProgressRange(const std::string& path)
{
    std::error_code error;
    const std::string real = platform::ResolvePath(path);
    long long size = 0;
    if (!real.empty() && std::filesystem::is_regular_file(real, error))
        size = static_cast<long long>(std::filesystem::file_size(real, error));
    // Whole blocks plus 2: 150000 bytes give 2 + 2 = 4, and a file below 61440 bytes gives 2. A
    // failed size query counts as 0 bytes.
    return static_cast<int>((error ? 0 : size) / kProgressBlock) + 2;
}

int RunSerialUpload(const UploadScope& scope, CPanelConnection& conn, const SerialUploadRequest& request,
                    std::string* fileName)
{
    CPanelTransfer& transfer = *scope.transfer;
    conn.mode = request.mode == SerialUploadMode::RuntimeFile ? 0 : request.mode;
    conn.baudRate = request.baudRate;
    conn.tempFolder = scope.tempDir;
    int result = transfer.OpenPort(conn, request.port);
    if (result != 0)
        return result;
    if (platform::Progress* progress = CPanelTransfer::GetProgressDlg(conn)) {
        progress->SetPosition(0);
        progress->SetRange(0, SerialUploadProgressRange(request.path));
    }
    CPanelInfo info;
    int runtimeDiffers = 0;
    int writeRuntime = 0;
    int projectDiffers = 0;
    // Sources are fetched with -1 for width, height and type, so the request's panel values play
    // no part in this mode.
    if (request.mode == SerialUploadMode::Sources)
        result = transfer.ReadPanelInfo(conn, info, -1, -1, -1, &runtimeDiffers, &writeRuntime, &projectDiffers, false);
    else
        result = transfer.ReadPanelInfo(conn, info, request.panelWidth, request.panelHeight, request.panelType,
                                        &runtimeDiffers, &writeRuntime, &projectDiffers,
                                        request.mode == SerialUploadMode::Data);
    if (request.mode == SerialUploadMode::RuntimeFile) {
        *fileName = request.path;
        // Called even with a nonzero result, which WriteFile may recognise as a loader code.
        result = WriteFile(transfer, conn, info, request, result);
    } else if (result == 0) {
        result = FetchFiles(scope, conn, request, fileName);
    }
    // The result so far goes in and the returned one replaces it, so the password follow-up
    // depends on the outcome after the reset.
    result = transfer.SetPortBaud(conn, kFrameBaudRate, result, false);
    transfer.ClosePort(conn);
    if (result == 0 && request.mode == SerialUploadMode::Data && request.dataChoice == 0)
        TakeUploadedPasswords(scope, request);
    return result;
}
