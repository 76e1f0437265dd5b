/*
 * Checks how numbered system messages are worded and where a report ends up: the message log, a
 * line of the startup log, a box on the view, the history hook or the signal hook. Formatting runs
 * from a table of cases; the other tests call ReportSystemMessage and read what the fixture's
 * messages and view have collected. Hooks, signal record and text file have to be in place before
 * the report they should affect, and ShowOnView before a report can reach the view.
 */
#include <gtest/gtest.h>

#include <string>

#include "RuntimeTestSupport.h"
#include "inspector/core/SystemMessages.h"
#include "support/CaseNames.h"

namespace {

// After the name, the fields stand in the argument order of FormatSystemMessageText: number, first
// text and value, second text and value.
struct FormatCase {
    const char* name;
    int number;
    const char* text;
    int value;
    const char* text1;
    int value1;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

using SystemMessages = test::RuntimeTest;

class FormatSystemMessage : public test::RuntimeTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(FormatSystemMessage, FillsThePlaceholdersFromLeftToRight)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatSystemMessageText(c.number, c.text, c.value, c.text1, c.value1), c.expected);
}

// Entry 7 puts out COM1 and nothing after it, while entry 8 keeps a literal 1 behind the second
// text, so COM2 reads COM21. An inserted text is not scanned again, which is why %d%s%n comes out
// unchanged. Number 4 has no text and 70 lies past the table; both give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatSystemMessage,
    testing::Values(
        FormatCase{"TextPlaceholder", 12, ".VFX", 0, "", 0, "No project file found (*.VFX) !"},
        FormatCase{"SecondTextSelectedByOne", 7, "MSG1", 0, "COM1", 0, "Problem while writing message 'MSG1' to COM1 !"},
        FormatCase{"OneAtTheEndStays", 8, "MSG1", 0, "COM2", 0, "Problem while reading message 'MSG1' from COM21"},
        FormatCase{"SecondTextBeforeFirst", 48, "time-out", 0, "M7", 0, "Communication disturbed: message 'M7', time-out !"},
        FormatCase{"TextThenNumber", 33, "Mask", 17, "", 0, "Mask number 17 not found !"},
        FormatCase{"LonePercentAfterNumberKept", 52, "R1.TAB", 30, "", 0, "Check and convert the file R1.TAB (30%)!"},
        FormatCase{"NegativeNumber", 57, "", -3, "", 0, "Wrong level (-3) entered !"},
        FormatCase{"ArgumentIsNeverAFormat", 17, "%d%s%n", 5, "", 0, "Can't find or read from file %d%s%n !"},
        FormatCase{"EmptyEntry", 4, "x", 1, "", 0, ""},
        FormatCase{"NumberOutsideTheTable", 70, "x", 1, "", 0, ""}),
    test::CaseName);

TEST_F(SystemMessages, BuiltInTableKnowsKindsAndEmptyEntries)
{
    EXPECT_EQ(GetSystemMessageEntry(17).error, 1);
    EXPECT_EQ(GetSystemMessageEntry(35).error, 0);
    EXPECT_EQ(GetSystemMessageEntry(47).error, 0);
    EXPECT_EQ(GetSystemMessageEntry(53).error, 1);
    for (int number : {4, 5, 28, 38, 69}) {
        EXPECT_TRUE(GetSystemMessageEntry(number).text.empty()) << number;
        EXPECT_EQ(GetSystemMessageEntry(number).error, 0) << number;
    }
    // No built-in entry asks for the history. The flag comes from a system text file, as
    // HistoryFlagRecordsTheMessageWithItsKind shows.
    for (int number = 0; number < kSystemMessageCount; ++number)
        EXPECT_EQ(GetSystemMessageEntry(number).history, 0) << number;
    EXPECT_EQ(GetSystemMessageDisplayTime(), 1000);
}

