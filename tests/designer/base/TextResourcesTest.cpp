/*
 * Checks how numbered texts are looked up, cut to a buffer, filled with arguments and shown as
 * messages. The fixture installs a small string table for the whole process and removes it after
 * each test, and texts the table lacks come from the program's built-in ones. Message boxes end in
 * a scripted sink that records text and style and supplies the answer, so nothing waits for a
 * user. The line break test needs none of this and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"

namespace {

namespace MessageResult = platform::MessageResult;
namespace MessageStyle = platform::MessageStyle;

// Makes a small library the resource table for one test.
class TextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_table.Set(7, "abcdefghijklmnopqrstuvwxy");  // 25 characters
        m_table.Set(107, "The file '%s' cannot be opened for reading.");
        m_table.Set(33162, "'%s' has version %d.%02d; version %d.%02d is accepted.");
        // The literal is split because a hex escape takes in as many hex digits as follow, and "e"
        // is one of them.
        m_table.Set(40, "Gr\xC3\xB6\xC3\x9F" "e");  // "Größe": G r ö(2) ß(2) e
        // Captions 170 to 172 and names 121 to 123 each follow the order of the text kinds 0, 1
        // and 2.
        m_table.Set(170, "Standard text list");
        m_table.Set(171, "Help text list");
        m_table.Set(172, "Error text list");
        m_table.Set(121, "Standard texts");
        m_table.Set(122, "Help texts");
        m_table.Set(123, "Error texts");
        SetResourceTable(&m_table);
    }
    // The table dies with the fixture, so the process must stop referring to it first.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_table;
};

// Keeps each reported line in order, so a test can tell a message sent to the log from one shown
// in a box.
class RecordingLog : public platform::CompileLog {
public:
    void AddErrorLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(TextResourcesTest, LoadResStringCutsToTheBufferSize)
{
    // The size goes in as the buffer's bytes including the terminator and comes out as the bytes
    // copied without it. Size 10 leaves room for 9 characters, and size 26 is the smallest that
    // holds all 25. For text 40, size 6 leaves 5 bytes, which would end inside the "ß", so the
    // copy stops after 4.
    struct Case {
        unsigned id;
        int size;
        std::string text;
        int sizeAfter;
    };
    for (const Case& c : std::vector<Case>{
             {7, 10, "abcdefghi", 9},
             {7, 30, "abcdefghijklmnopqrstuvwxy", 25},
             {7, 26, "abcdefghijklmnopqrstuvwxy", 25},
             {7, 25, "abcdefghijklmnopqrstuvwx", 24},
             {7, 1, "", 0},
             {7, 0, "", 0},
             {7, -3, "", 0},
             {9999, 10, "", 0},
             {40, 5, "Gr\xC3\xB6", 4},           // the cut keeps "ö" whole
             {40, 4, "Gr", 2},                   // and never splits it
             {40, 6, "Gr\xC3\xB6", 4},           // nor "ß"
         }) {
        char buffer[64];
        // The filler makes an untouched buffer recognisable when the size is zero or negative.
        std::memset(buffer, 'Z', sizeof buffer);
        // The call overwrites the size, so it gets a copy and the case keeps its input for the
        // failure text.
        int size = c.size;
        std::string result = LoadResString(c.id, &size, buffer);
        EXPECT_EQ(result, c.text) << c.id << " size " << c.size;
        EXPECT_EQ(size, c.sizeAfter) << c.id << " size " << c.size;
        if (c.size > 0) {
            EXPECT_STREQ(buffer, c.text.c_str()) << c.id << " size " << c.size;
        } else {
            EXPECT_EQ(buffer[0], 'Z') << "nothing copied for size " << c.size;
        }
    }
}

TEST_F(TextResourcesTest, LoadResStringWithoutBufferOrSizeCopiesNothing)
{
    char buffer[8] = "unused";
    int size = 3;
    EXPECT_EQ(LoadResString(7), "abcdefghijklmnopqrstuvwxy");
    // Without a buffer the whole text is returned and the size is left at 3, neither used as a
    // limit nor updated.
    EXPECT_EQ(LoadResString(7, &size, nullptr), "abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(size, 3);
    EXPECT_EQ(LoadResString(7, nullptr, buffer), "abcdefghijklmnopqrstuvwxy");
    EXPECT_STREQ(buffer, "unused");
    EXPECT_EQ(LoadResString(9999), "");
}

TEST_F(TextResourcesTest, ProgramTextsStandInForALibraryThatLacksThem)
{
    // The fixture's table has no 387, so the built-in text answers until the table gets one of its
    // own, which then wins.
    EXPECT_EQ(LoadResString(387), "Program path not found.");
    EXPECT_EQ(LoadResString(15975), "English");
    m_table.Set(387, "Programmpfad nicht gefunden.");
    EXPECT_EQ(LoadResString(387), "Programmpfad nicht gefunden.");
}

TEST(TextResourcesBuiltIn, WithoutALibraryTheProgramTextsAnswer)
{
    // Runs without the fixture, which would install a table; null makes the built-in texts the
    // current table.
    SetResourceTable(nullptr);
    EXPECT_EQ(&GetResourceTable(), &GetBuiltInTexts());
    for (unsigned id : {101u, 387u, 432u, 826u, 33156u, 15970u, 15971u, 15972u, 15973u, 15974u, 15975u, 15976u})
        EXPECT_FALSE(LoadResString(id).empty()) << id;
    // The result has one letter per conversion in the text, so 33156 must take three strings and
    // 432 one. A changed text that expects other arguments fails here.
    EXPECT_EQ(platform::ConversionKinds(LoadResString(33156)), "sss");
    EXPECT_EQ(platform::ConversionKinds(LoadResString(432)), "s");
    // Text 107 belongs to the fixture's table only, so nothing is found once that table is gone.
    EXPECT_EQ(LoadResString(107), "");
}

TEST_F(TextResourcesTest, MessageBoxByIdFormatsTheOneText)
{
    test::ScriptedMessageSink sink;
    sink.Answer(MessageResult::Cancel);
    // The path contains conversions itself. They must appear unchanged, which shows that an
    // inserted argument is not formatted a second time.
    int button = MessageBoxById(107, "/home/ann/100%s/plc%d.cfg", MessageStyle::OkCancel | MessageStyle::IconError);
    EXPECT_EQ(button, MessageResult::Cancel);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, "The file '/home/ann/100%s/plc%d.cfg' cannot be opened for reading.");
    EXPECT_EQ(sink.Messages()[0].style, MessageStyle::OkCancel | MessageStyle::IconError);
}

TEST_F(TextResourcesTest, MessageBoxByIdFillsTypedArguments)
{
    test::ScriptedMessageSink sink;
    // The %02d pads the minor number, so 1 and 9 read as 1.09, while 30 stays as it is.
    MessageBoxById(33162, {"PLCSETUP.CFG", 1, 9, 1, 30}, MessageStyle::Ok);
    // A translation with one argument too few keeps its conversion rather than crash.
    m_table.Set(33162, "'%s' %d.%02d / %d.%02d / %s");
    MessageBoxById(33162, {"/opt/FUNCS.CFG", 1, 30, 1, 40}, MessageStyle::Ok);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"'PLCSETUP.CFG' has version 1.09; version 1.30 is accepted.",
                                                      "'/opt/FUNCS.CFG' 1.30 / 1.40 / %s"}));
}

TEST_F(TextResourcesTest, MessageBoxOfAMissingNumberShowsTheNumber)
{
    test::ScriptedMessageSink sink;
    // A number without a text still gives a box: the number, a line break and the argument, so the
    // user sees something to report.
    EXPECT_EQ(MessageBoxById(9999, "/tmp/x", MessageStyle::YesNo), MessageResult::Yes);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"9999\n/tmp/x"});
}

TEST_F(TextResourcesTest, FormatResStringTakesListsAndVectors)
{
    EXPECT_EQ(FormatResString(107, {"a"}), "The file 'a' cannot be opened for reading.");
    std::vector<platform::FormatArg> args{"b", 2, 5, 3, 0};
    EXPECT_EQ(FormatResString(33162, args), "'b' has version 2.05; version 3.00 is accepted.");
    // Unlike the message box, plain formatting gives an empty string for an unknown number.
    EXPECT_EQ(FormatResString(9999, {"a"}), "");
}

TEST_F(TextResourcesTest, ReportMessageGoesToTheLogOrToABox)
{
    test::ScriptedMessageSink sink;
    RecordingLog log;
    // With a log the text becomes a line there and no box opens; the null log further down sends
    // the same text to a box with its style.
    ReportMessage(&log, "copy failed", MessageStyle::IconError);
    EXPECT_EQ(log.lines, std::vector<std::string>{"copy failed"});
    EXPECT_TRUE(sink.Messages().empty());

    ReportMessage(nullptr, "copy failed", MessageStyle::IconError);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, "copy failed");
    EXPECT_EQ(sink.Messages()[0].style, MessageStyle::IconError);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ReplaceLineBreaks, PutsAMultiLineTextOnOneLine)
{
    // Each carriage return becomes "|" and each line feed is dropped, so "\n\r\r\n" gives "||" and
    // a lone line feed joins its two neighbours.
    struct Case {
        std::string text;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"a\r\nb", "a|b"},
             {"a\nb", "ab"},
             {"a\rb", "a|b"},
             {"x\r\ny\r\n", "x|y|"},
             {"\n\r\r\n", "||"},
             {"", ""},
             {"plain", "plain"},
         }) {
        std::string text = c.text;
        ReplaceLineBreaks(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(TextResourcesTest, TextKindsNameTheirListAndColumn)
{
    struct Case {
        int kind;
        const char* caption;
        const char* kindName;
    };
    // Kinds outside 0 to 2, here 7 and -1, are treated as kind 0.
    for (const Case& c : std::vector<Case>{
             {0, "Standard text list", "Standard texts"},
             {1, "Help text list", "Help texts"},
             {2, "Error text list", "Error texts"},
             {7, "Standard text list", "Standard texts"},
             {-1, "Standard text list", "Standard texts"},
         }) {
        std::string caption, kindName;
        LoadTextKindTexts(c.kind, &caption, &kindName);
        EXPECT_EQ(caption, c.caption) << c.kind;
        EXPECT_EQ(kindName, c.kindName) << c.kind;
        EXPECT_EQ(LoadTextKindName(c.kind), c.kindName) << c.kind;
    }
    std::string both;
    // With one string for both results the kind name is what remains, so it is stored after the
    // caption. Either pointer may also be null.
    LoadTextKindTexts(1, &both, &both);
    EXPECT_EQ(both, "Help texts");
    LoadTextKindTexts(2, nullptr, &both);
    EXPECT_EQ(both, "Error texts");
    LoadTextKindTexts(2, &both, nullptr);
    EXPECT_EQ(both, "Error text list");
}
