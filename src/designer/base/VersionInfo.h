#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ProgramVersion.h"

// The version block of a program or library file. Linux files carry no version
// resources, so the blocks are our own:
// - the running executable, whatever its name on disk (recognised as the same file),
//   carries the version compiled into it; this library serves the designer and the
//   workshop, which share platform::kDesignerVersion;
// - every other file carries its version as its first line, "VERSION<TAB>a.b.c.d"
//   (four decimal numbers 0 to 65535; a UTF-8 byte order mark before it and a CR at its
//   end are allowed). The language libraries begin with that line, and so does every
//   text file of ours that needs a version;
// - anything else has no version block and leaves the object invalid: version numbers
//   0, string values empty.
// The block has no translation table: language 0 and code page 1252 stay.
class CVersionInfo {
public:
    // The string names a Windows version block may carry, for GetStringValue.
    static constexpr std::array<const char*, 12> kKeyNames = {
        "Comments",       "CompanyName",     "FileDescription",  "FileVersion",
        "InternalName",   "LegalCopyright",  "LegalTrademarks",  "OriginalFilename",
        "PrivateBuild",   "ProductName",     "ProductVersion",   "SpecialBuild"};

    // Loads at once; IsValid tells the result. An empty name means the running executable.
    explicit CVersionInfo(const std::string& file);
    virtual ~CVersionInfo() = default;

    // A bare file name is looked for in the program folder (case-insensitively), as a
    // library of that name would be loaded from there; a path is taken as it stands.
    bool Load(const std::string& file);
    bool IsValid() const { return m_valid; }

    // "%d.%d%d.%d" of the four numbers: 3.1.2.8 reads "3.12.8".
    std::string GetFileVersionText() const;
    // The numbers 0 to 3 from the most significant; -1 for any other index.
    int GetFileVersionPart(int index) const;
    // "FileVersion" and "ProductVersion" give "a.b.c.d"; every other name, and every
    // name of an invalid object, gives an empty text.
    std::string GetStringValue(const std::string& key) const;
    // The folder the file was found in, ending with "/"; empty when it was not found.
    std::string GetFolder() const { return m_folder; }
    uint16_t GetLanguage() const { return m_language; }
    uint16_t GetCodePage() const { return m_codePage; }

private:
    void Clear();

    platform::ProgramVersion m_fileVersion{};
    uint16_t m_language = 0;
    uint16_t m_codePage = 1252;
    bool m_valid = false;
    std::string m_folder;
};
