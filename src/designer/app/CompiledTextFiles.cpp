/*
 * Writes and reads compiled text files: a head, a table of text offsets, a table of character
 * sets, then the texts, each ended by a zero byte. BuildCompiledTextFile writes the head twice,
 * since the offsets and the size are known only after the texts. ReadCompiledTextFile goes the
 * other way in stages, checking the head and then the table positions before it reads the tables
 * and cuts out the texts. The first check that fails sets the status, and no texts are returned.
 */
#include "designer/app/CompiledTextFiles.h"

#include <algorithm>
#include <limits>

#include "designer/app/FileFunctions.h"
#include "designer/model/NameCase.h"
#include "designer/model/TextHeader.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Format.h"

namespace {

// The head stores the file size in 32 bits.
constexpr uint64_t kMaxFileSize = std::numeric_limits<uint32_t>::max();

uint64_t TablesEnd(uint64_t count)
{
    // Each text takes 6 table bytes, 4 for its offset and 2 for its character set. With 10 texts
    // the character sets start 40 bytes after the fixed part and the texts 60 bytes after it.
    return CTextHeader::kFixedSize + count * (sizeof(uint32_t) + sizeof(uint16_t));
}

uint64_t CharsetTableStart(uint64_t count)
{
    return CTextHeader::kFixedSize + count * sizeof(uint32_t);
}

// The head's count word and the table positions, read without the tables.
struct TextHeadPositions {
    uint16_t count = 0;
    uint32_t charsetTablePosition = 0;
    uint32_t textBase = 0;
};

TextHeadPositions ReadPositions(platform::Archive& archive)
{
    TextHeadPositions positions;
    archive.Exchange(positions.count);
    archive.Exchange(positions.charsetTablePosition);
    archive.Exchange(positions.textBase);
    return positions;
}

CompiledTextStatus CheckHead(const CFileHeader& head, size_t fileLength, int kind, uint32_t minimumVersion)
{
    // The order decides what is reported when several things are wrong: a file of another kind is
    // a wrong signature even if its size or version is wrong too.
    if (head.Signature() != CompiledTextSignature(kind))
        return CompiledTextStatus::WrongSignature;
    // The second condition makes sure the count and the two positions can be read next.
    if (head.m_size != fileLength || fileLength < CTextHeader::kFixedSize)
        return CompiledTextStatus::WrongSize;
    if (head.m_formatVersion < minimumVersion)
        return CompiledTextStatus::OldVersion;
    return CompiledTextStatus::Ok;
}

CompiledTextStatus CheckPositions(const TextHeadPositions& positions, size_t fileLength)
{
    if (TablesEnd(positions.count) > fileLength)
        return CompiledTextStatus::WrongSize;
    // Both positions follow from the count, so only tables and texts that lie back to back in this
    // order are accepted.
    if (positions.charsetTablePosition != CharsetTableStart(positions.count) ||
        positions.textBase != TablesEnd(positions.count))
        return CompiledTextStatus::BadLayout;
    return CompiledTextStatus::Ok;
}

// The text at that offset from the base, up to its first zero byte or the end of the file.
std::string TextAt(std::span<const uint8_t> bytes, uint64_t start)
{
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(start);
    const auto end = std::find(begin, bytes.end(), uint8_t(0));
    return std::string(begin, end);
}

}  // namespace

void SetCompiledFileHeader(CFileHeader& head, std::string_view signature, uint32_t size, uint32_t compileCounter,
                           uint32_t contentVersion)
{
    SetFileHeaderFields(head, signature, size, GetCompiledFormatVersion(), compileCounter, contentVersion);
}

std::string_view CompiledTextSignature(int kind)
{
    switch (kind) {
    case 1:
        return "HLPVF1";
    case 2:
        return "ERRVF1";
    default:
        return "TXTVF1";
    }
}

