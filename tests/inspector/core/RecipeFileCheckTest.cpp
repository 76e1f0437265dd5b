/*
 * Runs CRecipeFileChecker over small recipe trees built byte by byte, then compares what it leaves
 * on disk with hand-written files. Each recipe is a compiled reference in APPL, a record table in
 * DATA and, beside the table, a copy of the reference the records were last written for.
 * Reference() builds the binary side; Line() and Joined() build the text side, so expected tables
 * do not come from the code under test. A test writes its files first, runs the check, and then
 * looks at the files, at the fatal errors on the view or at the logged messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspector/core/RecipeFileChecker.h"
#include "inspector/core/RecipeFiles.h"
#include "inspector/core/RuntimeParts.h"
#include "platform/FileBytes.h"
#include "support/CaseNames.h"
#include "RuntimeTestSupport.h"

namespace {

// One tag of a reference, in the order in which Reference() stores its fields. The name has 18
// bytes in the file; a longer one would run into the index behind it.
struct RefTag {
    std::string name;
    uint16_t index;
    uint8_t type;
};

// Stores the low byte first, whatever the byte order of the host. Both bytes must already exist in
// the string, since indexing does not make it grow.
void Put16(std::string& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// A reference as the compiler writes it: the 32-byte head ("RCPREF", size at 8, compiler
// version 221 at 12), records at 32, the two group counts, the tag count, 8 reserved
// bytes, then 22 bytes per tag (18 name, 2 index, 1 type, 1 reserved).
std::string Reference(uint16_t records, uint16_t first, uint16_t second, const std::vector<RefTag>& tags)
{
    // Starting from zeros fills the reserved bytes and pads short tag names. Two tags give 48 + 2
    // * 22 = 92 bytes.
    std::string bytes(48 + 22 * tags.size(), '\0');
    bytes.replace(0, 6, "RCPREF");
    const auto size = static_cast<uint32_t>(bytes.size());
    // Only the low 16 bits of the size are written, which is enough for files of up to 65535
    // bytes.
    bytes[8] = static_cast<char>(size & 0xFF);
    bytes[9] = static_cast<char>((size >> 8) & 0xFF);
    bytes[12] = static_cast<char>(221);
    Put16(bytes, 32, records);
    Put16(bytes, 34, first);
    Put16(bytes, 36, second);
    Put16(bytes, 38, static_cast<uint16_t>(tags.size()));
    for (size_t i = 0; i < tags.size(); ++i) {
        const size_t at = 48 + 22 * i;
        // Replaces exactly as many bytes as the name has, so the string keeps its length and the
        // offsets of the later tags stay right.
        bytes.replace(at, tags[i].name.size(), tags[i].name);
        Put16(bytes, at + 18, tags[i].index);
        bytes[at + 20] = static_cast<char>(tags[i].type);
    }
    return bytes;
}

// Record lines written by hand: mark, TAB, the name in 32 columns, TAB, then per value 18
// right-aligned columns and a TAB.
std::string Line(char mark, const std::string& name, const std::vector<std::string>& values)
{
    std::string line(1, mark);
    // The subtraction is unsigned, so the name may have at most 32 characters and, below, a value
    // at most 18; anything longer would ask for an enormous padding string. A line has 35 + 19 * n
    // characters for n values, which makes 73 for two.
    line += "\t" + name + std::string(32 - name.size(), ' ') + "\t";
    for (const std::string& value : values)
        line += std::string(18 - value.size(), ' ') + value + "\t";
    return line;
}

// Puts CR LF between the lines but not after the last one. The tests compare whole files, so a
// table with a closing line break would not match.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\r\n") + lines[i];
    return text;
}

// Supplies the two-tag recipe that most tests start from. The folder, the view and the logged
// messages are inherited, and files are named relative to that folder.
class RecipeFileCheckTest : public test::RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        ShowOnView();
    }
    std::string Read(const std::string& relative) const
    {
        const platform::FileReadResult read = platform::ReadFileBytes(folder.Path() / relative);
        // A file that cannot be read gives a marker instead of an empty string, so a comparison
        // shows at once that it is missing and cannot pass as an empty file.
        return read.ok ? std::string(read.bytes.begin(), read.bytes.end()) : std::string("<missing>");
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(folder.Path() / relative); }

    // The order here is the column order of the table, so head2 must name the same tags in the
    // same order. A differing head line would make the "unchanged" tests start from a table that
    // does not fit its reference.
    const std::vector<RefTag> twoTags{{"Speed", 3, 6}, {"Heat", 4, 6}};
    const std::string head2 = Line('*', "", {"Speed", "Heat"});
};

// With neither table nor copy in DATA, the check has to create both: one record line per record of
// the reference, with no name, a blank mark and a zero for each tag.
TEST_F(RecipeFileCheckTest, NewRecipeGetsHeadLineEmptyRecordsAndACopy)
{
    const std::string ref = Reference(2, 0, 2, twoTags);
    Write("APPL/moulds.ref", ref);
    EXPECT_TRUE(CRecipeFileChecker().CheckAll());
    EXPECT_EQ(Read("DATA/moulds.tab"), Joined({head2, Line(' ', "", {"0", "0"}), Line(' ', "", {"0", "0"})}));
    EXPECT_EQ(Read("DATA/moulds.act"), ref);
    EXPECT_TRUE(view.fatalErrors.empty());
}

// Reference and copy are identical and the table is complete, so there is nothing to convert. The
// names, values and '*' mark must come through untouched.
TEST_F(RecipeFileCheckTest, UnchangedFilesAreKeptByteForByte)
{
    const std::string ref = Reference(2, 0, 2, twoTags);
    const std::string table = Joined({head2, Line('*', "Steel", {"12", "230"}), Line(' ', "Brass", {"7", "180"})});
    Write("APPL/moulds.ref", ref);
    Write("DATA/moulds.act", ref);
    Write("DATA/moulds.tab", table);
    EXPECT_TRUE(CRecipeFileChecker().CheckAll());
    EXPECT_EQ(Read("DATA/moulds.tab"), table);
}

// A new layout and the table expected from it. Each case starts from the same two records, Steel
// and Brass, under the tags Speed and Heat, so only the new reference varies.
struct LayoutCase {
    const char* name;
    uint16_t records;
    std::vector<RefTag> tags;
    std::vector<std::string> expected;
};

using test::PrintTo;

class RecipeLayoutChange : public RecipeFileCheckTest, public testing::WithParamInterface<LayoutCase> {};

// The values follow the tag name, not the column or the tag index. In TagsMoved, Steel's 12 and
// 230 become 230 and 12 because Heat now stands first. In TagRenamedAndOneAdded, Temp has Heat's
// index 4 but still starts at 0, as does the new tag Press.
TEST_P(RecipeLayoutChange, KeepsEveryValueWhoseTagStays)
{
    const LayoutCase& c = GetParam();
    Write("APPL/moulds.ref", Reference(c.records, 0, c.records, c.tags));
    Write("DATA/moulds.act", Reference(2, 0, 2, twoTags));
    Write("DATA/moulds.tab", Joined({head2, Line('*', "Steel", {"12", "230"}), Line(' ', "Brass", {"7", "180"})}));
    // Streams the first fatal error into the failure text, with a guard because the list is
    // normally empty.
    EXPECT_TRUE(CRecipeFileChecker().CheckAll()) << (view.fatalErrors.empty() ? "" : view.fatalErrors[0]);
    EXPECT_EQ(Read("DATA/moulds.tab"), Joined(c.expected));
    // The copy must match the new reference as well; otherwise the next start would compare the
    // converted table with the old layout.
    EXPECT_EQ(Read("DATA/moulds.act"), Reference(c.records, 0, c.records, c.tags));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeLayoutChange,
    testing::Values(
        LayoutCase{"TwoRecordsMore", 4, {{"Speed", 3, 6}, {"Heat", 4, 6}},
                   {Line('*', "", {"Speed", "Heat"}), Line('*', "Steel", {"12", "230"}),
                    Line(' ', "Brass", {"7", "180"}), Line(' ', "", {"0", "0"}), Line(' ', "", {"0", "0"})}},
        LayoutCase{"OneRecordLess", 1, {{"Speed", 3, 6}, {"Heat", 4, 6}},
                   {Line('*', "", {"Speed", "Heat"}), Line('*', "Steel", {"12", "230"})}},
        LayoutCase{"TagsMoved", 2, {{"Heat", 5, 6}, {"Speed", 3, 6}},
                   {Line('*', "", {"Heat", "Speed"}), Line('*', "Steel", {"230", "12"}),
                    Line(' ', "Brass", {"180", "7"})}},
        LayoutCase{"TagRenamedAndOneAdded", 2, {{"Speed", 3, 6}, {"Temp", 4, 6}, {"Press", 7, 8}},
                   {Line('*', "", {"Speed", "Temp", "Press"}), Line('*', "Steel", {"12", "0", "0"}),
                    Line(' ', "Brass", {"7", "0", "0"})}}),
    test::CaseName);

// Records and tags are the same and only the split into groups moves from 0 + 2 to 1 + 1. No
// column changes, so the table stays as it is, but the copy must take over the new counts.
TEST_F(RecipeFileCheckTest, OnlyGroupCountsChangedRefreshesTheCopy)
{
    const std::string table = Joined({head2, Line('*', "Steel", {"12", "230"}), Line(' ', "Brass", {"7", "180"})});
    Write("APPL/moulds.ref", Reference(2, 1, 1, twoTags));
    Write("DATA/moulds.act", Reference(2, 0, 2, twoTags));
    Write("DATA/moulds.tab", table);
    EXPECT_TRUE(CRecipeFileChecker().CheckAll());
    EXPECT_EQ(Read("DATA/moulds.tab"), table);
    EXPECT_EQ(Read("DATA/moulds.act"), Reference(2, 1, 1, twoTags));
}

TEST_F(RecipeFileCheckTest, NewTagNumbersOfTheSameColumnsRefreshTheCopy)
{
    // The copy gives the tags the records load into: a compile that renumbered them must reach it.
    Write("APPL/moulds.ref", Reference(2, 0, 2, {{"Speed", 9, 6}, {"Heat", 10, 6}}));
    // Only the indexes differ, 3 and 4 here against 9 and 10 in the reference; names, types and
    // order are equal. Comparing just the columns would miss this change.
    Write("DATA/moulds.act", Reference(2, 0, 2, twoTags));
    Write("DATA/moulds.tab", Joined({head2, Line('*', "Steel", {"12", "230"}), Line(' ', "Brass", {"7", "180"})}));
    EXPECT_TRUE(CRecipeFileChecker().CheckAll());
    EXPECT_EQ(Read("DATA/moulds.act"), Reference(2, 0, 2, {{"Speed", 9, 6}, {"Heat", 10, 6}}));
}

TEST_F(RecipeFileCheckTest, CutShortFileIsConvertedWithEmptyRecordsAtItsEnd)
{
    const std::string ref = Reference(3, 0, 3, twoTags);
    Write("APPL/moulds.ref", ref);
    // Reference and copy agree, so only the table itself can reveal that something is missing.
    Write("DATA/moulds.act", ref);
    const std::string whole =
        Joined({head2, Line('*', "Steel", {"12", "230"}), Line(' ', "Brass", {"7", "180"}), Line(' ', "Iron", {"3", "99"})});
    // Cut inside the second record after its first value: the name and that value survive.
    Write("DATA/moulds.tab", whole.substr(0, 2 * (73 + 2) + 54));
    EXPECT_TRUE(CRecipeFileChecker().CheckAll());
    // Of Brass the name and the 7 remain and the lost Heat value becomes 0. Iron lies wholly
    // behind the cut, so an empty record takes its place and the count is again three.
    EXPECT_EQ(Read("DATA/moulds.tab"), Joined({head2, Line('*', "Steel", {"12", "230"}),
                                               Line(' ', "Brass", {"7", "0"}), Line(' ', "", {"0", "0"})}));
}

// A missing copy alone must not count as a new recipe, or the records would be replaced by empty
// ones. The table fits the reference, so it is kept and the copy is written from the reference.
TEST_F(RecipeFileCheckTest, RecordsWithoutTheirCopyAreKeptNotRecreated)
{
    const std::string ref = Reference(2, 0, 2, twoTags);
    const std::string table = Joined({head2, Line('*', "Steel", {"12", "230"}), Line(' ', "Brass", {"7", "180"})});
    Write("APPL/moulds.ref", ref);
    Write("DATA/moulds.tab", table);
    EXPECT_TRUE(CRecipeFileChecker().CheckAll());
    EXPECT_EQ(Read("DATA/moulds.tab"), table);
    EXPECT_EQ(Read("DATA/moulds.act"), ref);
}

TEST_F(RecipeFileCheckTest, TheCompilersLowerCaseFilesAreUsedNotDoubled)
{
    const std::string ref = Reference(2, 0, 2, twoTags);
    Write("APPL/moulds.ref", ref);
    // One record in the copy against two in the reference forces a conversion, so the table is
    // really rewritten and not merely left alone.
    Write("DATA/moulds.act", Reference(1, 0, 1, twoTags));
    Write("DATA/moulds.tab", Joined({head2, Line(' ', "Steel", {"12", "230"})}));
    EXPECT_TRUE(CRecipeFileChecker().CheckAll());
    EXPECT_FALSE(Exists("DATA/MOULDS.TAB"));
    EXPECT_FALSE(Exists("DATA/MOULDS.ACT"));
    EXPECT_EQ(Read("DATA/moulds.tab"), Joined({head2, Line(' ', "Steel", {"12", "230"}), Line(' ', "", {"0", "0"})}));
}

// Without tags a reference is just its 48 bytes and a record line ends after the name. The record
// count still changes from 2 to 3, which takes the conversion through lines that have no value
// columns.
TEST_F(RecipeFileCheckTest, ATagLessRecipePasses)
{
    Write("APPL/empty.ref", Reference(3, 0, 3, {}));
    Write("DATA/empty.act", Reference(2, 0, 2, {}));
    Write("DATA/empty.tab", Line('*', "", {}));
    EXPECT_TRUE(CRecipeFileChecker().CheckAll());
    EXPECT_EQ(Read("DATA/empty.act"), Reference(3, 0, 3, {}));
}

TEST_F(RecipeFileCheckTest, AReferenceOfAnotherLayoutStopsTheStartAndKeepsTheRecords)
{
    std::string ref = Reference(2, 0, 2, twoTags);
    // The replacement has the same length, so the size field still fits and only the signature can
    // be the reason for refusing the file.
    ref.replace(0, 6, "RCPXXX");
    const std::string table = Joined({head2, Line('*', "Steel", {"12", "230"}), Line(' ', "Brass", {"7", "180"})});
    const std::string copy = Reference(2, 0, 2, twoTags);
    Write("APPL/moulds.ref", ref);
    Write("DATA/moulds.act", copy);
    Write("DATA/moulds.tab", table);
    EXPECT_FALSE(CRecipeFileChecker().CheckAll());
    ASSERT_EQ(view.fatalErrors.size(), 1u);
    EXPECT_EQ(view.fatalErrors[0], "Error load Recipe reference (file signature) !");
    // Table and copy must both survive, so that a later start with a usable reference can still
    // convert the records.
    EXPECT_EQ(Read("DATA/moulds.tab"), table);
    EXPECT_EQ(Read("DATA/moulds.act"), copy);
}

TEST_F(RecipeFileCheckTest, AReferenceCutShortStopsTheStart)
{
    const std::string ref = Reference(2, 0, 2, twoTags);
    // The file has 82 bytes while its size field still says 92, so the mismatch is found from the
    // head.
    Write("APPL/moulds.ref", ref.substr(0, ref.size() - 10));
    EXPECT_FALSE(CRecipeFileChecker().CheckAll());
    ASSERT_EQ(view.fatalErrors.size(), 1u);
    EXPECT_EQ(view.fatalErrors[0], "Error load Recipe reference (wrong file size)!");
    EXPECT_FALSE(Exists("DATA/moulds.tab"));
}

TEST_F(RecipeFileCheckTest, ACopyCutShortStopsTheStartAndKeepsTheRecords)
{
    const std::string ref = Reference(2, 0, 2, twoTags);
    const std::string table = Joined({head2, Line('*', "Steel", {"12", "230"}), Line(' ', "Brass", {"7", "180"})});
    Write("APPL/moulds.ref", ref);
    // 60 bytes hold the whole head and the counts but end 12 bytes into the first tag. A damaged
    // copy is reported with a different message from a cut reference, and is not treated like a
    // missing one, which would be written anew.
    Write("DATA/moulds.act", ref.substr(0, 60));
    Write("DATA/moulds.tab", table);
    EXPECT_FALSE(CRecipeFileChecker().CheckAll());
    ASSERT_EQ(view.fatalErrors.size(), 1u);
    EXPECT_EQ(view.fatalErrors[0], "Error load Recipe reference (read file)!");
    EXPECT_EQ(Read("DATA/moulds.tab"), table);
}

// Growing from 20 to 40 records makes the check convert, and each progress message names the file
// in upper case although it is lower case on disk.
TEST_F(RecipeFileCheckTest, ProgressIsReportedInStepsOfTenForASmallFile)
{
    Write("APPL/moulds.ref", Reference(40, 0, 40, twoTags));
    Write("DATA/moulds.act", Reference(20, 0, 20, twoTags));
    std::vector<std::string> lines{head2};
    for (int r = 0; r < 20; ++r)
        lines.push_back(Line(' ', "R" + std::to_string(r), {std::to_string(r), "1"}));
    Write("DATA/moulds.tab", Joined(lines));
    EXPECT_TRUE(CRecipeFileChecker().CheckAll());
    std::vector<std::string> progress;
    for (const std::string& line : messages)
        if (line.find("Check and convert") != std::string::npos)
            progress.push_back(line.substr(line.find("the file ") + 9));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), "MOULDS.TAB (0%)!");
    EXPECT_EQ(progress.back(), "MOULDS.TAB (100%)!");
    EXPECT_EQ(progress.size(), 12u);  // 0, 10, ... 100 and the closing 100
}

// Goes through CRuntimeParts instead of the checker itself, to show that the step of the start
// reaches the same check.
TEST_F(RecipeFileCheckTest, TheStartRunsTheCheck)
{
    Write("APPL/moulds.ref", Reference(1, 0, 1, twoTags));
    CRuntimeParts parts;
    EXPECT_TRUE(parts.CheckRecipeFiles());
    EXPECT_TRUE(Exists("DATA/moulds.tab"));
}

}  // namespace
