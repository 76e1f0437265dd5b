#include "designer/app/VersionInfo.h"

#include <charconv>
#include <fstream>
#include <string_view>

#include "platform/Files.h"
#include "platform/StringTable.h"

namespace {

constexpr std::string_view kVersionKey = "VERSION\t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A version line is short; a file whose first line is longer (a binary) has none.
constexpr size_t kLongestVersionLine = 64;
constexpr int kHighestPart = 65535;

// The first line of the file, without its line end; false when it cannot be read or
// is longer than any version line.
bool ReadFirstLine(const std::string& path, std::string& line)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    char buffer[kLongestVersionLine + 1];
    in.read(buffer, sizeof buffer);
    std::string_view head(buffer, static_cast<size_t>(in.gcount()));
    size_t end = head.find('\n');
    if (end == std::string_view::npos) {
        if (head.size() > kLongestVersionLine)
            return false;
        end = head.size();
    }
    line.assign(head.substr(0, end));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// "VERSION<TAB>a.b.c.d" into the four numbers.
bool ParseVersionLine(std::string_view line, platform::ProgramVersion& version)
{
    if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
    if (line.substr(0, kVersionKey.size()) != kVersionKey)
        return false;
    line.remove_prefix(kVersionKey.size());
    platform::ProgramVersion parsed{};
    for (int i = 0; i < 4; ++i) {
        const char* first = line.data();
        auto [next, error] = std::from_chars(first, first + line.size(), parsed.part[i]);
        if (error != std::errc() || next == first || parsed.part[i] < 0 || parsed.part[i] > kHighestPart)
            return false;
        line.remove_prefix(static_cast<size_t>(next - first));
        if (i < 3) {
            if (line.empty() || line.front() != '.')
                return false;
            line.remove_prefix(1);
        }
    }
    if (!line.empty())
        return false;
    version = parsed;
    return true;
}

// The file as the system would find it: a bare name in the program folder, a path as it
// stands; found whatever its case. Empty when there is no such file.
std::string LocateFile(const std::string& file)
{
    if (file.empty())
        return platform::ProgramFile();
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

bool CVersionInfo::Load(const std::string& file)
{
    Clear();
    const std::string path = LocateFile(file);
    if (path.empty())
        return false;
    m_folder = path.substr(0, path.find_last_of('/') + 1);
    if (IsRunningExecutable(path)) {
        m_fileVersion = platform::kDesignerVersion;
        m_valid = true;
        return true;
    }
    std::string line;
    m_valid = ReadFirstLine(path, line) && ParseVersionLine(line, m_fileVersion);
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
