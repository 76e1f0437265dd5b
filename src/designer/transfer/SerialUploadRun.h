#pragma once

#include <functional>
#include <string>

#include "designer/transfer/PanelUploads.h"

struct CPanelConnection;

// The dialog's three modes.
namespace SerialUploadMode {
inline constexpr int Sources = 1;
inline constexpr int Data = 2;
inline constexpr int RuntimeFile = 3;
}  // namespace SerialUploadMode

// What one start of the serial upload asks for.
struct SerialUploadRequest {
    int mode = SerialUploadMode::Sources;
    int port = 1;
    int baudRate = 115200;
    // Data uploads: 0 the password file ("UP"), 1 the recipe data ("UR").
    int dataChoice = 0;
    // The destination folder (modes 1 and 2) or the file to write (mode 3).
    std::string path;
    bool reboot = false;
    // The current panel's resolution and firmware kind, which modes 2 and 3 expect.
    int panelWidth = -1;
    int panelHeight = -1;
    int panelType = -1;
    // After a password upload: reads the users and levels back from the project's
    // password file.
    std::function<void()> readPasswords;
};

// The run of one start, from opening the port to the line's return to 9600 baud and the
// closed port; the final report is the caller's. The connection's owner (progress window
// and log) must be set. The result, and the file name the run reports.
int RunSerialUpload(const UploadScope& scope, CPanelConnection& conn, const SerialUploadRequest& request,
                    std::string* fileName);

// True when the path names the update file, whose start runs the update tools instead.
bool IsUpdateFile(const std::string& path);

// The progress range of a run: the file's size in blocks of 61440 bytes and 2; a folder or
// a missing file counts as 0 bytes.
int SerialUploadProgressRange(const std::string& path);
