/*
 * Checks how ReadSysFile replaces the built-in system messages with those of a language file. A
 * table of short files covers the line format: each row gives the content, the expected result and
 * one entry to look at afterwards. Further tests cover a missing file, an empty one, the shipped
 * files and the effect on the window texts. Messages are compared through the log of the common
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "RuntimeTestSupport.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/SystemMessages.h"
#include "support/CaseNames.h"

namespace {

struct SysFileCase {
    const char* name;
    const char* content;
    bool ok;
    int number;            // the entry checked afterwards
    const char* text;      // its text
    uint8_t error;
    uint8_t history;
    uint16_t displayTime;
};

void PrintTo(const SysFileCase& c, std::ostream* os)
{
    *os << c.name;
}

using SystemTexts = test::RuntimeTest;

class SysFile : public test::RuntimeTest, public testing::WithParamInterface<SysFileCase> {};

TEST_F(SystemTexts, ASelectedSystemLanguageGivesTheWindowItsTexts)
{
    Write("VanSpa.str", "VERSION\t3.1.2.4\n" +
                            test::ReadFile(std::string(VANTREL_SOURCE_DIR "/data/lang/VanSpa.str")));
    // Starts in English with the project folder as the source of the libraries, so that the
    // Spanish text below can only come from the switch in ReadSysFile.
    LoadRuntimeTexts(g_baseDirectory, 0);
    Write("runtime/NVK_LOG.SPA", "17 1 1 No se puede leer %s\n");
    EXPECT_TRUE(ReadSysFile(3));
    EXPECT_EQ(RuntimeText(rtext::Online), "en línea");
    LoadRuntimeTexts("", 0);
}

TEST_P(SysFile, ReadsTheLinesIntoTheTable)
{
    const SysFileCase& c = GetParam();
    // Written to a lower-case folder, while other tests use RUNTIME; the search must accept both.
    Write("runtime/NVK_LOG.GER", c.content);
    EXPECT_EQ(ReadSysFile(1), c.ok);
    // Holds for the failing rows too: a file that exists but has a bad line still switches the
    // language.
    EXPECT_EQ(g_systemLanguage, 1) << "set before the file is read";
    const SystemMessageEntry& entry = GetSystemMessageEntry(c.number);
    EXPECT_EQ(entry.text, c.text);
    EXPECT_EQ(entry.error, c.error);
    EXPECT_EQ(entry.history, c.history);
    EXPECT_EQ(GetSystemMessageDisplayTime(), c.displayTime);
    const std::string last = messages.empty() ? "" : messages.back();
    EXPECT_EQ(last, c.ok ? "<35> New system language selected." : "<18> Header of file NVK_LOG.GER is not correct !");
}

// A line has a number, an error flag, a history flag and the text. A flag of 0 gives 0 and any
// other word gives 1, even "no". Number 99 sets the display time instead: 5 seconds become 5000,
// while 12 is out of range and leaves 1000. A bad line ends the reading with a failure, but lines
// before it stay: 17 is changed, 18 after the bad 70 is never reached.
INSTANTIATE_TEST_SUITE_P(
    Table, SysFile,
    testing::Values(
        SysFileCase{"ErrorWithHistory", "17 1 1 Datei %s fehlt\n", true, 17, "Datei %s fehlt", 1, 1, 1000},
        SysFileCase{"EmptyTextAfterHistoryFlag", "17 0 0\n", true, 17, "", 0, 0, 1000},
        SysFileCase{"TabsAndLeadingBlanksOfTheText", "17\t0\tyes\t  two blanks\r\n", true, 17, "  two blanks", 0, 1, 1000},
        SysFileCase{"AnyOtherWordIsOne", "17 no x text\n", true, 17, "text", 1, 1, 1000},
        SysFileCase{"CommentsAndEmptyLinesSkipped", "// head\n\n   \n3 0 0 Hands off\n", true, 3, "Hands off", 0, 0, 1000},
        SysFileCase{"DisplayTimeInSeconds", "99 5 0\n", true, 17, "Can't find or read from file %s !", 1, 0, 5000},
        SysFileCase{"DisplayTimeOutOfRangeLeavesIt", "99 12 0\n", true, 17, "Can't find or read from file %s !", 1, 0, 1000},
        SysFileCase{"DisplayTimeNeedsAThirdField", "99 5\n", false, 17, "Can't find or read from file %s !", 1, 0, 1000},
        SysFileCase{"DisplayTimeNotANumber", "99 five 0\n", false, 17, "Can't find or read from file %s !", 1, 0, 1000},
        SysFileCase{"NumberSeventyStopsEarlierLinesStay", "17 0 0 changed\n70 1 1 x\n18 0 0 never\n", false, 17, "changed", 0, 0, 1000},
        SysFileCase{"NoSeparatorAfterNumber", "17\n", false, 17, "Can't find or read from file %s !", 1, 0, 1000},
        SysFileCase{"NoSeparatorAfterKind", "17 1\n", false, 17, "Can't find or read from file %s !", 1, 0, 1000},
        SysFileCase{"NumberNotDecimal", "1x 1 1 text\n", false, 17, "Can't find or read from file %s !", 1, 0, 1000}),
    test::CaseName);

TEST_F(SystemTexts, MissingSystemTextFileKeepsTheLanguageAndTheBuiltInTexts)
{
    g_systemLanguage = 2;
    EXPECT_FALSE(ReadSysFile(3));
    EXPECT_EQ(g_systemLanguage, 2);
    // The message names the file of the requested language 3, not that of the language 2 still in
    // use.
    EXPECT_EQ(messages.back(), "<17> Can't find or read from file NVK_LOG.SPA !");
    EXPECT_EQ(GetSystemMessageEntry(17).text, "Can't find or read from file %s !");
}

TEST_F(SystemTexts, EmptySystemTextFileIsUnreadable)
{
    // An empty file is reported as unreadable with message 17, not as a wrong header with 18.
    Write("RUNTIME/NVK_LOG.ENG", "");
    EXPECT_FALSE(ReadSysFile(0));
    EXPECT_EQ(messages.back(), "<17> Can't find or read from file NVK_LOG.ENG !");
}

TEST_F(SystemTexts, ShippedSystemTextFilesReadCompletely)
{
    for (int language = 0; language < 5; ++language) {
        // Starts each language from the built-in table, so that texts of the file read before
        // can't hide a gap in this one.
        InitSystemMessageTable();
        const std::string name = GetSystemTextFileName(language);
        std::filesystem::create_directories(folder.Path() / "RUNTIME");
        std::filesystem::copy_file(std::filesystem::path(VANTREL_SOURCE_DIR) / "data/runtime" / name,
                                   folder.Path() / "RUNTIME" / name, std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(ReadSysFile(language)) << name;
        // The success message is looked up after the file was read, so it already appears in the
        // new language.
        EXPECT_EQ(messages.back(), "<35> " + GetSystemMessageEntry(35).text) << name;
        for (int number : {0, 3, 6, 12, 15, 16, 17, 18, 19, 34, 35, 41})
            EXPECT_FALSE(GetSystemMessageEntry(number).text.empty()) << name << " " << number;
    }
}

}  // namespace
