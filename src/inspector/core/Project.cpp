/*
 * Loads a project file and its text files, and answers lookups from them. Load reads the header
 * first, and its offsets and counts then locate the sections, fonts, messages and title, so the
 * other lookups depend on it. Small tables stay in memory, while the title, PLC messages, project
 * strings and help texts are read from disk at each request. ChangeLanguage ties the parts
 * together: it sets the global project language, redefines the fonts, swaps the three text lists
 * and then signals the result through the state bits and hooks.
 */
#include "inspector/core/Project.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "inspector/core/RuntimeFile.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TagValueFormat.h"

namespace {

constexpr uint32_t kFileHeadLength = 20;
// The head ends with the four-byte data offset at byte 38, so the offset table starts at byte 42.
constexpr uint32_t kTextHeadLength = 42;
constexpr uint32_t kHelpTextBuffer = 2000;
constexpr uint32_t kProjectStringLimit = 256;
constexpr int kFontSlots = 109;
constexpr int kLanguageStateBits = 512;
constexpr int kTextNotFound = 33;
constexpr int kNoFontMemory = 39;
constexpr int kLanguageSelected = 40;

// These three arrays are indexed by TextKind, so their order must follow that enumeration.
const char* const kTextSignatures[] = {"TXTVF1", "ERRVF1", "HLPVF1"};
const char* const kTextLetters[] = {"T", "E", "H"};
const char* const kTextNames[] = {"PROJECT TEXT", "ERROR TEXT", "HELP TEXT"};

// Returns the false of ShowFatalError, so that a loader can report and fail in one return
// statement.
bool FailFatally(int number, const std::string& argument)
{
    return ShowFatalError(ReportSystemMessage(number, argument));
}

bool SignatureMatches(const uint8_t* field, const char* signature)
{
    // The ninth byte stays zero and ends a signature that fills all eight. A shorter one such as
    // "PRJVF1" matches only if a zero byte follows it in the field; case is ignored.
    char stored[9] = {};
    std::memcpy(stored, field, 8);
    return strcasecmp(stored, signature) == 0;
}

}  // namespace

// Stops at the first failed check and sets the code to that reason; on success the code keeps its
// old value. The file is closed again on return, so callers open it themselves afterwards.
bool CProject::CheckFileHeader(const std::string& path, const char* signature, int& code, bool checkVersion)
{
    CRuntimeFile file;
    if (!file.Open(path, CRuntimeFile::Mode::Read)) {
        code = sysmsg::CannotRead;
        return false;
    }
    if (file.Length() < kFileHeadLength) {
        code = sysmsg::BadSize;
        return false;
    }
    uint8_t head[kFileHeadLength];
    if (!file.ReadAt(head, kFileHeadLength, 0)) {
        code = sysmsg::BadHeader;
        return false;
    }
    if (!SignatureMatches(head, signature)) {
        code = sysmsg::BadHeader;
        return false;
    }
    if (checkVersion && Word32At(head, header::kCompilerVersion) != header::kCompilerFormatVersion) {
        code = sysmsg::WrongCompiler;
        return false;
    }
    // The length recorded in the head must equal the real one, which catches a file that was cut
    // short or has grown.
    if (Word32At(head, header::kFileSize) != file.Length()) {
        code = sysmsg::BadSize;
        return false;
    }
    return true;
}

std::string CProject::ProjectFilePath(const std::string& projectName) const
{
    return g_baseDirectory + "APPL/" + projectName + ".VFX";
}

std::string CProject::TextFilePath(const std::string& projectName, TextKind kind, int language)
{
    char number[8];
    // Languages outside 0 to 99 fall back to 0, which also keeps the number at two digits:
    // language 3 gives ".T03" for project texts, language 120 gives ".T00".
    std::snprintf(number, sizeof number, "%02d", language >= 100 || language < 0 ? 0 : language);
    return g_baseDirectory + "APPL/TXT/" + projectName + "." + kTextLetters[kind] + number;
}

