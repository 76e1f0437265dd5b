/*
 * Finds a file, takes its four version numbers either from the running program's compiled-in
 * version or from the file's version line, and hands them out as text or single numbers. Load does
 * the work for the constructor too, and the getters read what the last Load left.
 */
#include "designer/base/VersionInfo.h"

#include "designer/base/FileFunctions.h"
#include "platform/Files.h"
#include "platform/StringTable.h"

namespace {

// The file as the system would find it: a bare name in the program folder, a path as it
// stands; found whatever its case. Empty when there is no such file.
std::string LocateFile(const std::string& file)
{
    if (file.empty())
        return platform::ProgramFile();
    // The folder and the name are joined without a separator, so ProgramFolder has to end with a
    // slash.
    std::string path = file.find('/') == std::string::npos ? platform::ProgramFolder() + file : file;
    std::string found = platform::ResolvePath(path);
    if (found.empty() || !platform::FileExists(found))
        return {};
    return platform::AbsolutePath(found);
}

bool IsRunningExecutable(const std::string& path)
{
    const std::string running = platform::ProgramFile();
    return !running.empty() && platform::IsSameFile(path, running);
}

}  // namespace

CVersionInfo::CVersionInfo(const std::string& file)
{
    Load(file);
}

void CVersionInfo::Clear()
{
    m_fileVersion = {};
    m_language = 0;
    m_codePage = 1252;
    m_valid = false;
    m_folder.clear();
}

// Clearing first keeps an earlier file's data from surviving a failed load. The folder is set
// before the version is read, so a file without a version line is invalid yet still has a folder.
bool CVersionInfo::Load(const std::string& file)
{
    Clear();
    const std::string path = LocateFile(file);
    if (path.empty())
        return false;
    m_folder = GetDirectoryPart(path);
    if (IsRunningExecutable(path)) {
        m_fileVersion = platform::kDesignerVersion;
        m_valid = true;
        return true;
    }
    m_valid = platform::ReadVersionLine(path, m_fileVersion);
    return m_valid;
}

std::string CVersionInfo::GetFileVersionText() const
{
    return platform::VersionText(m_fileVersion);
}

int CVersionInfo::GetFileVersionPart(int index) const
{
    if (index < 0 || index > 3)
        return -1;
    return m_fileVersion.part[index];
}

std::string CVersionInfo::GetStringValue(const std::string& key) const
{
    if (!m_valid || (key != "FileVersion" && key != "ProductVersion"))
        return {};
    const auto& part = m_fileVersion.part;
    return std::to_string(part[0]) + "." + std::to_string(part[1]) + "." + std::to_string(part[2]) + "." +
           std::to_string(part[3]);
}
