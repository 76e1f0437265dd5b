/*
 * Turns a language library file into a table of numbered texts. A load checks the version line
 * first, then splits and unescapes one line at a time into a local map, which replaces the table's
 * own only once the whole file has passed. The first bad line ends the load and is remembered with
 * its kind of damage. Callers that want only the version use the same line parser on a bounded
 * read of the file's head.
 */
#include "platform/StringTable.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/Files.h"

namespace platform {
namespace {

constexpr std::string_view kVersionKey = "VERSION\t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr unsigned kHighestNumber = 65535;
constexpr int kHighestVersionPart = 65535;

// Files are opened in binary and getline removes only the line feed, so a CR LF ending leaves its
// CR here.
void StripCarriageReturn(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

// On failure out holds the part decoded so far, so it is usable only after true.
bool Unescape(std::string_view raw, std::string& out)
{
    out.clear();
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        // Steps onto the escaped character and consumes it, so two backslashes followed by n give
        // one backslash and the letter n, not a line feed.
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

struct TextLine {
    unsigned id = 0;
    std::string text;
};

// One "number<TAB>text" line; Damage::None when it is sound.
StringTable::Damage ParseTextLine(const std::string& line, TextLine& out)
{
    size_t tab = line.find('\t');
    if (tab == std::string::npos)
        return StringTable::Damage::NoTab;
    auto [ptr, ec] = std::from_chars(line.data(), line.data() + tab, out.id);
    // from_chars stops at the first non-digit: "12x" leaves ptr short of the tab and is refused.
    // Leading zeros pass, so "007" is number 7.
    if (tab == 0 || ec != std::errc() || ptr != line.data() + tab || out.id > kHighestNumber)
        return StringTable::Damage::BadNumber;
    // Only the first tab separates; later raw tabs stay in the text.
    if (!Unescape(std::string_view(line).substr(tab + 1), out.text))
        return StringTable::Damage::BadEscape;
    return StringTable::Damage::None;
}

}  // namespace

const char* DamageName(StringTable::Damage damage)
{
    switch (damage) {
    case StringTable::Damage::None: return "none";
    case StringTable::Damage::NoVersion: return "no version line";
    case StringTable::Damage::NoTab: return "no tab";
    case StringTable::Damage::BadNumber: return "bad number";
    case StringTable::Damage::DuplicateNumber: return "duplicate number";
    case StringTable::Damage::BadEscape: return "bad escape";
    case StringTable::Damage::Unreadable: return "unreadable";
    }
    return "unknown";
}

std::string VersionText(const ProgramVersion& version)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d.%d%d.%d", version.part[0], version.part[1], version.part[2],
                  version.part[3]);
    return buffer;
}

bool ParseVersionLine(std::string_view line, ProgramVersion& version)
{
    if (line.size() > kLongestVersionLine)
        return false;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
    if (line.substr(0, kVersionKey.size()) != kVersionKey)
        return false;
    line.remove_prefix(kVersionKey.size());
    ProgramVersion parsed{};
    for (int i = 0; i < 4; ++i) {
        const char* first = line.data();
        auto [next, error] = std::from_chars(first, first + line.size(), parsed.part[i]);
        // from_chars accepts a minus sign for an int, hence the lower bound.
        if (error != std::errc() || next == first || parsed.part[i] < 0 || parsed.part[i] > kHighestVersionPart)
            return false;
        line.remove_prefix(static_cast<size_t>(next - first));
        if (i < 3) {
            if (line.empty() || line.front() != '.')
                return false;
            line.remove_prefix(1);
        }
    }
    // "1.2.3.4.5" gets through the loop but leaves ".5" here and is refused.
    if (!line.empty())
        return false;
    version = parsed;
    return true;
}

bool ReadVersionLine(const std::filesystem::path& file, ProgramVersion& version)
{
    if (!IsRegularFileAt(file))
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // One byte more than the longest line tells a line of that length from a longer one.
    char head[kLongestVersionLine + 1];
    // A file shorter than the buffer sets the stream's fail state, yet gcount still tells how many
    // bytes came.
    in.read(head, sizeof head);
    std::string_view first(head, static_cast<size_t>(in.gcount()));
    return ParseVersionLine(first.substr(0, first.find('\n')), version);
}

std::string ReadLibraryVersionText(const std::filesystem::path& file)
{
    ProgramVersion version{};
    return ReadVersionLine(file, version) ? VersionText(version) : "???";
}

void StringTable::Clear()
{
    m_texts.clear();
    m_versionText = "???";
    m_damagedLine = 0;
    m_damage = Damage::None;
}

StringTable::LoadResult StringTable::Load(const std::filesystem::path& file)
{
    // The damage record describes the latest call, so it is reset even when the file proves
    // missing; texts and version stay.
    m_damagedLine = 0;
    m_damage = Damage::None;
    if (!IsRegularFileAt(file))
        return LoadResult::Missing;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return LoadResult::Missing;

    auto refuse = [this](int line, Damage damage) {
        m_damagedLine = line;
        m_damage = damage;
        return LoadResult::Damaged;
    };
    std::string line;
    if (!std::getline(in, line))
        return refuse(1, in.bad() ? Damage::Unreadable : Damage::NoVersion);
    ProgramVersion version{};
    if (!ParseVersionLine(line, version))
        return refuse(1, Damage::NoVersion);

    std::map<unsigned, std::string> texts;
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        StripCarriageReturn(line);
        // Skipped lines have been counted already, so a reported line number matches the file.
        if (line.empty() || line[0] == '#')
            continue;
        TextLine parsed;
        if (Damage damage = ParseTextLine(line, parsed); damage != Damage::None)
            return refuse(lineNumber, damage);
        if (!texts.emplace(parsed.id, std::move(parsed.text)).second)
            return refuse(lineNumber, Damage::DuplicateNumber);
    }
    // The loop ends alike at end of file and on a read error; only bad() tells them apart. The
    // line that could not be read is the one after the last counted.
    if (in.bad())
        return refuse(lineNumber + 1, Damage::Unreadable);

    m_texts = std::move(texts);
    // Qualified because the member VersionText hides the free function.
    m_versionText = platform::VersionText(version);
    return LoadResult::Ok;
}

std::string StringTable::Text(unsigned id) const
{
    auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

}  // namespace platform
