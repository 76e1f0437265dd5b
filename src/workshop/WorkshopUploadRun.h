#pragma once

#include <string>

#include "designer/transfer/PanelUploads.h"

struct CPanelConnection;

// The four things the workshop's upload fetches, by the numbers of their radio buttons.
namespace WorkshopUploadChoice {
inline constexpr int CompiledAndRuntime = 1142;
inline constexpr int RecipeData = 1144;
inline constexpr int PasswordData = 1143;
inline constexpr int CompiledProject = 1145;
}  // namespace WorkshopUploadChoice

struct WorkshopUploadRequest {
    int port = 1;
    int baudRate = 115200;
    int choice = WorkshopUploadChoice::CompiledAndRuntime;
    // The folder the tree is placed below.
    std::string path;
    bool reboot = false;
};

// One start of the workshop's upload, from opening the port to the line's return to 9600
// baud and the closed port; the final report is the caller's. The panel's files of the
// choice ("UC", "UR", "UP" or "UT") arrive in a private folder of this run and are placed
// below the path by the panel's directory file. The result, and the file name the run
// reports.
int RunWorkshopUpload(const UploadScope& scope, CPanelConnection& conn, const WorkshopUploadRequest& request,
                      std::string* fileName);

// The progress steps of an upload into the path: 2 and one per 60 KB of the files below
// it. Links are not followed and the walk stops after so many entries, so a path over a
// large shared folder costs no more than a glance.
int UploadProgressSteps(const std::string& path, int maxEntries = 10000);

// The path with exactly one trailing separator.
std::string UploadPathWithSeparator(const std::string& path);
