#include "designer/app/PaletteFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

constexpr size_t kHeadSize = 24;
constexpr size_t kEntrySize = 4;
constexpr unsigned kErrorBox = platform::MessageStyle::Ok | platform::MessageStyle::IconError;

void PutU16(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

void PutText(std::vector<uint8_t>& bytes, const char* text)
{
    for (; *text; ++text)
        bytes.push_back(static_cast<uint8_t>(*text));
}

// The entry bytes of the file after its head, at most 256 entries; false when the file
// cannot be read or cannot even hold the head.
bool ReadPaletteEntryBytes(const std::string& path, std::vector<uint8_t>& entryBytes)
{
    if (!platform::IsRegularFileAt(path))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    if (length < static_cast<std::streamoff>(kHeadSize))
        return false;
    const size_t count = std::min<size_t>((static_cast<size_t>(length) - kHeadSize) / kEntrySize, CPalette::kMaxEntries);
    entryBytes.assign(count * kEntrySize, 0);
    file.seekg(static_cast<std::streamoff>(kHeadSize), std::ios::beg);
    if (count > 0)
        file.read(reinterpret_cast<char*>(entryBytes.data()), static_cast<std::streamsize>(entryBytes.size()));
    return static_cast<bool>(file);
}

std::string FolderOf(const std::string& path)
{
    const size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? std::string(".") : path.substr(0, separator + 1);
}

bool LiesInFolder(const std::string& path, const std::string& folder)
{
    return !folder.empty() && platform::IsSameFile(FolderOf(path), folder);
}

// The project folder's or else the program folder's file of that bare name, copied into
// the project folder when it came from the program folder; "" when neither has it.
std::string FindNamedPaletteFile(const std::string& bareName, const PaletteFolders& folders)
{
    const std::string inProject = platform::ResolvePath(folders.projectDir + bareName);
    if (!inProject.empty())
        return inProject;
    const std::string inProgram = platform::ResolvePath(folders.programDir + bareName);
    if (inProgram.empty())
        return {};
    const std::string copy = platform::ResolvePathForWriting(folders.projectDir + bareName);
    if (!platform::CopyOneFile(inProgram, copy, false)) {
        MessageBoxById(120, copy, kErrorBox);
        return inProgram;
    }
    GetModelContext().SetProjectModified(true);
    return copy;
}

// The palette file dialog; "" when cancelled.
std::string AskForPaletteFile(bool forceDialog, const std::string& initialName, const PaletteFolders& folders,
                              PaletteFileChooser& chooser)
{
    const std::string title = LoadResString(33153);
    const std::string filter = FormatResString(207, {kPaletteExtension, kPaletteExtension});
    return chooser.ChoosePaletteFile(title, filter, initialName, forceDialog ? std::string() : folders.projectDir);
}

}  // namespace

std::vector<uint8_t> RiffPaletteBytes(const CPalette& palette)
{
    const uint32_t count = static_cast<uint32_t>(palette.GetEntryCount());
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeadSize + count * kEntrySize);
    PutText(bytes, "RIFF");
    PutU32(bytes, 16 + 4 * count);
    PutText(bytes, "PAL data");
    PutU32(bytes, 4 + 4 * count);
    PutU16(bytes, CPalette::kVersion);
    PutU16(bytes, count);
    for (const PaletteEntry& entry : palette.GetEntries()) {
        bytes.push_back(entry.red);
        bytes.push_back(entry.green);
        bytes.push_back(entry.blue);
        bytes.push_back(0);
    }
    return bytes;
}

int LoadPaletteFile(const std::string& path, CPalette& palette)
{
    std::vector<uint8_t> entryBytes;
    // A file too short for the head is refused rather than read as an all-black palette.
    if (!ReadPaletteEntryBytes(platform::ResolvePathOrKeep(path), entryBytes)) {
        MessageBoxById(205, path, kErrorBox);
        return 0;
    }
    std::vector<PaletteEntry> entries(CPalette::kMaxEntries);
    for (size_t i = 0; i * kEntrySize < entryBytes.size(); ++i) {
        const uint8_t* entry = entryBytes.data() + i * kEntrySize;
        entries[i] = PaletteEntry{entry[0], entry[1], entry[2], 0};
    }
    palette.DeleteObject();
    palette.CreatePalette(std::move(entries));
    return 1;
}

int WriteRiffPalette(const std::string& path, const CPalette& palette)
{
    if (!palette.IsCreated())
        return 0;
    const std::vector<uint8_t> bytes = RiffPaletteBytes(palette);
    const std::string target = platform::ResolvePathForWriting(path);
    if (!platform::WriteFileBytes(target, bytes).ok) {
        MessageBoxById(471, path, kErrorBox);
        return 0;
    }
    return 1;
}

int CopyPaletteEntries(const CPalette& source, CPalette& target)
{
    if (source.GetEntryCount() != target.GetEntryCount())
        return 0;
    for (int i = 0; i < source.GetEntryCount(); ++i)
        target.SetEntry(i, source.GetEntry(i));
    return 1;
}

std::string BarePaletteFileName(const std::string& name)
{
    std::string bare = platform::BareFileName(platform::FromStoredName(name));
    if (bare.empty() || bare == "." || bare == "..")
        return {};
    if (bare.find('.') == std::string::npos)
        bare += std::string(".") + kPaletteExtension;
    return bare;
}

int SelectPaletteFile(bool forceDialog, CPalette& palette, std::string& paletteName, bool compare,
                      std::string* projectPaletteName, const PaletteFolders& folders, PaletteFileChooser& chooser)
{
    for (;;) {
        std::string path;
        const std::string bareName = BarePaletteFileName(paletteName);
        if (!forceDialog && !bareName.empty())
            path = FindNamedPaletteFile(bareName, folders);
        if (path.empty()) {
            const std::string chosen = AskForPaletteFile(forceDialog, bareName, folders, chooser);
            if (chosen.empty())
                return 0;
            paletteName = platform::BareFileName(chosen);
            if (compare && projectPaletteName && !projectPaletteName->empty() && LiesInFolder(chosen, folders.projectDir) &&
                platform::NamesEqualIgnoringCase(paletteName, BarePaletteFileName(*projectPaletteName)))
                return 0;
            path = chosen;
            if (!LiesInFolder(chosen, folders.projectDir)) {
                const std::string copy = platform::ResolvePathForWriting(folders.projectDir + paletteName);
                if (platform::CopyOneFile(chosen, copy, false)) {
                    GetModelContext().SetProjectModified(true);
                    path = copy;
                } else {
                    MessageBoxById(120, copy, kErrorBox);
                }
            }
        } else {
            paletteName = platform::BareFileName(path);
        }
        if (LoadPaletteFile(path, palette))
            return 1;
        paletteName.clear();
        if (projectPaletteName)
            projectPaletteName->clear();
        const unsigned question = platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion;
        if (MessageBoxById(33097, std::string(), question) != platform::MessageResult::Yes)
            return 0;
    }
}
