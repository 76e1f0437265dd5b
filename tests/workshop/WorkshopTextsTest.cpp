/*
 * Scans the sources under src/workshop for the text numbers they use and checks those numbers
 * against the string tables in the program folder. UsedNumbers reads each file through ReadText,
 * finds literal numbers with regular expressions and expands listed ranges with AddRange; the
 * first test then looks each number up in the five tables and compares its conversions with the
 * English ones. The two other tests need no files: one covers the fallback from a language table
 * to the English one, the other the choice of the designer library that belongs to a workshop
 * library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Format.h"
#include "platform/ProgramVersion.h"
#include "platform/StringTable.h"
#include "workshop/KrtTexts.h"

// Every text number the workshop's code uses has a text in each of its five tables, with
// the conversions of the English one (see workshop/KrtTexts.h for how numbers are written).

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kTables = {"KrtEng.str", "KrtGer.str", "KrtFra.str", "KrtSpa.str", "KrtIta.str"};

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Turns a list such as "3, 7-9" into 3, 7, 8 and 9. std::stoul skips the blank after a comma but
// throws on an item without digits, so a list must not end in a comma and a blank. A range written
// backwards adds nothing.
void AddRange(const std::string& list, std::set<unsigned>& numbers)
{
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        const size_t dash = item.find('-');
        if (dash == std::string::npos) {
            numbers.insert(static_cast<unsigned>(std::stoul(item)));
            continue;
        }
        const unsigned first = static_cast<unsigned>(std::stoul(item.substr(0, dash)));
        const unsigned last = static_cast<unsigned>(std::stoul(item.substr(dash + 1)));
        for (unsigned n = first; n <= last; ++n)
            numbers.insert(n);
    }
}

std::map<unsigned, std::string> UsedNumbers()
{
    std::map<unsigned, std::string> used;
    // The digits must follow the opening parenthesis, so KrtText(137) gives 137 while a call with
    // a variable gives nothing. Numbers reached that way count only if a "text numbers:" comment
    // declares them.
    const std::regex call(R"(\b(?:KrtText|KrtFormat|KrtMessage|KrtId|Text)\(\s*(\d+))");
    const std::regex command(R"(AddCommand\(\s*\d+\s*,\s*(\d+))");
    const std::regex declared(R"(// text numbers: ([0-9, \-]+))");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VANTREL_SOURCE_DIR) / "src" / "workshop")) {
        if (!entry.is_regular_file())
            continue;
        const std::string text = ReadText(entry.path());
        const std::string name = entry.path().filename().string();
        for (const std::regex& pattern : {call, command}) {
            for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
                used.emplace(static_cast<unsigned>(std::stoul((*it)[1].str())), name);
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declared); it != std::sregex_iterator(); ++it) {
            std::set<unsigned> numbers;
            AddRange((*it)[1].str(), numbers);
            for (unsigned n : numbers)
                used.emplace(n, name);
        }
    }
    return used;
}

TEST(WorkshopTexts, EveryUsedNumberIsInEveryTableWithTheEnglishConversions)
{
    const std::map<unsigned, std::string> used = UsedNumbers();
    // Guards against patterns that no longer match the sources: with few or no numbers found, the
    // loops below would pass without testing much.
    ASSERT_GT(used.size(), 60u);
    platform::StringTable english;
    ASSERT_EQ(english.Load(fs::path(VANTREL_PROGRAM_DIR) / "KrtEng.str"), platform::StringTable::LoadResult::Ok);
    for (const std::string& name : kTables) {
        platform::StringTable table;
        ASSERT_EQ(table.Load(fs::path(VANTREL_PROGRAM_DIR) / name), platform::StringTable::LoadResult::Ok) << name;
        EXPECT_EQ(table.VersionText(), platform::VersionText(platform::kDesignerVersion)) << name;
        for (const auto& [number, file] : used) {
            ASSERT_TRUE(table.Has(number)) << name << " lacks " << number << " (used in " << file << ")";
            EXPECT_EQ(platform::ConversionKinds(table.Text(number)), platform::ConversionKinds(english.Text(number)))
                << name << " " << number;
        }
    }
}

TEST(WorkshopTexts, LibraryFallsBackToEnglishPerNumber)
{
    platform::StringTable english;
    english.Set(136, "Vantrel Workshop");
    english.Set(137, "Text Number: ");
    platform::StringTable german;
    german.Set(137, "Textnummer: ");
    SetWorkshopTables(&english, &german);
    EXPECT_EQ(KrtText(137), "Textnummer: ");
    EXPECT_EQ(KrtText(136), "Vantrel Workshop");
    // Number 9 is in neither table, which gives an empty text rather than a failure.
    EXPECT_EQ(KrtText(9), "");
    // Both tables are locals of this test, so the library is detached from them before they are
    // destroyed.
    SetWorkshopTables(nullptr, nullptr);
}

TEST(WorkshopTexts, SharedCodeSpeaksThroughTheDesignerLibraryOfTheSameLanguage)
{
    EXPECT_EQ(DesignerLibraryFor(""), "VanEng.str");
    EXPECT_EQ(DesignerLibraryFor("KrtGer.str"), "VanGer.str");
    // The name is matched without regard to case, and the result has the designer's own spelling.
    EXPECT_EQ(DesignerLibraryFor("krtita.STR"), "VanIta.str");
    EXPECT_EQ(DesignerLibraryFor("Other.str"), "VanEng.str");
}

}  // namespace