TEST_F(SystemMessages, ReportPutsTheNumberInFrontAndLogsIt)
{
    EXPECT_EQ(ReportSystemMessage(12, ".VFX"), "<12> No project file found (*.VFX) !");
    // The number is padded to two digits, so 3 becomes <03>.
    EXPECT_EQ(ReportSystemMessage(3), "<03> Do not touch screen while initialize !");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "<12> No project file found (*.VFX) !");
}

TEST_F(SystemMessages, BeforeTheDisplayExistsNothingIsShownRecordedOrSignalled)
{
    int recorded = 0;
    InstallSystemMessageHooks({[&](int, bool) { ++recorded; }, [&](uint8_t, uint16_t) { ++recorded; }});
    SystemMessageSignal signal;
    // With the bits of the whole set on, message 17 belongs to it, so a silent signal hook can
    // only come from the view not being ready.
    signal.numbers.fill(0xFF);
    SetSystemMessageSignal(signal);
    view.ready = false;
    ShowOnView();
    ReportSystemMessage(17, "A.VFX");
    EXPECT_EQ(recorded, 0);
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_TRUE(view.logLines.empty());
}

TEST_F(SystemMessages, StartupLogRunsDownFromTenAndStartsAgainWhenFull)
{
    ShowOnView();
    g_startupLogMode = true;
    // Rows are 16 apart. The first ends at 26 and the second at 42, so both fit into 50 and the
    // third is the one that does not.
    view.pageHeight = 50;
    ReportSystemMessage(0, "V 3.12.8");
    ReportSystemMessage(3);
    ReportSystemMessage(17, "X");
    // The view's record still holds the two lines written before the clear, so three are expected.
    ASSERT_EQ(view.logLines.size(), 3u);
    EXPECT_EQ(view.logLines[0].y, 10);
    EXPECT_EQ(view.logLines[0].prefix, "<00> ");
    EXPECT_EQ(view.logLines[0].colour, kInfoMessageColour);
    EXPECT_EQ(view.logLines[1].y, 26);
    // 42 + 16 is beyond 50: the page is cleared and the log starts at the top again.
    EXPECT_EQ(view.clears, 1);
    EXPECT_EQ(view.logLines[2].y, 10);
    EXPECT_EQ(view.logLines[2].colour, kErrorMessageColour);
    EXPECT_EQ(GetStartupLogPosition(), 26);
    EXPECT_TRUE(view.boxes.empty());
}

TEST_F(SystemMessages, AfterStartupMessagesAreBoxesKeptOnScreenDuringTheDrawPhase)
{
    ShowOnView();
    ReportSystemMessage(35);
    // The first box was reported before this flag was set and restores the screen behind it; the
    // second comes after it and does not.
    g_initDrawPhase = true;
    ReportSystemMessage(16, "SRAM.DAT");
    ASSERT_EQ(view.boxes.size(), 2u);
    EXPECT_EQ(view.boxes[0].message, "<35> New system language selected.");
    EXPECT_EQ(view.boxes[0].colour, kInfoMessageColour);
    EXPECT_EQ(view.boxes[0].displayTime, 1000);
    EXPECT_TRUE(view.boxes[0].restore);
    EXPECT_FALSE(view.boxes[1].restore);
    EXPECT_EQ(view.boxes[1].colour, kErrorMessageColour);
}

TEST_F(SystemMessages, HistoryFlagRecordsTheMessageWithItsKind)
{
    // A line holds number, error kind, history flag and text. 16 is not listed and keeps its
    // built-in history flag of 0, so its report below is not recorded.
    Write("RUNTIME/NVK_LOG.ENG", "17 1 1 Missing file %s\n35 0 1 Language.\n");
    ShowOnView();
    std::vector<std::pair<int, bool>> recorded;
    InstallSystemMessageHooks({[&](int number, bool error) { recorded.emplace_back(number, error); }, {}});
    // Reading the file reports message 35 by itself, already with the flags just read. That is why
    // 35 comes first in the expected list although the test never reports it.
    ASSERT_TRUE(ReadSysFile(0));
    ReportSystemMessage(16, "x");
    ReportSystemMessage(17, "x");
    const std::vector<std::pair<int, bool>> expected = {{35, false}, {17, true}};
    EXPECT_EQ(recorded, expected);
}

