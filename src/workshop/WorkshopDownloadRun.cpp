#include "workshop/WorkshopDownloadRun.h"

#include "designer/base/TextResources.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/PanelTransfer.h"
#include "workshop/TransferRunEnd.h"

namespace {

// The flash must hold what the run sends besides the runtime (and the password block on
// a panel with a file table).
int CheckFlash(const CPanelInfo& info, const DownloadFileSets& sets)
{
    const bool fat = info.HasFatInfo();
    long long total = 0;
    for (int set = 0; set < DownloadFileSets::SetCount; ++set)
        total += sets.bytes[set];
    const long long free = static_cast<long long>(info.m_flashSize) - info.m_runtimeBlock -
                           (fat ? static_cast<long long>(info.m_passwordBlock) : 0);
    const long long needed = total - sets.bytes[DownloadFileSets::Runtime] -
                             (fat ? sets.bytes[DownloadFileSets::Passwords] : 0);
    return free < needed ? WorkshopDownloadResult::FlashTooSmall : 0;
}

int SendFile(CPanelTransfer& transfer, CPanelConnection& conn, const std::string& path, std::string* fileName)
{
    *fileName = path;
    conn.mode = 0;
    return transfer.TransferFile(conn, *fileName, std::string(), nullptr, nullptr);
}

}  // namespace

int RunWorkshopDownload(CPanelTransfer& transfer, CPanelConnection& conn, const DownloadSelection& selection,
                        const WorkshopDownloadRequest& request, std::string* fileName)
{
    const DownloadFileSets& sets = selection.Sets();
    // What this run cannot send yet is refused before the line is touched.
    if (selection.RuntimeSelected() || selection.IsChecked(DownloadSelection::RecipeData))
        return WorkshopDownloadResult::NotSupported;
    conn.mode = 0;
    conn.command = "PI";
    conn.baudRate = request.baudRate;
    conn.baseFolder = sets.treeFolder;
    int result = transfer.OpenPort(conn, request.port);
    if (result != 0)
        return result;
    CPanelInfo info;
    int runtimeDiffers = 0;
    int writeRuntime = 0;
    int projectDiffers = 0;
    result = transfer.ReadPanelInfo(conn, info, sets.expectedWidth, sets.expectedHeight, sets.expectedPanelType,
                                    &runtimeDiffers, &writeRuntime, &projectDiffers, true);
    if (result == 0)
        result = CheckFlash(info, sets);
    const bool compiled = selection.IsChecked(DownloadSelection::CompiledProject);
    const bool passwords = selection.IsChecked(DownloadSelection::PasswordData);
    // A clear waits as long as the panel needs for it, as the designer's does.
    if (result == 0 && selection.IsChecked(DownloadSelection::ClearProject))
        result = transfer.ClearPanelProject(conn, info.GetClearTimeout());
    if (result == 0 && passwords)
        result = transfer.ClearPanelPasswords(conn);
    if (result == 0 && compiled) {
        conn.command = "FO";
        for (const std::string& file : sets.files[DownloadFileSets::Compiled]) {
            result = SendFile(transfer, conn, sets.treeFolder + file, fileName);
            if (result != 0)
                break;
        }
    }
    if (result == 0 && passwords && !sets.files[DownloadFileSets::Passwords].empty()) {
        conn.command = "PW";
        result = SendFile(transfer, conn, sets.treeFolder + sets.files[DownloadFileSets::Passwords].front(), fileName);
    }
    return EndWorkshopTransfer(transfer, conn, result, selection.IsChecked(DownloadSelection::Reboot));
}
