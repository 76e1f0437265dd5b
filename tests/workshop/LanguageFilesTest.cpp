/*
 * Tests which files belong to a language of a project, how such a set is copied and deleted, and
 * how a range of text numbers is read and applied. The file tests run in a temporary folder with
 * short dummy contents, so only names, presence and bytes count. Where a set cannot be copied or
 * deleted as a whole, the folder must be left as it was before. The range tests need no files and
 * work on lists made in memory.
 */
#include "workshop/LanguageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "support/TempDir.h"
#include "workshop/TextCharsetRange.h"

namespace {

class LanguageFileSet : public ::testing::Test {
protected:
    std::string Dir() const { return m_dir.Path().string() + "/"; }
    bool Has(const std::string& name) const { return std::filesystem::exists(m_dir.Path() / name); }
    // Counts whatever lies in the folder, so a leftover partial file shows up even under a name
    // the test does not ask for.
    size_t FileCount() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir.Path()), {}));
    }

    test::TempDir m_dir;
};

TEST_F(LanguageFileSet, FileNamesFollowTheModeAndTheTextKind)
{
    // Without compiled mode, kinds 0 and 1 share one .g file, so the kind does not change the
    // name. Compiled mode has a letter for each kind: t, h and e.
    const LanguageFiles language(Dir(), "Plant", false);
    EXPECT_EQ(language.FileName(5, 0), "Plant.g05");
    EXPECT_EQ(language.FileName(5, 1), "Plant.g05");
    const LanguageFiles compiled(Dir(), "PRESS", true);
    EXPECT_EQ(compiled.FileName(12, 0), "PRESS.t12");
    EXPECT_EQ(compiled.FileName(12, 1), "PRESS.h12");
    EXPECT_EQ(compiled.FileName(12, 2), "PRESS.e12");
}

TEST_F(LanguageFileSet, SourcesAreTheLanguagesWithAFileOfTheShownKind)
{
    m_dir.Write("PRESS.t00", "t");
    m_dir.Write("PRESS.h00", "h");
    m_dir.Write("PRESS.e00", "e");
    m_dir.Write("PRESS.t01", "t");
    m_dir.Write("PRESS.e01", "e");
    m_dir.Write("PRESS.H02", "h");
    const LanguageFiles files(Dir(), "PRESS", true);
    // The help file written as .H02 is found in spite of its capital letter. Language 01 has no
    // help file and is missing from kind 1. With 2 as the limit language 02 drops out, so the
    // limit itself is excluded.
    EXPECT_EQ(files.Sources(100, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(files.Sources(100, 1), (std::vector<int>{0, 2}));
    EXPECT_EQ(files.Sources(2, 1), (std::vector<int>{0}));
}

TEST_F(LanguageFileSet, ACompiledLanguageIsCopiedAsAWholeSet)
{
    m_dir.Write("PRESS.t01", "text");
    m_dir.Write("PRESS.h01", "help");
    m_dir.Write("PRESS.e01", "error");
    const LanguageFiles files(Dir(), "PRESS", true);
    EXPECT_EQ(files.Copy(1, 4), "");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "PRESS.t04"), "text");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "PRESS.h04"), "help");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "PRESS.e04"), "error");
    EXPECT_EQ(FileCount(), 6u);
}

