#include "designer/app/PaletteFile.h"

#include <algorithm>
#include <cstring>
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

uint32_t GetU16(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8;
}

uint32_t GetU32(const uint8_t* bytes)
{
    return GetU16(bytes) | GetU16(bytes + 2) << 16;
}

// The entry count of a palette file head of that file length, or -1 when the head is not
// the one every palette file is written with ("RIFF", "PAL data", version 0x0300, a data
// chunk of exactly the entries) or the file cannot hold the entries it announces. Any
// other file (a picture, a text renamed to .pvf) would otherwise become a palette of junk
// colours that the whole project is then remapped to.
int EntryCountOfHead(const uint8_t* head, uint64_t length)
{
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "PAL data", 8) != 0)
        return -1;
    if (GetU16(head + 20) != CPalette::kVersion)
        return -1;
    const uint32_t count = GetU16(head + 22);
    if (count > static_cast<uint32_t>(CPalette::kMaxEntries) || GetU32(head + 16) != 4 + kEntrySize * count ||
        GetU32(head + 4) < 16 + kEntrySize * count || length < kHeadSize + kEntrySize * count)
        return -1;
    return static_cast<int>(count);
}

// The entry bytes of the file after its head; false when the file cannot be read or is not
// a palette file.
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
    uint8_t head[kHeadSize];
    file.seekg(0, std::ios::beg);
    if (!file.read(reinterpret_cast<char*>(head), static_cast<std::streamsize>(kHeadSize)))
        return false;
    const int count = EntryCountOfHead(head, static_cast<uint64_t>(length));
    if (count < 0)
        return false;
    entryBytes.assign(static_cast<size_t>(count) * kEntrySize, 0);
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

// The project folder's or else the program folder's file of that bare name; "" when
// neither has it.
std::string FindNamedPaletteFile(const std::string& bareName, const PaletteFolders& folders)
{
    const std::string inProject = platform::ResolvePath(folders.projectDir + bareName);
    if (!inProject.empty())
        return inProject;
    return platform::ResolvePath(folders.programDir + bareName);
}

// Copies a loaded palette file from another folder into the project folder under its
// name and marks the project modified; message 120 when it cannot be copied (the palette
// is loaded all the same).
void CopyPaletteIntoProject(const std::string& path, const std::string& bareName, const PaletteFolders& folders)
{
    const std::string copy = platform::ResolvePathForWriting(folders.projectDir + bareName);
    if (!platform::CopyOneFile(path, copy, false)) {
        MessageBoxById(120, copy, kErrorBox);
        return;
    }
    GetModelContext().SetProjectModified(true);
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
    // A file too short for the head, or of another kind, is refused rather than read as a
    // palette of black or junk colours.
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
                      std::string* projectPaletteName, const PaletteFolders& folders, PaletteFileChooser& chooser,
                      std::string* copyLater)
{
    if (copyLater)
        copyLater->clear();
    for (;;) {
        std::string path;
        const std::string bareName = BarePaletteFileName(paletteName);
        // A file found by its name is copied in under that name, a chosen one under its own.
        std::string copyName = bareName;
        if (!forceDialog && !bareName.empty())
            path = FindNamedPaletteFile(bareName, folders);
        if (path.empty()) {
            const std::string chosen = AskForPaletteFile(forceDialog, bareName, folders, chooser);
            if (chosen.empty())
                return 0;
            if (compare && projectPaletteName && !projectPaletteName->empty() &&
                LiesInFolder(chosen, folders.projectDir) &&
                platform::NamesEqualIgnoringCase(platform::BareFileName(chosen),
                                                 BarePaletteFileName(*projectPaletteName)))
                return 0;
            path = chosen;
            copyName = platform::BareFileName(chosen);
        }
        paletteName = platform::BareFileName(path);
        // Only a file that is a palette is copied in: a refused one leaves the folder as it was.
        if (LoadPaletteFile(path, palette)) {
            if (!LiesInFolder(path, folders.projectDir)) {
                if (copyLater)
                    *copyLater = path;
                else
                    CopyPaletteIntoProject(path, copyName, folders);
            }
            return 1;
        }
        paletteName.clear();
        if (projectPaletteName)
            projectPaletteName->clear();
        const unsigned question = platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion;
        if (MessageBoxById(33097, std::string(), question) != platform::MessageResult::Yes)
            return 0;
    }
}

int CopyChosenPaletteFile(const std::string& source, const std::string& target)
{
    if (source.empty())
        return 1;
    if (!platform::CopyOneFile(source, platform::ResolvePathForWriting(target), false)) {
        MessageBoxById(120, target, kErrorBox);
        return 0;
    }
    return 1;
}
