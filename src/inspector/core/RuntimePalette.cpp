/*
 * Reads the project's colour palette from the first palette file that the search in the APPL
 * folder yields. A missing or unreadable file ends in a fatal system message naming the search
 * pattern.
 */
#include "inspector/core/RuntimePalette.h"

#include <algorithm>
#include <vector>

#include "inspector/core/FileFinder.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/SystemMessages.h"

namespace {

constexpr char kPaletteExtension[] = ".PVF";
constexpr uint32_t kPaletteHead = 24;
constexpr uint32_t kEntrySize = 4;

std::string FirstPaletteFile()
{
    CFileFinder finder;
    bool more = finder.FindFile(RuntimePath(kApplFolder) + "*" + kPaletteExtension);
    while (more) {
        // An entry can be examined only after this call, whose result tells whether another
        // follows; the last file is therefore still tested although more is already false.
        more = finder.FindNextFile();
        if (!finder.IsDirectory())
            return finder.GetFilePath();
    }
    return {};
}

}  // namespace

bool LoadPalette(RuntimePalette& palette)
{
    // Cleared first, so a failed load or a short file leaves the remaining entries black.
    palette = {};
    const std::string path = FirstPaletteFile();
    CRuntimeFile file;
    if (path.empty() || !file.Open(path, CRuntimeFile::Mode::Read))
        return ShowFatalError(ReportSystemMessage(sysmsg::NoPalette, std::string("*") + kPaletteExtension));
    const uint32_t length = file.Length();
    // The length test keeps the unsigned subtraction from wrapping. A file of 1048 bytes gives
    // (1048 - 24) / 4 = 256 entries; one of 34 bytes gives 2, its last two bytes ignored.
    const uint32_t count = length > kPaletteHead ? std::min<uint32_t>((length - kPaletteHead) / kEntrySize, kPaletteEntries) : 0;
    std::vector<uint8_t> bytes;
    if (!file.ReadAllocAt(bytes, count * kEntrySize, kPaletteHead))
        return ShowFatalError(ReportSystemMessage(sysmsg::NoPalette, std::string("*") + kPaletteExtension));
    for (uint32_t i = 0; i < count; ++i)
        palette[i] = {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    return true;
}