std::string CompiledTextFileName(const std::string& projectTitle, int kind, int language)
{
    static constexpr char kLetters[] = {'t', 'h', 'e'};
    // Kinds other than 1 and 2 fall back to the first letter. Title "Plant" with kind 1 and
    // language 3 gives "plant.h03".
    const char letter = kLetters[kind == 1 || kind == 2 ? kind : 0];
    return LowerCaseName(platform::FormatText("%s.%c%02d", {StripExtension(projectTitle), letter, language}));
}

std::vector<uint8_t> BuildCompiledTextFile(const CFileHeader& head, const std::vector<CompiledText>& texts)
{
    // The placeholder head of the final length comes first; its second write after the
    // texts carries the offsets, the character sets and the size.
    CTextHeader textHead;
    // Sizes the tables before the first write, so the placeholder is as long as the final head and
    // the second write covers it exactly.
    textHead.Resize(texts.size());
    platform::Archive archive;
    textHead.Serialize(archive);
    archive.Flush();
    textHead.m_textBase = static_cast<uint32_t>(archive.Position());
    textHead.m_head = head;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Offsets count from the text base and include the zero bytes: for "ab" and "c" they are 0
        // and 3.
        textHead.m_offsets[i] = static_cast<uint32_t>(archive.Position() - textHead.m_textBase);
        textHead.m_charsets[i] = texts[i].charset;
        archive.WriteBytes({reinterpret_cast<const uint8_t*>(texts[i].bytes.data()), texts[i].bytes.size()});
        archive.WriteU8(0);
        // Checked after each text, so the next offset and the final size still fit their 32-bit
        // fields.
        if (archive.Size() > kMaxFileSize)
            throw platform::ArchiveError("compiled text file beyond 4 GiB");
    }
    // Replaces whatever size the caller's head carried.
    textHead.m_head.m_size = static_cast<uint32_t>(archive.Size());
    archive.Seek(0);
    textHead.Serialize(archive);
    return archive.TakeBytes();
}

CompiledTextFile ReadCompiledTextFile(std::span<const uint8_t> bytes, int kind, uint32_t minimumVersion)
{
    CompiledTextFile file;
    file.status = CompiledTextStatus::WrongSize;
    if (bytes.size() < CFileHeader::kSize)
        return file;
    platform::Archive archive(bytes);
    file.head.Serialize(archive);
    file.status = CheckHead(file.head, bytes.size(), kind, minimumVersion);
    if (file.status != CompiledTextStatus::Ok)
        return file;
    const TextHeadPositions positions = ReadPositions(archive);
    file.status = CheckPositions(positions, bytes.size());
    if (file.status != CompiledTextStatus::Ok)
        return file;

    // The text head includes the file head, so it is read again from the start, now that the count
    // is known to fit the file.
    archive.Seek(0);
    CTextHeader textHead;
    textHead.Serialize(archive);
    std::vector<CompiledText> texts(textHead.Count());
    for (size_t i = 0; i < texts.size(); ++i) {
        // Added in 64 bits, because the sum of two 32-bit values could wrap round and pass the
        // check below.
        const uint64_t start = uint64_t(textHead.m_textBase) + textHead.m_offsets[i];
        // A start equal to the file size is allowed and gives an empty text.
        if (start > bytes.size()) {
            file.status = CompiledTextStatus::BadLayout;
            return file;
        }
        texts[i].bytes = TextAt(bytes, start);
        texts[i].charset = textHead.m_charsets[i];
    }
    // Handed over only when all texts were read, so a bad offset halfway leaves the list empty.
    file.texts = std::move(texts);
    return file;
}

CompiledTextFile ReadCompiledTextFile(const std::filesystem::path& file, int kind, uint32_t minimumVersion)
{
    const platform::FileReadResult read = platform::ReadFileBytes(file);
    if (!read.ok)
        return {};
    return ReadCompiledTextFile(read.bytes, kind, minimumVersion);
}