TEST_F(SystemMessages, SignalGoesToTheTagOnlyForNumbersOfTheSet)
{
    // Without a ready view nothing would be signalled, whatever the set contains.
    ShowOnView();
    std::vector<std::pair<uint8_t, uint16_t>> signalled;
    InstallSystemMessageHooks({{}, [&](uint8_t type, uint16_t index) { signalled.emplace_back(type, index); }});
    SignalSystemMessageToPlc(kRepeatLastSignal);
    EXPECT_TRUE(signalled.empty()) << "no record yet";
    SystemMessageSignal signal;
    signal.tagType = 6;
    signal.tagIndex = 12;
    // One bit per message number, lowest bit first: 17 is bit 1 of byte 2.
    signal.numbers[17 / 8] = 1u << (17 % 8);
    SetSystemMessageSignal(signal);
    SignalSystemMessageToPlc(kRepeatLastSignal);
    EXPECT_TRUE(signalled.empty()) << "nothing signalled before";
    ReportSystemMessage(16, "x");
    ReportSystemMessage(17, "x");
    SignalSystemMessageToPlc(kRepeatLastSignal);
    SignalSystemMessageToPlc(200);
    // Reporting 17 signals once and the repeat sends the same tag again. 16 is not in the set, and
    // 200 adds nothing.
    const std::vector<std::pair<uint8_t, uint16_t>> expected = {{6, 12}, {6, 12}};
    EXPECT_EQ(signalled, expected);
}

TEST_F(SystemMessages, ReportFromInsideTheHistoryIsShownButNotRecordedAgain)
{
    Write("RUNTIME/NVK_LOG.ENG", "16 1 1 Write failed %s\n");
    ShowOnView();
    int recorded = 0;
    InstallSystemMessageHooks({[&](int, bool) {
                                   ++recorded;
                                   // Reporting from within the hook would recurse without end if
                                   // the inner message were recorded too.
                                   ReportSystemMessage(16, "SRAM.DAT");
                               },
                               {}});
    ASSERT_TRUE(ReadSysFile(0));
    ReportSystemMessage(16, "SRAM.DAT");
    EXPECT_EQ(recorded, 1);
    // One box is message 35 from ReadSysFile, the other two are the outer and the inner report of
    // 16.
    EXPECT_EQ(view.boxes.size(), 3u);
}

TEST_F(SystemMessages, FatalErrorGoesToTheViewAndFails)
{
    // The result is false with and without a view, so a caller can return it directly as its own
    // failure.
    EXPECT_FALSE(ShowFatalError("<12> x")) << "without a view";
    ShowOnView();
    EXPECT_FALSE(ShowFatalError("<06> y"));
    ASSERT_EQ(view.fatalErrors.size(), 1u);
    EXPECT_EQ(view.fatalErrors[0], "<06> y");
    // The log line carries a prefix that the text handed to the view does not have.
    EXPECT_EQ(messages.back(), "fatal error: <06> y");
}

TEST(SystemTextFileName, ByLanguageIndex)
{
    EXPECT_EQ(GetSystemTextFileName(0), "NVK_LOG.ENG");
    EXPECT_EQ(GetSystemTextFileName(1), "NVK_LOG.GER");
    EXPECT_EQ(GetSystemTextFileName(2), "NVK_LOG.FRA");
    EXPECT_EQ(GetSystemTextFileName(3), "NVK_LOG.SPA");
    EXPECT_EQ(GetSystemTextFileName(4), "NVK_LOG.ITA");
    EXPECT_EQ(GetSystemTextFileName(5), "NVK_LOG.USR");
    // An index below the range gets the same user file as index 5.
    EXPECT_EQ(GetSystemTextFileName(-1), "NVK_LOG.USR");
}

}  // namespace
