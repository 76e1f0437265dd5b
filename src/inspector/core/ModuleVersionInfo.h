#pragma once

#include <array>
#include <cstdint>
#include <string>

// The inspector's own version and folder. The version is compiled into the program
// (3.1.2.8), whatever the name of its file on disk; the folder is the running program's.
class CModuleVersionInfo {
public:
    CModuleVersionInfo();
    // The running program answers to every module name; false when its folder is unknown.
    bool Load();
    bool IsValid() const { return m_valid; }
    // "%d.%d%d.%d" of the four numbers (3.12.8); the short form leaves out the last.
    // "0.00.0" when nothing was loaded.
    std::string GetFileVersionText(bool shortForm = false) const;
    // With a trailing "/".
    const std::string& GetFolder() const { return m_folder; }

private:
    std::array<uint16_t, 4> m_version{};
    std::string m_folder;
    bool m_valid = false;
};
