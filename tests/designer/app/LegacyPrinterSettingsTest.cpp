/*
 * Tests the reading of two kinds of old printer files: settings files with "#number-value" lines,
 * and control text files that yield one line of text. RenumberIniEntries has its target set
 * defaults first and then hands over the entries in file order, while NormalizeIniFile writes into
 * the caller's string. Both return 1 for a file that was read, even if it held nothing useful, and
 * 0 for a missing one, which leaves the target or string untouched. The fixture installs a model
 * context that counts the warning beeps.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "designer/app/LegacyPrinterSettings.h"
#include "designer/model/ModelContext.h"
#include "support/TempDir.h"

namespace {

using Values = std::array<int, platform::PrinterIniValues::kCount>;
// The position is the entry number, so "#1-4800" replaces the 9600 at index 1.
constexpr Values kDefaults = {0, 9600, 40, 18, 21, 79, 1, 1, 750};

class BeepContext : public ModelContext {
public:
    void WarningBeep() override { ++beeps; }
    int beeps = 0;
};

// Records the calls the reader makes, in order.
class RecordingTarget : public platform::PrinterIniTarget {
public:
    // Logged as entry -1, which puts the defaults call into the same list as the values and lets
    // one comparison check that it comes first.
    void SetDefaults() override { calls.emplace_back(-1, 0); }
    void SetValue(int entry, int value) override { calls.emplace_back(entry, value); }
    std::vector<std::pair<int, int>> calls;
};

class LegacyPrinterSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { SetModelContext(&m_context); }
    void TearDown() override { SetModelContext(nullptr); }

    std::string Write(const std::string& name, const std::string& content) const
    {
        return m_dir.Write(name, content).string();
    }
    std::string PathOf(const std::string& name) const { return (m_dir.Path() / name).string(); }

    BeepContext m_context;
    test::TempDir m_dir;
};

TEST_F(LegacyPrinterSettingsTest, SettingsLinesSetTheirEntriesAndTheRestKeepDefaults)
{
    const std::string path = Write("laser.ini", "Printer settings\r\n\r\n#3-1\r\n#4-21 lines per page\r\n");
    platform::PrinterIniValues page;
    // Fills in a number that is no default, so an entry the reader failed to reset would show up.
    page.values.fill(-5);
    ASSERT_EQ(RenumberIniEntries(page, path), 1);
    Values expected = kDefaults;
    expected[3] = 1;
    expected[4] = 21;
    EXPECT_EQ(page.values, expected);
}

TEST_F(LegacyPrinterSettingsTest, LinesAreScannedAsMarkerNumberSeparatorValue)
{
    struct Case {
        const char* line;
        std::vector<std::pair<int, int>> calls;
    };
    // One character after the number is the separator, whatever it is. In "#8:-750" the colon
    // separates and the minus belongs to the value, while in "#3 - 1" the blank separates and "-
    // 1" is no number. The marker must stand in the first column, a value too large for an int
    // drops the line, and entry 12 is passed on because judging the range is left to the target.
    const Case cases[] = {
        {"#01-9600 baud rate of the printer", {{1, 9600}}},
        {"#word", {}},
        {"#5", {}},
        {"#5-", {}},
        {"#5-x", {}},
        {"# 2 40", {{2, 40}}},
        {"#8:-750", {{8, -750}}},
        {"#3 - 1", {}},
        {"#12-4", {{12, 4}}},
        {"#1-99999999999", {}},
        {"x#1-5", {}},
        {" #1-5", {}},
    };
    for (const Case& c : cases) {
        const std::string path = Write("p.ini", std::string(c.line) + "\n");
        RecordingTarget target;
        ASSERT_EQ(RenumberIniEntries(target, path), 1) << c.line;
        std::vector<std::pair<int, int>> expected = {{-1, 0}};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(target.calls, expected) << c.line;
    }
}

TEST_F(LegacyPrinterSettingsTest, LaterLinesWinAndForeignEntriesBeep)
{
    const std::string path = Write("p.INI", "#1-4800\n#9-1\n#1-19200\n#6-0\n#0-5\n");
    platform::PrinterIniValues page;
    // The file was written as "p.INI" and is asked for as "P.ini", so the lookup has to ignore
    // case.
    ASSERT_EQ(RenumberIniEntries(page, PathOf("P.ini")), 1);
    Values expected = kDefaults;
    expected[1] = 19200;
    expected[6] = 0;
    // The line "#0-5" leaves 1 in entry 0, so the page does not keep the 5 as given.
    expected[0] = 1;
    EXPECT_EQ(page.values, expected);
    // The one beep is for "#9-1": the page's entries end at 8, so that line changes nothing.
    EXPECT_EQ(m_context.beeps, 1);
}

TEST_F(LegacyPrinterSettingsTest, AFileWithoutSettingsLinesGivesDefaults)
{
    const std::string path = Write("p.ini", "heading\nanother line\n");
    platform::PrinterIniValues page;
    page.values.fill(3);
    EXPECT_EQ(RenumberIniEntries(page, path), 1);
    EXPECT_EQ(page.values, kDefaults);
}

TEST_F(LegacyPrinterSettingsTest, AMissingSettingsFileLeavesThePageUnchanged)
{
    RecordingTarget target;
    EXPECT_EQ(RenumberIniEntries(target, PathOf("none.ini")), 0);
    // Not even the defaults call is made, so a page keeps what it showed before.
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(LegacyPrinterSettingsTest, ControlTexts)
{
    struct Case {
        const char* content;
        const char* text;
    };
    // The first line starting with '#' supplies the text, without marker and line end. A blank
    // line ends the search with an empty text, so "#never" is not reached. A file that runs out
    // without either leaves the string as it was.
    const Case cases[] = {
        {"#\r\n", ""},
        {"Heading\r\n#\x1b&l0O\r\nlater\r\n", "\x1b&l0O"},
        {"Heading\r\n\r\n#never\r\n", ""},
        {"Heading\nmore\n", "as before"},
        {"#last line without end", "last line without end"},
        {"", "as before"},
    };
    for (const Case& c : cases) {
        const std::string path = Write("laser.pre", c.content);
        std::string text = "as before";
        EXPECT_EQ(NormalizeIniFile(path, text), 1) << c.content;
        EXPECT_EQ(text, c.text) << c.content;
    }
}

TEST_F(LegacyPrinterSettingsTest, AMissingControlTextFileGivesZeroAndCopiesNothing)
{
    Write("default.ini", "#01-9600 baud\n");
    const std::filesystem::path old = std::filesystem::current_path();
    // Moves into the folder that holds default.ini, so that falling back to such a file in the
    // current folder would be noticed. The current folder belongs to the whole process and is
    // therefore restored before anything is checked.
    std::filesystem::current_path(m_dir.Path());
    std::string text = "as before";
    const int result = NormalizeIniFile(PathOf("laser.pst"), text);
    std::filesystem::current_path(old);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(text, "as before");
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "laser.pst"));
}

TEST_F(LegacyPrinterSettingsTest, ControlTextFilesAreFoundWhateverTheirCase)
{
    Write("LASER.PST", "#FF\n");
    std::string text;
    EXPECT_EQ(NormalizeIniFile(PathOf("laser.pst"), text), 1);
    EXPECT_EQ(text, "FF");
}

}  // namespace
