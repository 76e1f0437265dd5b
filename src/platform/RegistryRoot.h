#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Where a registry key path lives: the INI file of its application key and the group
// of its sub keys inside it ("Settings", "Recent File List/..."; empty for the
// application key itself).
struct RegistryLocation {
    std::filesystem::path file;
    std::string group;
};

// The start of a registry key path. Below the user root the path
// "Software\<company>\<application>\<sub keys...>" is the INI file
// <config folder>/<company>/<application>.conf with the sub keys as groups; below the
// machine root it is <config folder>/<company>/Machine/<application>.conf, a file the
// user may write, so a first start is recorded without administrator rights. A root may
// also be a key already open below one of them.
class RegistryRoot {
public:
    // The config folder is $XDG_CONFIG_HOME (~/.config by default), read when called.
    static RegistryRoot CurrentUser();
    static RegistryRoot LocalMachine();
    // The same roots over an explicit config folder.
    static RegistryRoot CurrentUserIn(const std::filesystem::path& configFolder);
    static RegistryRoot LocalMachineIn(const std::filesystem::path& configFolder);

    // A root at the key of that path below this root; its paths continue from there.
    RegistryRoot Below(const std::string& keyPath) const;

    // The file and group of a key path below this root (components separated by "\",
    // empty components skipped). False when the path does not reach an application key
    // ("Software", company, application), when it does not start with "Software"
    // (ignoring case), or when a component is unusable ("/", ".", "..", a zero byte).
    bool Locate(const std::string& keyPath, RegistryLocation* location) const;

    const std::filesystem::path& ConfigFolder() const { return m_configFolder; }
    bool IsMachine() const { return m_machine; }

    // The folder $XDG_CONFIG_HOME names, or ~/.config.
    static std::filesystem::path DefaultConfigFolder();

private:
    RegistryRoot(std::filesystem::path configFolder, bool machine);

    std::filesystem::path m_configFolder;
    bool m_machine = false;
    std::vector<std::string> m_prefix;
};

// The components of a key path separated by "\", without empty ones.
std::vector<std::string> SplitKeyPath(const std::string& keyPath);

}  // namespace platform
