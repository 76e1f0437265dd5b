/*
 * Keeps a list of paths in memory, newest first, and moves it to and from numbered values in a
 * profile section. Add and Remove change the memory only, so a change lasts beyond the program
 * only after WriteList. The list never grows beyond m_size, which both ReadList and Add observe.
 */
#include "designer/base/RecentFileList.h"

#include <algorithm>
#include <utility>

#include "designer/base/TextResources.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/RegistryKey.h"

namespace platform {

// A negative size becomes 0, with which Add and both loops do nothing.
RecentFileList::RecentFileList(Profile profile, std::string section, std::string entryPrefix, int size)
    : m_profile(std::move(profile)),
      m_section(std::move(section)),
      m_entryPrefix(std::move(entryPrefix)),
      m_size(std::max(size, 0))
{
}

std::string RecentFileList::EntryName(int index) const
{
    // Positions count from 0 but stored names from 1: position 0 is "File1".
    return m_entryPrefix + std::to_string(index + 1);
}

std::string RecentFileList::Entry(int index) const
{
    if (index < 0 || index >= Count())
        return std::string();
    return m_entries[static_cast<std::size_t>(index)];
}

void RecentFileList::ReadList()
{
    // Emptied before the key is opened, so a missing section leaves an empty list and not the old
    // one.
    m_entries.clear();
    CRegistryKey key(m_profile.UserRoot(), KeyOpening::ExistingOnly);
    if (!key.Open(m_profile.ApplicationKey() + "\\" + m_section))
        return;
    for (int i = 0; i < m_size; ++i) {
        std::string path;
        // Gaps close up: stored "File1" and "File3" become positions 0 and 1.
        if (key.ReadString(EntryName(i), path, std::string()) && !path.empty())
            m_entries.push_back(std::move(path));
    }
    key.Close();
}

bool RecentFileList::WriteList() const
{
    CRegistryKey key(m_profile.UserRoot());
    bool written = key.Open(m_profile.ApplicationKey() + "\\" + m_section) != 0;
    // Runs to the full size and not just to Count(): with 3 entries of 8, "File4" to "File8" are
    // removed, or old paths would come back at the next read.
    for (int i = 0; written && i < m_size; ++i) {
        if (i < Count())
            written = key.WriteString(EntryName(i), m_entries[static_cast<std::size_t>(i)]) != 0;
        else
            key.DeleteValue(EntryName(i));  // 0 only says there was nothing to remove
    }
    // The key is closed after a failed write too, and a failing close also counts as a failure.
    if (key.IsOpen() && !key.Close())
        written = false;
    if (!written)
        MessageBoxById(33091, m_section, MessageStyle::Ok);
    return written;
}

void RecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_size == 0)
        return;
    auto listed = std::find_if(m_entries.begin(), m_entries.end(),
                               [&path](const std::string& entry) { return NamesEqualIgnoringCase(entry, path); });
    // Taken out before the insertion, so reopening a listed file in a full list does not push out
    // the last entry.
    if (listed != m_entries.end())
        m_entries.erase(listed);
    m_entries.insert(m_entries.begin(), path);
    if (Count() > m_size)
        m_entries.resize(static_cast<std::size_t>(m_size));
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < Count())
        m_entries.erase(m_entries.begin() + index);
}

}  // namespace platform
