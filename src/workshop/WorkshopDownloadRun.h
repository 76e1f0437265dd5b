#pragma once

#include <string>

#include "workshop/DownloadSelection.h"

class CPanelTransfer;
struct CPanelConnection;

struct WorkshopDownloadRequest {
    int port = 1;
    int baudRate = 115200;
};

// One start of the workshop's download of a compiled tree, from opening the port to the
// line's return to 9600 baud and the closed port; the final report is the caller's. The
// panel must be the one the tree was compiled for and its flash must hold the selection;
// a clear waits as long as the panel needs for it. The selected compiled project goes
// under "FO" file by file, the password file under "PW"; then the panel is rebooted or
// the communication ended. The result, and the file name the run reports.
int RunWorkshopDownload(CPanelTransfer& transfer, CPanelConnection& conn, const DownloadSelection& selection,
                        const WorkshopDownloadRequest& request, std::string* fileName);

// Result codes of the run's own checks.
namespace WorkshopDownloadResult {
inline constexpr int FlashTooSmall = 26;
// The recipe data and the runtime are not sent by this run.
inline constexpr int NotSupported = 51;
}  // namespace WorkshopDownloadResult
