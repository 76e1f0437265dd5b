#include "designer/model/CompiledTextFiles.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/NameCase.h"
#include "designer/model/TextHeader.h"
#include "designer/model/TextListOperations.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/FolderLookup.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"

namespace {

constexpr uint64_t kMaxFileSize = std::numeric_limits<uint32_t>::max();
// The head's count word.
constexpr size_t kMaxCompiledTexts = std::numeric_limits<uint16_t>::max();

uint64_t TablesEnd(uint64_t count)
{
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
    if (head.Signature() != CompiledTextSignature(kind))
        return CompiledTextStatus::WrongSignature;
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
    if (positions.charsetTablePosition != CharsetTableStart(positions.count) ||
        positions.textBase != TablesEnd(positions.count))
        return CompiledTextStatus::BadLayout;
    return CompiledTextStatus::Ok;
}

// The text at that offset from the base, up to its first zero byte or the end of the file.
size_t TextLengthAt(std::span<const uint8_t> bytes, uint64_t start)
{
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(start);
    return static_cast<size_t>(std::find(begin, bytes.end(), uint8_t(0)) - begin);
}

std::string TextAt(std::span<const uint8_t> bytes, uint64_t start)
{
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(start);
    return std::string(begin, begin + static_cast<std::ptrdiff_t>(TextLengthAt(bytes, start)));
}

constexpr unsigned kErrorStyle = platform::MessageStyle::Ok | platform::MessageStyle::IconError;
constexpr unsigned kWarningStyle = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;
constexpr int kLanguageCount = 100;

void AddInfoLine(platform::CompileLog* log, const std::string& text)
{
    if (log)
        log->AddInfoLine(text);
}

int NumberAt(const TextList& texts, size_t i)
{
    return texts[i] ? texts[i]->m_number : COneText::kNoNumber;
}

// The position of a text with that number that may still be moved to position i; -1 when
// none. The whole list is searched: a text may stand before i when an earlier position
// wanted a number the language lacks. Positions before i that already hold their own
// number of the order list stay where they are.
int FindMovableText(const TextList& texts, const std::vector<uint16_t>& order, size_t i, int number)
{
    for (size_t j = 0; j < texts.size(); ++j) {
        if (j == i || NumberAt(texts, j) != number)
            continue;
        if (j < i && NumberAt(texts, j) == order[j])
            continue;
        return static_cast<int>(j);
    }
    return -1;
}

// Puts the text of language 0's number at position i into place. False when the language
// has no text of that number.
bool BringIntoOrder(TextList& texts, const std::vector<uint16_t>& order, size_t i, int& changeFlag)
{
    const int wanted = order[i];
    if (NumberAt(texts, i) == wanted)
        return true;
    const int j = FindMovableText(texts, order, i, wanted);
    if (j < 0)
        return false;
    std::swap(texts[i], texts[static_cast<size_t>(j)]);
    // A language that must be brought in line stays marked for it.
    if (changeFlag != TextExportChange::Count)
        changeFlag = TextExportChange::Reordered;
    return true;
}

void CheckTab(platform::CompileLog* log, const COneText& text, const std::string& kindName, int language)
{
    if (text.m_text.find('\t') == std::string::npos)
        return;
    ReportMessage(log, FormatResString(970, {kindName, text.m_number, language}), kWarningStyle);
}

// Each font slot the edited language's text of that number is shown in, as the language
// being written fills it: a font of another character set than the text's is reported.
void CheckFonts(platform::CompileLog* log, const COneText& text, int kind, int language,
                const CompiledTextProject& project)
{
    if (language == project.editedLanguage || text.m_number == 0 || !project.editedLists || !project.languages ||
        !project.funcs)
        return;
    const COneText* edited = FindTextByNumber(text.m_number, (*project.editedLists)[static_cast<size_t>(kind)]);
    if (!edited)
        return;
    for (unsigned slot : edited->m_references) {
        const int fontNumber = GetLanguageFontNumber(*project.languages, static_cast<int>(slot), language);
        const COneFont* font = nullptr;
        FindCatalogFontIndex(project.funcs, fontNumber, nullptr, &font);
        if (!font || font->m_charset == text.m_charset)
            continue;
        ReportMessage(log,
                      FormatResString(808, {GetLanguageName(*project.languages, language), text.m_number,
                                            project.funcs->GetCharsetName(text.m_charset, false),
                                            font->m_displayName,
                                            project.funcs->GetCharsetName(font->m_charset, false)}),
                      kWarningStyle);
    }
}

CompiledText EntryOf(const COneText& text)
{
    return {text.m_text, static_cast<uint16_t>(text.m_charset)};
}

// The language's three lists from its text file; a file that cannot be read or is
// damaged is reported into the log.
bool LoadLanguageForExport(platform::CompileLog* log, const std::string& path, TextListSet& lists)
{
    const platform::FileReadResult read = platform::ReadFileBytes(path);
    if (!read.ok) {
        ReportMessage(log, FormatResString(107, {path}), kErrorStyle);
        return false;
    }
    try {
        platform::Archive archive{std::span<const uint8_t>(read.bytes)};
        return SerializeTextLists(archive, lists[0], lists[1], lists[2]) == 1;
    } catch (const platform::ArchiveError&) {
        ReportMessage(log, FormatResString(16101, {path}), kErrorStyle);
        return false;
    } catch (const std::bad_alloc&) {
        // Counts that fit the file may still ask for more memory than there is: damage too.
        ReportMessage(log, FormatResString(16101, {path}), kErrorStyle);
        return false;
    }
}

void SaveLanguageForExport(platform::CompileLog* log, const std::string& path, TextListSet& lists)
{
    platform::FileWriteResult written;
    try {
        platform::Archive archive;
        SerializeTextLists(archive, lists[0], lists[1], lists[2]);
        written = platform::WriteFileBytes(path, archive.Bytes());
    } catch (const platform::ArchiveError& error) {
        written.error = error.what();
    }
    if (!written.ok)
        ReportMessage(log, FormatResString(120, {path}), kErrorStyle);
}

int KindOf(int kind)
{
    return kind == 1 || kind == 2 ? kind : 0;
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
    const char letter = kLetters[kind == 1 || kind == 2 ? kind : 0];
    return LowerCaseName(platform::FormatText("%s.%c%02d", {StripExtension(projectTitle), letter, language}));
}

std::vector<uint8_t> BuildCompiledTextFile(const CFileHeader& head, const std::vector<CompiledText>& texts)
{
    // The placeholder head of the final length comes first; its second write after the
    // texts carries the offsets, the character sets and the size.
    CTextHeader textHead;
    textHead.Resize(texts.size());
    platform::Archive archive;
    textHead.Serialize(archive);
    archive.Flush();
    textHead.m_textBase = static_cast<uint32_t>(archive.Position());
    textHead.m_head = head;
    for (size_t i = 0; i < texts.size(); ++i) {
        textHead.m_offsets[i] = static_cast<uint32_t>(archive.Position() - textHead.m_textBase);
        textHead.m_charsets[i] = texts[i].charset;
        archive.WriteBytes({reinterpret_cast<const uint8_t*>(texts[i].bytes.data()), texts[i].bytes.size()});
        archive.WriteU8(0);
        if (archive.Size() > kMaxFileSize)
            throw platform::ArchiveError("compiled text file beyond 4 GiB");
    }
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

    archive.Seek(0);
    CTextHeader textHead;
    textHead.Serialize(archive);
    std::vector<CompiledText> texts(textHead.Count());
    // Offsets may share a text, but a file never holds more text than its own length:
    // entries that all point at one long text would otherwise copy it once per entry.
    uint64_t textBytes = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const uint64_t start = uint64_t(textHead.m_textBase) + textHead.m_offsets[i];
        if (start > bytes.size()) {
            file.status = CompiledTextStatus::BadLayout;
            return file;
        }
        textBytes += TextLengthAt(bytes, start);
        if (textBytes > bytes.size()) {
            file.status = CompiledTextStatus::BadLayout;
            return file;
        }
        texts[i].bytes = TextAt(bytes, start);
        texts[i].charset = textHead.m_charsets[i];
    }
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

int WriteLanguageTextFiles(platform::CompileLog* log, const std::string& applFolder, const std::string& projectTitle,
                           int kind, int language, uint32_t compileCounter, TextList& texts,
                           std::vector<uint16_t>& order, int& changeFlag, const CompiledTextProject& project)
{
    kind = KindOf(kind);
    if (language != 0 && order.size() != texts.size()) {
        changeFlag = TextExportChange::Count;
        ReportMessage(log, FormatResString(463, {LoadTextKindName(kind), language, texts.size(), order.size()}),
                      kErrorStyle);
        return 0;
    }
    if (language == 0)
        order.clear();
    const std::string kindName = LoadTextKindName(kind);
    if (texts.size() > kMaxCompiledTexts) {
        ReportMessage(log, FormatResString(42300, {kindName, language, texts.size()}), kErrorStyle);
        return 0;
    }

    std::vector<CompiledText> entries;
    entries.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (language == 0) {
            order.push_back(static_cast<uint16_t>(NumberAt(texts, i)));
        } else if (!BringIntoOrder(texts, order, i, changeFlag)) {
            // The entry still gets a zero-terminated text of its own, and the language's
            // text file is brought in line afterwards.
            entries.push_back({});
            changeFlag = TextExportChange::Count;
            continue;
        }
        if (!texts[i]) {
            entries.push_back({});
            continue;
        }
        CheckTab(log, *texts[i], kindName, language);
        CheckFonts(log, *texts[i], kind, language, project);
        entries.push_back(EntryOf(*texts[i]));
    }

