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
// panel must be the one the tree was compiled for and its flash must hold the selection.
// The run adds what the panel needs (the password file a cleared panel would lack, the
// runtime program the user agreed to send), asks before it clears a panel short of
// memory, and sends only the runtime to a panel in its application loader; the
// selection shows those changes afterwards. Then in order: the runtime program, the
// clears, the compiled project under "FO", the checked recipe data under "RW", the
// password file under "PW", and the reboot or the end of communication. A step that
// fails stops the run. The result, and the file name the run reports.
int RunWorkshopDownload(CPanelTransfer& transfer, CPanelConnection& conn, DownloadSelection& selection,
                        const WorkshopDownloadRequest& request, std::string* fileName);

// Result codes of the run's own checks.
namespace WorkshopDownloadResult {
inline constexpr int Aborted = 20;
inline constexpr int OtherPanel = 24;
inline constexpr int RuntimeRefused = 25;
inline constexpr int FlashTooSmall = 26;
// The runtime program is needed and the tree has none the directory file lists.
inline constexpr int NoRuntimeFiles = 51;
// The panel would be left without users and the tree has no listed password file.
inline constexpr int NoPasswordFile = 52;
inline constexpr int RuntimeTooOld = 53;
}  // namespace WorkshopDownloadResult
