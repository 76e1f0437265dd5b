/*
 * Covers the language text files from the first line to the last: a version line, then numbered
 * texts with a tab after the number. Load has to take the whole file or nothing, and to name the
 * line and kind of the fault when it refuses. ReadVersionLine and ReadLibraryVersionText look at
 * the first line alone, so they may accept a file that Load refuses. The tests write small files
 * into a temporary folder and compare what comes back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/StringTable.h"
#include "support/TempDir.h"

using platform::StringTable;
using Damage = platform::StringTable::Damage;

namespace {

const std::string kHead = "VERSION\t3.1.2.4\n";

}  // namespace

TEST(StringTable, ReadsNumberedTextsWithEscapes)
{
    test::TempDir dir;
    // A doubled backslash here is a single one in the file, so 108 holds escapes while the tab
    // after each number is a real one. Only the first tab separates: 110 keeps its second tab and
    // its #, which marks a comment at the start of a line. The CR ending 110 belongs to the line
    // end and is dropped, but the escaped one in 108 stays.
    auto file = dir.Write("VanEng.str", kHead +
                                            "# comment line\n"
                                            "\n"
                                            "107\tThe file '%s' cannot be opened.\n"
                                            "108\tTab\\there, line\\nbreak, back\\\\slash, cr\\r\n"
                                            "109\t\n"
                                            "110\tnumbers\t# and tabs stay\r\n"
                                            "65535\thighest\n");
    StringTable table;
    ASSERT_EQ(table.Load(file), StringTable::LoadResult::Ok);
    EXPECT_EQ(table.VersionText(), "3.12.4");
    EXPECT_EQ(table.Texts().size(), 5u);
    EXPECT_EQ(table.Text(107), "The file '%s' cannot be opened.");
    EXPECT_EQ(table.Text(108), "Tab\there, line\nbreak, back\\slash, cr\r");
    // Text gives an empty string both for 109, which is there but empty, and for 111, which is
    // missing. Has is the way to tell them apart.
    EXPECT_TRUE(table.Has(109));
    EXPECT_EQ(table.Text(109), "");
    EXPECT_EQ(table.Text(110), "numbers\t# and tabs stay");
    EXPECT_EQ(table.Text(65535), "highest");
    EXPECT_FALSE(table.Has(111));
    EXPECT_EQ(table.Text(111), "");
    EXPECT_EQ(table.DamagedLine(), 0);
    EXPECT_EQ(table.DamageKind(), Damage::None);
}

TEST(StringTable, AcceptsByteOrderMarkAndCrLf)
{
    test::TempDir dir;
    // Byte order mark, then CR LF line ends. The mark must not hide the version line, and the two
    // UTF-8 bytes in text 2 come back untouched.
    auto file = dir.Write("VanGer.str", "\xEF\xBB\xBFVERSION\t3.1.2.4\r\n1\tEins\r\n2\tZwei\xC3\xA4\r\n");
    StringTable table;
    ASSERT_EQ(table.Load(file), StringTable::LoadResult::Ok);
    EXPECT_EQ(table.VersionText(), "3.12.4");
    EXPECT_EQ(table.Text(1), "Eins");
    EXPECT_EQ(table.Text(2), "Zwei\xC3\xA4");
    EXPECT_EQ(platform::ReadLibraryVersionText(file), "3.12.4");
}

TEST(StringTable, VeryLongLinesAreFine)
{
    test::TempDir dir;
    // Far longer than the limit that holds for the version line; text lines must not be cut or
    // split, and the line after it must still be found.
    std::string longText(200000, 'x');
    auto file = dir.Write("Long.str", kHead + "5\t" + longText + "\n6\tafter\n");
    StringTable table;
    ASSERT_EQ(table.Load(file), StringTable::LoadResult::Ok);
    EXPECT_EQ(table.Text(5), longText);
    EXPECT_EQ(table.Text(6), "after");
}

TEST(StringTable, RefusesDamagedFilesNamingTheLine)
{
    struct Case {
        const char* what;
        std::string content;
        int line;
        Damage damage;
    };
    const std::vector<Case> cases = {
        {"empty file", "", 1, Damage::NoVersion},
        {"no version line", "1\tone\n2\ttwo\n", 1, Damage::NoVersion},
        {"version not first", "1\tone\n" + kHead, 1, Damage::NoVersion},
        {"version with three parts", "VERSION\t3.1.2\n", 1, Damage::NoVersion},
        {"version with letters", "VERSION\t3.1.2.x\n", 1, Damage::NoVersion},
        {"version with trailing blank", "VERSION\t3.1.2.4 \n", 1, Damage::NoVersion},
        {"version with blank key", "VERSION 3.1.2.4\n", 1, Damage::NoVersion},
        {"no tab", kHead + "1\tone\n2 two\n", 3, Damage::NoTab},
        {"non-number", kHead + "1\tone\n\nabc\tthree\n", 4, Damage::BadNumber},
        {"empty number", kHead + "\tnothing\n", 2, Damage::BadNumber},
        {"negative number", kHead + "-1\tminus\n", 2, Damage::BadNumber},
        {"number with blank", kHead + "12 \ttwelve\n", 2, Damage::BadNumber},
        {"hexadecimal number", kHead + "0x10\tsixteen\n", 2, Damage::BadNumber},
        {"number above 65535", kHead + "65536\ttoo high\n", 2, Damage::BadNumber},
        {"duplicate number", kHead + "7\tfirst\n8\tx\n7\tsecond\n", 4, Damage::DuplicateNumber},
        {"unknown escape", kHead + "1\tC:\\temp\\x\n", 2, Damage::BadEscape},
        {"escape at the end", kHead + "1\tok\n2\tends with \\\n", 3, Damage::BadEscape},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        auto file = dir.Write("Damaged.str", c.content);
        StringTable table;
        // Gives the table something to lose, so a load that cleared it or kept the texts read
        // before the fault would show up below.
        table.Set(1, "kept");
        EXPECT_EQ(table.Load(file), StringTable::LoadResult::Damaged) << c.what;
        EXPECT_EQ(table.DamagedLine(), c.line) << c.what;
        EXPECT_EQ(table.DamageKind(), c.damage)
            << c.what << ": " << platform::DamageName(table.DamageKind());
        // A refused file changes nothing.
        EXPECT_EQ(table.Texts().size(), 1u) << c.what;
        EXPECT_EQ(table.Text(1), "kept") << c.what;
        // This table has never loaded a file, so it has no version, and the refused file's sound
        // version line must not be taken over.
        EXPECT_EQ(table.VersionText(), "???") << c.what;
    }
}

TEST(StringTable, MissingFileOrFolderIsMissing)
{
    test::TempDir dir;
    StringTable table;
    EXPECT_EQ(table.Load(dir.Path() / "VanFra.str"), StringTable::LoadResult::Missing);
    // A folder counts as missing, not as damaged, so no line is named.
    EXPECT_EQ(table.Load(dir.Path()), StringTable::LoadResult::Missing);
    EXPECT_EQ(table.DamagedLine(), 0);
    EXPECT_TRUE(table.Texts().empty());
}

TEST(StringTable, SecondLoadReplacesTheTexts)
{
    test::TempDir dir;
    StringTable table;
    ASSERT_EQ(table.Load(dir.Write("a.str", kHead + "1\tone\n2\ttwo\n")), StringTable::LoadResult::Ok);
    ASSERT_EQ(table.Load(dir.Write("b.str", "VERSION\t3.1.2.3\n3\tthree\n")), StringTable::LoadResult::Ok);
    // Number 1 stood only in the first file: loading replaces the table and does not add to it.
    EXPECT_FALSE(table.Has(1));
    EXPECT_EQ(table.Text(3), "three");
    EXPECT_EQ(table.VersionText(), "3.12.3");
    table.Clear();
    EXPECT_TRUE(table.Texts().empty());
    // Clear drops the version along with the texts.
    EXPECT_EQ(table.VersionText(), "???");
}

TEST(VersionText, JoinsTheMinorParts)
{
    struct Case {
        platform::ProgramVersion version;
        const char* text;
    };
    // The second and third parts are joined without a dot: 3, 1, 2, 4 gives 3.12.4 and 3, 12, 3, 4
    // gives 3.123.4.
    for (const Case& c : std::vector<Case>{
             {{{3, 1, 2, 4}}, "3.12.4"},
             {{{3, 1, 2, 8}}, "3.12.8"},
             {{{3, 1, 2, 3}}, "3.12.3"},
             {{{1, 0, 0, 0}}, "1.00.0"},
             {{{3, 12, 3, 4}}, "3.123.4"},
         })
        EXPECT_EQ(platform::VersionText(c.version), c.text);
    EXPECT_EQ(platform::VersionText(platform::kDesignerVersion), "3.12.4");
}

TEST(ReadLibraryVersionText, ReadsOnlyTheVersionLine)
{
    test::TempDir dir;
    struct Case {
        const char* what;
        std::string content;
        const char* version;
    };
    // In the third case "1 one" has no tab, which would make Load refuse the file; the version is
    // still read, as the lines after the first are not looked at.
    for (const Case& c : std::vector<Case>{
             {"right version", kHead + "1\tone\n", "3.12.4"},
             {"other version", "VERSION\t3.1.2.3\n1\tone\n", "3.12.3"},
             {"damaged texts after the version", kHead + "1 one\n", "3.12.4"},
             {"no version line", "1\tone\n", "???"},
             {"empty file", "", "???"},
         }) {
        EXPECT_EQ(platform::ReadLibraryVersionText(dir.Write("Lib.str", c.content)), c.version) << c.what;
    }
    // A missing file and a folder give the same answer as a file without a version, so the text
    // alone does not tell a caller which it was.
    EXPECT_EQ(platform::ReadLibraryVersionText(dir.Path() / "none.str"), "???");
    EXPECT_EQ(platform::ReadLibraryVersionText(dir.Path()), "???");
}

TEST(ReadVersionLine, ReadsTheFourNumbersOfAShortFirstLine)
{
    test::TempDir dir;
    // Leading zeros stretch a sound line to any length; 64 bytes with the CR is the limit.
    const std::string longest = "VERSION\t" + std::string(48, '0') + "3.1.2.4\r";
    // 8 bytes of key and tab, 48 zeros, 7 for the numbers and 1 for the CR make 64. The LF is not
    // counted.
    ASSERT_EQ(longest.size(), platform::kLongestVersionLine);
    struct Case {
        const char* what;
        std::string content;
        bool valid;
        platform::ProgramVersion version;
    };
    // The line that is one byte too long is built by cutting the 8 bytes of key and tab from the
    // longest one and putting them back with one more zero, which makes 65. Each number may go up
    // to 65535, and the line may end at the end of the file without an LF.
    for (const Case& c : std::vector<Case>{
             {"library", kHead + "1\tone\n", true, {{3, 1, 2, 4}}},
             {"mark and CR", "\xEF\xBB\xBFVERSION\t1.2.3.4\r\nmore", true, {{1, 2, 3, 4}}},
             {"no line end", "VERSION\t65535.0.0.65535", true, {{65535, 0, 0, 65535}}},
             {"longest line", longest + "\n", true, {{3, 1, 2, 4}}},
             {"longest line at the end", longest, true, {{3, 1, 2, 4}}},
             {"one byte longer", "VERSION\t0" + longest.substr(8) + "\n", false, {{9, 9, 9, 9}}},
             {"too big", "VERSION\t3.1.2.65536\n", false, {{9, 9, 9, 9}}},
             {"behind", "VERSION\t3.1.2.4 beta\n", false, {{9, 9, 9, 9}}},
             {"second line", "1\tone\n" + kHead, false, {{9, 9, 9, 9}}},
             {"empty", "", false, {{9, 9, 9, 9}}},
         }) {
        // Nines occur in none of the files, so finding them afterwards proves that nothing was
        // written.
        platform::ProgramVersion version{{9, 9, 9, 9}};
        EXPECT_EQ(platform::ReadVersionLine(dir.Write("Lib.str", c.content), version), c.valid) << c.what;
        // A refused file leaves the version as it was.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(version.part[i], c.version.part[i]) << c.what << " part " << i;
    }
    platform::ProgramVersion untouched{{9, 9, 9, 9}};
    EXPECT_FALSE(platform::ReadVersionLine(dir.Path() / "none.str", untouched));
    EXPECT_FALSE(platform::ReadVersionLine(dir.Path(), untouched));
    EXPECT_EQ(untouched.part[0], 9);
}

TEST(StringTable, AFirstLineLongerThanAVersionLineIsNone)
{
    test::TempDir dir;
    StringTable table;
    // 8 bytes of key and tab, 50 zeros and 7 for the numbers make 65, one above the limit,
    // although the numbers themselves are sound. Load and ReadLibraryVersionText must agree that
    // this is no version line.
    const std::string tooLong = "VERSION\t" + std::string(50, '0') + "3.1.2.4\n";
    EXPECT_EQ(table.Load(dir.Write("Lib.str", tooLong + "1\tone\n")), StringTable::LoadResult::Damaged);
    EXPECT_EQ(table.DamageKind(), Damage::NoVersion);
    EXPECT_EQ(platform::ReadLibraryVersionText(dir.Path() / "Lib.str"), "???");
}
