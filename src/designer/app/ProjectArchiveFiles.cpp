/*
 * Builds the file lists of a project for archiving and adds up the bytes a transfer needs. Both
 * list builders draw on the same helpers: one for the sources, one for the output tree, one for
 * the printer definition and two for pictures. CollectArchiveFiles fills its list from the back,
 * putting later groups in front of earlier ones, while CollectArchiveEntries appends in final
 * order. Building a list can also write to disk, because the printer definition is first copied
 * into the project folder. The size functions work on the compiled output tree and do not use the
 * lists.
 */
#include "designer/app/ProjectArchiveFiles.h"

#include <algorithm>
#include <cmath>

#include "designer/app/MaskDocuments.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/PrinterFolders.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectUtilities.h"
#include "platform/Files.h"

namespace {

constexpr int kLanguageFileCount = 100;
constexpr uint64_t kMegabyte = uint64_t(1) << 20;
const std::string kImageFolder = "image/";
const std::string kPrinterCopyFolder = "prt_temp/";

std::string Title(const std::string& projectFile)
{
    return platform::WithoutExtension(projectFile);
}

// The output tree: the folder named after the project title in the project folder.
std::string OutputTree(const std::string& projectDir, const std::string& projectFile)
{
    return projectDir + Title(projectFile) + "/";
}

// Compares without regard to case, so "A.bmp" after "a.bmp" adds nothing and the first spelling
// stays.
void AddOnce(std::vector<std::string>& list, const std::string& entry)
{
    const bool known = std::any_of(list.begin(), list.end(),
                                   [&](const std::string& e) { return platform::NamesEqualIgnoringCase(e, entry); });
    if (!known)
        list.push_back(entry);
}

void AddOutputTree(std::vector<std::string>& list, const ProjectFiles& files)
{
    std::vector<std::string> paths;
    ListFiles(&paths, OutputTree(files.projectDir, files.projectFile) + "*.*", nullptr, true, true, false, true, true);
    const std::string root = platform::ResolvePathOrKeep(files.projectDir);
    // Entries must be relative to the project folder, so the resolved folder is cut off each path:
    // with the prefix "/p/", "/p/demo/appl/x.ref" becomes "demo/appl/x.ref". A path that does not
    // begin with the prefix is left out.
    const std::string prefix = platform::WithTrailingSlash(root);
    for (const std::string& path : paths) {
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
            list.push_back(path.substr(prefix.size()));
    }
}

void AddUsedPictures(std::vector<std::string>& list, const ProjectFiles& files, platform::Progress* progress)
{
    if (!files.masks)
        return;
    std::vector<std::string> pictures;
    files.masks->SearchTagUsage(progress, nullptr, &pictures, nullptr);
    // Only the bare name is kept, so pictures of the same name from different folders end up as
    // one entry under "image/".
    for (const std::string& picture : pictures)
        AddOnce(list, kImageFolder + platform::BareFileName(picture));
}

void AddUnusedPictures(std::vector<std::string>& list, const CProjectData& project)
{
    for (const auto& bitmap : project.m_bitmaps) {
        // The use count is read as it stands and not worked out here, so it has to be current
        // before the list is built. Bitmaps of width 0 are passed over.
        if (bitmap && bitmap->m_useCount == 0 && bitmap->m_width != 0)
            list.push_back(kImageFolder + platform::BareFileName(bitmap->m_fileName));
    }
}

// The project's printer definition is copied beside the project for the archive; a copy
// that fails only leaves it out. Its entry goes at the front or at the end.
void AddPrinterCopy(std::vector<std::string>& list, const ProjectFiles& files, bool atFront = true)
{
    const std::string name = platform::BareFileName(files.project.m_projInfo.m_printerDefinition);
    // The name is tested first, so a project without a printer definition does not get an empty
    // "prt_temp/" folder.
    if (name.empty() || !platform::EnsureFolder(files.projectDir + kPrinterCopyFolder))
        return;
    const std::string file = name + ".prv";
    const std::string found = platform::PrinterFolders::ForProgram(files.programDir).Find(name);
    // The printer folders are searched first; the program's own "printer/" folder serves only when
    // they yield nothing.
    const std::string source = found.empty() ? files.programDir + "printer/" + file : found;
    if (!CopyFileChecked(source, files.projectDir + kPrinterCopyFolder + file, false, false, nullptr, false))
        return;
    list.insert(atFront ? list.begin() : list.end(), kPrinterCopyFolder + file);
}

// The project's sources; forward takes the language files from number 0 up and the masks
// in directory order, else both the other way round.
std::vector<std::string> SourceFiles(const ProjectFiles& files, bool forward)
{
    const std::string title = Title(files.projectFile);
    std::vector<std::string> sources = {files.projectFile};
    const std::string bitmapList = BitmapListFileName(files.projectFile);
    // The bitmap list is named only if it exists. The ".pwm" and ".lng" files below are added
    // without such a test, so the list can name files that are not on disk.
    if (platform::FileExists(files.projectDir + bitmapList))
        sources.push_back(bitmapList);
    sources.push_back(title + ".pwm");
    sources.push_back(title + ".lng");
    std::vector<std::string> languages;
    for (int language = 0; language < kLanguageFileCount; ++language) {
        const std::string name = title + MakeTextFileExtension("g", static_cast<unsigned>(language), -1);
        // Numbers 0 to 99 are probed and gaps skipped. The entry takes its name from the resolved
        // path, not from the name built here.
        const std::string real = platform::ResolvePath(files.projectDir + name);
        if (!real.empty())
            languages.push_back(platform::BareFileName(real));
    }
    std::vector<std::string> masks;
    for (const auto& mask : files.project.m_masks)
        if (mask)
            masks.push_back(mask->m_fileName);
    // Only the languages and masks turn round, each within its own group: languages 0, 1, 5 become
    // 5, 1, 0, while the groups keep their places.
    if (!forward) {
        std::reverse(languages.begin(), languages.end());
        std::reverse(masks.begin(), masks.end());
    }
    sources.insert(sources.end(), languages.begin(), languages.end());
    if (!files.project.m_paletteFile.empty())
        sources.push_back(files.project.m_paletteFile);
    sources.insert(sources.end(), masks.begin(), masks.end());
    return sources;
}

// Inserts the sources as one block at the front, keeping their order, so it has to run after every
// other group has been added.
void AddSources(std::vector<std::string>& list, const ProjectFiles& files)
{
    const std::vector<std::string> sources = SourceFiles(files, false);
    list.insert(list.begin(), sources.begin(), sources.end());
}

// Turns the floating-point size into whole bytes; zero or a negative size gives 0, which keeps a
// negative value from becoming a huge unsigned one.
uint64_t FilesSize(const std::string& pattern, int* fileCount)
{
    const double size = GetFilesSize(pattern, fileCount);
    return size > 0 ? static_cast<uint64_t>(std::llround(size)) : 0;
}

}  // namespace

