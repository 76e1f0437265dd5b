#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a file whose every line ends with CR LF; a bare LF fails the test.
std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', start)) {
        EXPECT_TRUE(end > start && bytes[end - 1] == '\r') << "line " << lines.size() + 1 << " ends without CR";
        lines.push_back(bytes.substr(start, end > start ? end - start - 1 : 0));
        start = end + 1;
    }
    EXPECT_EQ(start, bytes.size()) << "the last line has no line break";
    return lines;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether a non-empty value passes the panel runtime's reading of its section.
bool RuntimeAcceptsValue(char section, const std::string& value)
{
    static const std::regex number("[0-9]+");
    static const std::regex pair("[0-9]+ [0-9]+");
    static const std::regex bytes("[0-9A-Fa-f]{1,2}( [0-9A-Fa-f]{1,2})*");
    switch (section) {
    case 'S': return std::regex_match(value, number);
    case 'R': return std::regex_match(value, pair);
    case 'I':
    case 'G':
    case 'P': return std::regex_match(value, bytes);
    default: return false;
    }
}

// The compiled project carries a copy of this file that the panel runtime reads, and the
// runtime refuses the whole file for any line starting with "#" that is not a good entry.
TEST(DefaultPrinterDefinition, IsReadWholeByThePanelRuntimeAndHoldsEveryEditedEntry)
{
    const fs::path path = fs::path(VANTREL_PROGRAM_DIR) / "printer" / "default.prv";
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    static const std::regex entry("#([SIGRPU])([0-9]{2})# (.*):([^:]*)");
    std::set<std::string> entries;
    for (const std::string& line : CrLfLines(ReadBytes(path))) {
        if (!line.starts_with("#"))
            continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, entry)) << line;
        const std::string key = match[1].str() + match[2].str();
        EXPECT_LE(std::stoi(match[2].str()), 15) << line;
        EXPECT_TRUE(entries.insert(key).second) << "twice: " << key;
        const std::string value = Trimmed(match[4].str());
        // The runtime skips empty values.
        EXPECT_TRUE(value.empty() || RuntimeAcceptsValue(match[1].str()[0], value)) << line;
    }
    // A write pass only replaces existing lines, so the values page needs all of these.
    for (const char* key : {"S00", "S01", "S02", "S03", "S04", "S05", "S06", "S07", "I00", "I01"})
        EXPECT_TRUE(entries.count(key)) << "no entry line " << key;
}

TEST(PanelRuntimeStandIn, NamesWhatItStandsForInItsFirstLine)
{
    const fs::path path = fs::path(VANTREL_PROGRAM_DIR) / "runtime" / "NVKW1.EXE";
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    const std::string bytes = ReadBytes(path);
    const std::string first = bytes.substr(0, bytes.find('\n'));
    EXPECT_NE(first.find("Stand-in for NVKW1.EXE"), std::string::npos) << first;
}

}  // namespace