TEST_F(LanguageFileSet, ACopyThatCannotBeCompletedLeavesNoPartOfTheSet)
{
    // The source lacks its error texts: a half set would be opened later as damaged.
    m_dir.Write("PRESS.t01", "text");
    m_dir.Write("PRESS.h01", "help");
    const LanguageFiles files(Dir(), "PRESS", true);
    // The result is empty on success and otherwise the path of the target that could not be made,
    // here e04 since e01 is missing.
    EXPECT_EQ(files.Copy(1, 4), Dir() + "PRESS.e04");
    EXPECT_FALSE(Has("PRESS.t04"));
    EXPECT_FALSE(Has("PRESS.h04"));
    EXPECT_FALSE(Has("PRESS.e04"));
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(LanguageFileSet, AMissingSourceLanguageFileMakesNothing)
{
    const LanguageFiles files(Dir(), "Plant", false);
    EXPECT_EQ(files.Copy(0, 5), Dir() + "Plant.g05");
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(LanguageFileSet, ACompiledLanguageIsDeletedOnlyWithItsHelpAndErrorFiles)
{
    m_dir.Write("PRESS.t01", "text");
    m_dir.Write("PRESS.e01", "error");
    const LanguageFiles files(Dir(), "PRESS", true);
    // Text and error file are there but the help file is not, so neither may be removed; once h01
    // exists, the same call removes all three.
    EXPECT_EQ(files.Delete(1, nullptr), LanguageFiles::DeleteResult::Skipped);
    EXPECT_TRUE(Has("PRESS.t01"));
    EXPECT_TRUE(Has("PRESS.e01"));
    m_dir.Write("PRESS.h01", "help");
    EXPECT_EQ(files.Delete(1, nullptr), LanguageFiles::DeleteResult::Deleted);
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(LanguageFileSet, PickedRowsAreWorkedOnFromTheLastRow)
{
    // Going backwards, a row removed on the way does not shift the rows still to come.
    EXPECT_EQ(LanguageFiles::ChosenFromRows({1, 4, 7}), (std::vector<int>{7, 4, 1}));
    EXPECT_TRUE(LanguageFiles::ChosenFromRows({}).empty());
}

struct EntryCase {
    const char* name;
    const char* entry;
    int number;
};

void PrintTo(const EntryCase& entry, std::ostream* out)
{
    *out << entry.name;
}

class SourceEntry : public ::testing::TestWithParam<EntryCase> {};

// Digits count only when a colon follows: '07:   Deutsch' gives 7 and '07   Deutsch' gives 0. A 0
// can therefore mean language 00 or an entry without a number.
TEST_P(SourceEntry, GivesTheNumberAtItsStartOrLanguage00)
{
    EXPECT_EQ(LanguageFiles::NumberOfEntry(GetParam().entry), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Entries, SourceEntry,
                         ::testing::Values(EntryCase{"TwoDigits", "07:   Deutsch", 7},
                                           EntryCase{"HighNumber", "42:   Norsk", 42},
                                           EntryCase{"Empty", "", 0},
                                           EntryCase{"NoNumber", "Deutsch", 0},
                                           EntryCase{"NoColon", "07   Deutsch", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TextList Numbers(int first, int last)
{
    TextList list;
    for (int n = first; n <= last; ++n)
        list.push_back(std::make_unique<COneText>("t", n, 0));
    return list;
}

TEST(TextCharsetRangeTest, TheProposedRangeIsTheListsSmallestToLargestNumber)
{
    TextList list = Numbers(3, 30);
    // Moves number 13 to the front, so a range taken from the first and last entry would start at
    // 13 instead of 3.
    std::swap(list[0], list[10]);
    const TextCharsetRange proposed = TextCharsetRange::Proposed(list);
    EXPECT_EQ(proposed.from, 3);
    EXPECT_EQ(proposed.to, 30);
    // An empty list gives a range that runs backwards, so no number lies in it.
    const TextCharsetRange empty = TextCharsetRange::Proposed(TextList{});
    EXPECT_EQ(empty.from, 65535);
    EXPECT_EQ(empty.to, 0);
}

TEST(TextCharsetRangeTest, EveryTextInTheRangeBothEndsIncludedGetsTheCharset)
{
    TextList list = Numbers(0, 30);
    // Numbers 10 to 20 with both ends are 11 texts. The outer parentheses are needed because the
    // macro would split its arguments at the comma inside the braces.
    EXPECT_EQ((TextCharsetRange{10, 20}.Apply(list, 2)), 11);
    for (const auto& text : list)
        EXPECT_EQ(text->m_charset, text->m_number >= 10 && text->m_number <= 20 ? 2 : 0) << text->m_number;
    EXPECT_EQ((TextCharsetRange{40, 50}.Apply(list, 3)), 0);
}

struct RangeCase {
    const char* name;
    const char* from;
    const char* to;
    bool read;
    // Counts only when read is true; rows that cannot be parsed carry false as a filler. 65536 is
    // read but refused by IsValid, while 99999999999 is already refused by Parse.
    bool valid;
};

void PrintTo(const RangeCase& range, std::ostream* out)
{
    *out << range.name;
}

class TypedRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TypedRange, IsReadAndCheckedAsTheDialogTakesIt)
{
    TextCharsetRange range;
    ASSERT_EQ(TextCharsetRange::Parse(GetParam().from, GetParam().to, &range), GetParam().read);
    if (GetParam().read) {
        EXPECT_EQ(range.IsValid(), GetParam().valid);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, TypedRange,
                         ::testing::Values(RangeCase{"Ascending", "10", "20", true, true},
                                           RangeCase{"OneNumber", "7", "7", true, true},
                                           RangeCase{"WholeRange", "0", "65535", true, true},
                                           RangeCase{"Descending", "20", "10", true, false},
                                           RangeCase{"AboveHighestNumber", "0", "65536", true, false},
                                           RangeCase{"FromAboveHighestNumber", "65536", "70000", true, false},
                                           RangeCase{"NotANumber", "ten", "20", false, false},
                                           RangeCase{"Empty", "", "20", false, false},
                                           RangeCase{"Fraction", "1.5", "20", false, false},
                                           RangeCase{"Beyond32Bits", "0", "99999999999", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
