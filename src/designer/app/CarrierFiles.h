#pragma once

#include <string>

class CProjectData;

namespace platform {
class Progress;
}

// The project a data carrier's files are taken into: the project with its folder (ending
// with "/") and file name.
struct CarrierProject {
    CProjectData& project;
    std::string projectDir;
    std::string projectFile;
};

// Kinds of carrier files.
inline constexpr int kCarrierRecipeData = 0;
inline constexpr int kCarrierPasswordFile = 1;

// Takes the recipe data (each ".act" file with its ".tab" table, when the output tree's
// "appl/" holds the recipe's reference) or the project's password file from a carrier
// folder into the output tree (ending with "/"): asking before an existing file is
// replaced and after a failed copy (Abort, Retry, Ignore). A password file is checked
// before it replaces the project's, which is then loaded, and the output tree's password
// files are deleted so the next compile copies the new one. 1 done, 2 stopped before
// copying, 3 stopped (nothing found, or Abort on the last file).
int CollectCarrierFiles(const std::string& source, const std::string& target, int kind, platform::Progress* progress,
                        const CarrierProject& destination);
