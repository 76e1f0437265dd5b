/*
 * Tests the binary recipe files and the text tables that go with them. ReadRecipeDataFile loads a
 * head and its columns; a header of that kind tells WriteRecipeTextFile how to turn tab-separated
 * text into lines of fixed width, written back to the same path. The fixture installs message
 * texts and a temporary folder for the length of one test, and results are read from the return
 * value, the recording log and the file on disk. The RecipeLineTest cases call the line helpers
 * directly and need no fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/RcpHeader.h"
#include "designer/model/RecipeFiles.h"
#include "platform/Archive.h"
#include "platform/CompileLog.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/RecordingCompileLog.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A recipe head of 2 records, layout values 3 and 4, and two columns: "Temp" (tag index
// 5, type code 2) and "Speed" (no such tag: index -1, type code 0). Size word 92.
const Bytes kGoldenHead = {
    0x52, 0x43, 0x50, 0x52, 0x45, 0x46, 0x00, 0x00, 0x5C, 0x00, 0x00, 0x00, 0xDD, 0x00, 0x00, 0x00,
    0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 32: record count 2, layout values 3 and 4, tag count 2, four reserved words
    0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 48: "Temp" in 18 bytes, index 5, type 2, reserved
    'T', 'e', 'm', 'p', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x00, 0x02, 0x00,
    // 70: "Speed", index 0xFFFF, type 0, reserved
    'S', 'p', 'e', 'e', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x00, 0x00,
};

// Leaves m_workValue at its default, as that field has no place in the 22 stored bytes of a
// column: 18 for the name, 2 for the index, 1 for the type code and 1 reserved.
std::unique_ptr<COneRcpTag> Tag(const std::string& name, int16_t index, uint8_t type)
{
    auto tag = std::make_unique<COneRcpTag>();
    tag->m_name = name;
    tag->m_tagIndex = index;
    tag->m_typeCode = type;
    return tag;
}

// Keeps m_tagCount and the length of m_tags equal, which the header itself does not enforce. Each
// column gets its position as tag index and type code 2.
void SetColumns(CRcpHeader& header, uint16_t records, const std::vector<std::string>& names)
{
    header.m_recordCount = records;
    header.m_tagCount = static_cast<uint16_t>(names.size());
    header.m_tags.clear();
    for (size_t i = 0; i < names.size(); ++i)
        header.m_tags.push_back(Tag(names[i], static_cast<int16_t>(i), 2));
}

// Pads on the right to the width of a name field. The text may have at most 32 bytes, because the
// unsigned subtraction would wrap for a longer one.
std::string Left32(const std::string& text)
{
    return text + std::string(32 - text.size(), ' ');
}

// Pads on the left, since values and column titles stand at the right of their 18 bytes. The same
// limit holds here: at most 18 bytes of text.
std::string Right18(const std::string& text)
{
    return std::string(18 - text.size(), ' ') + text;
}

// Gives each test its own folder, log and installed globals. The texts and the context are
// installed by address, so they are members that outlive the test body and are taken out again in
// TearDown, before they are destroyed.
class RecipeFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The wording is made up for the tests; only the numbers and the order of the placeholders
        // tie these entries to the code that reports. The expected messages below are built from
        // these same words.
        m_texts.Set(107, "missing '%s'");
        m_texts.Set(120, "cannot write '%s'");
        m_texts.Set(354, "cannot open '%s'");
        m_texts.Set(449, "read '%s'");
        m_texts.Set(16101, "damaged '%s'");
        m_texts.Set(16136, "line %d of '%s' too long");
        m_texts.Set(16137, "line %d of '%s' not a number");
        SetResourceTable(&m_texts);
        // Both folder names end in a slash because file names are simply appended to them.
        m_folder = m_dir.Path().string() + "/";
        m_temp = m_folder + "Temp/";
        std::filesystem::create_directories(m_temp);
        m_context.temp = m_temp;
        SetModelContext(&m_context);
    }
    void TearDown() override
    {
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    class TempContext : public ModelContext {
    public:
        std::string GetTempDir() const override { return temp; }
        std::string temp;
    };

    // Always the same file, so a second call replaces the table. Its base name is Mixer, which
    // makes Temp/Mixer.tab the place where a leftover work file would show.
    std::string WriteText(const std::string& content) { return m_dir.Write("Recipes/Mixer.txt", content).string(); }

    platform::StringTable m_texts;
    TempContext m_context;
    test::TempDir m_dir;
    // Stands in for the message display, so that a test can prove nothing was shown to the user.
    test::ScriptedMessageSink m_sink;
    test::RecordingCompileLog m_log;
    std::string m_folder;
    std::string m_temp;
};

TEST_F(RecipeFilesTest, HeadAndColumnsAreStoredAsTheGoldenBytes)
{
    CRcpHeader header;
    SetFileHeaderFields(header.m_head, "RCPREF", 92, 221, 9, 0);
    header.m_recordCount = 2;
    header.m_layoutValue1 = 3;
    header.m_layoutValue2 = 4;
    header.m_tagCount = 2;
    header.m_tags.push_back(Tag("Temp", 5, 2));
    header.m_tags.push_back(Tag("Speed", -1, 0));
    platform::Archive archive;
    header.Serialize(archive);
    // The head stores only its own 48 bytes: 32 for the leading head and 16 for the counts and
    // reserved words. The columns must be stored one by one after it, which brings the total to 48
    // + 2 * 22 = 92.
    EXPECT_EQ(archive.Size(), CRcpHeader::kStoredSize);
    for (auto& tag : header.m_tags)
        tag->Serialize(archive);
    EXPECT_EQ(archive.Bytes(), kGoldenHead);
}

TEST_F(RecipeFilesTest, NewHeadAndColumnHaveTheirDefaults)
{
    CRcpHeader header;
    EXPECT_EQ(header.m_recordCount, 1);
    EXPECT_EQ(header.m_layoutValue1, 1);
    EXPECT_EQ(header.m_layoutValue2, 1);
    EXPECT_EQ(header.m_tagCount, 0);
    COneRcpTag tag;
    EXPECT_EQ(tag.m_tagIndex, -1);
    EXPECT_EQ(tag.m_typeCode, 0);
    EXPECT_EQ(tag.m_workValue, -1);
}

TEST_F(RecipeFilesTest, ReadLowerCasesOnlyTheFileName)
{
    m_dir.Write("Data/mixer.act", std::string(kGoldenHead.begin(), kGoldenHead.end()));
    CRcpHeader header;
    // The flag picks the extension, true for act and false for ref, and replaces the one in the
    // given name. "Mixer.REF" therefore opens mixer.act, while the folder "Data/" keeps its
    // capital letter, which matters on a case-sensitive file system. The result is 92, the size
    // word of the head.
    EXPECT_EQ(ReadRecipeDataFile(&m_log, m_folder + "Data/", "Mixer.REF", header, true), 92u);
    EXPECT_EQ(header.m_recordCount, 2);
    EXPECT_EQ(header.m_layoutValue1, 3);
    EXPECT_EQ(header.m_layoutValue2, 4);
    ASSERT_EQ(header.m_tags.size(), 2u);
    EXPECT_EQ(header.m_tags[0]->m_name, "Temp");
    EXPECT_EQ(header.m_tags[0]->m_tagIndex, 5);
    EXPECT_EQ(header.m_tags[1]->m_name, "Speed");
    EXPECT_EQ(header.m_tags[1]->m_tagIndex, -1);
    EXPECT_TRUE(m_log.errors.empty());
    EXPECT_EQ(m_log.infos, std::vector<std::string>{"read '" + m_folder + "Data/mixer.act'"});

    // The reference file of the same name is another file.
    EXPECT_EQ(ReadRecipeDataFile(&m_log, m_folder + "Data/", "Mixer", header, false), 0u);
    EXPECT_EQ(m_log.errors, std::vector<std::string>{"missing '" + m_folder + "Data/mixer.ref'"});
}

TEST_F(RecipeFilesTest, AnotherSignatureGivesZeroWithoutAMessage)
{
    Bytes bytes = kGoldenHead;
    // Turns the signature into "UCPREF" and leaves the rest intact, so the signature alone
    // decides. Such a file is refused without a log entry, unlike a damaged one.
    bytes[0] = 'U';
    m_dir.Write("mixer.ref", std::string(bytes.begin(), bytes.end()));
    CRcpHeader header;
    EXPECT_EQ(ReadRecipeDataFile(&m_log, m_folder, "mixer", header, false), 0u);
    EXPECT_TRUE(m_log.errors.empty());
    EXPECT_TRUE(m_log.infos.empty());
}

TEST_F(RecipeFilesTest, EveryCutOfAHeadLeavesTheHeaderAsItWas)
{
    for (size_t cut = 0; cut < kGoldenHead.size(); ++cut) {
        m_dir.Write("mixer.ref", std::string(kGoldenHead.begin(), kGoldenHead.begin() + cut));
        CRcpHeader header;
        // The old column and the default record count of 1 are the witnesses: a reader that filled
        // the caller's header as it went would lose them. Cuts from 48 upwards matter most,
        // because there the head is complete and only the columns are short.
        header.m_tags.push_back(Tag("Old", 1, 1));
        m_log.errors.clear();
        EXPECT_EQ(ReadRecipeDataFile(&m_log, m_folder, "mixer", header, false), 0u) << cut;
        EXPECT_EQ(header.m_recordCount, 1) << cut;
        ASSERT_EQ(header.m_tags.size(), 1u) << cut;
        EXPECT_EQ(header.m_tags[0]->m_name, "Old");
        // One message per file, even for the empty one at cut 0.
        EXPECT_EQ(m_log.errors.size(), 1u) << cut;
    }
}

TEST_F(RecipeFilesTest, SameLayoutComparesColumnsIgnoringCase)
{
    CRcpHeader a;
    CRcpHeader b;
    for (CRcpHeader* header : {&a, &b}) {
        header->m_recordCount = 4;
        header->m_tagCount = 2;
    }
    a.m_tags.push_back(Tag("Temp", 5, 2));
    a.m_tags.push_back(Tag("Speed", -1, 0));
    b.m_tags.push_back(Tag("TEMP", 5, 2));
    b.m_tags.push_back(Tag("speed", -1, 0));
    // The result is 1 for the same layout and 0 for a different one. Names differ only in case
    // here, while index and type code are equal.
    EXPECT_EQ(a.IsSameLayout(b), 1);

    b.m_tags[1]->m_typeCode = 3;
    EXPECT_EQ(a.IsSameLayout(b), 0);
    // Every change is undone before the next one, so that each comparison fails for a single
    // reason.
    b.m_tags[1]->m_typeCode = 0;
    b.m_layoutValue2 = 2;
    EXPECT_EQ(a.IsSameLayout(b), 0);
    b.m_layoutValue2 = 1;
    // m_tagCount stays 2 in both headers, so the difference has to be found in the column lists
    // themselves.
    b.m_tags.pop_back();
    EXPECT_EQ(a.IsSameLayout(b), 0);
}

TEST_F(RecipeFilesTest, FreeFormTextBecomesFixedColumns)
{
    CRcpHeader header;
    // Two records and a heading make three lines. The text below mixes the freedoms that are
    // allowed: other letter case in the titles, blanks around a name, extra characters after the
    // mark and a last line without an end.
    SetColumns(header, 2, {"Temp", "Speed", "Level"});
    const std::string path = WriteText("*\tMixer\ttemp\tSPEED\tLevel\r\n"
                                       "*first\t Batch A \t12\t-7\t300\r\n"
                                       "x\tBatch B\t1\t0\t99999");
    std::string buffer;
    // Mark, tab, 32 bytes of name and tab make 35 bytes, each column adds 18 and a tab, and the
    // line end adds 2: 35 + 3 * 19 + 2 = 94.
    const size_t length = RecipeRecordLength(3);
    EXPECT_EQ(length, 94u);
    ASSERT_EQ(WriteRecipeTextFile(&m_log, path, buffer, length, header), 0);

    // The titles keep the spelling of the text, not that of the header. In the records a leading
    // '*' survives alone, so "*first" becomes "*", and any other mark such as "x" becomes a blank.
    const std::string expected = "*\t" + Left32("Mixer") + "\t" + Right18("temp") + "\t" + Right18("SPEED") + "\t" +
                                 Right18("Level") + "\t\r\n" + "*\t" + Left32("Batch A") + "\t" + Right18("12") +
                                 "\t" + Right18("-7") + "\t" + Right18("300") + "\t\r\n" + " \t" + Left32("Batch B") +
                                 "\t" + Right18("1") + "\t" + Right18("0") + "\t" + Right18("99999") + "\t";
    const std::string written = test::ReadFile(path);
    // Three lines of 94 bytes less the line end that the last record goes without: 282 - 2 = 280.
    EXPECT_EQ(written.size(), 280u);
    EXPECT_EQ(written, expected);
    // Skips the heading line and the 35 bytes before the first value, which shows that a value can
    // be found by its offset alone.
    EXPECT_EQ(written.substr(94 + 35, 18), std::string(16, ' ') + "12");
    EXPECT_TRUE(m_log.errors.empty());
    EXPECT_FALSE(std::filesystem::exists(m_temp + "Mixer.tab"));

    // The fixed form reads back as it is.
    ASSERT_EQ(WriteRecipeTextFile(&m_log, path, buffer, length, header), 0);
    // Writing must be repeatable: a table already in fixed form passes all checks again and comes
    // out byte for byte the same.
    EXPECT_EQ(test::ReadFile(path), expected);
}

TEST_F(RecipeFilesTest, RefusedContentLeavesTheFileAsItWas)
{
    struct Case {
        const char* what;
        std::string content;
        // Empty where the refusal shows only in the result 1 and nothing is logged. A '%' stands
        // for the path, which is known only once the file is written.
        std::string message;
    };
    const std::string first = "*\tMixer\tTemp\tSpeed\n";
    const Case cases[] = {
        {"too few lines", first + "\tA\t1\t2\n", ""},
        {"columns in another order", "*\tMixer\tSpeed\tTemp\n\tA\t1\t2\n\tB\t1\t2\n", ""},
        {"surplus field in the first line", "*\tMixer\tTemp\tSpeed\tMore\n\tA\t1\t2\n\tB\t1\t2\n", ""},
        {"missing field in a record", first + "\tA\t1\n\tB\t1\t2\n", ""},
        {"value beginning with a letter", first + "\tA\t1\t2\n\tB\tx1\t2\n", "line 3 of '%' not a number"},
        {"plus sign", first + "\tA\t+1\t2\n\tB\t1\t2\n", "line 2 of '%' not a number"},
        {"name of 33 bytes", first + "\t" + std::string(33, 'n') + "\t1\t2\n\tB\t1\t2\n", "line 2 of '%' too long"},
        {"value of 19 bytes", first + "\tA\t1\t2\n\tB\t" + std::string(19, '1') + "\t2\n", "line 3 of '%' too long"},
        {"recipe name of 33 bytes", "*\t" + std::string(33, 'm') + "\tTemp\tSpeed\n\tA\t1\t2\n\tB\t1\t2\n",
         "line 1 of '%' too long"},
    };
    CRcpHeader header;
    SetColumns(header, 2, {"Temp", "Speed"});
    for (const Case& c : cases) {
        const std::string path = WriteText(c.content);
        m_log.errors.clear();
        std::string buffer;
        EXPECT_EQ(WriteRecipeTextFile(&m_log, path, buffer, RecipeRecordLength(2), header), 1) << c.what;
        // Checking comes before writing: a refusal in the last record must not leave the earlier
        // lines already converted.
        EXPECT_EQ(test::ReadFile(path), c.content) << c.what;
        std::string message = c.message;
        if (const size_t mark = message.find('%'); mark != std::string::npos)
            message.replace(mark, 1, path);
        EXPECT_EQ(m_log.errors, message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message})
            << c.what;
    }
}

TEST_F(RecipeFilesTest, BlankValuesAreBlankValuesAndTheTableIsKept)
{
    CRcpHeader header;
    SetColumns(header, 2, {"Temp", "Speed"});
    // A table as the compiler writes it new, blank records, and one record partly filled.
    const std::string content = "*\t" + Left32("Mixer") + "\t" + Right18("Temp") + "\t" + Right18("Speed") + "\t\r\n" +
                                " \t" + Left32("") + "\t" + Right18("") + "\t" + Right18("") + "\t\r\n" + " \t" +
                                Left32("Batch") + "\t" + Right18("12") + "\t" + Right18("") + "\t";
    const std::string path = WriteText(content);
    std::string buffer;
    // The content is already in fixed form, so the file must come back unchanged. Blank names and
    // values raise no error and are not turned into zeros.
    EXPECT_EQ(WriteRecipeTextFile(&m_log, path, buffer, RecipeRecordLength(2), header), 0);
    EXPECT_EQ(test::ReadFile(path), content);
    EXPECT_TRUE(m_log.errors.empty());
}

TEST(RecipeLineTest, ABlankFieldIsABlankValue)
{
    CRcpHeader header;
    SetColumns(header, 1, {"A", "B"});
    std::string buffer;
    // The field of three blanks is trimmed to nothing and written as 18 blanks with result 0, so
    // it does not count as something other than a number.
    EXPECT_EQ(FormatRecipeHeaderLine({"a", "b"}, buffer, RecipeRecordLength(2), " \tRec\t   \t7\t", '*', header), 0);
    EXPECT_EQ(buffer, " \t" + Left32("Rec") + "\t" + Right18("") + "\t" + Right18("7") + "\t\r\n");
}

TEST_F(RecipeFilesTest, AMissingTextFileIsReportedWith354)
{
    CRcpHeader header;
    std::string buffer;
    const std::string path = m_folder + "none.txt";
    // Result 2 separates a file that cannot be opened from refused content, which gives 1.
    EXPECT_EQ(WriteRecipeTextFile(&m_log, path, buffer, RecipeRecordLength(0), header), 2);
    EXPECT_EQ(m_log.errors, std::vector<std::string>{"cannot open '" + path + "'"});
    // Without a log the result is the same, and the message must not turn up on the display
    // instead.
    EXPECT_EQ(WriteRecipeTextFile(nullptr, path, buffer, RecipeRecordLength(0), header), 2);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(RecipeFilesTest, AMissingTagColumnIsWrittenAsBlanks)
{
    CRcpHeader header;
    // The second column carries the mark of a missing tag, and the record count of 0 means that
    // only the heading line is expected.
    SetColumns(header, 0, {"Temp", std::string(kMissingTagMark)});
    const std::string path = WriteText("#\tMixer\tTemp\t> ??? <\n");
    std::string buffer;
    ASSERT_EQ(WriteRecipeTextFile(&m_log, path, buffer, RecipeRecordLength(2), header), 0);
    // The mark itself is not written; its column stays 18 blanks wide so that later offsets hold.
    // With no records the heading keeps its line end, unlike the last record of a table.
    EXPECT_EQ(test::ReadFile(path), "#\t" + Left32("Mixer") + "\t" + Right18("Temp") + "\t" + Right18("") + "\t\r\n");
}

TEST(RecipeLineTest, RecordLineWritesAValueBeginningWithALetterAndFlagsIt)
{
    CRcpHeader header;
    SetColumns(header, 1, {"A", "B"});
    std::string buffer;
    // Values go to columns by name and not by position: with the names given in reverse order,
    // "abc" and "5" change places. The result 1 reports "abc", yet the line is still complete, so
    // the caller decides whether to use it.
    EXPECT_EQ(FormatRecipeHeaderLine({"b", "a"}, buffer, RecipeRecordLength(2), "!x\tRec\tabc\t5\t", '!', header), 1);
    EXPECT_EQ(buffer, "!\t" + Left32("Rec") + "\t" + Right18("5") + "\t" + Right18("abc") + "\t\r\n");
    // The mark "y" is not the '!' asked for and becomes a blank. The missing second field is
    // filled with blanks and is no error at this level.
    EXPECT_EQ(FormatRecipeHeaderLine({"a", "b"}, buffer, RecipeRecordLength(2), "y\tRec\t-1\t", '!', header), 0);
    EXPECT_EQ(buffer, " \t" + Left32("Rec") + "\t" + Right18("-1") + "\t" + Right18("") + "\t\r\n");
}

TEST(RecipeLineTest, FormattersNeverWriteBeyondTheirColumns)
{
    CRcpHeader header;
    SetColumns(header, 1, {"A"});
    std::string buffer;
    // A name of 40 bytes is cut to 32 and a value of 25 to 18, with the tabs still in place.
    FormatRecipeRecordLine(std::string(40, 'n'), {std::string(25, 'c')}, buffer, RecipeRecordLength(1), '*');
    EXPECT_EQ(buffer, "*\t" + std::string(32, 'n') + "\t" + std::string(18, 'c') + "\t\r\n");
    FormatRecipeHeaderLine({"A"}, buffer, RecipeRecordLength(1), "\tr\t" + std::string(30, '1') + "\t", '*', header);
    EXPECT_EQ(buffer, " \t" + Left32("r") + "\t" + std::string(18, '1') + "\t\r\n");
    // The length given bounds the whole line, so 10 wins over what the three columns would need.
    FormatRecipeRecordLine("m", {"A", "B", "C"}, buffer, 10, '*');
    EXPECT_EQ(buffer.size(), 10u);
}

TEST(RecipeLineTest, TabFields)
{
    struct Case {
        size_t index;
        const char* line;
        bool trim;
        int result;
        // Text expected afterwards; "old" means that a failed call left the caller's string alone.
        const char* text;
    };
    // A field counts only when a tab ends it, so "a\tb" has field 0 but no field 1, whereas
    // "a\t\t" has an empty field 1 that is found.
    const Case cases[] = {
        {0, "a\tb\t", false, 1, "a"},   {1, "a\t b \t", false, 1, " b "}, {1, "a\t b \t", true, 1, "b"},
        {2, "a\tb\t", false, 0, "old"}, {0, "no tab", false, 0, "old"},    {1, "a\t\t", true, 1, ""},
        {1, "a\tb", false, 0, "old"},
    };
    for (const Case& c : cases) {
        std::string text = "old";
        EXPECT_EQ(GetTabField(c.index, c.line, text, c.trim), c.result) << c.line << " " << c.index;
        EXPECT_EQ(text, c.text) << c.line << " " << c.index;
    }
}

TEST(RecipeLineTest, ColumnsAreFoundByNameIgnoringCase)
{
    CRcpHeader header;
    // "Temp" and "temp" are equal for the search, and the first one wins: "TEMP" gives 0, not 2.
    SetColumns(header, 1, {"Temp", "Speed", "temp"});
    EXPECT_EQ(FindRcpTagIndex("TEMP", header.m_tags), 0);
    EXPECT_EQ(FindRcpTagIndex("speed", header.m_tags), 1);
    EXPECT_EQ(FindRcpTagIndex("Level", header.m_tags), -1);
}

}  // namespace

namespace {

// Text files whose own path is where the work file would go by its base name: the
// temporary folder with the extension "tab".
struct WorkNameCase {
    // Becomes the last part of the test's name, for which GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    const char* table;  // below the temporary folder
    bool linkToRecipes;  // the table is a link to a file in the recipe folder
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as WorkNameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WorkNameCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter to the fixture, so these cases run with the same texts, folders and log as
// the tests above.
class RecipeWorkFileTest : public RecipeFilesTest, public ::testing::WithParamInterface<WorkNameCase> {};

}  // namespace

TEST_P(RecipeWorkFileTest, ATableWhereTheWorkFileWouldGoIsRewrittenAndKept)
{
    const WorkNameCase& c = GetParam();
    CRcpHeader header;
    SetColumns(header, 1, {"Temp"});
    const std::string content = "*\tMixer\tTemp\n\tA\t12\n";
    const std::string table = m_temp + c.table;
    // For a link the content lies in Recipes/Real.txt and only the link is in the temporary
    // folder. Otherwise the table itself goes there, and its path is made relative because the
    // folder helper places files below its own root.
    if (c.linkToRecipes)
        std::filesystem::create_symlink(m_dir.Write("Recipes/Real.txt", content), table);
    else
        m_dir.Write(std::filesystem::relative(table, m_dir.Path()).string(), content);
    std::string buffer;
    ASSERT_EQ(WriteRecipeTextFile(&m_log, table, buffer, RecipeRecordLength(1), header), 0);

    // The check follows a link, so it also fails when the link is still there but the file it
    // leads to is gone.
    ASSERT_TRUE(std::filesystem::exists(table)) << "the table is never deleted";
    EXPECT_EQ(test::ReadFile(table), "*\t" + Left32("Mixer") + "\t" + Right18("Temp") + "\t\r\n" + " \t" +
                                         Left32("A") + "\t" + Right18("12") + "\t");
    EXPECT_TRUE(m_log.errors.empty());
    // No work file and no work folder stay behind.
    size_t entries = 0;
    // Counts whatever is left in the temporary folder: the table or the link to it must be the
    // only entry.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_temp))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecipeWorkFileTest,
                         ::testing::Values(WorkNameCase{"TheTableItself", "Mixer.tab", false},
                                           WorkNameCase{"ALinkToATableElsewhere", "Mixer.tab", true},
                                           WorkNameCase{"ATableWithoutExtension", "Mixer", false}),
                         test::CaseName);
