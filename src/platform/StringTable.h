#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/ProgramVersion.h"

namespace platform {

// A user-interface language library: numbered texts in UTF-8 and the version block of
// the program it belongs to. The file is a first line "VERSION<TAB>a.b.c.d" (read by
// ParseVersionLine below), then one "number<TAB>text" line per text, with \t, \n, \r
// and \\ as escapes; blank lines and lines starting with '#' are skipped. Numbers are
// decimal, 0 to 65535, each once. A UTF-8 byte order mark before the version line and a
// CR before each line feed are accepted, as editors on other systems write them.
class StringTable {
public:
    enum class LoadResult { Ok, Missing, Damaged };
    // Why Load refused a file; for logs and tests, never shown to the user.
    enum class Damage { None, NoVersion, NoTab, BadNumber, DuplicateNumber, BadEscape, Unreadable };

    // A refused file leaves the table as it was.
    LoadResult Load(const std::filesystem::path& file);
    void Clear();

    // The text of that number; empty when the table does not hold it.
    std::string Text(unsigned id) const;
    bool Has(unsigned id) const { return m_texts.count(id) != 0; }
    void Set(unsigned id, std::string text) { m_texts[id] = std::move(text); }
    const std::map<unsigned, std::string>& Texts() const { return m_texts; }

    // The library's version as "%d.%d%d.%d", "???" when it has none.
    std::string VersionText() const { return m_versionText; }
    // The line of the file that was refused when Load gave Damaged (1-based), else 0.
    int DamagedLine() const { return m_damagedLine; }
    Damage DamageKind() const { return m_damage; }

private:
    std::map<unsigned, std::string> m_texts;
    std::string m_versionText = "???";
    int m_damagedLine = 0;
    Damage m_damage = Damage::None;
};

// A name of the damage for logs and test output ("no tab", "bad escape" ...).
const char* DamageName(StringTable::Damage damage);

// "%d.%d%d.%d" of a version block: 3.1.2.4 reads "3.12.4".
std::string VersionText(const ProgramVersion& version);

// A version line is short; a first line longer than this (a binary's) is none.
inline constexpr size_t kLongestVersionLine = 64;

// The four numbers of a version line "VERSION<TAB>a.b.c.d": decimal, 0 to 65535 each,
// nothing behind them; a UTF-8 byte order mark before it and a CR at its end are
// allowed. The line comes without its line feed and counts its mark and CR towards
// kLongestVersionLine. The version is changed only when the line is one.
bool ParseVersionLine(std::string_view line, ProgramVersion& version);

// The version line a file begins with, read as ParseVersionLine reads it; false when the
// file is not a regular file, cannot be read or begins otherwise. No more than a version
// line is read, so a large file without one costs nothing.
bool ReadVersionLine(const std::filesystem::path& file, ProgramVersion& version);

// The version text of a language library file without loading its texts; "???" when
// the file cannot be read or carries no version line.
std::string ReadLibraryVersionText(const std::filesystem::path& file);

}  // namespace platform
