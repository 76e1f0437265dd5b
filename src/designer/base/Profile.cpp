/*
 * Reads, writes and deletes single settings by section and entry below the application's registry
 * key. Each call opens a key of its own and closes it again, so no key stays open between calls.
 * Reads and the deletion of an entry open existing keys only. A write or deletion counts as done
 * only when both the operation and the closing of the key succeed.
 */
#include "designer/base/Profile.h"

#include <utility>

#include "platform/RegistryKey.h"

namespace platform {

Profile::Profile(RegistryRoot userRoot, std::string company, std::string application)
    : m_userRoot(std::move(userRoot)), m_company(std::move(company)), m_application(std::move(application))
{
}

std::string Profile::ApplicationKey() const
{
    // Company "A" and application "B" give "Software\A\B"; SectionKey adds the section as one more
    // level.
    return "Software\\" + m_company + "\\" + m_application;
}

std::string Profile::SectionKey(const std::string& section) const
{
    return ApplicationKey() + "\\" + section;
}

// Reads never create a section, so asking leaves the settings folder as it was.
int Profile::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const
{
    CRegistryKey key(m_userRoot, KeyOpening::ExistingOnly);
    // Already the default, so a section that cannot be opened needs no branch of its own.
    int value = defaultValue;
    if (key.Open(SectionKey(section))) {
        key.ReadInt(entry, value, defaultValue);
        key.Close();
    }
    return value;
}

bool Profile::WriteProfileInt(const std::string& section, const std::string& entry, int value) const
{
    CRegistryKey key(m_userRoot);
    if (!key.Open(SectionKey(section)))
        return false;
    const bool written = key.WriteInt(entry, value) != 0;
    // Close stands first on purpose: behind a failed write, the "&&" would skip it.
    return key.Close() != 0 && written;
}

std::string Profile::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue) const
{
    CRegistryKey key(m_userRoot, KeyOpening::ExistingOnly);
    std::string value = defaultValue;
    if (key.Open(SectionKey(section))) {
        key.ReadString(entry, value, defaultValue);
        key.Close();
    }
    return value;
}

bool Profile::WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& value) const
{
    CRegistryKey key(m_userRoot);
    if (!key.Open(SectionKey(section)))
        return false;
    const bool written = key.WriteString(entry, value) != 0;
    return key.Close() != 0 && written;
}

bool Profile::DeleteProfileEntry(const std::string& section, const std::string& entry) const
{
    // Deleting must not create the section it looks in; a missing section simply gives false.
    CRegistryKey key(m_userRoot, KeyOpening::ExistingOnly);
    if (!key.Open(SectionKey(section)))
        return false;
    const bool deleted = key.DeleteValue(entry) != 0;
    return key.Close() != 0 && deleted;
}

bool Profile::DeleteProfileSection(const std::string& section) const
{
    CRegistryKey key(m_userRoot);
    // Opens the key above the section, since the section itself is to go; DeleteRecursive
    // therefore gets the bare section name and not the full path.
    if (!key.Open(ApplicationKey()))
        return false;
    const bool deleted = key.DeleteRecursive(section) != 0;
    return key.Close() != 0 && deleted;
}

}  // namespace platform
