/*
 * Guards the language files that other tests rely on for their faults. Each file is read twice,
 * once for its version alone and once as a whole table, because a fault may show in one and not in
 * the other. If someone repairs or further damages a fixture, the failure appears here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ProgramVersion.h"
#include "platform/StringTable.h"

// The broken libraries under tests/data/lang that the start-up tests put into a program
// folder: they must stay broken in exactly their one way.

namespace {

std::filesystem::path Fixture(const char* relative)
{
    return std::filesystem::path(VANTREL_TEST_DATA_DIR) / "lang" / relative;
}

// Taken from the program's own constant, so a new program version makes the damaged fixture fail
// below until its version line is raised too.
std::string ProgramVersionText()
{
    return platform::VersionText(platform::kDesignerVersion);
}

}  // namespace

TEST(LanguageLibraryFixtures, WrongVersionLoadsButCarriesAnotherVersion)
{
    for (const char* name : {"wrong-version/VanGer.str", "wrong-version/VanEng.str"}) {
        EXPECT_EQ(platform::ReadLibraryVersionText(Fixture(name)), "3.12.3") << name;
        EXPECT_NE(platform::ReadLibraryVersionText(Fixture(name)), ProgramVersionText()) << name;
        platform::StringTable table;
        EXPECT_EQ(table.Load(Fixture(name)), platform::StringTable::LoadResult::Ok) << name;
        // One known number with a text shows that the load filled the table and did not merely
        // return Ok.
        EXPECT_FALSE(table.Text(387).empty()) << name;
    }
}

TEST(LanguageLibraryFixtures, DamagedOnePassesTheVersionCheckAndIsRefusedOnLoad)
{
    EXPECT_EQ(platform::ReadLibraryVersionText(Fixture("damaged/VanGer.str")), ProgramVersionText())
        << "give tests/data/lang/damaged/VanGer.str the program's version line";
    platform::StringTable table;
    EXPECT_EQ(table.Load(Fixture("damaged/VanGer.str")), platform::StringTable::LoadResult::Damaged);
    // The exact line and kind are checked, so a second fault further up in the file would be
    // noticed.
    EXPECT_EQ(table.DamagedLine(), 5);
    EXPECT_EQ(table.DamageKind(), platform::StringTable::Damage::NoTab);
}

TEST(LanguageLibraryFixtures, WithoutVersionLineHasNoVersion)
{
    // The question marks are the answer for a file without a readable version line.
    EXPECT_EQ(platform::ReadLibraryVersionText(Fixture("no-version/VanGer.str")), "???");
    platform::StringTable table;
    EXPECT_EQ(table.Load(Fixture("no-version/VanGer.str")), platform::StringTable::LoadResult::Damaged);
    EXPECT_EQ(table.DamagedLine(), 1);
    EXPECT_EQ(table.DamageKind(), platform::StringTable::Damage::NoVersion);
}
