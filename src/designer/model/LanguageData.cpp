/*
 * Loads, repairs and saves the table of language entries. Loading finds a file, reads it into a
 * separate table through Serialize, moves the result over and then brings the entry count to 100.
 * Serialize handles both directions and leaves in m_compareResult how the file's version relates
 * to the current one; the loader decides by it whether to keep the entries read or build defaults.
 * A declined or converted file is also noted in the load state of the model context.
 */
#include "designer/model/LanguageData.h"

#include <new>
#include <span>
#include <utility>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

VANTREL_REGISTER_SERIALIZABLE(CLanguageData)

namespace {

constexpr int kLoadStateDeclined = 2;
constexpr int kLoadStateConverted = 4;

std::string DefaultLanguageName(size_t index)
{
    return FormatResString(1600, {static_cast<int>(index)});
}

// The bytes of the existing file of that path, found whatever its case.
bool ReadExistingFile(const std::string& path, std::string& found, std::vector<uint8_t>& bytes)
{
    if (path.empty())
        return false;
    // The path is handed out even when the read below fails; the bytes change only on success.
    found = platform::ResolvePath(path);
    if (found.empty())
        return false;
    platform::FileReadResult read = platform::ReadFileBytes(found);
    if (!read.ok)
        return false;
    bytes = std::move(read.bytes);
    return true;
}

}  // namespace

CLanguageData::CLanguageData() = default;
CLanguageData::~CLanguageData() = default;
CLanguageData::CLanguageData(CLanguageData&&) noexcept = default;
CLanguageData& CLanguageData::operator=(CLanguageData&&) noexcept = default;

void CLanguageData::Serialize(platform::Archive& archive)
{
    // What is written always matches the layout of the version written.
    if (archive.IsStoring())
        m_version = CVersion(kMajor, kMinor);
    m_version.Serialize(archive);
    // Has to come before the entries are read, since they are read under the table's version.
    if (archive.IsLoading())
        archive.SetFileVersion(m_version.m_major, m_version.m_minor);

    // A 1.9 file has no options field, so nothing may be consumed for it; in a 1.10 file the field
    // follows the version directly. Storing has set 1.11 above and so always writes it.
    if (m_version.m_major == 0 || m_version.m_minor <= 9)
        m_options = 0;
    else
        archive.Exchange(m_options);

    // Here -1 means that the version read is newer than 1.11 and 0 that it is the same.
    m_compareResult = CompareVersion(m_version, kMajor, kMinor);
    if (archive.IsLoading())
        archive.SetVersionCode(m_compareResult);
    if (archive.IsStoring()) {
        archive.WriteObjectArray(m_languages);
        return;
    }
    if (m_compareResult != -1) {
        // Read into a local list and checked first, so a missing entry throws before m_languages
        // is touched. The lookups rely on entries not being null.
        std::vector<std::unique_ptr<COneLanguage>> read = archive.ReadObjectArray<COneLanguage>();
        for (const auto& language : read)
            if (!language)
                throw platform::ArchiveError("language table: an entry is missing");
        m_languages = std::move(read);
        return;
    }
    const int major = m_version.m_major;
    const int minor = m_version.m_minor;
    // Reached only when loading a newer file. The path shown is the one LoadLanguages put into
    // m_path before the call.
    const int answer = MessageBoxById(370, {m_path, major, minor},
                                      platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion);
    // The answer decides only about the load state; the languages stay unread either way.
    if (answer == platform::MessageResult::No)
        GetModelContext().SetLoadState(kLoadStateDeclined);
}

void CLanguageData::RemoveAll()
{
    m_languages.clear();
}

