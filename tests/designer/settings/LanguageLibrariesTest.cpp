/*
 * Checks which language libraries are offered for a program folder and how an entry of that list
 * is turned into a stored setting and back. The tests put small files into a temporary folder and
 * let LanguageLibraries scan it. An entry number is an index into the list from that scan, so it
 * means something only together with that list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "designer/settings/LanguageLibraries.h"
#include "support/TempDir.h"

// The user-interface languages the options sheet offers and the setting each entry stores.

namespace {

// Each stream is a temporary that is closed at the end of its statement, so the files are complete
// before the folder is scanned.
std::vector<LanguageLibrary> OfferedIn(const test::TempDir& dir, std::initializer_list<const char*> files)
{
    for (const char* file : files)
        std::ofstream(dir.Path() / file) << "version\n";
    return LanguageLibraries::Offered(dir.Path().string() + "/");
}

std::vector<std::string> Names(const std::vector<LanguageLibrary>& libraries)
{
    std::vector<std::string> names;
    for (const LanguageLibrary& library : libraries)
        names.push_back(library.fileName);
    return names;
}

// The files are created in another order and case than expected. "vaneng.STR" is found all the
// same and reported as "VanEng.str", so the names and the order come from the program's own table
// and not from the folder.
TEST(LanguageLibrariesTest, OnlyTheLibrariesOfTheProgramFolderAreOfferedInTheirOrder)
{
    test::TempDir dir;
    const auto offered = OfferedIn(dir, {"VanIta.str", "vaneng.STR", "VanGer.str"});
    EXPECT_EQ(Names(offered), (std::vector<std::string>{"VanEng.str", "VanGer.str", "VanIta.str"}));
    EXPECT_EQ(offered[1].nameTextId, 383u);
    EXPECT_EQ(offered[2].nameTextId, 386u);
}

struct SettingCase {
    const char* name;
    const char* setting;
    int entry;
};

void PrintTo(const SettingCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class LanguageSettingTest : public ::testing::TestWithParam<SettingCase> {};

// The setting must match an offered name exactly, including its case: "VANGER.STR" gives -1
// although "VanGer.str" is offered. A library that is not in the folder gives -1 too.
TEST_P(LanguageSettingTest, TheSettingSelectsItsEntry)
{
    test::TempDir dir;
    const auto offered = OfferedIn(dir, {"VanEng.str", "VanGer.str", "VanSpa.str"});
    EXPECT_EQ(LanguageLibraries::EntryOfSetting(offered, GetParam().setting), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Settings, LanguageSettingTest,
                         ::testing::Values(SettingCase{"Empty", "", 0}, SettingCase{"English", "VanEng.str", 0},
                                           SettingCase{"German", "VanGer.str", 1},
                                           SettingCase{"Spanish", "VanSpa.str", 2},
                                           SettingCase{"MissingLibrary", "VanFra.str", -1},
                                           SettingCase{"OtherCase", "VANGER.STR", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageLibrariesTest, AnEntryStoresItsLibraryAndNoEntryKeepsTheSetting)
{
    test::TempDir dir;
    const auto offered = OfferedIn(dir, {"VanEng.str", "VanFra.str"});
    EXPECT_EQ(LanguageLibraries::SettingOfEntry(offered, 1, "VanEng.str"), "VanFra.str");
    // With two entries offered, -1 and 2 lie just outside the list on either side. Both return the
    // current setting, even though that library is not offered itself.
    EXPECT_EQ(LanguageLibraries::SettingOfEntry(offered, -1, "VanIta.str"), "VanIta.str");
    EXPECT_EQ(LanguageLibraries::SettingOfEntry(offered, 2, "VanIta.str"), "VanIta.str");
}

}  // namespace
