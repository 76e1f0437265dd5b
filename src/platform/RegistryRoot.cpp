/*
 * Turns registry-style key paths into an INI file and a group inside it. A root is a config
 * folder, a machine flag and a list of prefix components; Below extends a copy of that list, and
 * Locate puts it in front of the path it is given before checking and mapping the whole. Only
 * locations are computed here, and no file is opened or created.
 */
#include "platform/RegistryRoot.h"

#include <algorithm>
#include <utility>

#include <QStandardPaths>
#include <QString>

#include "platform/Files.h"

namespace platform {

namespace {

constexpr const char* kSoftwareKey = "Software";
constexpr const char* kMachineFolder = "Machine";
constexpr const char* kIniExtension = ".conf";

// A component becomes a folder name, a file name or one level of the group, so a "/" would add a
// level and ".." would climb out of the folder above it.
bool IsUsableComponent(const std::string& component)
{
    return component != "." && component != ".." && component.find('/') == std::string::npos &&
           component.find('\0') == std::string::npos;
}

std::string JoinGroup(const std::vector<std::string>& components, std::size_t first)
{
    std::string group;
    for (std::size_t i = first; i < components.size(); ++i) {
        if (!group.empty())
            group += '/';
        group += components[i];
    }
    return group;
}

}  // namespace

std::vector<std::string> SplitKeyPath(const std::string& keyPath)
{
    std::vector<std::string> components;
    std::string current;
    for (char c : keyPath) {
        if (c == '\\') {
            if (!current.empty())
                components.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is emptied explicitly before the
            // next component.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        components.push_back(std::move(current));
    return components;
}

RegistryRoot::RegistryRoot(std::filesystem::path configFolder, bool machine)
    : m_configFolder(std::move(configFolder)), m_machine(machine)
{
}

std::filesystem::path RegistryRoot::DefaultConfigFolder()
{
    return std::filesystem::path(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString());
}

RegistryRoot RegistryRoot::CurrentUser()
{
    return RegistryRoot(DefaultConfigFolder(), false);
}

RegistryRoot RegistryRoot::LocalMachine()
{
    return RegistryRoot(DefaultConfigFolder(), true);
}

RegistryRoot RegistryRoot::CurrentUserIn(const std::filesystem::path& configFolder)
{
    return RegistryRoot(configFolder, false);
}

RegistryRoot RegistryRoot::LocalMachineIn(const std::filesystem::path& configFolder)
{
    return RegistryRoot(configFolder, true);
}

RegistryRoot RegistryRoot::Below(const std::string& keyPath) const
{
    RegistryRoot root = *this;
    for (std::string& component : SplitKeyPath(keyPath))
        root.m_prefix.push_back(std::move(component));
    return root;
}

bool RegistryRoot::Locate(const std::string& keyPath, RegistryLocation* location) const
{
    std::vector<std::string> components = m_prefix;
    for (std::string& component : SplitKeyPath(keyPath))
        components.push_back(std::move(component));
    // The prefix counts towards the three components, and the size test must come first because it
    // guards components[0].
    if (components.size() < 3 || !NamesEqualIgnoringCase(components[0], kSoftwareKey))
        return false;
    if (!std::all_of(components.begin(), components.end(), IsUsableComponent))
        return false;
    if (location) {
        std::filesystem::path folder = m_configFolder / components[1];
        if (m_machine)
            folder /= kMachineFolder;
        // The extension is added to the name as text, so an application called "App 1.0" keeps its
        // dot and gives "App 1.0.conf".
        location->file = folder / (components[2] + kIniExtension);
        location->group = JoinGroup(components, 3);
    }
    return true;
}

}  // namespace platform
