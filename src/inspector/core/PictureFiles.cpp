/*
 * Finds picture files by name and, for a picture that could not be drawn, looks up its source name
 * in the image list to word the message. The list is a 34-byte head followed by six-byte entries
 * of a number and an offset, and the offsets lead to zero-terminated names in the same file.
 * ReportPictureError opens the list, FindEntry searches it and ReadSourceName fetches the name.
 * The length of the list decides both how it is searched and how the message is worded.
 */
#include "inspector/core/PictureFiles.h"

#include <algorithm>
#include <vector>

#include "inspector/core/Project.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/SystemMessages.h"
#include "platform/Files.h"

std::string PictureFilePath(const std::string& baseName)
{
    // A name with a path separator gets an empty result, because the lookup is meant for names
    // directly in the picture folder.
    if (baseName.empty() || baseName.find('/') != std::string::npos || baseName.find('\\') != std::string::npos)
        return {};
    for (const char* extension : {kPcxExtension, kBmpExtension}) {
        const std::string found = platform::ResolvePath(RuntimePath(kBmpFolder) + baseName + extension);
        if (!found.empty() && platform::IsRegularFileAt(found))
            return found;
    }
    return {};
}

std::string ProjectPictureFilePath(int number)
{
    return number < 0 ? std::string() : PictureFilePath(std::to_string(number));
}

namespace {

constexpr char kImageListSignature[] = "ILTVF1";
constexpr char kImageListExtension[] = ".ILT";
constexpr uint32_t kImageListHead = 34;
constexpr uint32_t kImageListCountOffset = 32;
constexpr uint32_t kEntrySize = 6;
// Lists shorter than this are read whole; longer ones entry by entry.
constexpr uint32_t kWholeListLimit = 65535;
// Source names are read up to their zero byte, at most this long, on both paths.
constexpr uint32_t kLongestSourceName = 255;

struct ImageListEntry {
    uint16_t number = 0;
    uint32_t nameOffset = 0;
};

ImageListEntry EntryAt(const uint8_t* bytes)
{
    return {Word16At(bytes, 0), Word32At(bytes, 2)};
}

std::string PictureName(int number)
{
    return std::to_string(number) + kPcxExtension;
}

// The zero-terminated name at the offset, bounded by the file.
bool ReadSourceName(CRuntimeFile& list, uint32_t offset, std::string& name)
{
    if (offset >= list.Length())
        return false;
    std::vector<uint8_t> bytes;
    const uint32_t count = std::min(kLongestSourceName, list.Length() - offset);
    if (!list.ReadAllocAt(bytes, count, offset))
        return false;
    name.assign(bytes.begin(), bytes.end());
    // Without a zero byte the search gives npos, and the whole piece of up to 255 bytes is kept.
    name = name.substr(0, name.find('\0'));
    return true;
}

// The entry of the number: found, not found, or the list could not be read.
enum class Lookup { Found, Missing, Unreadable };

Lookup FindEntry(CRuntimeFile& list, uint16_t count, int number, ImageListEntry& found)
{
    // Both the stored count and the room in the file limit the search: a 100-byte list has room
    // for (100 - 34) / 6 = 11 entries, even if its head says 50. The subtraction needs a list of
    // at least 34 bytes, which the caller ensures by reading the head first.
    const uint32_t entries = std::min<uint32_t>(count, (list.Length() - kImageListHead) / kEntrySize);
    if (list.Length() < kWholeListLimit) {
        std::vector<uint8_t> bytes;
        if (!list.ReadAllocAt(bytes, entries * kEntrySize, kImageListHead))
            return Lookup::Unreadable;
        for (uint32_t i = 0; i < entries; ++i) {
            found = EntryAt(bytes.data() + i * kEntrySize);
            if (found.number == number)
                return Lookup::Found;
        }
        return Lookup::Missing;
    }
    for (uint32_t i = 0; i < entries; ++i) {
        uint8_t bytes[kEntrySize];
        if (!list.ReadAt(bytes, kEntrySize, kImageListHead + i * kEntrySize))
            return Lookup::Unreadable;
        found = EntryAt(bytes);
        if (found.number == number)
            return Lookup::Found;
    }
    return Lookup::Missing;
}

}  // namespace

void ReportPictureError(int number, const std::string& fileName)
{
    // 0xFFFF is -1 held in an unsigned 16-bit word, so both values mean a picture without a
    // number.
    if (number == -1 || number == 0xFFFF) {
        ReportSystemMessage(sysmsg::CannotRead, fileName);
        return;
    }
    const std::string path = RuntimePath(kApplFolder) + g_projectName + kImageListExtension;
    int code = 0;
    // The result affects just the wording at the end; a list that fails the check is still
    // searched.
    const bool headOk = CProject::CheckFileHeader(path, kImageListSignature, code, true);
    CRuntimeFile list;
    uint8_t head[kImageListHead];
    if (!list.Open(path, CRuntimeFile::Mode::Read) || !list.ReadAt(head, kImageListHead, 0)) {
        ReportSystemMessage(sysmsg::CannotRead, PictureName(number));
        return;
    }
    const auto count = Word16At(head, kImageListCountOffset);
    const bool whole = list.Length() < kWholeListLimit;
    ImageListEntry entry;
    const Lookup lookup = FindEntry(list, count, number, entry);
    std::string source;
    if (lookup == Lookup::Missing)
        return;
    if (lookup == Lookup::Unreadable || !ReadSourceName(list, entry.nameOffset, source)) {
        ReportSystemMessage(sysmsg::NoMemory, path);
        return;
    }
    // Picture 12 with the source "pump.bmp" is reported as "pump.bmp" from a long list, as "12.PCX
    // (pump.bmp)" from a short list with a good header, and as "12.PCX" from a short list without
    // one.
    if (!whole)
        ReportSystemMessage(sysmsg::CannotRead, source);
    else if (headOk)
        ReportSystemMessage(sysmsg::CannotRead, PictureName(number) + " (" + source + ")");
    else
        ReportSystemMessage(sysmsg::CannotRead, PictureName(number));
}
