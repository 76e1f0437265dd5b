#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneLanguage.h"
#include "designer/model/Version.h"
#include "platform/Serializable.h"

// The table of the project's 100 languages; entry i is language number i. The project
// folder keeps it as "<title>.lng", the program folder as LANGUAGE.CFG, the default of
// new projects; both have this format. The table owns its entries.
class CLanguageData : public platform::Serializable {
    VANTREL_SERIALIZABLE(CLanguageData)

    // The version this system writes.
    static constexpr uint16_t kMajor = 1;
    static constexpr uint16_t kMinor = 11;
    static constexpr size_t kLanguageCount = 100;
    // Options: the enhanced language settings are in use.
    static constexpr int32_t kEnhancedSettings = 0x1;
    // The default table of the program folder.
    static constexpr const char* kProgramTableName = "LANGUAGE.CFG";

    // Version 1.11, options 0, no languages.
    CLanguageData();
    ~CLanguageData() override;
    CLanguageData(const CLanguageData&) = delete;
    CLanguageData& operator=(const CLanguageData&) = delete;
    CLanguageData(CLanguageData&&) noexcept;
    CLanguageData& operator=(CLanguageData&&) noexcept;

    // The version record; the options from 1.10 on (older files give 0); then, unless the
    // file is newer than 1.11, the languages as an object array read under the table's
    // version. Storing always writes 1.11. A newer file leaves the languages unread and
    // asks message 370 (Yes/No) with the file's path and version; No sets the project
    // load state to 2 (declined). Truncated or malformed input, a missing entry among
    // them, throws platform::ArchiveError.
    void Serialize(platform::Archive& archive) override;

    // Deletes every entry.
    void RemoveAll();
    // Brings the table to 100 entries (new ones take entry 0's font slots, or the default
    // ones in an empty table) and gives every entry the name "Language NN" (message
    // 1600), flags 0, font slot 0 and size 12; with the flag the font slots become the
    // default ones, without they are kept.
    void NormalizeCount(bool defaultFonts);

    // Reads the table of that path, else LANGUAGE.CFG of the program folder (both found
    // whatever their case), else builds the default table (NormalizeCount with default
    // fonts) without a message. A newer file is replaced by the default table; an older
    // one sets a project load state of 0 to 4 (converted). A table not of 100 languages
    // shows message 354 with the path and is then padded to 100 or cut, keeping every
    // entry read. A damaged file throws platform::ArchiveError and leaves the table as
    // it was.
    void LoadLanguages(const std::string& path);
    // Writes the table with version 1.11 through a temporary file: 1 written, 0 when the
    // file cannot be written (no message; the old file stays whole).
    int SaveLanguages(const std::string& path);

    // The entry of that language number; nullptr outside the table.
    COneLanguage* GetLanguage(int index) const;
    // Its name; "" outside the table.
    std::string GetLanguageName(int index) const;

    // 1.11 when written; after a load the version read.
    CVersion m_version{kMajor, kMinor};
    int32_t m_options = 0;
    // Not stored: CompareVersion of the version read with 1.11.
    int m_compareResult = 0;
    std::vector<std::unique_ptr<COneLanguage>> m_languages;

private:
    // Appends entries up to 100 and deletes those beyond; the entries kept are untouched.
    void PadOrCutTo100(bool defaultFonts);
    void Take(CLanguageData&& read, bool withLanguages);

    // The file being read, named by message 370.
    std::string m_path;
};

// The name of a language of the table; "" when the index is not below the number of
// entries.
std::string GetLanguageName(const CLanguageData& table, int index);
