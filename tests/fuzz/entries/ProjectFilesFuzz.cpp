/*
 * Each function here hands the fuzz input to one reader and returns an empty string when the
 * outcome is consistent, or a sentence naming what went wrong. Where a refusal must change
 * nothing, the target is first seeded with recognisable values, which are compared after the call.
 * The password reader takes the bytes directly, while the others read them back from a file put in
 * the shared fuzz folder. The readers differ in what their result means: 0 is a refusal for the
 * palette and directory files but success for the password file.
 */
#include "FuzzEntries.h"

#include <memory>

#include "FuzzFolder.h"
#include "designer/base/Palette.h"
#include "designer/app/PaletteFile.h"
#include "designer/model/DirFile.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/OneBmp.h"
#include "designer/model/PasswordFile.h"
#include "designer/model/ProjInfo.h"

// The side files of a project and of its output tree: palette, image list, password
// file and directory file.

namespace {

// Compares the records the pointers lead to, since a copied list has pointers of its own. A null
// entry counts as a difference, even when both lists have it at the same index.
template <class T>
bool SameRecords(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i] || !b[i] || !(*a[i] == *b[i]))
            return false;
    return true;
}

template <class T>
bool EveryRecordPresent(const std::vector<std::unique_ptr<T>>& records)
{
    for (const auto& record : records)
        if (!record)
            return false;
    return true;
}

}  // namespace

std::string fuzz::FuzzPalette(std::span<const uint8_t> bytes)
{
    CPalette palette;
    palette.CreatePalette({PaletteEntry{1, 2, 3, 0}});
    const int result = LoadPaletteFile(FuzzFolder::Instance().Put("fuzz.pvf", bytes), palette);
    // The count is tested first, so entry 0 is read only when the palette has exactly one entry.
    if (result == 0 && (palette.GetEntryCount() != 1 || palette.GetEntry(0).red != 1))
        return "a refused palette file changed the palette";
    if (result == 1 && palette.GetEntryCount() != CPalette::kMaxEntries)
        return "a palette file gave " + std::to_string(palette.GetEntryCount()) + " entries";
    return {};
}

std::string fuzz::FuzzImageList(std::span<const uint8_t> bytes)
{
    std::vector<std::unique_ptr<COneBmp>> bitmaps;
    const int result = WriteImageListFile(nullptr, false, FuzzFolder::Instance().Put("fuzz.blt", bytes), bitmaps,
                                          "bmp", 0);
    if (result < 0)
        return "a readable image list was refused as unreadable";
    if (!EveryRecordPresent(bitmaps))
        return "an image list gave an empty entry";
    return {};
}

std::string fuzz::FuzzPasswordFile(std::span<const uint8_t> bytes)
{
    CProjInfo info;
    info.m_users.push_back(std::make_unique<COneUser>("kept", "secret", 1));
    info.m_levels.push_back(std::make_unique<COneLevel>());
    info.m_passwordSettings.m_userLimit = 7;
    // Taken before the read, so that a user or level edited in place shows up as well as one added
    // or removed.
    const CProjInfo before(info);
    const int result = ReadPasswordFile(bytes, info);
    if (result != 0) {
        if (!SameRecords(info.m_users, before.m_users) || !SameRecords(info.m_levels, before.m_levels) ||
            info.m_passwordSettings.m_userLimit != 7)
            return "a refused password file changed the users or levels";
        return {};
    }
    if (!EveryRecordPresent(info.m_users) || !EveryRecordPresent(info.m_levels))
        return "a password file gave an empty user or level";
    return {};
}

std::string fuzz::FuzzDirectoryFile(std::span<const uint8_t> bytes)
{
    FuzzFolder& folder = FuzzFolder::Instance();
    folder.Put("fuzz.dir", bytes);
    // The file is written once and read in each mode, with fresh seed values per pass, so one
    // mode's output cannot hide or cause a failure in the next.
    for (int mode = CDirFile::kDownload; mode <= CDirFile::kRuntimeAndFirmware; ++mode) {
        CDirFile file;
        std::vector<std::string> files{"kept"};
        std::string runtimeName = "kept";
        int firmwareKind = -1;
        int width = -1;
        int height = -1;
        const int result = file.ReadDirFile(folder.Path(), "fuzz", files, runtimeName, firmwareKind, width, height,
                                            true, mode, nullptr);
        if (result == 0 && (files.size() != 1 || runtimeName != "kept" || firmwareKind != -1 || width != -1 ||
                            height != -1))
            return "a refused directory file handed out entries";
        // Checked for refused and accepted files alike, because new names go behind those already
        // in the list.
        if (files.empty() || files[0] != "kept")
            return "a directory file replaced the list it appends to";
    }
    return {};
}