uint16_t CProject::HeaderWord(size_t offset) const
{
    // An offset whose word would pass the end of the header reads as 0, which callers treat as an
    // absent count or length.
    return offset + 2 <= m_header.size() ? Word16At(m_header.data(), offset) : 0;
}

uint32_t CProject::HeaderDword(size_t offset) const
{
    return offset + 4 <= m_header.size() ? Word32At(m_header.data(), offset) : 0;
}

bool CProject::OpenProjectFile(CRuntimeFile& file, std::array<uint8_t, header::kSize>& buffer,
                               const std::string& projectName) const
{
    const std::string path = ProjectFilePath(projectName);
    int code = 0;
    // A bad header is fatal, while a failure to open or read the file after the check is reported
    // as an ordinary message.
    if (!CheckFileHeader(path, "PRJVF1", code, true))
        return FailFatally(code, path);
    if (!file.Open(path, CRuntimeFile::Mode::Read)) {
        ReportSystemMessage(sysmsg::CannotRead, path);
        return false;
    }
    if (!file.ReadAt(buffer.data(), header::kSize, 0)) {
        file.Close();
        ReportSystemMessage(sysmsg::CannotRead, path);
        return false;
    }
    return true;
}

bool CProject::Load(const std::string& projectName, bool headerOnly)
{
    m_projectName = projectName;
    CRuntimeFile file;
    if (!OpenProjectFile(file, m_header, projectName))
        return false;
    // A header-only load leaves the sections of an earlier load as they are.
    if (headerOnly)
        return true;
    return LoadSections(file, ProjectFilePath(projectName));
}

bool CProject::LoadSections(CRuntimeFile& file, const std::string& path)
{
    m_fontList.clear();
    m_signalRecord.clear();
    m_dateTimeFormats.clear();
    m_levelTags.clear();
    bool read = true;
    // The read stands to the left of "&& read", so each section is attempted even after an earlier
    // one failed, and one message covers them all.
    if (HeaderWord(header::kFontListLength) != 0)
        read = file.ReadAllocAt(m_fontList, HeaderWord(header::kFontListLength), HeaderDword(header::kFontListOffset)) &&
               read;
    read = file.ReadAllocAt(m_signalRecord, header::kSignalRecordSize, HeaderDword(header::kSignalRecordOffset)) && read;
    const uint32_t formats = HeaderWord(header::kDateTimeFormatCount) * uint32_t{header::kDateTimeFormatSize};
    read = file.ReadAllocAt(m_dateTimeFormats, formats, HeaderDword(header::kDateTimeFormatsOffset)) && read;
    if (!read)
        return FailFatally(sysmsg::NoMemory, path);
    if (g_tagImage) {
        // The definitions must be loaded before the status index is built from them.
        if (!g_tagImage->LoadDefinitions(file, m_header.data()))
            return FailFatally(sysmsg::NoMemory, path);
        g_tagImage->BuildStatusIndex();
    }
    // The sections lie back to back: PLC messages, level tags, recipes, curve tag records.
    const uint32_t messages = HeaderDword(header::kMessageSectionOffset);
    const uint32_t levelTags = HeaderDword(header::kLevelTagsOffset);
    const uint32_t recipes = HeaderDword(header::kRecipesOffset);
    const uint32_t curveTags = HeaderDword(header::kGraphTagsOffset);
    if (levelTags < messages || levelTags > file.Length())
        return FailFatally(sysmsg::NoMemory, path);
    // The section's length is the distance to the next one: level tags at 5000 and recipes at 5600
    // give 600 bytes. The order is checked first, because the unsigned difference would otherwise
    // wrap to a huge length.
    if (recipes < levelTags || !file.ReadAllocAt(m_levelTags, recipes - levelTags, levelTags))
        return FailFatally(sysmsg::NoMemory, path);
    if (curveTags < recipes || curveTags > file.Length())
        return FailFatally(sysmsg::NoMemory, path);
    if (g_trendArchiveHolder != nullptr &&
        !g_trendArchiveHolder->CreateManager(file, HeaderWord(header::kGraphTagCount), curveTags,
                                             HeaderWord(header::kGraphBlockCount),
                                             HeaderDword(header::kGraphBlocksOffset)))
        return FailFatally(sysmsg::NoMemory, path);
    return true;
}

