/*
 * Reads a folder once into two indexes, the exact names and one chosen name per case-folded key,
 * and then answers Resolve for direct children from them without searching the disk. Other paths,
 * and every path when the folder could not be opened, go to ResolvePath.
 */
#include "platform/FolderLookup.h"

#include <dirent.h>

#include "platform/Files.h"

namespace platform {

FolderLookup::FolderLookup(const std::string& folder) : m_given(WithTrailingSlash(folder))
{
    const std::string real = folder.empty() ? std::string(".") : ResolvePath(folder);
    if (real.empty())
        return;
    DIR* dir = ::opendir(real.c_str());
    if (!dir)
        return;
    m_listed = true;
    m_real = folder.empty() ? std::string() : WithTrailingSlash(real);
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Names that differ only in case share a key, and readdir promises no order, so the
        // smallest by NameLessIgnoringCase is kept whatever comes first.
        std::string& first = m_firstOfKey[CaseKey(name)];
        if (first.empty() || NameLessIgnoringCase(name, first))
            first = name;
        m_names.insert(std::move(name));
    }
    ::closedir(dir);
}

std::string FolderLookup::Resolve(const std::string& path) const
{
    const bool inFolder = path.size() > m_given.size() && path.compare(0, m_given.size(), m_given) == 0 &&
                          path.find('/', m_given.size()) == std::string::npos;
    const std::string name = inFolder ? path.substr(m_given.size()) : std::string();
    if (!m_listed || name.empty() || name == "." || name == "..")
        return ResolvePath(path);
    // As ResolvePath gives it: an entry spelt exactly as asked keeps the path as given.
    if (m_names.count(name) != 0)
        return path;
    const auto found = m_firstOfKey.find(CaseKey(name));
    return found == m_firstOfKey.end() ? std::string() : m_real + found->second;
}

}  // namespace platform
