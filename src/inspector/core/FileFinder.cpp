/*
 * Lists the files that match a pattern and steps through them. FindFile reads the whole list at
 * once and stands before the first entry, so FindNextFile must be called before the getters return
 * anything.
 */
#include "inspector/core/FileFinder.h"

bool CFileFinder::FindFile(const std::string& pattern)
{
    Close();
    const size_t slash = pattern.rfind('/');
    m_root = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    const std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    m_entries = platform::ListMatching(m_root.empty() ? std::string(".") : m_root, namePattern);
    return !m_entries.empty();
}

bool CFileFinder::FindNextFile()
{
    if (m_next < m_entries.size())
        ++m_next;
    // True means that more entries follow the one just reached. With a single match the first call
    // returns false, yet that entry is current and must still be handled.
    return m_next < m_entries.size();
}

void CFileFinder::Close()
{
    m_entries.clear();
    m_next = 0;
}

const platform::FolderEntry* CFileFinder::Current() const
{
    // m_next is one past the current entry, so 0 means that none has been reached.
    if (m_next == 0 || m_next > m_entries.size())
        return nullptr;
    return &m_entries[m_next - 1];
}

std::string CFileFinder::GetFileName() const
{
    const platform::FolderEntry* entry = Current();
    return entry ? entry->name : std::string();
}

std::string CFileFinder::GetFilePath() const
{
    const platform::FolderEntry* entry = Current();
    return entry ? m_root + entry->name : std::string();
}

std::string CFileFinder::GetFileTitle() const
{
    return platform::WithoutExtension(GetFileName());
}

bool CFileFinder::IsDirectory() const
{
    const platform::FolderEntry* entry = Current();
    // A link to a folder counts as a folder too.
    return entry && (entry->kind == platform::EntryKind::Folder || entry->kind == platform::EntryKind::LinkToFolder);
}

std::string CFileFinder::GetExtension() const
{
    const std::string name = GetFileName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot);
}