// The header and the project name stay, so lookups that reopen the project file still know where
// to read.
void CProject::Unload()
{
    if (g_tagImage) {
        g_tagImage->FreeDefinitions();
        g_tagImage->FreeValues();
    }
    if (g_trendArchiveHolder)
        g_trendArchiveHolder->DeleteManager();
    m_fontList.clear();
    m_dateTimeFormats.clear();
    m_levelTags.clear();
    FreeTexts();
    m_fontTable.clear();
    m_signalRecord.clear();
}

std::string CProject::DateTimeFormat(int index) const
{
    const size_t at = static_cast<size_t>(index) * header::kDateTimeFormatSize;
    // A negative index makes a huge offset in the line above, but the sign test rejects it before
    // the offset is used.
    if (index < 0 || at + header::kDateTimeFormatSize > m_dateTimeFormats.size())
        return {};
    return TextAt(m_dateTimeFormats.data() + at, header::kDateTimeFormatSize);
}

std::string CProject::GetProjectTitle() const
{
    // The file name serves as the title whenever the stored one is absent or cannot be read.
    std::string title = m_projectName + ".VFX";
    CRuntimeFile file;
    const uint16_t length = HeaderWord(header::kTitleLength);
    std::vector<uint8_t> bytes;
    if (length != 0 && file.Open(ProjectFilePath(m_projectName), CRuntimeFile::Mode::Read) &&
        file.ReadAllocAt(bytes, length, HeaderDword(header::kTitleOffset)))
        title = TextAt(bytes.data(), bytes.size());
    return title;
}

bool CProject::GetPlcMessageText(int messageType, int messageNumber, std::string& text) const
{
    const uint32_t count = HeaderWord(header::kMessageTextCount);
    CRuntimeFile file;
    if (count == 0 || !file.Open(ProjectFilePath(m_projectName), CRuntimeFile::Mode::Read))
        return false;
    std::vector<uint8_t> table;
    if (!file.ReadAllocAt(table, count * 8, HeaderDword(header::kMessageTextsOffset)))
        return false;
    for (uint32_t entry = 0; entry < count; ++entry) {
        const uint8_t* at = table.data() + entry * 8;
        // An entry takes eight bytes: the message number in bytes 0 and 1, the type in byte 2, the
        // text length less one in byte 3, and the text's file offset from byte 4.
        if (Word16At(at, 0) != messageNumber || at[2] != messageType)
            continue;
        std::vector<uint8_t> bytes;
        // A stored length of 19 reads 20 bytes, so one byte can describe texts of 1 to 256 bytes.
        if (!file.ReadAllocAt(bytes, at[3] + 1u, Word32At(at, 4)))
            return false;
        text = TextAt(bytes.data(), bytes.size());
        return true;
    }
    // The text is filled although the result is false; the earlier failures leave it untouched.
    text = "Unknown message type";
    return false;
}

std::string CProject::ReadProjectString(uint32_t offset) const
{
    const uint32_t size = HeaderDword(header::kFileSize);
    CRuntimeFile file;
    if (offset >= size || !file.Open(ProjectFilePath(m_projectName), CRuntimeFile::Mode::Read))
        return {};
    std::vector<uint8_t> bytes;
    // Reads 256 bytes or what is left of the file: with a size of 1000, offset 900 reads 100
    // bytes. The offset test above keeps the subtraction from wrapping.
    const uint32_t wanted = size - offset < kProjectStringLimit ? size - offset : kProjectStringLimit;
    if (file.Seek(offset))
        file.ReadAlloc(bytes, wanted);
    return TextAt(bytes.data(), bytes.size());
}

