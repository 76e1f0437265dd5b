#include "platform/StringTable.h"

#include <charconv>
#include <cstdio>
#include <fstream>

namespace platform {
namespace {

constexpr std::string_view kVersionKey = "VERSION\t";

void StripCarriageReturn(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

bool Unescape(std::string_view raw, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size())
            return false;
        switch (raw[i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

// "a.b.c.d" into the version text, or "" when the line is not a version block.
std::string ParseVersionLine(const std::string& line)
{
    if (line.compare(0, kVersionKey.size(), kVersionKey) != 0)
        return {};
    ProgramVersion v{};
    std::string_view rest(line);
    rest.remove_prefix(kVersionKey.size());
    for (int i = 0; i < 4; ++i) {
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v.part[i]);
        if (ec != std::errc() || v.part[i] < 0 || v.part[i] > 65535)
            return {};
        rest.remove_prefix(static_cast<size_t>(ptr - rest.data()));
        if (i < 3) {
            if (rest.empty() || rest.front() != '.')
                return {};
            rest.remove_prefix(1);
        }
    }
    return rest.empty() ? VersionText(v) : std::string();
}

}  // namespace

std::string VersionText(const ProgramVersion& version)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d.%d%d.%d", version.part[0], version.part[1], version.part[2],
                  version.part[3]);
    return buffer;
}

std::string ReadLibraryVersionText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        return "???";
    StripCarriageReturn(line);
    std::string text = ParseVersionLine(line);
    return text.empty() ? "???" : text;
}

void StringTable::Clear()
{
    m_texts.clear();
    m_versionText = "???";
    m_damagedLine = 0;
}

StringTable::LoadResult StringTable::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return LoadResult::Missing;
    std::map<unsigned, std::string> texts;
    std::string versionText;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        StripCarriageReturn(line);
        if (lineNumber == 1) {
            versionText = ParseVersionLine(line);
            if (versionText.empty())
                break;
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        size_t tab = line.find('\t');
        unsigned id = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + (tab == std::string::npos ? 0 : tab), id);
        std::string text;
        if (tab == std::string::npos || ec != std::errc() || ptr != line.data() + tab ||
            !Unescape(std::string_view(line).substr(tab + 1), text) || texts.count(id)) {
            m_damagedLine = lineNumber;
            return LoadResult::Damaged;
        }
        texts.emplace(id, std::move(text));
    }
    if (versionText.empty()) {
        m_damagedLine = 1;
        return LoadResult::Damaged;
    }
    m_texts = std::move(texts);
    m_versionText = versionText;
    m_damagedLine = 0;
    return LoadResult::Ok;
}

std::string StringTable::Text(unsigned id) const
{
    auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

}  // namespace platform
