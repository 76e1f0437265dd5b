#pragma once

#include <string>

#include "platform/RegistryRoot.h"

namespace platform {

// The application's profile: named sections of values below the application key
// "Software\<company>\<application>" of the user root, as the start-up and the windows
// keep their own small settings ("TextListCtrl"/"font Size", bar layouts, dialog
// sizes). Reads of what is missing give the default; writes answer false when the
// settings cannot be written.
class Profile {
public:
    Profile(RegistryRoot userRoot, std::string company, std::string application);

    // "Software\<company>\<application>" below the user root.
    std::string ApplicationKey() const;
    const RegistryRoot& UserRoot() const { return m_userRoot; }

    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) const;
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue = std::string()) const;
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) const;
    // False when the entry was not there or could not be removed.
    bool DeleteProfileEntry(const std::string& section, const std::string& entry) const;
    // Removes the section with everything below it; a missing section counts as removed
    // when the settings can be written.
    bool DeleteProfileSection(const std::string& section) const;

private:
    std::string SectionKey(const std::string& section) const;

    RegistryRoot m_userRoot;
    std::string m_company;
    std::string m_application;
};

}  // namespace platform