void CLanguageData::PadOrCutTo100(bool defaultFonts)
{
    // The current size is the index of the entry about to be added, so a table of 40 gets its
    // first new entry named for language 40.
    while (m_languages.size() < kLanguageCount) {
        auto language = std::make_unique<COneLanguage>();
        language->m_name = DefaultLanguageName(m_languages.size());
        // In an empty table the first entry gets the default fonts and, without the flag, the
        // other 99 copy them from it.
        if (m_languages.empty() || defaultFonts)
            language->SetDefaultFonts();
        else
            language->m_fontNumbers = m_languages.front()->m_fontNumbers;
        m_languages.push_back(std::move(language));
    }
    // Can only shorten the list at this point: of 130 entries the last 30 are deleted.
    m_languages.resize(kLanguageCount);
}

void CLanguageData::NormalizeCount(bool defaultFonts)
{
    // New entries copy entry 0's slots, which the loop below resets with the flag anyway.
    PadOrCutTo100(false);
    // Entries that were already there lose their name and settings too, unlike in PadOrCutTo100.
    for (size_t i = 0; i < kLanguageCount; ++i) {
        COneLanguage& language = *m_languages[i];
        language.m_name = DefaultLanguageName(i);
        language.ResetSettings();
        if (defaultFonts)
            language.SetDefaultFonts();
    }
}

// Takes over what a load produced. Without the languages the present entries stay, for
// NormalizeCount to reset; m_path is not carried over.
void CLanguageData::Take(CLanguageData&& read, bool withLanguages)
{
    m_version = read.m_version;
    m_options = read.m_options;
    m_compareResult = read.m_compareResult;
    if (withLanguages)
        m_languages = std::move(read.m_languages);
}

void CLanguageData::LoadLanguages(const std::string& path)
{
    std::string file;
    std::vector<uint8_t> bytes;
    // The program table is tried only when the first file is missing or unreadable. Whichever is
    // read leaves its path in file, which the messages show.
    if (!ReadExistingFile(path, file, bytes) &&
        !ReadExistingFile(GetModelContext().GetProgramDir() + kProgramTableName, file, bytes)) {
        NormalizeCount(true);
        return;
    }

    // A separate table takes the read, so an exception from Serialize leaves this one untouched.
    CLanguageData read;
    read.m_path = file;
    platform::Archive archive{std::span<const uint8_t>(bytes)};
    try {
        read.Serialize(archive);
    } catch (const std::bad_alloc&) {
        // Callers take a table that exhausts memory as the damaged file it is.
        throw platform::ArchiveError("language table: more than memory can hold");
    }
    const bool newer = read.m_compareResult == -1;
    Take(std::move(read), !newer);

    if (newer) {
        // Only a load state of 0 is replaced, so a state set earlier survives.
        NormalizeCount(true);
    } else if (m_compareResult != 0 && GetModelContext().GetLoadState() == 0) {
        GetModelContext().SetLoadState(kLoadStateConverted);
    }
    // Concerns only tables read from a file, because NormalizeCount has already made 100 entries
    // for a newer one.
    if (m_languages.size() != kLanguageCount) {
        MessageBoxById(354, file, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        // Every part of the program takes entry i for language i of 0 to 99.
        PadOrCutTo100(false);
    }
}

int CLanguageData::SaveLanguages(const std::string& path)
{
    m_version = CVersion(kMajor, kMinor);
    platform::Archive archive;
    Serialize(archive);
    const std::string target = platform::ResolvePathForWriting(path);
    // The table lies beside the project file: a link there leading elsewhere is not written through.
    if (!platform::WriteStaysInside(GetDirectoryPart(target), target))
        return 0;
    return platform::WriteFileBytes(target, archive.Bytes()).ok ? 1 : 0;
}

// The pointer stays owned by the table and becomes invalid once its entry is removed or the list
// replaced.
COneLanguage* CLanguageData::GetLanguage(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_languages.size())
        return nullptr;
    return m_languages[static_cast<size_t>(index)].get();
}

std::string CLanguageData::GetLanguageName(int index) const
{
    const COneLanguage* language = GetLanguage(index);
    return language ? language->m_name : std::string();
}

std::string GetLanguageName(const CLanguageData& table, int index)
{
    return table.GetLanguageName(index);
}
