/*
 * Checks the language table as it is stored and loaded, from single archive bytes up to whole
 * files in a project folder. The golden records at the top hold the three layouts 1.09, 1.10 and
 * 1.11; the first tests pass them straight through Serialize. The later tests go through
 * LoadLanguages, which picks the project table, the program folder's table or a built-in one,
 * reports odd tables, sets the load state in the model context and brings the table to 100
 * entries. They need the fixture, which registers the message texts and the context before a test
 * and removes them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ModelRecordGolden.h"
#include "platform/Archive.h"
#include "platform/MessageSink.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using recordtest::Str;
using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// The first object of a class in an archive carries a new-class mark, schema 1, the name length
// 0x0C = 12 and the name.
const Bytes kClassRecord = Cat(Hex("FF FF 01 00 0C 00"), Ascii("COneLanguage"));
// Later objects of the same class refer back to it: the high bit marks a class reference, and 1 is
// the index of the class record.
const Bytes kKnownClass = Hex("01 80");
// The font slots an entry gets when the table has no usable font numbers of its own, as in 1.09 or
// the built-in table.
const std::vector<uint16_t> kDefaultSlots = {0, 1, 2, 3, 4, 5, 6};

// A 1.11 entry: name, font numbers, flags, font slot, font size.
Bytes Entry111(const std::string& name, const Bytes& fonts, uint32_t flags, uint32_t slot, uint32_t size)
{
    // Numbers are stored with the low byte first, so 14 becomes 0E 00 00 00.
    const auto word = [](uint32_t v) {
        return Bytes{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                     static_cast<uint8_t>(v >> 24)};
    };
    return Cat(Str(name), fonts, word(flags), word(slot), word(size));
}

// Two languages: "Deutsch" with slots 0 and 3, its own error font (slot 1, size 14); an
// empty one of no slots and the default settings. Options 1.
const Bytes kTable111 = Cat(Hex("01 00 0B 00"), Hex("01 00 00 00"), Hex("02 00"), kClassRecord,
                            Entry111("Deutsch", Hex("02 00 00 00 03 00"), 1, 1, 14), kKnownClass,
                            Entry111("", Hex("00 00"), 0, 0, 12));

// 1.10: options and font numbers, no settings.
const Bytes kTable110 = Cat(Hex("01 00 0A 00"), Hex("01 00 00 00"), Hex("02 00"), kClassRecord, Str("En"),
                            Hex("01 00 05 00"), kKnownClass, Str("Fr"), Hex("02 00 01 00 02 00"));

// 1.09: no options; a string where the font numbers are now.
const Bytes kTable109 = Cat(Hex("01 00 09 00"), Hex("02 00"), kClassRecord, Str("En"), Str("xyz"), kKnownClass,
                            Str("Fr"), Str(""));

// A table of that version record and count of 1.11 entries named "Name<i>".
Bytes FullTable111(const Bytes& version, size_t count)
{
    // After the version come the options as four zero bytes and the count as two bytes, low byte
    // first: 100 is 64 00.
    Bytes bytes = Cat(version, Hex("00 00 00 00"),
                      Bytes{static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)});
    for (size_t i = 0; i < count; ++i) {
        // The class record may appear just once. Later entries have to use the reference, or the
        // bytes would not be what an archive writes.
        bytes = Cat(bytes, i == 0 ? kClassRecord : kKnownClass,
                    Entry111("Name" + std::to_string(i), Hex("01 00 02 00"), 0, 0, 12));
    }
    return bytes;
}

// Loads straight from bytes, without the message and padding steps of LoadLanguages. The check for
// the end catches a layout that reads too few bytes, which the field checks alone could miss.
CLanguageData LoadTable(const Bytes& bytes)
{
    platform::Archive archive{std::span<const uint8_t>(bytes)};
    CLanguageData table;
    table.Serialize(archive);
    EXPECT_TRUE(archive.AtEnd()) << "bytes left: " << archive.Remaining();
    return table;
}

std::unique_ptr<COneLanguage> Language(const std::string& name, std::vector<uint16_t> fonts, int flags, int slot,
                                       int size)
{
    auto language = std::make_unique<COneLanguage>();
    language->m_name = name;
    language->m_fontNumbers = std::move(fonts);
    language->m_flags = flags;
    language->m_fontSlot = slot;
    language->m_fontSize = size;
    return language;
}

void WriteBytes(const test::TempDir& dir, const std::string& name, const Bytes& bytes)
{
    dir.Write(name, std::string(bytes.begin(), bytes.end()));
}

// Gives each test its own program and project folder, a context that points to them and a sink
// that records messages. Both folders start empty, so a table is found on disk only if the test
// wrote one.
class LanguageDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The message texts carry the values the tests look for: 1600 is the default name of an
        // entry, 354 the report of a wrong count and 370 the question about a newer version.
        m_texts.Set(1600, "Language %02d");
        m_texts.Set(354, "Table '%s' is not of 100 languages.");
        m_texts.Set(370, "Language file '%s' has the version %d.%02d.");
        SetResourceTable(&m_texts);
        m_context.SetFolders(m_programDir.Path().string() + "/", m_projectDir.Path().string() + "/", "plant.prj");
        SetModelContext(&m_context);
    }
    void TearDown() override
    {
        // Both registrations point to members of this fixture, so they have to be cleared before
        // the members are destroyed.
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    // Has the base name of the project file plant.prj with the extension lng.
    std::string ProjectTable() const { return (m_projectDir.Path() / "plant.lng").string(); }

    platform::StringTable m_texts;
    ModelContext m_context;
    test::TempDir m_programDir;
    test::TempDir m_projectDir;
    test::ScriptedMessageSink m_sink;
};

}  // namespace

TEST_F(LanguageDataTest, NewTableIsEmptyAtTheCurrentVersion)
{
    const CLanguageData table;
    EXPECT_EQ(table.m_version, CVersion(1, 11));
    EXPECT_EQ(table.m_options, 0);
    EXPECT_TRUE(table.m_languages.empty());
    const COneLanguage language;
    EXPECT_EQ(language.m_name, "");
    EXPECT_TRUE(language.m_fontNumbers.empty());
    EXPECT_EQ(language.m_flags, 0);
    EXPECT_EQ(language.m_fontSlot, 0);
    // The size of a new entry is 12, not 0. Loading the older layouts relies on these defaults,
    // since their entries have no settings.
    EXPECT_EQ(language.m_fontSize, 12);
}

TEST_F(LanguageDataTest, StoresTheCurrentLayout)
{
    CLanguageData table;
    table.m_version = CVersion(1, 9);  // whatever was read, 1.11 is written
    table.m_options = 1;
    table.m_languages.push_back(Language("Deutsch", {0, 3}, 1, 1, 14));
    table.m_languages.push_back(Language("", {}, 0, 0, 12));
    platform::Archive archive;
    // Serialize on an archive made without bytes stores. Storing also changes the table: its
    // version is raised from 1.9 to 1.11.
    table.Serialize(archive);
    EXPECT_EQ(archive.Bytes(), kTable111);
    EXPECT_EQ(table.m_version, CVersion(1, 11));
}

TEST_F(LanguageDataTest, LoadsTheCurrentLayout)
{
    const CLanguageData table = LoadTable(kTable111);
    EXPECT_EQ(table.m_compareResult, 0);
    EXPECT_EQ(table.m_options, 1);
    ASSERT_EQ(table.m_languages.size(), 2u);
    const COneLanguage& first = *table.m_languages[0];
    EXPECT_EQ(first.m_name, "Deutsch");
    EXPECT_EQ(first.m_fontNumbers, (std::vector<uint16_t>{0, 3}));
    EXPECT_EQ(first.m_flags, 1);
    EXPECT_EQ(first.m_fontSlot, 1);
    EXPECT_EQ(first.m_fontSize, 14);
    EXPECT_TRUE(table.m_languages[1]->m_fontNumbers.empty());
}

// The fields this layout lacks must come out as the defaults of a new entry, while options and
// font numbers are taken from the file.
TEST_F(LanguageDataTest, Version110HasFontNumbersButNoSettings)
{
    const CLanguageData table = LoadTable(kTable110);
    EXPECT_EQ(table.m_options, 1);
    // An older table gives a positive result, the current version gives 0 and a newer one gives
    // -1.
    EXPECT_EQ(table.m_compareResult, 65545);
    ASSERT_EQ(table.m_languages.size(), 2u);
    EXPECT_EQ(table.m_languages[0]->m_fontNumbers, (std::vector<uint16_t>{5}));
    EXPECT_EQ(table.m_languages[1]->m_fontNumbers, (std::vector<uint16_t>{1, 2}));
    for (const auto& language : table.m_languages) {
        EXPECT_EQ(language->m_flags, 0);
        EXPECT_EQ(language->m_fontSlot, 0);
        EXPECT_EQ(language->m_fontSize, 12);
    }
}

// The old string has to be read although its text is dropped; otherwise the next entry would start
// in the middle of it. The first entry has "xyz" and the second an empty string, and both end up
// with the default slots.
TEST_F(LanguageDataTest, Version109DropsTheOldStringAndTakesDefaultSlots)
{
    const CLanguageData table = LoadTable(kTable109);
    EXPECT_EQ(table.m_options, 0);
    ASSERT_EQ(table.m_languages.size(), 2u);
    EXPECT_EQ(table.m_languages[0]->m_name, "En");
    EXPECT_EQ(table.m_languages[1]->m_name, "Fr");
    for (const auto& language : table.m_languages) {
        EXPECT_EQ(language->m_fontNumbers, kDefaultSlots);
        EXPECT_EQ(language->m_fontSize, 12);
    }
}

TEST_F(LanguageDataTest, TruncatedTablesAreRefused)
{
    for (const Bytes* golden : {&kTable111, &kTable110, &kTable109}) {
        // Runs over each proper prefix, from no bytes up to one byte short. The whole record is
        // left out because it loads.
        for (size_t cut = 0; cut < golden->size(); ++cut) {
            const Bytes prefix(golden->begin(), golden->begin() + static_cast<std::ptrdiff_t>(cut));
            platform::Archive archive{std::span<const uint8_t>(prefix)};
            CLanguageData table;
            EXPECT_THROW(table.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
        }
    }
}

TEST_F(LanguageDataTest, AMissingEntryIsRefused)
{
    // A count of 1 followed by the zero tag of a null object. Accepting it would put a null
    // pointer in the list, which code that goes through the entries does not expect.
    const Bytes withNull = Cat(Hex("01 00 0B 00 00 00 00 00 01 00"), Hex("00 00"));
    platform::Archive archive{std::span<const uint8_t>(withNull)};
    CLanguageData table;
    EXPECT_THROW(table.Serialize(archive), platform::ArchiveError);
}

TEST_F(LanguageDataTest, RoundTripKeepsEveryField)
{
    CLanguageData table;
    table.m_options = 1;
    // The repeated font number 3 has to survive, since the position in the list is the slot, and
    // the name checks text outside ASCII.
    table.m_languages.push_back(Language("Česky", {3, 3, 7}, 1, 2, 20));
    const std::string path = ProjectTable();
    // Saving reports success with 1 and writes the single entry as it is; the padding to 100
    // happens on the load.
    ASSERT_EQ(table.SaveLanguages(path), 1);
    CLanguageData read;
    read.LoadLanguages(path);
    ASSERT_EQ(read.m_languages.size(), 100u);  // padded after message 354
    EXPECT_EQ(read.m_languages[0]->m_name, "Česky");
    EXPECT_EQ(read.m_languages[0]->m_fontNumbers, (std::vector<uint16_t>{3, 3, 7}));
    EXPECT_EQ(read.m_languages[0]->m_fontSlot, 2);
    EXPECT_EQ(read.m_languages[0]->m_fontSize, 20);
    EXPECT_EQ(read.m_options, 1);
}

TEST_F(LanguageDataTest, FullCurrentTableLoadsWithoutMessage)
{
    WriteBytes(m_projectDir, "plant.lng", FullTable111(Hex("01 00 0B 00"), 100));
    CLanguageData table;
    table.LoadLanguages(ProjectTable());
    EXPECT_TRUE(m_sink.Messages().empty());
    ASSERT_EQ(table.m_languages.size(), 100u);
    EXPECT_EQ(table.GetLanguageName(99), "Name99");
    EXPECT_EQ(m_context.GetLoadState(), 0);
}

// A 1.10 table of 100 entries needs no message, but the load state goes from 0 to 4 because the
// table was converted.
TEST_F(LanguageDataTest, OlderTableSetsTheLoadStateToConverted)
{
    WriteBytes(m_projectDir, "plant.lng", FullTable111(Hex("01 00 0B 00"), 100));
    // The same entries under 1.10 lack the settings: rewrite them without.
    Bytes old = Cat(Hex("01 00 0A 00 00 00 00 00 64 00"));
    for (size_t i = 0; i < 100; ++i)
        old = Cat(old, i == 0 ? kClassRecord : kKnownClass, Str("L" + std::to_string(i)), Hex("01 00 02 00"));
    // Replaces the 1.11 table written at the start, so the load sees just the older one.
    WriteBytes(m_projectDir, "plant.lng", old);
    CLanguageData table;
    table.LoadLanguages(ProjectTable());
    EXPECT_EQ(m_context.GetLoadState(), 4);
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_EQ(table.m_languages[42]->m_name, "L42");
    EXPECT_EQ(table.m_languages[42]->m_fontNumbers, (std::vector<uint16_t>{2}));
}

TEST_F(LanguageDataTest, OlderTableKeepsAnEarlierLoadState)
{
    WriteBytes(m_projectDir, "plant.lng", kTable109);
    m_context.SetLoadState(3);
    CLanguageData table;
    table.LoadLanguages(ProjectTable());
    EXPECT_EQ(m_context.GetLoadState(), 3);
}

// Entries that were read keep their names, even the empty one at index 1, and their settings.
// Padding during a load thus differs from a direct call of NormalizeCount(false), which renames
// existing entries.
TEST_F(LanguageDataTest, TableNotOf100IsReportedThenPaddedKeepingWhatWasRead)
{
    WriteBytes(m_projectDir, "plant.lng", kTable111);
    CLanguageData table;
    table.LoadLanguages(ProjectTable());
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_NE(m_sink.Messages()[0].text.find("plant.lng"), std::string::npos);
    // The mask separates the buttons from the other style bits; a wrong count is reported with OK
    // alone and offers no choice.
    EXPECT_EQ(m_sink.Messages()[0].style & platform::MessageStyle::ButtonMask, platform::MessageStyle::Ok);
    ASSERT_EQ(table.m_languages.size(), 100u);
    EXPECT_EQ(table.m_languages[0]->m_name, "Deutsch");
    EXPECT_EQ(table.m_languages[0]->m_fontSize, 14);
    EXPECT_EQ(table.m_languages[1]->m_name, "");
    // New entries: their default name and settings, entry 0's slots.
    EXPECT_EQ(table.m_languages[2]->m_name, "Language 02");
    EXPECT_EQ(table.m_languages[99]->m_name, "Language 99");
    // The added entries take over the slots 0 and 3 of the first entry, but not its flags, which
    // are 1 there.
    EXPECT_EQ(table.m_languages[99]->m_fontNumbers, (std::vector<uint16_t>{0, 3}));
    EXPECT_EQ(table.m_languages[99]->m_flags, 0);
}

// The cut removes entries from the end: of 103, the last three go and "Name99" stays at index 99.
TEST_F(LanguageDataTest, TableOfMoreThan100IsReportedThenCut)
{
    WriteBytes(m_projectDir, "plant.lng", FullTable111(Hex("01 00 0B 00"), 103));
    CLanguageData table;
    table.LoadLanguages(ProjectTable());
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    ASSERT_EQ(table.m_languages.size(), 100u);
    EXPECT_EQ(table.m_languages[99]->m_name, "Name99");
}

// The minor version 0x0C is 12, which makes the table newer than 1.11. Its entries are not used
// whatever the answer is. The answer just decides the load state: No sets 2, Yes leaves 0.
TEST_F(LanguageDataTest, NewerTableAsksAndTakesTheDefaultTable)
{
    for (int answer : {platform::MessageResult::Yes, platform::MessageResult::No}) {
        // Messages and load state would otherwise carry over from the first answer, and the check
        // for exactly one message would fail in the second round.
        m_sink.Clear();
        m_context.SetLoadState(0);
        m_sink.Answer(answer);
        WriteBytes(m_projectDir, "plant.lng", FullTable111(Hex("01 00 0C 00"), 100));
        CLanguageData table;
        table.LoadLanguages(ProjectTable());
        ASSERT_EQ(m_sink.Messages().size(), 1u);
        EXPECT_NE(m_sink.Messages()[0].text.find("has the version 1.12"), std::string::npos);
        EXPECT_NE(m_sink.Messages()[0].text.find("plant.lng"), std::string::npos);
        EXPECT_EQ(m_sink.Messages()[0].style & platform::MessageStyle::ButtonMask, platform::MessageStyle::YesNo);
        EXPECT_EQ(m_context.GetLoadState(), answer == platform::MessageResult::No ? 2 : 0);
        ASSERT_EQ(table.m_languages.size(), 100u);
        // The program folder is empty here, so the default table is the built-in one and not the
        // "Name7" from the file.
        EXPECT_EQ(table.m_languages[7]->m_name, "Language 07");
        EXPECT_EQ(table.m_languages[7]->m_fontNumbers, kDefaultSlots);
        // The comparison result still tells of the newer file after the default table has taken
        // its place.
        EXPECT_EQ(table.m_compareResult, -1);
    }
}

// Without a table in the project folder, language.cfg in the program folder is read, and no
// message is shown.
TEST_F(LanguageDataTest, MissingProjectTableFallsBackToTheProgramFolder)
{
    WriteBytes(m_programDir, "language.cfg", FullTable111(Hex("01 00 0B 00"), 100));
    CLanguageData table;
    table.LoadLanguages(ProjectTable());
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_EQ(table.GetLanguageName(3), "Name3");
}

// With both folders empty the load still gives 100 entries with default names and slots. This
// counts as a normal start: no message, and the load state stays 0.
TEST_F(LanguageDataTest, NoTableAnywhereGivesTheBuiltInTable)
{
    CLanguageData table;
    table.LoadLanguages(ProjectTable());
    EXPECT_TRUE(m_sink.Messages().empty());
    ASSERT_EQ(table.m_languages.size(), 100u);
    EXPECT_EQ(table.GetLanguageName(0), "Language 00");
    EXPECT_EQ(table.m_languages[50]->m_fontNumbers, kDefaultSlots);
    EXPECT_EQ(m_context.GetLoadState(), 0);
}

// The exception reaches the caller, and the entries held before must still be there. A load may
// therefore replace them only once the whole file has been read.
TEST_F(LanguageDataTest, DamagedTableThrowsAndLeavesTheTable)
{
    CLanguageData table;
    table.NormalizeCount(true);
    table.m_languages[0]->m_name = "Kept";
    const Bytes full = FullTable111(Hex("01 00 0B 00"), 100);
    // The first 200 bytes end far before the hundredth entry, so reading fails after several
    // entries were already read.
    WriteBytes(m_projectDir, "plant.lng", Bytes(full.begin(), full.begin() + 200));
    EXPECT_THROW(table.LoadLanguages(ProjectTable()), platform::ArchiveError);
    EXPECT_EQ(table.m_languages[0]->m_name, "Kept");
    EXPECT_EQ(table.m_languages.size(), 100u);
}

// With false, the name, flags, slot and size are reset in all 100 entries, but the font numbers
// stay. With true, the font numbers go back to the default slots as well.
TEST_F(LanguageDataTest, NormalizeWithoutFlagRenamesAndResetsButKeepsSlots)
{
    CLanguageData table;
    // The first font number differs from entry to entry, so copying one entry's slots over the
    // others would show up.
    for (int i = 0; i < 100; ++i)
        table.m_languages.push_back(Language("Own" + std::to_string(i), {static_cast<uint16_t>(i), 9}, 1, 1, 30));
    table.NormalizeCount(false);
    ASSERT_EQ(table.m_languages.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        const COneLanguage& language = *table.m_languages[static_cast<size_t>(i)];
        EXPECT_EQ(language.m_name, platform::FormatText("Language %02d", {i}));
        EXPECT_EQ(language.m_flags, 0);
        EXPECT_EQ(language.m_fontSlot, 0);
        EXPECT_EQ(language.m_fontSize, 12);
        EXPECT_EQ(language.m_fontNumbers, (std::vector<uint16_t>{static_cast<uint16_t>(i), 9}));
    }
    table.NormalizeCount(true);
    EXPECT_EQ(table.m_languages[5]->m_fontNumbers, kDefaultSlots);
}

// New entries copy the font numbers of entry 0, here 4 and 4, rather than the default slots. Five
// entries more make 105, and the next call cuts them back to 100.
TEST_F(LanguageDataTest, NormalizePadsWithEntryZerosSlotsAndCuts)
{
    CLanguageData table;
    table.m_languages.push_back(Language("Only", {4, 4}, 0, 0, 12));
    table.NormalizeCount(false);
    ASSERT_EQ(table.m_languages.size(), 100u);
    EXPECT_EQ(table.m_languages[60]->m_fontNumbers, (std::vector<uint16_t>{4, 4}));
    for (int i = 0; i < 5; ++i)
        table.m_languages.push_back(Language("Extra", {}, 0, 0, 12));
    table.NormalizeCount(false);
    EXPECT_EQ(table.m_languages.size(), 100u);
    table.RemoveAll();
    EXPECT_TRUE(table.m_languages.empty());
}

// Indexes run from 0 to 99. Outside them the name is empty and the entry pointer is null, so a
// caller of GetLanguage has to test the result.
TEST_F(LanguageDataTest, LanguageNamesOutsideTheTableAreEmpty)
{
    CLanguageData table;
    table.NormalizeCount(true);
    EXPECT_EQ(GetLanguageName(table, 99), "Language 99");
    EXPECT_EQ(GetLanguageName(table, 100), "");
    EXPECT_EQ(GetLanguageName(table, -1), "");
    EXPECT_EQ(table.GetLanguage(100), nullptr);
}

// Returns 0 and shows nothing, so telling the user about a failed save is left to the caller.
TEST_F(LanguageDataTest, SaveIntoAFolderThatDoesNotExistGivesZeroQuietly)
{
    CLanguageData table;
    table.NormalizeCount(true);
    EXPECT_EQ(table.SaveLanguages((m_projectDir.Path() / "missing" / "x.lng").string()), 0);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(LanguageDataTest, SavedTableHasTheCurrentVersionAndHundredEntries)
{
    CLanguageData table;
    table.NormalizeCount(true);
    table.m_version = CVersion(1, 9);
    ASSERT_EQ(table.SaveLanguages(ProjectTable()), 1);
    const std::string bytes = test::ReadFile(ProjectTable());
    // The first ten bytes are the version 1.11, the options 0 and the count 0x64 = 100.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), Hex("01 00 0B 00 00 00 00 00 64 00"));
    // Saving raises the version of the table in memory too, so it agrees with the file just
    // written.
    EXPECT_EQ(table.m_version, CVersion(1, 11));
}
