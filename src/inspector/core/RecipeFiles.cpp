/*
 * Loads the column description of a recipe and supplies the layout and write helpers for its text
 * data file. Load_RCP_Ref builds the path with MakeRecipePath, checks the header of a reference,
 * reads the fixed head and then decodes the tag entries into SRecipeReference. The size, position
 * and line functions all describe one line format, so a change to one of them must be made in the
 * others too. ReplaceFileContent and CopyFileWithTime write through a temporary file, so a failed
 * write leaves the old target in place.
 */
#include "inspector/core/RecipeFiles.h"

#include <algorithm>
#include <cctype>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "inspector/core/Project.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/SystemMessages.h"
#include "platform/Files.h"
#include "platform/QtPath.h"

namespace {

constexpr char kReferenceSignature[] = "RCPREF";
constexpr uint32_t kFileSizeOffset = 8;
constexpr uint32_t kRecordsOffset = 32;

uint16_t Word16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t Word32(const uint8_t* bytes)
{
    // Each byte is widened before its shift; as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

const char* ExtensionOf(int kind)
{
    switch (kind) {
    case recipefile::kReference: return "ref";
    case recipefile::kCopy: return "act";
    default: return "tab";
    }
}

std::string UpperExtension(int kind)
{
    std::string extension = ExtensionOf(kind);
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "." + extension;
}

// The header check's message for the reference, mapped to the check's results.
int ReferenceHeaderResult(const std::string& name, const std::string& path)
{
    int code = 0;
    if (CProject::CheckFileHeader(path, kReferenceSignature, code, true))
        return 0;
    ReportSystemMessage(code, name + ".REF");
    switch (code) {
    case sysmsg::BadHeader: return recipefile::kWrongSignature;
    case sysmsg::BadSize: return recipefile::kWrongSize;
    case sysmsg::WrongCompiler: return recipefile::kWrongVersion;
    default: return recipefile::kNotFound;
    }
}

}  // namespace

int Load_RCP_Ref(const std::string& name, int kind, SRecipeReference& reference, bool headOnly)
{
    // The result is emptied first, so an early failure leaves no values of an earlier recipe in
    // it.
    reference = {};
    if (name.empty() || name.size() >= recipefile::kMaxNameLength)
        return recipefile::kNotFound;
    const std::string path = MakeRecipePath(kind, name);
    if (path.empty())
        return recipefile::kNotFound;
    if (kind == recipefile::kReference) {
        if (const int result = ReferenceHeaderResult(name, path); result != 0)
            return result;
    }
    CRuntimeFile file;
    if (!file.Open(path, CRuntimeFile::Mode::Read))
        return recipefile::kNotFound;
    const std::string shown = name + UpperExtension(kind);
    uint8_t head[recipefile::kHeadSize];
    if (file.Length() < recipefile::kHeadSize || !file.ReadAt(head, recipefile::kHeadSize, 0)) {
        ReportSystemMessage(sysmsg::NoMemory, shown);
        return recipefile::kNotReadWhole;
    }
    reference.fileSize = Word32(head + kFileSizeOffset);
    reference.records = Word16(head + kRecordsOffset);
    reference.firstGroup = Word16(head + kRecordsOffset + 2);
    reference.secondGroup = Word16(head + kRecordsOffset + 4);
    reference.tagCount = Word16(head + kRecordsOffset + 6);
    // A head-only read returns with tagCount set but tags still empty, so callers must not index
    // tags by that count.
    if (headOnly)
        return 0;
    // The entries must lie in the file, and no recipe has more columns than the compiler writes.
    const uint64_t entries = static_cast<uint64_t>(reference.tagCount) * recipefile::kTagEntrySize;
    // The sum is formed in 64 bits. With the largest count of 2000 tags the file must have at
    // least 48 + 2000 × 22 = 44048 bytes.
    if (reference.tagCount > recipefile::kMaxTags || recipefile::kHeadSize + entries > file.Length()) {
        ReportSystemMessage(sysmsg::NoMemory, shown);
        return recipefile::kNotReadWhole;
    }
    std::vector<uint8_t> bytes;
    // With no tags the read of 0 bytes succeeds and leaves the buffer empty, so such a recipe
    // loads with an empty tag list.
    if (!file.ReadAllocAt(bytes, static_cast<uint32_t>(entries), recipefile::kHeadSize) || bytes.size() != entries) {
        ReportSystemMessage(sysmsg::NoMemory, shown);
        return recipefile::kNotReadWhole;
    }
    reference.tags.resize(reference.tagCount);
    for (size_t i = 0; i < reference.tags.size(); ++i) {
        const uint8_t* entry = bytes.data() + i * recipefile::kTagEntrySize;
        const auto* text = reinterpret_cast<const char*>(entry);
        // A name that fills all 18 bytes has no terminating zero, so the search is bounded by the
        // field and then takes the whole of it.
        reference.tags[i].name.assign(text, std::find(text, text + recipefile::kTagNameSize, '\0'));
        reference.tags[i].index = Word16(entry + recipefile::kTagNameSize);
        reference.tags[i].type = entry[recipefile::kTagNameSize + 2];
    }
    return 0;
}

// The reference lies in the application folder, the other kinds in the data folder. An empty path
// from StoredNamePath is handed on unresolved, because callers test for it.
std::string MakeRecipePath(int kind, const std::string& name)
{
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string folder = RuntimePath(kind == recipefile::kReference ? kApplFolder : kDataFolder);
    const std::string path = platform::StoredNamePath(folder, lower + "." + ExtensionOf(kind));
    return path.empty() ? path : platform::ResolvePathForWriting(path);
}

// The fixed part is the mark, a tab, 32 name characters and a tab, 35 in all; each tag adds 18
// characters and a tab. Two tags give 35 + 38 = 73.
uint32_t GetRecordSize(uint32_t tags)
{
    return 35 + 19 * tags;
}

uint64_t GetDataFileSize(uint32_t records, uint32_t tags)
{
    // The head line counts as one more record, and the last line lacks its CR LF. Ten records of
    // two tags give 75 × 11 - 2 = 823 bytes; 64 bits keep large counts from overflowing.
    return (static_cast<uint64_t>(GetRecordSize(tags)) + 2) * (static_cast<uint64_t>(records) + 1) - 2;
}

uint32_t GetFieldPosition(uint32_t field)
{
    if (field == 0)
        return 0;
    // The formula holds from field 2 on: field 2 starts at 35, field 3 at 54. The name does not
    // fit it and has its own constant.
    return field == 1 ? recipefile::kNameColumn : 19 * field - 3;
}

std::string RightAligned(const std::string& text, size_t width)
{
    // The end of a long text is kept: "abcdef" in a width of 4 becomes "cdef".
    if (text.size() >= width)
        return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

std::string MakeHeaderLine(const std::vector<SRecipeTag>& tags)
{
    std::string line = "*\t" + std::string(recipefile::kNameWidth, ' ') + "\t";
    for (const SRecipeTag& tag : tags)
        line += RightAligned(tag.name, recipefile::kValueWidth) + "\t";
    return line;
}

// The line has exactly GetRecordSize(tags) characters and no CR LF; the caller has to add the line
// end.
std::string MakeEmptyRecord(size_t tags)
{
    std::string line = " \t" + std::string(recipefile::kNameWidth, ' ') + "\t";
    for (size_t i = 0; i < tags; ++i)
        line += std::string(recipefile::kValueWidth - 1, ' ') + "0\t";
    return line;
}

bool ReplaceFileContent(const std::string& path, const std::string& content)
{
    QSaveFile file(platform::ToQtPath(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write, as on a full disk, drops the temporary file; the target is replaced only by
    // commit.
    if (file.write(content.data(), static_cast<qint64>(content.size())) != static_cast<qint64>(content.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool CopyFileWithTime(const std::string& source, const std::string& destination)
{
    CRuntimeFile in;
    if (!in.Open(source, CRuntimeFile::Mode::Read))
        return false;
    std::vector<uint8_t> bytes;
    if (in.Length() != 0 && (!in.ReadAllocAt(bytes, in.Length(), 0) || bytes.size() != in.Length()))
        return false;
    // The time is read from the path as opened, whose spelling may differ from that of the source
    // argument.
    const QDateTime modified = QFileInfo(platform::ToQtPath(in.FilePath())).lastModified();
    in.Close();
    if (!ReplaceFileContent(destination, std::string(bytes.begin(), bytes.end())))
        return false;
    // The time is set after the content, since writing would change it again. ReadWrite is needed
    // because Qt empties a file opened with WriteOnly alone. A time that cannot be set does not
    // make the copy fail.
    QFile out(platform::ToQtPath(destination));
    // The time only tells which reference the copy came from; the content is what counts.
    if (out.open(QIODevice::ReadWrite))
        out.setFileTime(modified, QFileDevice::FileModificationTime);
    return true;
}
