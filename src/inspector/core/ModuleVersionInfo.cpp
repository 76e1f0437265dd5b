/*
 * Takes the version from build constants and the folder from the platform, and ties the two
 * together: without a folder the version becomes all zeros as well.
 */
#include "inspector/core/ModuleVersionInfo.h"

#include "platform/Files.h"
#include "platform/ProgramVersion.h"

namespace {

// The version block built into the program, as the build gives it.
constexpr std::array<uint16_t, 4> kProgramVersion = {
    static_cast<uint16_t>(platform::kInspectorVersion.part[0]), static_cast<uint16_t>(platform::kInspectorVersion.part[1]),
    static_cast<uint16_t>(platform::kInspectorVersion.part[2]), static_cast<uint16_t>(platform::kInspectorVersion.part[3])};

}  // namespace

CModuleVersionInfo::CModuleVersionInfo()
{
    Load();
}

bool CModuleVersionInfo::Load()
{
    m_folder = platform::ProgramFolder();
    m_valid = !m_folder.empty();
    m_version = m_valid ? kProgramVersion : std::array<uint16_t, 4>{};
    return m_valid;
}

std::string CModuleVersionInfo::GetFileVersionText(bool shortForm) const
{
    // No dot separates the second and third numbers, so 1 and 12 read the same as 11 and 2.
    std::string text = std::to_string(m_version[0]) + "." + std::to_string(m_version[1]) + std::to_string(m_version[2]);
    if (!shortForm)
        text += "." + std::to_string(m_version[3]);
    return text;
}