    CFileHeader head;
    SetCompiledFileHeader(head, CompiledTextSignature(kind), 0, compileCounter, 0);
    const std::string path = platform::ResolvePathForWriting(platform::WithTrailingSlash(applFolder) + "txt/" +
                                                             CompiledTextFileName(projectTitle, kind, language));
    platform::FileWriteResult written;
    try {
        written = platform::WriteFileBytes(path, BuildCompiledTextFile(head, entries));
    } catch (const platform::ArchiveError& error) {
        // Texts beyond what the head's size word can describe.
        written.error = error.what();
    }
    if (!written.ok) {
        ReportMessage(log, FormatResString(120, {path}), kErrorStyle);
        return 0;
    }
    AddInfoLine(log, FormatResString(193, {entries.size(), kindName}));
    return static_cast<int>(entries.size());
}

void ExportTexts(platform::CompileLog* log, const std::string& projectDir, const std::string& projectTitle,
                 const std::string& shortTitle, const std::string& applFolder, uint32_t compileCounter,
                 const CompiledTextProject& project)
{
    std::array<std::vector<uint16_t>, kTextListKinds> orders;
    std::array<size_t, kTextListKinds> firstCounts{};
    bool haveFirstCounts = false;
    // Most languages have no file: the folder is listed once, not once for each.
    const platform::FolderLookup folder(projectDir);
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::string path = folder.Resolve(LanguageTextFilePath(projectDir, projectTitle, language));
        if (path.empty())
            continue;
        AddInfoLine(log, "\t" + (project.languages ? GetLanguageName(*project.languages, language) : std::string()));
        TextListSet lists;
        if (!LoadLanguageForExport(log, path, lists))
            continue;
        if (!haveFirstCounts) {
            for (size_t kind = 0; kind < kTextListKinds; ++kind)
                firstCounts[kind] = lists[kind].size();
            haveFirstCounts = true;
        }

        int changeFlag = TextExportChange::None;
        for (size_t kind = 0; kind < kTextListKinds; ++kind) {
            const int count = WriteLanguageTextFiles(log, applFolder, shortTitle, static_cast<int>(kind), language,
                                                     compileCounter, lists[kind], orders[kind], changeFlag, project);
            if (static_cast<size_t>(count) != firstCounts[kind])
                ReportMessage(log, FormatResString(1612, {LoadTextKindName(static_cast<int>(kind)), language}),
                              kErrorStyle);
        }

        if (changeFlag == TextExportChange::Count && project.editedLists && project.editedListsComplete)
            for (size_t kind = 0; kind < kTextListKinds; ++kind)
                AlignTextNumbers((*project.editedLists)[kind], lists[kind]);
        if (changeFlag != TextExportChange::None)
            SaveLanguageForExport(log, path, lists);
    }
}
