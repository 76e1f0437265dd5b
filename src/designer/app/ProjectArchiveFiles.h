#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CProjectData;
class MaskDocuments;

namespace platform {
class Progress;
}

// Which files make up a project, for an archive, the build-state check and the transfer
// size. Paths inside the lists are relative to the project folder, with "/".

// What a list is built from: the project and its folders (each ending with "/"), and the
// mask documents that know the pictures the masks use (none: no pictures).
struct ProjectFiles {
    const CProjectData& project;
    std::string projectDir;
    std::string projectFile;
    std::string programDir;
    MaskDocuments* masks = nullptr;
};

// The archive list of mode 0 (sources and used pictures), 1 (sources and the unused
// pictures of the bitmap list), 2 (sources only) or 3 (sources, the output tree and the
// used pictures), in the order: project file, bitmap list side file, password file,
// language table, language text files from the highest number down, palette, masks from
// the last directory entry to the first, the printer definition copied to "prt_temp/",
// output tree files, pictures. The list is emptied first.
void CollectArchiveFiles(std::vector<std::string>& list, int mode, const ProjectFiles& files,
                         platform::Progress* progress = nullptr);

// The same files in the order an archive stores them: for kind 3 the output tree first;
// then the project file, bitmap list side file, password file, language table, language
// text files from number 0 up, palette, masks in directory order; for kinds 0, 1 and 3 the
// printer definition copied to "prt_temp/" and the pictures of the kind.
void CollectArchiveEntries(std::vector<std::string>& list, int kind, const ProjectFiles& files,
                           platform::Progress* progress = nullptr);

// The recipe data files of the compiled project: for each reference "appl/<name>.ref" of
// the output tree the files "data/<name>.act" and "data/<name>.tab". Their bytes; the
// files found are counted and listed (relative to the project folder) when asked.
uint64_t SumDataFileSizes(const std::string& projectDir, const std::string& projectFile, int* fileCount,
                          std::vector<std::string>* list = nullptr);

// The bytes a transfer takes, from the start size: modes 0 and 2 add the output tree's
// "runtime/" and "appl/" trees, its password files and the recipe data files, mode 1 the
// backup archive "backup/<short name>.zip". 1 when the total fits into the panel memory
// of the project (megabytes x 2^20), else 0. Sizes are 64-bit throughout.
int GetProjectTransferSize(const CProjectData& project, uint64_t startSize, const std::string& projectDir,
                           const std::string& projectFile, uint64_t* total, int mode, int* fileCount = nullptr);
