/*
 * Checks that a printer definition file survives the way from disk to settings and back. Entry
 * lines such as "#S01# Baud rate: 9600" are read into tables by section letter and index,
 * exchanged with a page of settings and two sequences, and written back into the text they came
 * from. Making a CPrinterDefFile already reads the file, after copying the default to its place if
 * it is missing; changed values reach the disk through ProcessFile with true. The fixture tests
 * work on real files in a temporary folder, while the table-driven ones cover single lines, hex
 * sequences and print formats.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "designer/editor/EnglishTexts.h"
#include "designer/transfer/PrinterDefFile.h"
#include "designer/transfer/PrinterPageValues.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A definition written out by hand: comments, the settings, two sequences, three print
// formats and lines that are no entries.
const std::string kDefinition =
    "Test printer\r\n"
    "#S00# Printer connected: 1\r\n"
    "#S01# Baud rate: 19200\r\n"
    "#S02# Second option: 750\r\n"
    "#S03# Layout: 1\r\n"
    "#S04# Line width: 80\r\n"
    "#S05# Text column: 30\r\n"
    "#S06# Value column: 20\r\n"
    "#S07# Unit column: 10\r\n"
    "#I00# Leading:   1B 40  \r\n"
    "#I01# Trailing: 0C\r\n"
    "#s02# lower-case section: 5\r\n"
    "#S16# index too large: 5\r\n"
    "#S-1# negative index: 5\r\n"
    "#S05# no colon\r\n"
    "#X01# unknown section: 5\r\n"
    "#R01# Format: 60 480\r\n"
    "#R02# Format 2: 120 960\r\n"
    "#R03# Format 3, label: with: colons: 240 1920\r\n"
    "#S0\r\n";

// googletest makes a new fixture for each test, so files and messages do not carry over. The sink
// is not handed to the code under test, yet messages raised while a file is opened arrive in it;
// as a member it stands before a test body makes its CPrinterDefFile.
class PrinterDefFileTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    // The name may contain a folder, as in "installed/test.prv", that the test has not made
    // beforehand.
    std::string WriteDefinition(const std::string& name, const std::string& text) const
    {
        return dir.Write(name, text).string();
    }

    test::TempDir dir;
    test::ScriptedMessageSink sink;
};

TEST_F(PrinterDefFileTest, ReadsTheValuesOfTheEntryLines)
{
    const std::string path = WriteDefinition("test.prv", kDefinition);
    CPrinterDefFile file(path, Path("default.prv"));
    EXPECT_EQ(file.GetValue('S', 1), "19200");
    EXPECT_EQ(file.GetValue('S', 2), "750");
    // Trimmed at both ends, inner blanks kept.
    EXPECT_EQ(file.GetValue('I', 0), "1B 40");
    // The line without a colon stores nothing: S05 keeps the value of its entry line.
    EXPECT_EQ(file.GetValue('S', 5), "30");
    // The value begins after the last colon, so the colons inside the label do not cut it short.
    EXPECT_EQ(file.GetValue('R', 3), "240 1920");
    EXPECT_EQ(file.GetLastIndex('R'), 3);
    // Lines with a bad section or index, such as #X01# and #S16#, are passed over without a
    // message.
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(PrinterDefFileTest, ValuesGoToThePageAndBack)
{
    const std::string path = WriteDefinition("test.prv", kDefinition);
    CPrinterDefFile file(path, Path("default.prv"));
    platform::PrinterPageValues page;
    std::string leading;
    std::string trailing;
    // False copies from the tables to the page and the two strings, true copies the other way.
    // Neither direction touches the disk.
    EXPECT_EQ(file.ExchangeValues(false, page, leading, trailing), 0);
    platform::PrinterPageValues expected;
    // The file and the page count in opposite senses: 1 in S00 means a printer is connected, which
    // is 0 in noPrinter.
    expected.noPrinter = 0;
    expected.baudRate = 19200;
    // S02 feeds two fields. A number other than zero selects the second option and is also kept,
    // so 750 gives option 1 and number 750.
    expected.option = 1;
    expected.number = 750;
    expected.twoLine = 1;
    expected.lineWidth = 80;
    expected.textWidth = 30;
    expected.valueWidth = 20;
    expected.unitWidth = 10;
    EXPECT_EQ(page, expected);
    EXPECT_EQ(leading, "1B 40");
    EXPECT_EQ(trailing, "0C");
}

// The file after a write of changed values, written out by hand: only the entry lines
// change, each rebuilt from its label; every other line is copied as it was.
TEST_F(PrinterDefFileTest, AWriteRebuildsOnlyTheEntryLines)
{
    const std::string path = WriteDefinition("test.prv", kDefinition);
    CPrinterDefFile file(path, Path("default.prv"));
    platform::PrinterPageValues page;
    // The values not set below come from here: 9600, 79, 40, 21 and 18 in the expected text are
    // the defaults.
    page.SetDefaults();
    page.noPrinter = 0;
    page.twoLine = 0;
    page.option = 1;
    page.number = 0;
    // The sequence is written as typed, with its lower-case digits. The empty trailing one leaves
    // its label, the colon and one blank.
    std::string leading = "1b 40 02";
    std::string trailing;
    // This has to come before ProcessFile, which writes what the tables hold; without it the old
    // values would go back into the file.
    file.ExchangeValues(true, page, leading, trailing);
    ASSERT_EQ(file.ProcessFile(path, true), 1);
    // The line "#S05# no colon" is copied although S05 now holds 40. The three blanks after
    // "Leading:" shrink to one because that line is rebuilt.
    EXPECT_EQ(test::ReadFile(path),
              "Test printer\r\n"
              "#S00# Printer connected: 1\r\n"
              "#S01# Baud rate: 9600\r\n"
              "#S02# Second option: 0\r\n"
              "#S03# Layout: 0\r\n"
              "#S04# Line width: 79\r\n"
              "#S05# Text column: 40\r\n"
              "#S06# Value column: 21\r\n"
              "#S07# Unit column: 18\r\n"
              "#I00# Leading: 1b 40 02\r\n"
              "#I01# Trailing: \r\n"
              "#s02# lower-case section: 5\r\n"
              "#S16# index too large: 5\r\n"
              "#S-1# negative index: 5\r\n"
              "#S05# no colon\r\n"
              "#X01# unknown section: 5\r\n"
              "#R01# Format: 60 480\r\n"
              "#R02# Format 2: 120 960\r\n"
              "#R03# Format 3, label: with: colons: 240 1920\r\n"
              "#S0\r\n");
}

// Option and number share the S02 entry, and 0 there stands for the first option. The pair 1 and 0
// is therefore written as "0" and comes back as 0 and 0.
TEST_F(PrinterDefFileTest, TheSecondOptionWithNumberZeroReadsBackAsTheFirst)
{
    const std::string path = WriteDefinition("test.prv", kDefinition);
    platform::PrinterPageValues page;
    page.SetDefaults();
    page.option = 1;
    page.number = 0;
    std::string leading;
    std::string trailing;
    {
        // The first object is gone before the file is opened again, so the values read back can
        // come from the disk alone.
        CPrinterDefFile file(path, Path("default.prv"));
        file.ExchangeValues(true, page, leading, trailing);
        ASSERT_EQ(file.ProcessFile(path, true), 1);
    }
    CPrinterDefFile reread(path, Path("default.prv"));
    platform::PrinterPageValues back;
    reread.ExchangeValues(false, back, leading, trailing);
    EXPECT_EQ(reread.GetValue('S', 2), "0");
    EXPECT_EQ(back.option, 0);
    EXPECT_EQ(back.number, 0);
}

// This holds because the entries here already have one blank after the colon and the lines end in
// CR LF. The free text has a colon but no number signs, so it is copied and not taken for an
// entry.
TEST_F(PrinterDefFileTest, AnUnchangedWriteKeepsTheFileByteForByte)
{
    const std::string text = "#S00# a: 0\r\nfree text: with a colon\r\n#G00# b: \r\n\r\n#U03# c: \r\n";
    const std::string path = WriteDefinition("same.prv", text);
    CPrinterDefFile file(path, Path("default.prv"));
    ASSERT_EQ(file.ProcessFile(path, true), 1);
    EXPECT_EQ(test::ReadFile(path), text);
}

// Reading accepts both line ends, and the last line gains the end it did not have.
TEST_F(PrinterDefFileTest, LinesEndingInLineFeedAloneAreWrittenWithCrLf)
{
    const std::string path = WriteDefinition("lf.prv", "#S01# Baud: 4800\ncomment\n#S02# last: 0");
    CPrinterDefFile file(path, Path("default.prv"));
    EXPECT_EQ(file.GetValue('S', 1), "4800");
    ASSERT_EQ(file.ProcessFile(path, true), 1);
    EXPECT_EQ(test::ReadFile(path), "#S01# Baud: 4800\r\ncomment\r\n#S02# last: 0\r\n");
}

TEST_F(PrinterDefFileTest, AWriteToAnotherTargetLeavesTheSourceAlone)
{
    const std::string source = WriteDefinition("installed/test.prv", kDefinition);
    CPrinterDefFile file(source, Path("default.prv"));
    file.SetValue('S', 1, "2400");
    // ProcessFile does not make the target's folder, whereas opening a missing file does. The
    // failed call keeps the changed value in the tables, so the same call succeeds once the folder
    // exists.
    ASSERT_EQ(file.ProcessFile(source, true, Path("user/test.prv")), 0) << "the user's folder is not there yet";
    fs::create_directories(dir.Path() / "user");
    ASSERT_EQ(file.ProcessFile(source, true, Path("user/test.prv")), 1);
    EXPECT_EQ(test::ReadFile(source), kDefinition);
    EXPECT_THAT(test::ReadFile(Path("user/test.prv")), HasSubstr("#S01# Baud rate: 2400\r\n"));
}

TEST_F(PrinterDefFileTest, AFailedWriteLeavesTheFileAsItWas)
{
    const std::string path = WriteDefinition("test.prv", kDefinition);
    CPrinterDefFile file(path, Path("default.prv"));
    file.SetValue('S', 1, "2400");
    // A folder stands where the written file would go.
    fs::create_directories(dir.Path() / "blocked.prv");
    // The return value 0 is the sign of the failure. The source must stay untouched even though
    // the tables already differ from it.
    EXPECT_EQ(file.ProcessFile(path, true, Path("blocked.prv")), 0);
    EXPECT_EQ(test::ReadFile(path), kDefinition);
}

TEST_F(PrinterDefFileTest, AMissingFileIsNeitherReadNorWritten)
{
    // An existing file is opened first so that the tables hold values which a failed read could
    // lose.
    CPrinterDefFile file(WriteDefinition("test.prv", kDefinition), Path("default.prv"));
    EXPECT_EQ(file.ProcessFile(Path("missing.prv"), false), 0);
    // A write needs its source too, since the labels and the copied lines come from there; it does
    // not build a new file from the tables.
    EXPECT_EQ(file.ProcessFile(Path("missing.prv"), true), 0);
    EXPECT_FALSE(fs::exists(dir.Path() / "missing.prv"));
    // The failed read kept the tables.
    EXPECT_EQ(file.GetValue('S', 1), "19200");
}

TEST_F(PrinterDefFileTest, AMissingFileStartsAsACopyOfTheDefault)
{
    WriteDefinition("default.prv", "#S01# Baud: 1200\r\n");
    // Neither the file nor its folder exists yet. The constructor makes both and then reads the
    // copy, so 1200 is there without a further call.
    CPrinterDefFile file(Path("user/new.prv"), Path("default.prv"));
    EXPECT_EQ(file.GetValue('S', 1), "1200");
    EXPECT_EQ(test::ReadFile(Path("user/new.prv")), "#S01# Baud: 1200\r\n");
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(PrinterDefFileTest, AMissingDefaultIsReportedAndNothingIsMade)
{
    CPrinterDefFile file(Path("new.prv"), Path("default.prv"));
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_THAT(sink.Messages()[0].text, HasSubstr(Path("default.prv")));
    EXPECT_FALSE(fs::exists(dir.Path() / "new.prv"));
    // The object can still be used after the failed start, but a write finds no source and returns
    // 0 without making the file.
    EXPECT_EQ(file.ProcessFile(Path("new.prv"), true), 0);
    EXPECT_FALSE(fs::exists(dir.Path() / "new.prv"));
}

TEST_F(PrinterDefFileTest, AFailedCopyOfTheDefaultIsReported)
{
    WriteDefinition("default.prv", "#S01# Baud: 1200\r\n");
    // The folder of the new file cannot be made: a file stands in its place.
    WriteDefinition("user", "");
    CPrinterDefFile file(Path("user/new.prv"), Path("default.prv"));
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_THAT(sink.Messages()[0].text, HasSubstr(Path("user/new.prv")));
    // The default does hold 1200, but it is not read in place of the copy that failed.
    EXPECT_EQ(file.GetValue('S', 1), "");
}

// A section of 0 means that no table value is looked up. Result 0 covers stored entries as well as
// lines without the two number signs; 1 is an unknown section, 2 an index that is negative or no
// number, 3 an index above 15, and 4 a missing colon.
struct LineCase {
    const char* name;
    const char* line;
    int result;
    char section;
    int index;
    const char* value;
};
using test::PrintTo;

class PrinterDefLine : public testing::TestWithParam<LineCase> {};

TEST_P(PrinterDefLine, IsReadAsThePartSays)
{
    const LineCase& c = GetParam();
    test::TempDir dir;
    // An empty file leaves the tables empty, so a value found later must come from the one line
    // processed here.
    CPrinterDefFile file(dir.Write("empty.prv", "").string(), {});
    std::string line = c.line;
    EXPECT_EQ(file.ProcessLine(false, line), c.result);
    EXPECT_EQ(line, c.line) << "read mode keeps the line";
    if (c.section) {
        EXPECT_EQ(file.GetValue(c.section, c.index), c.value);
    }
}

// Index 15 is accepted and 16 is refused. The index takes two characters and may begin with a
// blank, so "#U 4#" stores under 4. An expected empty value beside an error shows that the refused
// line left the table alone: "#s01#" does not land in section S.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterDefLine,
    testing::Values(LineCase{"Entry", "#S01# Baud rate: 9600", 0, 'S', 1, "9600"},
                    LineCase{"LabelWithColons", "#R02# a: b: 1 2", 0, 'R', 2, "1 2"},
                    LineCase{"EmptyValue", "#G15# spare:", 0, 'G', 15, ""},
                    LineCase{"ShortestEntry", "#P03#:7", 0, 'P', 3, "7"},
                    LineCase{"BlankBeforeIndex", "#U 4# x: 1", 0, 'U', 4, "1"},
                    LineCase{"TooShort", "#S01", 0, 'S', 1, ""},
                    LineCase{"NoSecondNumberSign", "#S01 x: 1", 0, 'S', 1, ""},
                    LineCase{"NoFirstNumberSign", " S01# x: 1", 0, 'S', 1, ""},
                    LineCase{"LowerCaseSection", "#s01# x: 1", 1, 'S', 1, ""},
                    LineCase{"UnknownSection", "#Q01# x: 1", 1, 0, 0, ""},
                    LineCase{"NegativeIndex", "#S-1# x: 1", 2, 0, 0, ""},
                    LineCase{"LetterIndex", "#Sab# x: 1", 2, 0, 0, ""},
                    LineCase{"IndexSixteen", "#S16# x: 1", 3, 0, 0, ""},
                    LineCase{"NoColon", "#S01# x 1", 4, 'S', 1, ""}),
    test::CaseName);

// The last R line read sets the count, not the highest index. R02 comes last here, so formats 1
// and 2 are offered and R05 is left out. The entry "old" shows that the list is replaced, not
// extended.
TEST_F(PrinterDefFileTest, PrintFormatsRunToTheLastRLineOfTheFile)
{
    CPrinterDefFile file(WriteDefinition("r.prv", "#R01# a: 1 2\r\n#R05# b: 3 4\r\n#R02# c: 5 6\r\n"), {});
    std::vector<std::string> formats = {"old"};
    EXPECT_EQ(file.GetPrintFormats(formats), 0);
    EXPECT_EQ(formats, (std::vector<std::string>{"1 2", "5 6"}));
}

// R02 has no line but keeps its empty place, so format n stays at position n - 1. Of the two R03
// lines the later one wins.
TEST_F(PrinterDefFileTest, PrintFormatsKeepEmptyEntries)
{
    CPrinterDefFile file(WriteDefinition("r.prv", "#R03# c: 5 6\r\n#R01# a: 1 2\r\n#R03# c: 7 8\r\n"), {});
    std::vector<std::string> formats;
    file.GetPrintFormats(formats);
    EXPECT_EQ(formats, (std::vector<std::string>{"1 2", "", "7 8"}));
}

// The line without a colon stores nothing, yet as the last R line it still decides the count, so
// even the good R01 and R02 are not offered.
TEST_F(PrinterDefFileTest, AnErroneousLastRLineOffersNoPrintFormat)
{
    CPrinterDefFile file(WriteDefinition("r.prv", "#R01# a: 1 2\r\n#R02# b: 3 4\r\n#R03# no colon\r\n"), {});
    std::vector<std::string> formats;
    file.GetPrintFormats(formats);
    EXPECT_TRUE(formats.empty());
}

// Message and position are compared for invalid sequences only. Positions count from 0.
struct HexCase {
    const char* name;
    const char* text;
    int valid;
    int message;
    int position;
};

class HexSequence : public testing::TestWithParam<HexCase> {
protected:
    test::EnglishTexts texts;
};

TEST_P(HexSequence, IsCheckedByteByByte)
{
    const HexCase& c = GetParam();
    ASSERT_TRUE(texts.Loaded());
    std::string message = "unset";
    // The start value is -2 because -1 is a genuine result, given when there is no blank to point
    // at.
    int position = -2;
    EXPECT_EQ(CheckHexSequence(c.text, &message, &position), c.valid);
    if (c.valid)
        return;
    EXPECT_EQ(message, LoadResString(static_cast<unsigned>(c.message)));
    EXPECT_EQ(position, c.position);
}

// A byte fills places 3n and 3n + 1 and a blank belongs at 3n + 2. In "1B 40C" the C stands at 5,
// where a blank is due, so 476 is reported there; "1B 4G" has its blanks right and gives 475 for
// the G at 4. The last byte may have a single digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexSequence,
    testing::Values(HexCase{"Empty", "", 1, 0, 0}, HexCase{"OneByte", "1B", 1, 0, 0},
                    HexCase{"OneDigit", "C", 1, 0, 0}, HexCase{"Bytes", "1b 40 0C", 1, 0, 0},
                    HexCase{"LastByteOneDigit", "1B 4", 1, 0, 0},
                    HexCase{"LetterBeyondF", "1B 4G", 0, 475, 4},
                    HexCase{"FourDigitsWithoutBlank", "1B40", 0, 476, -1},
                    HexCase{"FirstBlankMisplaced", "1B4 0", 0, 476, 3},
                    HexCase{"TwoBlanksBetweenBytes", "1B  3C", 0, 476, 5},
                    HexCase{"TwoBlanksBeforeOneDigit", "1B  3", 0, 476, 3},
                    HexCase{"BlankInsideTheLastByte", "1B 4 ", 0, 476, 4},
                    HexCase{"ThreeDigitByte", "1B 40C", 0, 476, 5}),
    test::CaseName);

// In the invalid rows, the zeros for resolution and width are what the display text must show; the
// two output numbers are not compared there.
struct FormatCase {
    const char* name;
    const char* text;
    int valid;
    int resolution;
    int width;
};

class PrintFormat : public testing::TestWithParam<FormatCase> {
protected:
    test::EnglishTexts texts;
};

TEST_P(PrintFormat, IsAPairOfNumbers)
{
    const FormatCase& c = GetParam();
    int resolution = -1;
    int width = -1;
    std::string display;
    EXPECT_EQ(ParsePrintFormat(c.text, &resolution, &width, 3, &display), c.valid);
    // The display text is made for refused input as well: "60 480 x" shows format 3 with 0 and 0,
    // not with 60 and 480.
    EXPECT_EQ(display, FormatResString(831, {3, c.resolution, c.width}));
    if (c.valid) {
        EXPECT_EQ(resolution, c.resolution);
        EXPECT_EQ(width, c.width);
    }
}

// Exactly two numbers are wanted, each from 0 to 32768 with both ends included. Tabs and outer
// blanks count as separators.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintFormat,
    testing::Values(FormatCase{"Pair", "60 480", 1, 60, 480}, FormatCase{"Limits", "0 32768", 1, 0, 32768},
                    FormatCase{"WhiteSpaceAround", "  120\t960  ", 1, 120, 960},
                    FormatCase{"ThirdWord", "60 480 x", 0, 0, 0}, FormatCase{"SingleNumber", "60", 0, 0, 0},
                    FormatCase{"AboveTheLimit", "60 32769", 0, 0, 0}, FormatCase{"Negative", "-1 480", 0, 0, 0},
                    FormatCase{"Empty", "", 0, 0, 0}),
    test::CaseName);

}  // namespace