// Builds the list in a local variable and moves it out at the very end, so a failure leaves the
// caller's list unchanged. Project and error texts are kept in memory as one block; for help texts
// just the offsets are kept, and ReadHelpText fetches the text itself.
bool CProject::ReadTextList(const std::string& path, TextKind kind, STextList& list) const
{
    int code = 0;
    if (!CheckFileHeader(path, kTextSignatures[kind], code, true)) {
        ReportSystemMessage(code, path);
        return false;
    }
    CRuntimeFile file;
    uint8_t head[kTextHeadLength];
    if (!file.Open(path, CRuntimeFile::Mode::Read) || !file.ReadAt(head, kTextHeadLength, 0)) {
        ReportSystemMessage(sysmsg::CannotRead, path);
        return false;
    }
    STextList read;
    read.count = Word16At(head, 32);
    read.dataOffset = Word32At(head, 38);
    std::vector<uint8_t> table;
    if (!file.ReadAllocAt(table, read.count * 4u, kTextHeadLength)) {
        ReportSystemMessage(sysmsg::NoMemory, path);
        return false;
    }
    read.offsets.resize(read.count);
    for (uint16_t i = 0; i < read.count; ++i)
        read.offsets[i] = Word32At(table.data(), i * 4u);
    if (kind != kHelpTexts) {
        if (read.dataOffset > file.Length() ||
            !file.ReadAllocAt(read.block, static_cast<uint32_t>(file.Length() - read.dataOffset), read.dataOffset)) {
            ReportSystemMessage(sysmsg::NoMemory, path);
            return false;
        }
        // Every text must end inside the block, so that a lookup always finds its zero byte.
        for (uint32_t offset : read.offsets) {
            // One zero at the end of the block is enough for all texts, since a text that starts
            // inside the block reaches it at the latest. GetText relies on this when it returns a
            // bare pointer.
            if (offset >= read.block.size() || read.block.back() != 0) {
                ReportSystemMessage(sysmsg::BadSize, path);
                return false;
            }
        }
    }
    list = std::move(read);
    return true;
}

bool CProject::LoadTexts(const std::string& projectName, int language, TextKind kind)
{
    // The old list is dropped first, so a failed load leaves this kind empty, unlike
    // ChangeLanguage, which keeps the old texts.
    m_texts[kind] = STextList{};
    return ReadTextList(TextFilePath(projectName, kind, language), kind, m_texts[kind]);
}

bool CProject::LoadProjectTexts(const std::string& projectName, int language)
{
    return LoadTexts(projectName, language, kProjectTexts);
}

bool CProject::LoadErrorTexts(const std::string& projectName, int language)
{
    return LoadTexts(projectName, language, kErrorTexts);
}

bool CProject::LoadHelpTexts(const std::string& projectName, int language)
{
    return LoadTexts(projectName, language, kHelpTexts);
}

void CProject::FreeTexts()
{
    for (STextList& list : m_texts)
        list = STextList{};
}

bool CProject::GetText(const STextList& list, int n, const char* name, const char*& text) const
{
    if (n < 0 || n >= list.count) {
        ReportSystemMessage(kTextNotFound, name, n);
        return false;
    }
    // The pointer leads into the list's own block and is valid until that kind of text is loaded
    // again, replaced or freed.
    text = reinterpret_cast<const char*>(list.block.data() + list.offsets[static_cast<size_t>(n)]);
    return true;
}

bool CProject::GetProjectText(int n, const char*& text) const
{
    return GetText(m_texts[kProjectTexts], n, kTextNames[kProjectTexts], text);
}

bool CProject::GetErrorText(int n, const char*& text) const
{
    return GetText(m_texts[kErrorTexts], n, kTextNames[kErrorTexts], text);
}

std::string CProject::GetProjectTextLine(int n) const
{
    const char* text = nullptr;
    if (!GetProjectText(n, text))
        return {};
    const std::string line = text;
    // Cuts at the first carriage return; without one, npos keeps the whole text.
    return line.substr(0, line.find('\r'));
}

