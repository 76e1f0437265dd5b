/*
 * Converts between the in-memory bitmap list and the bytes of an image list file, and words the
 * display text for number-named panel files. Storing builds the complete byte image first and then
 * writes it; loading reads the whole file, picks a reader by the signature and turns each name
 * into an entry through one common helper. The same in-use test selects the entries written and
 * the number reported, so the two agree. The readers accept a cut-off file and take what is there,
 * which is why a separate check tells whether a list is whole. List elements are dereferenced
 * untested, so the list must hold no null pointers.
 */
#include "designer/model/ImageListFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/CompiledTextFiles.h"
#include "designer/model/FileHeader.h"
#include "designer/model/NameCase.h"
#include "designer/model/OneBmp.h"
#include "designer/model/OneBmpNo.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

constexpr std::string_view kSignature = "ILTVF1";
constexpr uint32_t kContentVersion = 100;
// Both readers of the signed form compare the remaining bytes with this before each entry, so it
// must stay equal to what COneBmpNo::Serialize moves.
constexpr size_t kEntrySize = 6;
constexpr size_t kCountOffset = CFileHeader::kSize;
// The 2 is the 16-bit entry count between the head and the first entry.
constexpr size_t kEntriesOffset = kCountOffset + 2;
constexpr size_t kNameWindow = 260;
constexpr size_t kLegacyWindow = 1000;
// Behind each name of the older form: its zero and two spare bytes.
constexpr size_t kLegacyTrailer = 3;
constexpr unsigned kExclamation = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;

bool InUse(const COneBmp& bitmap)
{
    return bitmap.m_useCount != 0;
}

// The text up to the first zero byte within the window at the offset, the window cut at
// the end of the file.
std::string NameAt(std::span<const uint8_t> bytes, size_t offset, size_t window)
{
    // Also keeps the subtraction below from wrapping round to a huge length when the offset lies
    // beyond the end.
    if (offset >= bytes.size())
        return {};
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    // With 10 bytes, offset 7 and a window of 260, the search covers the last 3 bytes.
    const auto end = begin + static_cast<std::ptrdiff_t>(std::min(window, bytes.size() - offset));
    // When the window holds no zero, find returns its end and the whole window becomes the name.
    return std::string(begin, std::find(begin, end, uint8_t(0)));
}

std::unique_ptr<COneBmp> LoadedEntry(const std::string& storedName, int number)
{
    auto bitmap = std::make_unique<COneBmp>();
    bitmap->m_fileName = LowerCaseName(platform::LocalStoredName(storedName));
    bitmap->m_number = number;
    // Makes InUse true for a loaded entry, so building a file from the list again writes it out.
    bitmap->m_useCount = 1;
    return bitmap;
}

int ReadLegacyEntries(std::span<const uint8_t> bytes, std::vector<std::unique_ptr<COneBmp>>& bitmaps)
{
    int position = 0;
    // The position advances in the loop header, so a skipped name still uses up its number:
    // "a.bmp", ".bmp", "b.bmp" give entries numbered 0 and 2 and the result 3.
    for (size_t offset = 0; offset < bytes.size(); ++position) {
        const std::string name = NameAt(bytes, offset, kLegacyWindow);
        if (!StripExtension(name).empty())
            bitmaps.push_back(LoadedEntry(name, position));
        // Even an empty name moves the offset by 3, which guarantees that the loop ends. "a.bmp"
        // at offset 0 puts the next name at 8.
        offset += name.size() + kLegacyTrailer;
    }
    return position;
}

int ReadEntries(std::span<const uint8_t> bytes, std::vector<std::unique_ptr<COneBmp>>& bitmaps)
{
    platform::Archive archive{bytes};
    if (bytes.size() < kEntriesOffset)
        return 0;
    archive.Seek(kCountOffset);
    const uint16_t count = archive.ReadU16();
    int read = 0;
    // Stops at the stored count or at the last complete entry, whichever comes first, so the
    // result is the number really read.
    for (; read < count && archive.Remaining() >= kEntrySize; ++read) {
        COneBmpNo entry;
        entry.Serialize(archive);
        const int number = entry.m_number < 0 ? COneBmp::kNoNumber : entry.m_number;
        // The cast turns a negative offset into a large one, -1 into 4294967295, which NameAt
        // answers with an empty name for a file shorter than that. The entry is appended all the
        // same.
        bitmaps.push_back(LoadedEntry(NameAt(bytes, static_cast<uint32_t>(entry.m_value), kNameWindow), number));
    }
    return read;
}

bool HasSignature(std::span<const uint8_t> bytes)
{
    // Bytes too short for a head cannot carry the signature and so count as the older form.
    if (bytes.size() < CFileHeader::kSize)
        return false;
    platform::Archive archive{bytes};
    CFileHeader head;
    head.Serialize(archive);
    return head.Signature() == kSignature;
}

int StoreImageList(platform::CompileLog* log, const std::string& path,
                   const std::vector<std::unique_ptr<COneBmp>>& bitmaps, const std::string& extension,
                   uint32_t compileCounter)
{
    const std::vector<uint8_t> bytes = BuildImageListFile(bitmaps, extension, compileCounter);
    if (!platform::WriteFileBytes(platform::ResolvePathForWriting(path), bytes).ok) {
        ReportMessage(log, FormatResString(120, {path}), kExclamation);
        return -1;
    }
    // Counts with the same test BuildImageListFile uses, so this is the number of entries in the
    // file.
    return static_cast<int>(std::count_if(bitmaps.begin(), bitmaps.end(), [](const auto& b) { return InUse(*b); }));
}

