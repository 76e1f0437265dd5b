/*
 * Checks the export and import of numbered texts in the tabbed exchange format (qvt, txt) and in
 * Rich Text. The fixture installs a message table, a character set catalogue and a message sink,
 * so both the files and the exact messages can be compared. Exports are compared byte for byte or
 * read back; imports start from bytes written in the test or from stored sample files. A text is
 * given as its bytes, its number and the index of its set in the catalogue. Answers to questions
 * have to be given to the sink before the call that asks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TextListSupport.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneExpText.h"
#include "designer/model/TextExchange.h"
#include "platform/Archive.h"
#include "platform/Progress.h"
#include "platform/RtfDocument.h"
#include "platform/RtfReader.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace MessageResult = platform::MessageResult;

using texttest::Texts;
using texttest::Values;

namespace {

// The position in this list is the set index that the texts carry: index 3 is Greek with Windows
// set 161. Reordering the rows would change the meaning of the texts in the tests.
class CatalogueContext : public ModelContext {
public:
    CatalogueContext()
    {
        // Index, Windows set, face and English name as the shipped catalogue lists them.
        const struct {
            int number;
            const char* face;
            const char* name;
        } sets[] = {{0, "Arial", "Western European"}, {238, "Arial", "Central European"}, {204, "Arial", "Cyrillic"},
                    {161, "Arial", "Greek"},          {162, "Arial", "Turkish"},          {186, "Arial", "Baltic"},
                    {2, "Symbol", "Symbol"}};
        for (const auto& set : sets) {
            auto charset = std::make_unique<COneCharset>();
            charset->m_number = set.number;
            charset->m_fontFace = set.face;
            charset->m_englishName = set.name;
            charset->m_englishShortName = set.name;
            m_funcs.m_charsets.push_back(std::move(charset));
        }
    }
    const CFuncs* GetFuncs() const override { return &m_funcs; }

private:
    CFuncs m_funcs;
};

// Steps counted; asks for a cancel at the given check.
class CountingProgress : public platform::Progress {
public:
    // The default -1 never cancels, because the check counter only goes up from 1.
    explicit CountingProgress(int cancelAtCheck = -1) : m_cancelAt(cancelAtCheck) {}
    void SetRange(int lower, int upper) override { range = {lower, upper}; }
    void SetPosition(int position) override { lastPosition = position; }
    void Step() override { ++steps; }
    void SetStatusText(const std::string& text, int mode) override
    {
        status = text;
        (void)mode;
    }
    // True at exactly one check and false again afterwards, so the caller has to stop at the first
    // true.
    bool CheckCancel() override { return ++checks == m_cancelAt; }

    std::pair<int, int> range{0, 0};
    int lastPosition = -1;
    int steps = 0;
    int checks = 0;
    std::string status;

private:
    int m_cancelAt;
};

std::string Hex(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // Unsigned, so that bytes from 0x80 on do not become negative and index outside the digits:
    // 0xFC gives 15 and 12, written FC.
    for (unsigned char c : bytes) {
        if (!hex.empty())
            hex += ' ';
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0x0F];
    }
    return hex;
}

// German, Polish, Russian, Greek and Turkish texts in their catalogue sets, two of them
// with a second line.
TextList FiveLanguages()
{
    // The literal is split after \xDF because a hex escape takes in all hex digits that follow,
    // and the e would become part of it. The Greek text has a TAB of its own at the start of its
    // second line, and 65534 is the highest number allowed.
    return Texts({{"Gr\xFC\xDF" "e aus M\xFCnchen", 1, 0},
                  {"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", 2, 1},
                  {"\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\r\n\xC2\xF2\xEE\xF0\xE0\xFF", 3, 2},
                  {"\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1\r\n\t\xC4\xE5\xFD\xF4\xE5\xF1\xE7", 40, 3},
                  {"\xDDstanbul\x92" "da g\xFCzel bir g\xFCn", 65534, 4}});
}

class TextExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(107, "The file '%s' could not be opened for reading.");
        m_texts.Set(120, "The file '%s' could not be created or written.");
        m_texts.Set(354, "The file '%s' could not be opened or is not as expected.");
        m_texts.Set(827, "Charset value %d of the text number %d not found (line %d).");
        m_texts.Set(879, "The file format (*.qvt) does only support the charset '%s'.\nThe text number %d uses the "
                         "charset '%s'.\n\nNote: The file format (*.rtf) does support different charsets.\n\nDo you "
                         "want to continue anyway?");
        m_texts.Set(884, "Exporting texts...");
        m_texts.Set(21500, "Line %d: the text number %d is above 65534. The file is not imported.");
        m_texts.Set(21501, "This text of number '%d' is too long !!!");
        m_texts.Set(21502, "The Rich Text file '%s' is damaged in line %d. It is not imported.");
        m_texts.Set(21503, "Characters of the Rich Text file '%s' from line %d on are in no character set and became '?'.");
        // The table and the context are reached through global pointers, so they are set before
        // any export or import runs.
        SetResourceTable(&m_texts);
        SetModelContext(&m_context);
    }
    void TearDown() override
    {
        // Both pointers refer to members of the fixture and must be gone before those are
        // destroyed.
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    std::string PathOf(const std::string& name) const { return (m_dir.Path() / name).string(); }

    TextList Import(const std::string& name, int expectedResult = 1)
    {
        TextList list;
        // The importer takes the extension without its dot. The name must have one, since
        // substr(1) throws on an empty string.
        const std::string extension = fs::path(name).extension().string().substr(1);
        // A wrong result is recorded but the list is still returned, so the caller's own checks
        // run as well.
        EXPECT_EQ(ImportTextFile(PathOf(name), extension, list, nullptr), expectedResult) << name;
        return list;
    }

    platform::StringTable m_texts;
    CatalogueContext m_context;
    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
};

}  // namespace

TEST_F(TextExchangeTest, ExchangeRecordsAreWrittenByteForByte)
{
    // In the first case 23 31 32 23 is #12#, 09 the TAB after it, 41 the A and 0D 0A the line
    // break; the next 09 marks B as a continuation, and 0D 0A ends the record. Text 5 is empty and
    // still gets a record, while a number without a text gets none.
    const struct {
        const char* name;
        TextList list;
        int first;
        int last;
        std::string hex;
    } cases[] = {
        {"the documented example", Texts({{"A\r\nB", 12, 0}}), 0, 100, "23 31 32 23 09 41 0D 0A 09 42 0D 0A"},
        {"a bare line feed gets its TAB", Texts({{"A\nB", 7, 0}}), 7, 7, "23 37 23 09 41 0A 09 42 0D 0A"},
        {"ascending numbers, gaps and texts outside the range skipped",
         Texts({{"z", 300, 0}, {"", 5, 0}, {"x", 1, 0}, {"out", 400, 0}}), 1, 399,
         "23 31 23 09 78 0D 0A 23 35 23 09 0D 0A 23 33 30 30 23 09 7A 0D 0A"},
        {"the first text of a number wins", Texts({{"a", 3, 0}, {"b", 3, 0}}), 0, 0xFFFF, "23 33 23 09 61 0D 0A"},
        {"an empty range gives an empty file", Texts({{"a", 3, 0}}), 4, 9, ""},
    };
    for (const auto& c : cases) {
        const std::string path = PathOf("out.qvt");
        CountingProgress progress;
        EXPECT_EQ(ExportTextRange(path, "qvt", c.first, c.last, c.list, &progress), ExportResult::Exported) << c.name;
        EXPECT_EQ(Hex(test::ReadFile(path)), c.hex) << c.name;
        EXPECT_EQ(progress.status, "Exporting texts...");
        EXPECT_EQ(progress.range, std::make_pair(0, c.last - c.first + 1)) << c.name;
        // Progress counts numbers, not texts: the range 1 to 399 takes 399 steps although only
        // three texts are written.
        EXPECT_EQ(progress.steps, c.last - c.first + 1) << c.name;
    }
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TextExchangeTest, ExchangeRecordHasNoLoading)
{
    COneExpText record;
    // The bare line feed is stored as it is, with a TAB behind it; only the end of the record is
    // CR LF.
    record.m_text = "A\nB";
    record.m_number = 65534;
    platform::Archive store;
    record.Serialize(store);
    const std::vector<uint8_t> expected{'#', '6', '5', '5', '3', '4', '#', '\t', 'A', '\n', '\t', 'B', '\r', '\n'};
    EXPECT_EQ(store.Bytes(), expected);
    platform::Archive load(expected);
    // An archive opened for reading is refused with an exception, even when it holds a valid
    // record.
    EXPECT_THROW(record.Serialize(load), platform::ArchiveError);
}

TEST_F(TextExchangeTest, OtherCharsetsAreAskedAboutOnce)
{
    // Texts 2 and 3 are both outside the standard set, but one question covers the file and names
    // the first of them.
    const TextList list = Texts({{"a", 1, 0}, {"b", 2, 3}, {"c", 3, 2}});
    const std::string path = PathOf("out.qvt");
    m_sink.Answer(MessageResult::Yes);
    EXPECT_EQ(ExportTextRange(path, "QVT", 0, 10, list, nullptr), ExportResult::ExportedWithCharsetWarning);
    // After Yes the bytes go out unconverted. The file cannot tell that text 2 was Greek, which is
    // why the result has a value of its own.
    EXPECT_EQ(test::ReadFile(path), "#1#\ta\r\n#2#\tb\r\n#3#\tc\r\n");
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text,
              "The file format (*.qvt) does only support the charset 'Western European'.\nThe text number 2 uses the "
              "charset 'Greek'.\n\nNote: The file format (*.rtf) does support different charsets.\n\nDo you want "
              "to continue anyway?");
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::YesNo | platform::MessageStyle::IconWarning);
}

TEST_F(TextExchangeTest, NoToTheCharsetQuestionWritesNothingAndKeepsAnOldFile)
{
    // The question must come before the file is opened for writing, or No would already have
    // emptied the old file.
    const std::string path = m_dir.Write("out.qvt", "old").string();
    m_sink.Answer(MessageResult::No);
    EXPECT_EQ(ExportTextRange(path, "qvt", 0, 10, Texts({{"a", 1, 0}, {"b", 2, 3}}), nullptr), ExportResult::Failed);
    EXPECT_EQ(test::ReadFile(path), "old");
    m_sink.Answer(MessageResult::No);
    EXPECT_EQ(ExportTextRange(PathOf("new.qvt"), "qvt", 0, 10, Texts({{"b", 2, 3}}), nullptr), ExportResult::Failed);
    EXPECT_FALSE(fs::exists(PathOf("new.qvt")));
}

TEST_F(TextExchangeTest, CancelKeepsTheRecordsWrittenSoFar)
{
    // The check comes before the record: the third one stops number 3, so 1 and 2 are in the file.
    CountingProgress progress(3);
    const std::string path = PathOf("out.qvt");
    EXPECT_EQ(ExportTextRange(path, "qvt", 1, 5, Texts({{"a", 1, 0}, {"b", 2, 0}, {"c", 3, 0}}), &progress),
              ExportResult::Failed);
    EXPECT_EQ(test::ReadFile(path), "#1#\ta\r\n#2#\tb\r\n");

    // A cancelled Rich Text export leaves no file at all, unlike the exchange format, whose
    // records stand on their own.
    CountingProgress rtfProgress(2);
    EXPECT_EQ(ExportTextRange(PathOf("out.rtf"), "rtf", 1, 5, Texts({{"a", 1, 0}}), &rtfProgress), ExportResult::Failed);
    EXPECT_FALSE(fs::exists(PathOf("out.rtf")));
}

TEST_F(TextExchangeTest, UnwritableFileIsReported)
{
    // The folder does not exist, so creating the file fails in both formats.
    const std::string path = PathOf("missing/out.qvt");
    for (const char* extension : {"qvt", "rtf"}) {
        // Drops the message of the round before, since the list is compared as a whole.
        m_sink.Clear();
        EXPECT_EQ(ExportTextRange(path, extension, 0, 9, Texts({{"a", 1, 0}}), nullptr), ExportResult::Failed);
        ASSERT_EQ(m_sink.Texts(), std::vector<std::string>{"The file '" + path + "' could not be created or written."});
    }
}

TEST_F(TextExchangeTest, RichTextExportIsWrittenByHand)
{
    const std::string path = PathOf("out.rtf");
    // Fonts are numbered by first use. The empty Greek text 2 comes first and makes set 161 \f0,
    // and text 3 then adds the Western set as \f1.
    const TextList list = Texts({{"", 2, 3}, {"Gr\xFC\xDF" "e\r\nB", 3, 0}, {"\xCA\n\\{x}", 5, 3}});
    EXPECT_EQ(ExportTextRange(path, "Rtf", 2, 9, list, nullptr), ExportResult::Exported);
    // CR LF in a text becomes \par and a new line with \tab, while a bare line feed becomes
    // \line\tab inside the paragraph. Bytes from 0x80 on are written as \'xx, and backslash and
    // braces get a backslash, or they would be read as control words and groups.
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset161 Arial;}{\\f1\\fnil\\fcharset0 Arial;}}\r\n"
        "\\pard\\tx1200\\plain\\f0 #2#\\tab\\par\r\n"
        "\\f1 #3#\\tab Gr\\'fc\\'dfe\\par\r\n"
        "\\tab B\\par\r\n"
        "\\f0 #5#\\tab\\'ca\\line\\tab\\\\\\{x\\}}\r\n";
    EXPECT_EQ(test::ReadFile(path), expected);
    EXPECT_TRUE(m_sink.Messages().empty());

    // A range without texts still gives a valid document, just without runs.
    EXPECT_EQ(ExportTextRange(path, "rtf", 10, 20, list, nullptr), ExportResult::Exported);
    const platform::RtfReadResult empty = platform::ReadRtf(test::ReadFile(path));
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.document.runs.empty());
}

TEST_F(TextExchangeTest, TooLongTextStopsTheRichTextFile)
{
    // With one line feed the text has 8191 characters and passes; with two it has 8192 and is
    // refused.
    const std::string fits(8192 - 2, 'x');
    const TextList list = Texts({{fits + "\n", 1, 0}, {fits + "\n\n", 2, 0}, {std::string(9000, 'y'), 3, 0}});
    EXPECT_EQ(ExportTextRange(PathOf("out.rtf"), "rtf", 0, 9, list, nullptr), ExportResult::Failed);
    EXPECT_FALSE(fs::exists(PathOf("out.rtf")));
    // The export goes on after the first text that is too long, so one run names them all, but no
    // file is written.
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{"This text of number '2' is too long !!!",
                                                        "This text of number '3' is too long !!!"}));
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::IconError);
}

TEST_F(TextExchangeTest, FiveLanguagesComeBackFromRichTextUnchanged)
{
    const TextList list = FiveLanguages();
    ASSERT_EQ(ExportTextRange(PathOf("five.rtf"), "rtf", 0, 65535, list, nullptr), ExportResult::Exported);
    const TextList back = Import("five.rtf");
    // Each run's font carries its character set, so the set index comes back along with bytes and
    // number.
    EXPECT_EQ(Values(back), Values(list));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TextExchangeTest, FiveLanguagesComeBackFromTheExchangeFormatWithTheStandardSet)
{
    const TextList list = FiveLanguages();
    m_sink.Answer(MessageResult::Yes);
    ASSERT_EQ(ExportTextRange(PathOf("five.qvt"), "qvt", 0, 65535, list, nullptr),
              ExportResult::ExportedWithCharsetWarning);
    // The same bytes under the name .txt must be read in the same way.
    fs::copy_file(PathOf("five.qvt"), PathOf("five.txt"));
    for (const char* name : {"five.qvt", "five.txt"}) {
        const TextList back = Import(name);
        // Stops here on a wrong count, because the loop below indexes both lists.
        ASSERT_EQ(back.size(), list.size()) << name;
        for (size_t i = 0; i < list.size(); ++i) {
            // The bytes survive, but the format has no place for the set, so texts of sets 1 to 4
            // come back with set 0.
            EXPECT_EQ(*back[i], COneText(list[i]->m_text, list[i]->m_number, 0)) << name << " " << i;
        }
    }
}

TEST_F(TextExchangeTest, RecordHeadersAreReadAsThePartSays)
{
    // A header is a number sign, one to six digits, a number sign and a TAB; anything else stays
    // text of the record before. In the case of number 4, the TAB after CR LF goes, the one after
    // a bare line feed stays, and one of the two CR LF at the end is trimmed.
    const struct {
        const char* name;
        std::string input;
        std::vector<COneText> texts;
    } cases[] = {
        {"text before the first header is dropped", "junk\r\n#1#\ta\r\n#2#\tb\r\n", {{"a", 1, 0}, {"b", 2, 0}}},
        {"no header: one text numbered 0", "just text\r\n", {{"just text", 0, 0}}},
        {"seven digits are no header", "#1#\ta\r\n#1234567#\tb", {{"a\r\n#1234567#\tb", 1, 0}}},
        {"six digits are one", "#1#\ta\r\n#000123#\tb", {{"a", 1, 0}, {"b", 123, 0}}},
        {"a space for the TAB is no header", "#1#\ta\r\n#2# b\r\n", {{"a\r\n#2# b", 1, 0}}},
        {"no digits is no header", "#1#\ta\r\n##\tb", {{"a\r\n##\tb", 1, 0}}},
        {"a number sign and digits at the end stay text", "#1#\ta\r\n#12", {{"a\r\n#12", 1, 0}}},
        {"a header without its TAB at the end stays text", "#1#\ta\r\n#12#", {{"a\r\n#12#", 1, 0}}},
        {"continuation TABs go, other TABs stay", "#4#\ta\r\n\tb\n\tc\t\r\n\r\n", {{"a\r\nb\n\tc\t\r\n", 4, 0}}},
        {"only one CR LF is trimmed", "#4#\t\r\n\r\n#5#\t\r\n", {{"\r\n", 4, 0}, {"", 5, 0}}},
        {"the highest number", "#65534#\tx", {{"x", 65534, 0}}},
    };
    for (const auto& c : cases) {
        // The list is not empty at the start, which shows that an import appends and leaves
        // earlier texts alone.
        TextList list = Texts({{"kept", 9, 1}});
        EXPECT_EQ(ImportTexts(c.input, list, nullptr, nullptr), ImportResult::Done) << c.name;
        std::vector<COneText> expected{{"kept", 9, 1}};
        expected.insert(expected.end(), c.texts.begin(), c.texts.end());
        EXPECT_EQ(Values(list), expected) << c.name;
    }
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TextExchangeTest, TrimmingHelpers)
{
    // Trimming takes one CR LF from the end and leaves a bare line feed. Untabbing takes one TAB
    // after CR LF, so of two TABs the second remains as the text's own.
    const struct {
        std::string text;
        std::string trimmed;
        std::string untabbed;
    } cases[] = {
        {"\r\n", "", "\r\n"},
        {"a\r\n\r\n", "a\r\n", "a\r\n\r\n"},
        {"\n", "\n", "\n"},
        {"a\r\n\t\tb", "a\r\n\t\tb", "a\r\n\tb"},
        {"\t\r\t\n\t", "\t\r\t\n\t", "\t\r\t\n\t"},
    };
    for (const auto& c : cases) {
        // Both helpers change their argument in place, so each gets a fresh copy.
        std::string trimmed = c.text;
        TrimTrailingCrLf(trimmed);
        EXPECT_EQ(trimmed, c.trimmed);
        std::string untabbed = c.text;
        RemoveContinuationTabs(untabbed);
        EXPECT_EQ(untabbed, c.untabbed);
    }
}

TEST_F(TextExchangeTest, NumbersAboveTheTextRangeRefuseTheFileNamingTheLine)
{
    // Both numbers are valid headers of five and six digits; they are refused for their value,
    // since 65534 is the highest.
    for (const char* number : {"65535", "999999"}) {
        const std::string name = std::string("big") + number + ".txt";
        m_dir.Write(name, std::string("#1#\ta\r\n\tsecond\r\n#") + number + "#\tb\r\n");
        m_sink.Clear();
        TextList list = Texts({{"kept", 9, 1}});
        EXPECT_EQ(ImportTextFile(PathOf(name), "txt", list, nullptr), 0);
        // Text 1 was valid and still is not added: a refused file leaves the list as it was.
        EXPECT_EQ(Values(list), (std::vector<COneText>{{"kept", 9, 1}}));
        EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{std::string("Line 3: the text number ") + number +
                                                           " is above 65534. The file is not imported."});
    }
}

TEST_F(TextExchangeTest, CancelledImportKeepsTheTextsReadSoFar)
{
    std::string input;
    for (int i = 0; i < 50; ++i)
        input += "#" + std::to_string(i) + "#\ttext number " + std::to_string(i) + "\r\n";
    TextList list;
    // Cancelling at the second check lets some records through; the 50 records are there so that
    // the import is not finished by then.
    CountingProgress progress(2);
    EXPECT_EQ(ImportTexts(input, list, nullptr, &progress), ImportResult::Cancelled);
    // For an import the range is the input size in bytes, not a number of texts.
    EXPECT_EQ(progress.range, std::make_pair(0, static_cast<int>(input.size())));
    ASSERT_FALSE(list.empty());
    EXPECT_LT(list.size(), 50u);
    EXPECT_EQ(list[0]->m_text, "text number 0");
    // the record being read when the cancel came is kept as read so far
    EXPECT_EQ(list.back()->m_number, static_cast<int>(list.size()) - 1);
}

TEST_F(TextExchangeTest, LibreOfficeFileImportsWithItsTextsAndCharsets)
{
    TextList list;
    // The upper-case extension must be accepted here too. A failed read ends the test, because the
    // list would tell nothing more.
    ASSERT_EQ(ImportTextFile(std::string(VANTREL_TEST_DATA_DIR) + "/rtf/libreoffice-texts.rtf", "RTF", list, nullptr), 1);
    // Sets come back as catalogue positions: the Polish text 4 has index 1, the Turkish text 12
    // has index 4. The paragraph break inside the Greek text 2 becomes CR LF without a TAB.
    EXPECT_EQ(Values(list),
              (std::vector<COneText>{
                  {"Gr\xFC\xDF" "e aus M\xFCnchen", 1, 0},
                  {"\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1 \xEA\xFC\xF3\xEC\xE5\r\n\xC4\xE5\xFD\xF4\xE5\xF1\xE7 "
                   "\xE3\xF1\xE1\xEC\xEC\xDE",
                   2, 3},
                  {"\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", 3, 2},
                  {"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", 4, 1},
                  {"\xDDstanbul\x92" "da g\xFCzel bir g\xFCn", 12, 4},
              }));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TextExchangeTest, OurExportOpenedAndSavedAgainByLibreOfficeComesBackUnchanged)
{
    // The five-language export of this system, opened and saved again by LibreOffice
    // Writer, which writes every font as the Western set and the characters as \uN.
    TextList list;
    ASSERT_EQ(ImportTextFile(std::string(VANTREL_TEST_DATA_DIR) + "/rtf/libreoffice-resaved-export.rtf", "rtf", list,
                             nullptr),
              1);
    // The fonts no longer tell the sets, so each set has to be found again from the characters
    // themselves for this to match.
    EXPECT_EQ(Values(list), Values(FiveLanguages()));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TextExchangeTest, UnknownCharsetIsReportedWithTextAndLineAndBecomesTheStandardSet)
{
    // Set 178 is not in the catalogue. Text 2 keeps its byte C7 and gets set 0, while text 3
    // changes to the known Greek font after the TAB and gets index 3. The number signs in texts 3
    // and 4 follow the header and must stay text.
    m_dir.Write("arabic.rtf",
                "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset178 Arial;}{\\f2\\fcharset161 Arial;}}\n"
                "\\f0 #1#\\tab a\\par\n"
                "#2#\\tab\\f1 \\'c7\\par\n"
                "\\f0 #3#\\tab\\f2 #\\'c1\\par\n"
                "\\f0 #4#\\tab\\f1 #b}");
    const TextList list = Import("arabic.rtf");
    EXPECT_EQ(Values(list), (std::vector<COneText>{{"a", 1, 0}, {"\xC7", 2, 0}, {"#\xC1", 3, 3}, {"#b", 4, 0}}));
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{"Charset value 178 of the text number 2 not found (line 3).",
                                                        "Charset value 178 of the text number 4 not found (line 5)."}));
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::IconError);
}

TEST_F(TextExchangeTest, DamagedOrMissingRichTextIsRefusedNamingTheLine)
{
    m_dir.Write("cut.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\r\n\\f0 #1#\\tab a\\par\r\n#2#\\tab {\\b b");
    TextList list = Texts({{"kept", 9, 1}});
    EXPECT_EQ(ImportTextFile(PathOf("cut.rtf"), "rtf", list, nullptr), 0);
    EXPECT_EQ(ImportTextFile(PathOf("none.rtf"), "rtf", list, nullptr), 0);
    EXPECT_EQ(ImportTextFile(PathOf("none.qvt"), "qvt", list, nullptr), 0);
    // Text 1 of the cut file was complete, but nothing of a damaged file is added.
    EXPECT_EQ(Values(list), (std::vector<COneText>{{"kept", 9, 1}}));
    // Each format has its own message for a file that cannot be opened.
    EXPECT_EQ(m_sink.Texts(),
              (std::vector<std::string>{"The Rich Text file '" + PathOf("cut.rtf") + "' is damaged in line 3. It is not imported.",
                                        "The file '" + PathOf("none.rtf") + "' could not be opened or is not as expected.",
                                        "The file '" + PathOf("none.qvt") + "' could not be opened for reading."}));
    EXPECT_EQ(m_sink.Messages()[1].style, platform::MessageStyle::IconInformation);
}

TEST_F(TextExchangeTest, CharactersNoSetHoldsAreReportedOnce)
{
    m_dir.Write("emoji.rtf", "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}}\n\\f0 #1#\\tab a\\par\n#2#\\tab \\u-10179?\\u-8704?}");
    const TextList list = Import("emoji.rtf");
    EXPECT_EQ(Values(list), (std::vector<COneText>{{"a", 1, 0}, {"?", 2, 0}}));
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"Characters of the Rich Text file '" + PathOf("emoji.rtf") +
                                                       "' from line 3 on are in no character set and became '?'."});
}

TEST_F(TextExchangeTest, LinesOfATextInAnotherSetAreConvertedIntoTheTextsSet)
{
    // An editor that writes every font as the Western set lets each paragraph find its
    // own set: the Turkish second line alone fits the Central European one.
    m_dir.Write("lines.rtf", "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}}\n"
                             "\\f0 #1#\\tab \\u304?stanbul\\par\n\\tab \\u351?ey\\par\n"
                             "#2#\\tab \\u922?\\par\n\\tab \\u1055?x}");
    const TextList list = Import("lines.rtf");
    // In text 1 the second line must be FE, its code in the Turkish set, to fit the first line.
    // Text 2 is Greek from its first line; the Cyrillic letter 1055 has no place there and becomes
    // a question mark, while the x stays.
    EXPECT_EQ(Values(list), (std::vector<COneText>{{"\xDDstanbul\r\n\xFE" "ey", 1, 4}, {"\xCA\r\n?x", 2, 3}}));
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"Characters of the Rich Text file '" + PathOf("lines.rtf") +
                                                       "' from line 5 on are in no character set and became '?'."});
}