// The offsets come from the loaded help list but the path from the arguments, so project and
// language must be those the list was loaded with. The text is left in g_sharedText, which the
// next call overwrites.
bool CProject::ReadHelpText(const std::string& projectName, int n, int language) const
{
    const STextList& help = m_texts[kHelpTexts];
    if (n < 0 || n >= help.count) {
        ReportSystemMessage(kTextNotFound, kTextNames[kHelpTexts], n);
        return false;
    }
    const std::string path = TextFilePath(projectName, kHelpTexts, language);
    CRuntimeFile file;
    if (!file.Open(path, CRuntimeFile::Mode::Read)) {
        ReportSystemMessage(sysmsg::CannotRead, path);
        return false;
    }
    // Added in 64 bits, because the sum of two 32-bit offsets could wrap and pass the length check
    // below.
    const uint64_t position = uint64_t{help.offsets[static_cast<size_t>(n)]} + help.dataOffset;
    if (position >= file.Length()) {
        ReportSystemMessage(sysmsg::BadSize, path);
        return false;
    }
    std::vector<uint8_t> bytes;
    if (file.Seek(static_cast<uint32_t>(position)))
        file.ReadAlloc(bytes, kHelpTextBuffer);
    // The buffer keeps its last byte for the terminator.
    g_sharedText = TextAt(bytes.data(), bytes.size() < kHelpTextBuffer ? bytes.size() : kHelpTextBuffer - 1);
    return true;
}

bool CProject::LoadLanguageInfo(int language)
{
    // The limit of 99 matches the two digits in the names of the text files.
    if (language < 0 || language >= HeaderWord(header::kLanguageCount) || language > 99)
        return false;
    const std::string path = ProjectFilePath(m_projectName);
    int code = 0;
    if (!CheckFileHeader(path, "PRJVF1", code, true)) {
        ReportSystemMessage(code, path);
        return false;
    }
    CRuntimeFile file;
    if (!file.Open(path, CRuntimeFile::Mode::Read) ||
        !file.ReadAt(m_languageInfo.data(), 2, HeaderDword(header::kLanguageInfoOffset) + 2u * static_cast<uint32_t>(language))) {
        ReportSystemMessage(sysmsg::CannotRead, path);
        return false;
    }
    m_fontTable.clear();
    const uint32_t length = HeaderWord(header::kFontTableLength);
    // The languages' font tables have equal length and lie one after another: at 40 bytes each,
    // the table of language 2 starts 80 bytes in.
    if (!file.ReadAllocAt(m_fontTable, length, HeaderDword(header::kFontTablesOffset) + static_cast<uint32_t>(language) * length)) {
        ReportSystemMessage(sysmsg::NoMemory, path);
        return false;
    }
    return true;
}

int CProject::GetFontIndex(int slot) const
{
    // A slot outside the table gets the language's default font; a slot inside it gets 0 when the
    // table is not loaded that far.
    if (slot < 0 || slot >= HeaderWord(header::kFontTableLength))
        return m_languageInfo[1];
    return static_cast<size_t>(slot) < m_fontTable.size() ? m_fontTable[static_cast<size_t>(slot)] : 0;
}

const uint8_t* CProject::FontRecord(int font) const
{
    // Records are chained by their length in 16-bit words; a walk never leaves the list.
    size_t at = 0;
    for (int walked = 0; walked < font; ++walked) {
        const uint16_t words = Word16At(m_fontList, at);
        // A length of zero would keep the walk on the same record, so it ends the search.
        if (words == 0)
            return nullptr;
        at += words * 2u;
    }
    // Three words are the least a record may have, since its fields are read up to byte 5. The
    // whole record must also lie inside the list, because the caller takes the face name from its
    // stated length.
    if (at + 6 > m_fontList.size() || Word16At(m_fontList, at) < 3 || at + Word16At(m_fontList, at) * 2u > m_fontList.size())
        return nullptr;
    return m_fontList.data() + at;
}

