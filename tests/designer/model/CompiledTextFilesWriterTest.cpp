/*
 * Runs WriteLanguageTextFiles against a temporary project folder and checks the file, the return
 * value, the messages and the two arguments it changes. Language 0 fills the order list with its
 * text numbers; the other languages are then written in that order, and their own lists are
 * rearranged to match. The change flag tells the caller whether a language was merely reordered or
 * differs from language 0 in its numbers. Messages go to the recording log, or to a message box
 * when no log is given. The fixture installs a string table whose entries begin with the message
 * number, so the expected strings show which message was raised and with which arguments.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TextListSupport.h"
#include "designer/base/TextResources.h"
#include "designer/model/CompiledTextFiles.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageTextFile.h"
#include "platform/FileBytes.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/RecordingCompileLog.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using texttest::Texts;
using texttest::Numbers;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A failed read marks the test as failed but does not stop it, so the comparison that follows is
// reported as well.
Bytes ReadBytes(const std::filesystem::path& file)
{
    platform::FileReadResult read = platform::ReadFileBytes(file);
    EXPECT_TRUE(read.ok) << file;
    return read.bytes;
}

// Message texts that name their number, so each test sees which message came.
class CompiledTextWriterTest : public ::testing::Test {
protected:
    // The table must be installed before the first write, because the messages and the names of
    // the three text kinds are taken from it. The output folder is created here too; one test
    // later replaces it with a file.
    void SetUp() override
    {
        m_table.Set(120, "E120 %s");
        m_table.Set(121, "Standard texts");
        m_table.Set(122, "Help texts");
        m_table.Set(123, "Error texts");
        m_table.Set(193, "I193 %d %s");
        m_table.Set(463, "E463 %s %d");
        m_table.Set(808, "E808 %s %d %s %s %s");
        m_table.Set(970, "E970 %s %d %d");
        m_table.Set(1612, "E1612 %s %d");
        SetResourceTable(&m_table);
        std::filesystem::create_directories(m_dir.Path() / "appl" / "txt");
    }
    // The global pointer refers to a member of this fixture and has to be cleared before that
    // member is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    // Ends with a slash because the writer takes the folder as a string prefix; the files then
    // appear in its txt subfolder, where TxtFile looks for them.
    std::string Appl() const { return (m_dir.Path() / "appl").string() + "/"; }
    std::filesystem::path TxtFile(const std::string& name) const { return m_dir.Path() / "appl" / "txt" / name; }

    // The default counter 7 is the one in the hand-written heads. With the default project no font
    // check takes place, so the other tests see only their own messages.
    int Write(int kind, int language, TextList& texts, std::vector<uint16_t>& order, int& flag,
              const CompiledTextProject& project = {}, uint32_t counter = 7)
    {
        return WriteLanguageTextFiles(&m_log, Appl(), "Plant.prj", kind, language, counter, texts, order, flag,
                                      project);
    }

    platform::StringTable m_table;
    test::TempDir m_dir;
    test::RecordingCompileLog m_log;
};

}  // namespace

TEST_F(CompiledTextWriterTest, LanguageZeroWritesTheHandWrittenFileAndItsOrder)
{
    // Texts 5 "AB" (set 0), 9 "" (set 4) and 2 E4 78 (set 0x0102; only the low 16 bits of a
    // wider word are stored).
    const Bytes expected = Concat({
        {0x54, 0x58, 0x54, 0x56, 0x46, 0x31, 0x00, 0x00},  // "TXTVF1"
        {0x43, 0x00, 0x00, 0x00},                          // size 67
        {0xDD, 0x00, 0x00, 0x00},                          // 221
        {0x07, 0x00, 0x00, 0x00},                          // compile counter 7
        Bytes(12, 0x00),                                   // content version, reserved
        {0x03, 0x00},                                      // n = 3
        {0x36, 0x00, 0x00, 0x00},                          // 54
        {0x3C, 0x00, 0x00, 0x00},                          // 60
        {0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00},
        {0x00, 0x00, 0x04, 0x00, 0x02, 0x01},
        {0x41, 0x42, 0x00, 0x00, 0xE4, 0x78, 0x00},
    });
    // Only 0x0102 of 0x30102 fits the 16-bit table entry, which gives the bytes 02 01 in the
    // expected file.
    TextList texts = Texts({{"AB", 5, 0}, {"", 9, 4}, {"\xE4x", 2, 0x30102}});
    // Leftover entries of a different count show that language 0 replaces the list and neither
    // appends to it nor compares itself with it.
    std::vector<uint16_t> order = {1, 1, 1, 1};
    int flag = TextExportChange::None;
    // The return value is the number of entries written, and 0 when no file was made.
    EXPECT_EQ(Write(0, 0, texts, order, flag), 3);
    EXPECT_EQ(ReadBytes(TxtFile("plant.t00")), expected);
    EXPECT_EQ(order, (std::vector<uint16_t>{5, 9, 2}));
    EXPECT_EQ(flag, TextExportChange::None);
    EXPECT_TRUE(m_log.errors.empty());
    EXPECT_EQ(m_log.infos, (std::vector<std::string>{"I193 3 Standard texts"}));
}

TEST_F(CompiledTextWriterTest, OtherLanguagesAreWrittenInLanguageZerosOrder)
{
    // The list is brought into order by swaps. Position 0 wants 5 and swaps it with 2, giving 5,
    // 2, 9; position 1 wants 9 and swaps it with 2, giving 5, 9, 2. The caller's list stays in
    // that order after the call.
    TextList texts = Texts({{"two", 2, 1}, {"five", 5, 2}, {"nine", 9, 3}});
    std::vector<uint16_t> order = {5, 9, 2};
    int flag = TextExportChange::None;
    EXPECT_EQ(Write(1, 3, texts, order, flag), 3);
    EXPECT_EQ(Numbers(texts), (std::vector<int>{5, 9, 2}));
    EXPECT_EQ(flag, TextExportChange::Reordered);
    EXPECT_EQ(order, (std::vector<uint16_t>{5, 9, 2}));
    const CompiledTextFile read = ReadCompiledTextFile(TxtFile("plant.h03"), 1);
    ASSERT_EQ(read.status, CompiledTextStatus::Ok);
    // The character sets travel with their texts; had only the strings moved, "five" would carry
    // set 1.
    EXPECT_EQ(read.texts, (std::vector<CompiledText>{{"five", 2}, {"nine", 3}, {"two", 1}}));
    EXPECT_TRUE(m_log.errors.empty());
}

TEST_F(CompiledTextWriterTest, NumberTheLanguageLacksGetsAnEmptyTerminatedText)
{
    // Language 0 has 1 and 2; language 1 has 1 and 3. Entry 1 is an empty text of its
    // own, text 3 is not written, and the language is marked to be brought in line.
    const Bytes expected = Concat({
        {0x45, 0x52, 0x52, 0x56, 0x46, 0x31, 0x00, 0x00},  // "ERRVF1"
        {0x39, 0x00, 0x00, 0x00},                          // size 57
        {0xDD, 0x00, 0x00, 0x00},
        {0x07, 0x00, 0x00, 0x00},
        Bytes(12, 0x00),
        {0x02, 0x00},                                      // n = 2
        {0x32, 0x00, 0x00, 0x00},                          // 50
        {0x36, 0x00, 0x00, 0x00},                          // 54
        {0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00},  // offsets 0 and 2
        {0x06, 0x00, 0x00, 0x00},                          // sets 6 and 0
        {0x61, 0x00, 0x00},                                // "a", then the empty text
    });
    // Text 3 has character set 5, yet the entry for the lacking number 2 gets set 0, so nothing of
    // an unrelated text leaks into the gap. The equal counts of two let the list pass the count
    // check.
    TextList texts = Texts({{"a", 1, 6}, {"x", 3, 5}});
    std::vector<uint16_t> order = {1, 2};
    // The flag starts at the weaker mark, so the test shows that a lacking number raises it to
    // Count.
    int flag = TextExportChange::Reordered;
    EXPECT_EQ(Write(2, 1, texts, order, flag), 2);
    EXPECT_EQ(ReadBytes(TxtFile("plant.e01")), expected);
    EXPECT_EQ(flag, TextExportChange::Count);
    EXPECT_TRUE(m_log.errors.empty());
}

TEST_F(CompiledTextWriterTest, ReorderingDoesNotClearTheMarkToBringInLine)
{
    TextList texts = Texts({{"b", 2, 0}, {"a", 1, 0}});
    std::vector<uint16_t> order = {1, 2};
    // One flag may gather the results of several writes, so a later reordering must not lower a
    // mark that is already stronger.
    int flag = TextExportChange::Count;
    EXPECT_EQ(Write(1, 4, texts, order, flag), 2);
    EXPECT_EQ(flag, TextExportChange::Count);
}

TEST_F(CompiledTextWriterTest, CountDifferingFromLanguageZeroWritesNoFile)
{
    // One text against two numbers in the order list is refused before any file is created, unlike
    // a list of the right length with a wrong number, which is written with a gap.
    TextList texts = Texts({{"a", 1, 0}});
    std::vector<uint16_t> order = {1, 2};
    int flag = TextExportChange::Reordered;
    EXPECT_EQ(Write(0, 2, texts, order, flag), 0);
    EXPECT_FALSE(std::filesystem::exists(TxtFile("plant.t02")));
    // The language is still marked, so the caller learns of the difference even though nothing was
    // written.
    EXPECT_EQ(flag, TextExportChange::Count);
    EXPECT_EQ(m_log.errors, (std::vector<std::string>{"E463 Standard texts 2"}));
    EXPECT_TRUE(m_log.infos.empty());
}

TEST_F(CompiledTextWriterTest, TextWithTabIsReportedAndWritten)
{
    TextList texts = Texts({{"a\tb", 12, 0}});
    std::vector<uint16_t> order = {12};
    int flag = TextExportChange::None;
    EXPECT_EQ(Write(1, 5, texts, order, flag), 1);
    // The message names the kind, the text number and the language. It is only a report: the entry
    // counts as written and keeps its tab.
    EXPECT_EQ(m_log.errors, (std::vector<std::string>{"E970 Help texts 12 5"}));
    const CompiledTextFile read = ReadCompiledTextFile(TxtFile("plant.h05"), 1);
    ASSERT_EQ(read.status, CompiledTextStatus::Ok);
    EXPECT_EQ(read.texts[0].bytes, "a\tb");
}

TEST_F(CompiledTextWriterTest, FontsOfAnotherCharacterSetAreReportedOutsideTheEditedLanguage)
{
    CFuncs funcs;
    // The font's m_charset below is a position in this list, not a character-set number: 1 leads
    // to Greek, whose number is 161. The order of the entries therefore matters.
    for (auto [name, number] : {std::pair{"Western", 0}, std::pair{"Greek", 161}}) {
        auto charset = std::make_unique<COneCharset>();
        charset->m_englishName = name;
        charset->m_number = number;
        funcs.m_charsets.push_back(std::move(charset));
    }
    for (auto [name, number, charset] : {std::tuple{"Plain", 0, 0}, std::tuple{"Hellas", 3, 1}}) {
        auto font = std::make_unique<COneFont>();
        font->m_displayName = name;
        font->m_number = number;
        font->m_charset = charset;
        funcs.m_fonts.push_back(std::move(font));
    }
    CLanguageData languages;
    languages.NormalizeCount(false);
    languages.GetLanguage(1)->m_name = "Greek";
    // Indexed by slot: slot 1 leads to font number 3, which is "Hellas".
    languages.GetLanguage(1)->m_fontNumbers = {0, 3};
    languages.GetLanguage(0)->m_fontNumbers = {0, 3};

    // The edited language's texts 0 and 4 are shown in slots 0 and 1.
    TextListSet edited;
    // The slots are taken from the references of the edited language's texts, matched by text
    // number; the lists written below carry no references of their own.
    edited[0] = Texts({{"zero", 0, 0}, {"four", 4, 0}});
    for (const auto& text : edited[0]) {
        text->AddReference(0);
        text->AddReference(1);
    }
    // The project only points at the objects above, so they must outlive the calls that use it.
    CompiledTextProject project;
    project.editedLanguage = 0;
    project.editedLists = &edited;
    project.languages = &languages;
    project.funcs = &funcs;

    // Language 1's texts are Western: slot 1 holds the Greek font, slot 0 the Western one;
    // text 0 is never checked.
    TextList greek = Texts({{"null", 0, 0}, {"vier", 4, 0}});
    std::vector<uint16_t> order = {0, 4};
    int flag = TextExportChange::None;
    EXPECT_EQ(Write(0, 1, greek, order, flag, project), 2);
    // The arguments are the language, the text number, the text's character set, the font and the
    // font's character set. Slot 0 of text 4 agrees with its Western font, so a single message
    // remains.
    EXPECT_EQ(m_log.errors, (std::vector<std::string>{"E808 Greek 4 Western Hellas Greek"}));

    // The edited language itself is never checked.
    m_log.errors.clear();
    TextList own = Texts({{"zero", 0, 0}, {"four", 4, 0}});
    // Writing language 0 rebuilds the order as 0, 4, so the same list still fits the next call.
    EXPECT_EQ(Write(0, 0, own, order, flag, project), 2);
    // Language 1 produced a message a moment ago; naming it as the edited one is the only change
    // and must silence the check.
    project.editedLanguage = 1;
    EXPECT_EQ(Write(0, 1, greek, order, flag, project), 2);
    EXPECT_TRUE(m_log.errors.empty());
}

TEST_F(CompiledTextWriterTest, FailedWriteIsReportedIntoTheLogOrAMessageBox)
{
    // A file where the output folder should be.
    std::filesystem::remove_all(m_dir.Path() / "appl" / "txt");
    { std::ofstream(m_dir.Path() / "appl" / "txt") << "in the way"; }
    // The message has to carry the full path of the file, not just its name.
    const std::string path = (m_dir.Path() / "appl" / "txt" / "plant.t00").string();

    TextList texts = Texts({{"a", 1, 0}});
    std::vector<uint16_t> order;
    int flag = TextExportChange::None;
    EXPECT_EQ(Write(0, 0, texts, order, flag), 0);
    EXPECT_EQ(m_log.errors, (std::vector<std::string>{"E120 " + path}));
    // The line reporting the number of texts belongs to a successful write only.
    EXPECT_TRUE(m_log.infos.empty());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "appl" / "txt"), "in the way");

    // The sink is not passed to the writer, so it has to exist before the call in order to receive
    // the box.
    test::ScriptedMessageSink sink;
    EXPECT_EQ(WriteLanguageTextFiles(nullptr, Appl(), "Plant", 0, 0, 7, texts, order, flag, {}), 0);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"E120 " + path}));
}

namespace {

// One language other than 0 written in language 0's order: where each of its texts ends
// up, whether or not it stood before or after the position that wants it.
struct OrderCase {
    const char* name;
    // Language 0's text numbers; their count is also the return value expected from the write.
    std::vector<uint16_t> order;
    std::vector<std::pair<int, std::string>> texts;  // number, text
    std::vector<std::string> written;                 // entry by entry
    std::vector<int> numbersAfter;                    // the language's list afterwards
    // The mark expected afterwards, starting from None.
    int flag;
};

// Found by GoogleTest through the argument's namespace; a failing case is then shown by its name
// instead of its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the folder, log and string table from the writer fixture and adds the case as parameter.
class CompiledTextOrderTest : public CompiledTextWriterTest, public ::testing::WithParamInterface<OrderCase> {};

}  // namespace

TEST_P(CompiledTextOrderTest, EachNumberIsFoundWhereverItStandsInTheList)
{
    const OrderCase& c = GetParam();
    TextList texts;
    for (const auto& [number, text] : c.texts)
        texts.push_back(std::make_unique<COneText>(text, number, 0));
    std::vector<uint16_t> order = c.order;
    int flag = TextExportChange::None;
    // Gaps count as entries too, so the result equals the length of the order list even where
    // numbers are lacking.
    EXPECT_EQ(Write(0, 2, texts, order, flag), static_cast<int>(c.order.size()));

    const CompiledTextFile read = ReadCompiledTextFile(TxtFile("plant.t02"), 0);
    ASSERT_EQ(read.status, CompiledTextStatus::Ok);
    std::vector<std::string> written;
    for (const CompiledText& text : read.texts)
        written.push_back(text.bytes);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(Numbers(texts), c.numbersAfter);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(order, c.order) << "the order list belongs to language 0";
}

// In the case with two gaps, positions 0 and 1 want 1 and 2, find neither and leave the list 3, 4,
// 5 alone. Position 2 wants 3, which still stands at 0, and swaps it with 5, giving 5, 4, 3. The
// search must therefore look in front of the current position as well, but pass over texts already
// placed: with the order 5, 5 the second entry stays empty instead of taking text "a" twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledTextOrderTest,
    ::testing::Values(
        OrderCase{"LaterTextSwappedForward", {1, 2}, {{2, "zwei"}, {1, "eins"}}, {"eins", "zwei"}, {1, 2},
                  TextExportChange::Reordered},
        OrderCase{"EarlierTextOfALackingNumberMovesBack", {1, 2}, {{2, "zwei"}, {3, "drei"}}, {"", "zwei"},
                  {3, 2}, TextExportChange::Count},
        OrderCase{"TextBeforeTwoGapsMovesToTheEnd", {1, 2, 3}, {{3, "drei"}, {4, "vier"}, {5, "fuenf"}},
                  {"", "", "drei"}, {5, 4, 3}, TextExportChange::Count},
        OrderCase{"PlacedTextIsNeverTakenAgain", {5, 5}, {{5, "a"}, {7, "b"}}, {"a", ""}, {5, 7},
                  TextExportChange::Count},
        OrderCase{"SameOrderChangesNothing", {4, 8}, {{4, "vier"}, {8, "acht"}}, {"vier", "acht"}, {4, 8},
                  TextExportChange::None}),
    test::CaseName);

TEST_F(CompiledTextWriterTest, AListTooLongForTheFileIsRefusedWithAMessageAndNoThrow)
{
    // Only this test raises the message, so it is added here and not in SetUp.
    m_table.Set(42300, "E42300 %s %d %d");
    TextList texts;
    // The remainder keeps the numbers within 16 bits, so the length of the list is the only thing
    // wrong with it.
    for (int i = 0; i < 65536; ++i)
        texts.push_back(std::make_unique<COneText>("t", i % 65535, 0));
    std::vector<uint16_t> order = {1, 2};
    int flag = TextExportChange::None;
    // A value the writer does not return shows that the 0 below really came from the call.
    int written = -1;
    EXPECT_NO_THROW(written = Write(0, 0, texts, order, flag));
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(std::filesystem::exists(TxtFile("plant.t00")));
    EXPECT_EQ(m_log.errors, (std::vector<std::string>{"E42300 Standard texts 0 65536"}));
    EXPECT_TRUE(order.empty()) << "no order is built from a list the file cannot hold";

    // Without a log the message goes into a box; another language is refused the same way.
    test::ScriptedMessageSink sink;
    // As many order entries as texts, so the comparison with language 0 passes and the length
    // limit alone can cause the refusal.
    std::vector<uint16_t> sameCount(65536, 1);
    EXPECT_NO_THROW(written = WriteLanguageTextFiles(nullptr, Appl(), "Plant", 1, 3, 7, texts, sameCount, flag, {}));
    EXPECT_EQ(written, 0);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"E42300 Help texts 3 65536"}));
    EXPECT_FALSE(std::filesystem::exists(TxtFile("plant.h03")));
}
