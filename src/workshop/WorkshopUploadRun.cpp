/*
 * Runs one upload from the panel into a folder tree on disk. RunWorkshopUpload opens the port,
 * reads the panel's data, looks the choice up in UploadKinds and hands the matching entry to
 * FetchAndPlace, which receives the files in a temporary folder and then has them placed below the
 * path. One result value links the steps: zero lets the work go on, and once the port is open a
 * nonzero one leaves out the placing and leads to EndWorkshopTransfer.
 */
#include "workshop/WorkshopUploadRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/PanelTransfer.h"
#include "workshop/TransferRunEnd.h"
#include "platform/Files.h"
#include "platform/Progress.h"
#include "workshop/UploadPlacement.h"

namespace {

constexpr int kCannotCreate = 1;

struct UploadKind {
    int choice;
    const char* command;
    // The directory file's reading mode for the placing.
    int placingMode;
    // Target folders to create below the path, each parent ahead of its subfolders.
    std::vector<const char*> folders;
};

// In the order the choices are tested.
const std::vector<UploadKind>& UploadKinds()
{
    static const std::vector<UploadKind> kinds = {
        {WorkshopUploadChoice::CompiledAndRuntime, "UC", 2,
         {"appl/", "data/", "backup/", "runtime/", "appl/bmp/", "appl/mvf/", "appl/txt/", "appl/fonts/"}},
        {WorkshopUploadChoice::RecipeData, "UR", 1, {"appl/", "data/"}},
        {WorkshopUploadChoice::PasswordData, "UP", 0, {"appl/", "data/"}},
        {WorkshopUploadChoice::CompiledProject, "UT", 3,
         {"appl/", "backup/", "appl/bmp/", "appl/mvf/", "appl/txt/", "appl/fonts/", "runtime/"}},
    };
    return kinds;
}

int FetchAndPlace(const UploadScope& scope, CPanelConnection& conn, const UploadKind& kind, const std::string& path,
                  std::string* fileName)
{
    CPanelTransfer& transfer = *scope.transfer;
    for (const char* folder : kind.folders) {
        // The target folders are made before the panel gets the command, so a folder that cannot
        // be created ends the fetch with result 1 and its name in fileName before a file is
        // requested.
        if (!platform::EnsureFolder(path + folder)) {
            *fileName = path + folder;
            return kCannotCreate;
        }
    }
    conn.command = kind.command;
    int result = transfer.SendCommand(conn, nullptr);
    // This step runs after a failed command too: it takes that result, and what it returns decides
    // whether the file list is read.
    result = transfer.SendAck(conn, 0, result);
    std::vector<std::string> names;
    int count = 0;
    if (result == 0)
        result = transfer.ReceiveFileList(conn, names, &count);
    if (result != 0)
        return result;
    // A folder of this run alone: nothing of another user's temporary files is touched.
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/krt-upload-XXXXXX"));
    if (!temp.isValid()) {
        *fileName = QDir::tempPath().toStdString();
        return kCannotCreate;
    }
    const std::string folder = platform::WithTrailingSlash(temp.path().toStdString());
    // The list stays as the panel gave it; its directory file decides where each file goes.
    result = transfer.FetchListedFiles(conn, *fileName, names, folder, 2,
                                       CPanelTransfer::GetProgressDlg(conn), 2, &count);
    if (result != 0)
        return result;
    int overwrite = UploadOverwrite::Ask;
    // The temporary folder is deleted when temp goes out of scope, so the placing has to be
    // complete before this function returns.
    return PlaceUploadedFiles(scope, conn, folder, path, *fileName, kind.placingMode, &overwrite, 2);
}

}  // namespace

int UploadProgressSteps(const std::string& path, int maxEntries)
{
    std::int64_t bytes = 0;
    int entries = 0;
    std::error_code error;
    // A path that cannot be opened sets error and leaves the sum at zero, which gives the minimum
    // of 2 steps.
    for (auto it = std::filesystem::recursive_directory_iterator(path, error);
         !error && it != std::filesystem::recursive_directory_iterator() && entries < maxEntries;
         it.increment(error), ++entries) {
        std::error_code ignored;
        if (!it->is_symlink(ignored) && it->is_regular_file(ignored))
            bytes += static_cast<std::int64_t>(it->file_size(ignored));
    }
    // 150000 bytes give 150000 / 61440 = 2 and so 4 steps. Capping the quotient at the largest int
    // minus 2 keeps the addition from overflowing.
    return 2 + static_cast<int>(std::min<std::int64_t>(bytes / 61440, std::numeric_limits<int>::max() - 2));
}

std::string UploadPathWithSeparator(const std::string& path)
{
    std::string trimmed = path;
    // The size test keeps a lone "/" from being emptied. "a/b//" is cut to "a/b" and returned as
    // "a/b/", while "/" comes back unchanged.
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.pop_back();
    return trimmed == "/" ? trimmed : trimmed + "/";
}

int RunWorkshopUpload(const UploadScope& scope, CPanelConnection& conn, const WorkshopUploadRequest& request,
                      std::string* fileName)
{
    CPanelTransfer& transfer = *scope.transfer;
    conn.mode = 2;
    conn.baudRate = request.baudRate;
    conn.tempFolder = scope.tempDir;
    int result = transfer.OpenPort(conn, request.port);
    if (result != 0)
        return result;
    if (platform::Progress* progress = CPanelTransfer::GetProgressDlg(conn))
        progress->SetRange(0, UploadProgressSteps(request.path));
    CPanelInfo info;
    int runtimeDiffers = 0;
    int writeRuntime = 0;
    int projectDiffers = 0;
    result = transfer.ReadPanelInfo(conn, info, -1, -1, -1, &runtimeDiffers, &writeRuntime, &projectDiffers, true);
    const std::string path = UploadPathWithSeparator(request.path);
    const UploadKind* kind = nullptr;
    for (const UploadKind& candidate : UploadKinds()) {
        if (candidate.choice == request.choice)
            kind = &candidate;
    }
    if (result == 0 && kind)
        result = FetchAndPlace(scope, conn, *kind, path, fileName);
    // Once the port is open, failed runs come through here as well as good ones. A choice that
    // matches no entry leaves kind null, so nothing is fetched and the result of reading the panel
    // is passed on.
    return EndWorkshopTransfer(transfer, conn, result, request.reboot);
}