bool CProject::DefineFontOfSlot(int slot)
{
    const int font = GetFontIndex(slot);
    const uint8_t* record = font < kFontSlots ? FontRecord(font) : nullptr;
    // A slot without a usable record is skipped, and true lets the loop in DefineProjectFonts go
    // on to the next one.
    if (!record)
        return true;
    // The face name fills the record from byte 5 on: a record of 10 words leaves 20 - 5 = 15 bytes
    // for it.
    const std::string face = TextAt(record + 5, Word16At(record, 0) * 2u - 5);
    m_fontTarget->DefineFont(font, face, record[4], record[2]);
    if (m_fontTarget->ErrorCode() == 6) {
        ReportSystemMessage(sysmsg::CannotRead, face);
        return false;
    }
    if (m_fontTarget->ErrorCode() == 4) {
        ReportSystemMessage(kNoFontMemory);
        return false;
    }
    return true;
}

int CProject::DefineProjectFonts()
{
    // Must run before the slots are defined, because GetFontIndex reads the table and the default
    // font loaded here.
    LoadLanguageInfo(g_projectLanguage);
    if (!m_fontTarget)
        return 1;
    m_fontTarget->DeleteFont(0);
    // Runs one slot past the table on purpose of its bound: with 40 entries, slot 40 is out of
    // range for GetFontIndex, which returns the default font, so that font is defined too.
    for (int slot = 0; slot <= HeaderWord(header::kFontTableLength); ++slot)
        if (!DefineFontOfSlot(slot))
            break;
    m_fontTarget->SelectFont(0);
    return 1;
}

// Clears the old language's state bit before setting the new one: a change from 0 to 2 writes 0 to
// bit 512 and then 1 to bit 514. After a failed change both languages are the same, and the bit
// ends up set again.
void CProject::SignalLanguage(int oldLanguage)
{
    if (g_tagImage)
        g_tagImage->SetValue(CTagImage::kStateBit, static_cast<uint16_t>(kLanguageStateBits + oldLanguage), 0);
    if (m_hooks.storeLanguage)
        m_hooks.storeLanguage(g_projectLanguage);
    if (g_tagImage)
        g_tagImage->SetValue(CTagImage::kStateBit, static_cast<uint16_t>(kLanguageStateBits + g_projectLanguage), 1);
    if (m_hooks.setUserLanguage)
        m_hooks.setUserLanguage(g_projectLanguage);
}

void CProject::ChangeLanguage(int newLanguage, int currentLanguage)
{
    if (newLanguage == currentLanguage)
        return;
    // Set before the fonts are defined, since DefineProjectFonts takes the language from this
    // global.
    g_projectLanguage = static_cast<uint8_t>(newLanguage);
    // The message stays on the screen like the start-up's, while the change replaces the mask.
    g_initPhase = true;
    g_initDrawPhase = true;
    ReportSystemMessage(kLanguageSelected, {}, newLanguage);
    g_initPhase = false;
    g_initDrawPhase = false;
    DefineProjectFonts();
    // Each kind is read completely before it replaces the loaded one; a kind that fails
    // keeps the old language's texts, and the old language stays the project language.
    for (TextKind kind : {kErrorTexts, kProjectTexts, kHelpTexts}) {
        STextList read;
        if (ReadTextList(TextFilePath(m_projectName, kind, newLanguage), kind, read))
            m_texts[kind] = std::move(read);
        else
            g_projectLanguage = static_cast<uint8_t>(currentLanguage);
    }
    // Comes after the text loop, which may have put the old language back, so the bits and hooks
    // report the language that finally holds.
    SignalLanguage(currentLanguage);
    if (m_hooks.reloadMask)
        m_hooks.reloadMask();
}

void CProject::FormatNumber(int32_t value, int format, bool leadingZeros, int size, int width, int8_t decimals,
                            std::string& text)
{
    // The formatted number replaces what the text held before.
    text = FormatTagValue(value, format, leadingZeros, size, width, decimals);
}