int LoadImageList(platform::CompileLog* log, const std::string& path, std::vector<std::unique_ptr<COneBmp>>& bitmaps)
{
    const std::string real = platform::ResolvePathOrKeep(path);
    const platform::FileReadResult file = platform::ReadFileBytes(real);
    if (!file.ok) {
        ReportMessage(log, FormatResString(107, {real}), kExclamation);
        return -1;
    }
    // Cleared only after the read succeeded, and needed because ReadImageListFile appends.
    bitmaps.clear();
    return ReadImageListFile(file.bytes, bitmaps);
}

bool IsDecimalNumber(const std::string& text, int* number)
{
    // from_chars alone would accept a leading minus and stop quietly at the first other character,
    // so "-3" and "12a" are refused here.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *number);
    // Digits that exceed an int, such as "2147483648", end here with an error and are not taken as
    // a number.
    return error == std::errc() && end == text.data() + text.size();
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    return LowerCaseName(a) == LowerCaseName(b);
}

}  // namespace

std::string BitmapListFileName(const std::string& projectFile)
{
    return platform::WithoutExtension(platform::BareFileName(projectFile)) + ".blt";
}

std::string ImageListName(const std::string& fileName, const std::string& extension)
{
    return platform::WithoutExtension(fileName) + "." + extension;
}

// Works in two passes because the entries precede the names they point to. The first pass reserves
// the head, the count and one entry per bitmap in use; the names then follow, and their positions
// are noted before everything in front is written again in place.
std::vector<uint8_t> BuildImageListFile(const std::vector<std::unique_ptr<COneBmp>>& bitmaps,
                                        const std::string& extension, uint32_t compileCounter)
{
    CFileHeader head;
    SetCompiledFileHeader(head, kSignature, 0, compileCounter, kContentVersion);
    platform::Archive archive;
    head.Serialize(archive);
    archive.WriteU16(0);
    // Placeholder entries first, filled in once the names' offsets are known.
    std::vector<COneBmpNo> entries;
    for (const auto& bitmap : bitmaps) {
        if (InUse(*bitmap)) {
            entries.emplace_back();
            entries.back().Serialize(archive);
        }
    }
    // Indexes the reserved entries, not the bitmaps; it stays in step because both loops skip the
    // same ones.
    size_t entry = 0;
    for (const auto& bitmap : bitmaps) {
        if (!InUse(*bitmap))
            continue;
        entries[entry].m_number = bitmap->m_number;
        // Must be taken before the name is written. With two entries the first name starts at
        // kEntriesOffset + 12; "a.bmp" and its zero take 6 bytes, so the second starts at
        // kEntriesOffset + 18.
        entries[entry++].m_value = static_cast<int32_t>(archive.Position());
        const std::string name = platform::ToStoredName(ImageListName(bitmap->m_fileName, extension));
        archive.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
        archive.WriteU8(0);
    }
    // The total size is known only now, so the head is serialized a second time over the first
    // one.
    head.m_size = static_cast<uint32_t>(archive.Size());
    archive.Seek(0);
    head.Serialize(archive);
    archive.WriteU16(static_cast<uint16_t>(entries.size()));
    for (COneBmpNo& written : entries)
        written.Serialize(archive);
    return archive.TakeBytes();
}

int ReadImageListFile(std::span<const uint8_t> bytes, std::vector<std::unique_ptr<COneBmp>>& bitmaps)
{
    return HasSignature(bytes) ? ReadEntries(bytes, bitmaps) : ReadLegacyEntries(bytes, bitmaps);
}

bool IsWholeImageList(std::span<const uint8_t> bytes)
{
    if (!HasSignature(bytes))
        return true;
    if (bytes.size() < kEntriesOffset)
        return false;
    platform::Archive archive{bytes};
    archive.Seek(kCountOffset);
    const uint16_t count = archive.ReadU16();
    for (int read = 0; read < count; ++read) {
        if (archive.Remaining() < kEntrySize)
            return false;
        COneBmpNo entry;
        entry.Serialize(archive);
        // An offset equal to the size is already outside, matching the limit in NameAt.
        if (static_cast<uint32_t>(entry.m_value) >= bytes.size())
            return false;
    }
    return true;
}

int WriteImageListFile(platform::CompileLog* log, bool store, const std::string& path,
                       std::vector<std::unique_ptr<COneBmp>>& bitmaps, const std::string& extension,
                       uint32_t compileCounter)
{
    return store ? StoreImageList(log, path, bitmaps, extension, compileCounter) : LoadImageList(log, path, bitmaps);
}

std::string DescribePanelFile(const std::string& fileName, const CProjectData& project,
                              const std::string& pictureExtension)
{
    // The bare name serves the lookup only; the text returned keeps the folder given in fileName.
    const std::string bare = platform::BareFileName(fileName);
    const std::string extension = GetExtension(bare);
    int number = 0;
    // "12.pcx" gives 12 and goes on, "pump.pcx" is returned unchanged.
    if (!IsDecimalNumber(StripExtension(bare), &number))
        return fileName;
    // The picture extension is tested first. A number the project does not know falls through to
    // the unchanged name at the end.
    if (SameTextIgnoringCase(extension, pictureExtension)) {
        const std::string picture = project.GetBitmapNameByNumber(number, false);
        if (!picture.empty())
            return fileName + " (" + StripExtension(picture) + ")";
    } else if (SameTextIgnoringCase(extension, "mvf")) {
        std::string mask;
        if (project.GetMaskNameByNumber(&mask, number))
            return fileName + " (" + StripExtension(platform::BareFileName(mask)) + ")";
    }
    return fileName;
}