void CollectArchiveFiles(std::vector<std::string>& list, int mode, const ProjectFiles& files,
                         platform::Progress* progress)
{
    list.clear();
    if (mode == 3)
        AddOutputTree(list, files);
    if (mode == 0 || mode == 3)
        AddUsedPictures(list, files, progress);
    if (mode == 1)
        AddUnusedPictures(list, files.project);
    // The printer entry goes to the front here and AddSources then goes before it, which leaves it
    // between the masks and the output tree or pictures.
    if (mode == 0 || mode == 1 || mode == 3)
        AddPrinterCopy(list, files);
    AddSources(list, files);
}

void CollectArchiveEntries(std::vector<std::string>& list, int kind, const ProjectFiles& files,
                           platform::Progress* progress)
{
    list.clear();
    if (kind == 3)
        AddOutputTree(list, files);
    const std::vector<std::string> sources = SourceFiles(files, true);
    list.insert(list.end(), sources.begin(), sources.end());
    // Kind 2 ends before AddPrinterCopy, so it copies nothing to disk.
    if (kind == 2)
        return;
    AddPrinterCopy(list, files, false);
    if (kind == 1)
        AddUnusedPictures(list, files.project);
    else
        AddUsedPictures(list, files, progress);
}

// Adds to the count and the list without clearing them, so the caller sets their start values.
uint64_t SumDataFileSizes(const std::string& projectDir, const std::string& projectFile, int* fileCount,
                          std::vector<std::string>* list)
{
    const std::string tree = OutputTree(projectDir, projectFile);
    std::vector<std::string> names;
    ListFiles(&names, tree + "appl/*.ref", nullptr, false, true, false, false, false);
    uint64_t total = 0;
    for (const std::string& name : names) {
        for (const char* extension : {".act", ".tab"}) {
            const std::string relative = Title(projectFile) + "/data/" + name + extension;
            int found = 0;
            total += FilesSize(projectDir + relative, &found);
            // The test is on the count, not the size, so an empty data file is still counted and
            // listed.
            if (found == 0)
                continue;
            if (fileCount)
                *fileCount += found;
            if (list)
                list->push_back(relative);
        }
    }
    return total;
}

int GetProjectTransferSize(const CProjectData& project, uint64_t startSize, const std::string& projectDir,
                           const std::string& projectFile, uint64_t* total, int mode, int* fileCount)
{
    const std::string tree = OutputTree(projectDir, projectFile);
    // Zeroed here because SumDataFileSizes only adds to it.
    if (fileCount)
        *fileCount = 0;
    uint64_t size = startSize;
    if (mode == 0 || mode == 2) {
        size += FilesSize(tree + "runtime/*.*", fileCount);
        size += FilesSize(tree + "appl/*.*", fileCount);
        size += FilesSize(tree + "data/*.pwm", fileCount);
        size += SumDataFileSizes(projectDir, projectFile, fileCount);
    } else if (mode == 1) {
        const std::string shortName = platform::WithoutExtension(platform::ShortName83(projectFile));
        size += FilesSize(tree + "backup/" + shortName + ".zip", fileCount);
    }
    if (total)
        *total = size;
    // A negative memory size is raised to 0 before the unsigned conversion, which would otherwise
    // make it enormous. A size of 4 gives 4 * 1048576 = 4194304 bytes, and a total of exactly that
    // still fits.
    const uint64_t memory = uint64_t(std::max(project.m_projInfo.m_memorySize, 0)) * kMegabyte;
    return memory >= size ? 1 : 0;
}
