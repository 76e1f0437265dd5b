#pragma once

#include <string>
#include <vector>

#include "designer/base/Profile.h"

namespace platform {

// The most recently opened project files, most recent first, kept in a profile section
// as "File1", "File2", ... ("Recent File List" with 8 entries for the designer).
class RecentFileList {
public:
    static constexpr int kDefaultSize = 8;

    explicit RecentFileList(Profile profile, std::string section = "Recent File List",
                            std::string entryPrefix = "File", int size = kDefaultSize);

    // Takes the stored entries in their order; empty ones are skipped.
    void ReadList();
    // Stores every entry and removes the stored ones beyond them. A failure shows
    // message 33091 with the section name and answers false.
    bool WriteList() const;

    // Puts the path in front; one already listed (compared ignoring case) moves there
    // in the new spelling. The list keeps at most its size; an empty path is ignored.
    void Add(const std::string& path);
    // Removes the entry at that position; other positions are ignored.
    void Remove(int index);

    int GetSize() const { return m_size; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    const std::vector<std::string>& Entries() const { return m_entries; }
    // The entry at that position, empty beyond the list.
    std::string Entry(int index) const;

private:
    std::string EntryName(int index) const;

    Profile m_profile;
    std::string m_section;
    std::string m_entryPrefix;
    int m_size;
    std::vector<std::string> m_entries;
};

}  // namespace platform
