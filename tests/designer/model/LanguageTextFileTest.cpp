/*
 * Tests how a project's texts are kept in one file per language: the file name, the byte layout,
 * loading of older and damaged files, and the carrying of changes from the edited language into
 * the others. The fixture gives each test a temporary folder, installs its string table and model
 * context, and wraps the load, save and sync calls. Sync tests start from WriteThreeLanguages,
 * which saves languages 0 to 2 and then loads language 0 for editing; that load also fills
 * m_counts, which the next Sync needs together with m_changed. The calls return 1 on success and 0
 * on failure, and m_sink collects the messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ModelRecordGolden.h"
#include "designer/model/TextListOperations.h"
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

// A class that appears for the first time is written as the tag FF FF, a schema word and the
// length of its name, here 8, followed by the name.
const Bytes kClassRecord = Cat(Hex("FF FF 01 00 08 00"), Ascii("COneText"));
// A class already written is named by its index with the top bit set: 01 80 is 0x8001 in
// little-endian order, so class 1.
const Bytes kKnownClass = Hex("01 80");

// Standard texts 7 "Start" (set 0) and 8 "Stopp" (set 2), no help texts, error text 256
// "Err" (set 1): the class record stands before the first text of the file only.
const Bytes kFile120 = Cat(Hex("01 00 14 00"),                                                          //
                           Hex("02 00"), kClassRecord, Str("Start"), Hex("07 00 00 00 00 00 00 00"),  //
                           kKnownClass, Str("Stopp"), Hex("08 00 00 00 02 00 00 00"),                 //
                           Hex("00 00"),                                                             //
                           Hex("01 00"), kKnownClass, Str("Err"), Hex("00 01 00 00 01 00 00 00"));

// The same texts under 1.10, which has no character sets.
const Bytes kFile110 = Cat(Hex("01 00 0A 00"),                                         //
                           Hex("02 00"), kClassRecord, Str("Start"), Hex("07 00 00 00"),  //
                           kKnownClass, Str("Stopp"), Hex("08 00 00 00"),               //
                           Hex("00 00"),                                               //
                           Hex("01 00"), kKnownClass, Str("Err"), Hex("00 01 00 00"));

// 1.11 brought the character sets: the 1.20 layout under an older version record.
Bytes WithVersion(const Bytes& version, const Bytes& file)
{
    // The version record is the first four bytes, two little-endian words: 01 00 14 00 is 1.20,
    // since 0x14 is 20. The rest is taken over unchanged, so the file must hold at least four
    // bytes.
    return Cat(version, Bytes(file.begin() + 4, file.end()));
}

// The tuples give number, text, charset, while COneText takes the text first. The order of the
// tuples becomes the order of the list; nothing is sorted.
TextList ListOf(std::initializer_list<std::tuple<int, const char*, int>> texts)
{
    TextList list;
    for (const auto& [number, text, charset] : texts)
        list.push_back(std::make_unique<COneText>(text, number, charset));
    return list;
}

// Keeps the list order, so one comparison checks both which numbers exist and where they stand.
// The list must hold no null entry.
std::vector<int> NumbersOf(const TextList& list)
{
    std::vector<int> numbers;
    for (const auto& text : list)
        numbers.push_back(text->m_number);
    return numbers;
}

// The string table and the context are members reached through global pointers, so TearDown has to
// clear both pointers before the members are destroyed; otherwise later code could follow a
// dangling pointer.
class LanguageTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests search the messages for parts of these texts, so a change of wording here has
        // to be matched there. Text 786 pads the minor version to two digits, which turns 2 and 0
        // into "2.00".
        m_texts.Set(107, "The file '%s' could not be opened for reading.");
        m_texts.Set(120, "The file '%s' could not be created or written.");
        m_texts.Set(785, "The text file '%s' is too old.");
        m_texts.Set(786, "Text file version %d.%02d is too new.");
        m_texts.Set(16100, "Language %d was not read completely from '%s'. Save it?");
        m_texts.Set(16101, "The file '%s' is damaged.");
        SetResourceTable(&m_texts);
        SetModelContext(&m_context);
        // The folder is handed over with its closing slash, in the same form as the "/p/" of the
        // path test.
        m_folder = m_dir.Path().string() + "/";
    }
    void TearDown() override
    {
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    void WriteFile(const std::string& name, const Bytes& bytes) const
    {
        // Built from an iterator pair, not from a C string, so that the zero bytes in the records
        // do not end the content early.
        m_dir.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    Bytes ReadFile(const std::string& name) const
    {
        const std::string content = test::ReadFile(m_dir.Path() / name);
        return Bytes(content.begin(), content.end());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_dir.Path() / name); }

    // The lists go in the fixed order standard, help, error texts. Project code 0 is treated like
    // a current project, so only the test for old projects passes another one.
    int Load(int language, TextListSet& lists, int projectCode = 0)
    {
        return LoadLanguageTexts(projectCode, m_folder, kTitle, language, lists[0], lists[1], lists[2]);
    }
    int Save(int language, TextListSet& lists, int projectCode = 0)
    {
        return SaveLanguageTexts(projectCode, m_folder, kTitle, language, lists[0], lists[1], lists[2]);
    }
    // Language 0 is the edited one here. The call updates m_counts and, through the pointer,
    // m_changed, so a second Sync in the same test starts from what the first one left.
    int Sync(TextListSet& lists, int renumber = 0)
    {
        return SyncLanguageTexts(0, m_folder, kTitle, 0, lists[0], lists[1], lists[2], m_counts, renumber, &m_changed);
    }

    // Languages 0 and 1 and 2 with the same numbers: standard 5, 6, 7; help 1; error 2.
    void WriteThreeLanguages(TextListSet& edited)
    {
        // Each text ends in its language number, for example "six2", so that a test can tell a
        // language's own wording from one copied over from language 0.
        for (int language = 0; language < 3; ++language) {
            const std::string suffix = std::to_string(language);
            TextListSet lists;
            // The joined strings are temporaries that live until the end of the full expression,
            // so the pointers stay valid while ListOf builds its entries.
            lists[0] = ListOf({{5, ("five" + suffix).c_str(), language}, {6, ("six" + suffix).c_str(), 0},
                               {7, ("seven" + suffix).c_str(), 0}});
            lists[1] = ListOf({{1, ("help" + suffix).c_str(), 0}});
            lists[2] = ListOf({{2, ("error" + suffix).c_str(), 0}});
            // ASSERT needs a function returning void, which is why the lists come back through a
            // parameter. On failure it leaves only this helper; the calling test goes on.
            ASSERT_EQ(Save(language, lists), 1);
        }
        // This load has to come after the saves: it reads language 0 back and sets m_counts to the
        // list sizes 3, 1 and 1.
        ASSERT_EQ(LoadEditedLanguageTexts(0, m_folder, kTitle, 0, edited[0], edited[1], edited[2], m_counts), 1);
        EXPECT_EQ(m_counts, (TextListCounts{3, 1, 1}));
    }

    static constexpr const char* kTitle = "Plant.prj";
    platform::StringTable m_texts;
    ModelContext m_context;
    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    std::string m_folder;
    TextListCounts m_counts{};
    std::vector<uint16_t> m_changed;
};

}  // namespace

// Only the last extension is replaced, so "My.Plant.prj" keeps its first dot, and a title without
// an extension simply gets one. The number is padded to two digits, 7 becoming "g07", and language
// -1 leaves the title as it is.
TEST_F(LanguageTextFileTest, FileNamesCarryTheTwoDigitLanguage)
{
    EXPECT_EQ(LanguageTextFilePath("/p/", "Plant.prj", 0), "/p/Plant.g00");
    EXPECT_EQ(LanguageTextFilePath("/p/", "Plant.prj", 42), "/p/Plant.g42");
    EXPECT_EQ(LanguageTextFilePath("/p/", "Plant", 7), "/p/Plant.g07");
    EXPECT_EQ(LanguageTextFilePath("/p/", "My.Plant.prj", 1), "/p/My.Plant.g01");
    EXPECT_EQ(LanguageTextFilePath("/p/", "Plant.g05", -1), "/p/Plant.g05");
}

// lists[1] stays empty and must still be written as the count 00 00, because the lists are told
// apart by their position in the file alone.
TEST_F(LanguageTextFileTest, StoresTheCurrentLayout)
{
    TextListSet lists;
    lists[0] = ListOf({{7, "Start", 0}, {8, "Stopp", 2}});
    lists[2] = ListOf({{256, "Err", 1}});
    ASSERT_EQ(Save(0, lists), 1);
    EXPECT_EQ(ReadFile("Plant.g00"), kFile120);
    EXPECT_TRUE(m_sink.Messages().empty());
}

// A file in the current layout needs no conversion, so the load state has to stay 0.
TEST_F(LanguageTextFileTest, LoadsTheCurrentLayout)
{
    WriteFile("Plant.g03", kFile120);
    TextListSet lists;
    ASSERT_EQ(Load(3, lists), 1);
    ASSERT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(*lists[0][1], COneText("Stopp", 8, 2));
    EXPECT_TRUE(lists[1].empty());
    ASSERT_EQ(lists[2].size(), 1u);
    EXPECT_EQ(*lists[2][0], COneText("Err", 256, 1));
    EXPECT_EQ(m_context.GetLoadState(), 0);
    EXPECT_TRUE(m_sink.Messages().empty());
}

// A 1.10 file has no charset, so "Stopp" gets 0; a 1.11 file already stores one, so its 2 is kept.
// Either conversion raises the load state from 0 to 4.
TEST_F(LanguageTextFileTest, OlderFilesAreConverted)
{
    struct Case {
        Bytes file;
        int charsetOfStopp;
    };
    const std::vector<Case> cases = {{kFile110, 0}, {WithVersion(Hex("01 00 0B 00"), kFile120), 2}};
    for (const Case& c : cases) {
        // A load keeps a state that is already set, as the end of this test shows, so without the
        // reset the second pass would find the 4 of the first.
        m_context.SetLoadState(0);
        WriteFile("Plant.g00", c.file);
        TextListSet lists;
        ASSERT_EQ(Load(0, lists), 1);
        ASSERT_EQ(lists[0].size(), 2u);
        EXPECT_EQ(lists[0][1]->m_text, "Stopp");
        EXPECT_EQ(lists[0][1]->m_charset, c.charsetOfStopp);
        EXPECT_EQ(lists[2][0]->m_number, 256);
        EXPECT_EQ(m_context.GetLoadState(), 4);
    }
    // No file is written here, so the 1.11 file of the last case is loaded again. Its conversion
    // must not replace the state 3 that was set before.
    m_context.SetLoadState(3);
    TextListSet lists;
    ASSERT_EQ(Load(0, lists), 1);
    EXPECT_EQ(m_context.GetLoadState(), 3);
}

// Version 1.21 (0x15 is 21) differs only in the minor number and 2.00 in the major one; both are
// above 1.20. The refusal gives one message and leaves the caller's list untouched.
TEST_F(LanguageTextFileTest, NewerFilesAreRefusedAndTheListsStay)
{
    for (const Bytes& version : {Hex("01 00 15 00"), Hex("02 00 00 00")}) {
        m_sink.Clear();
        WriteFile("Plant.g00", WithVersion(version, kFile120));
        TextListSet lists;
        lists[0] = ListOf({{1, "mine", 0}});
        EXPECT_EQ(Load(0, lists), 0);
        ASSERT_EQ(m_sink.Messages().size(), 1u);
        EXPECT_EQ(lists[0].size(), 1u);
        EXPECT_EQ(lists[0][0]->m_text, "mine");
    }
    // The sink is cleared at the start of each pass, so what is left here is the message for the
    // second version, 2.00.
    EXPECT_EQ(m_sink.Messages()[0].text, "Text file version 2.00 is too new.");
    EXPECT_EQ(m_context.GetLoadState(), 0);
}

// Cuts the file at every length from 0 to one byte short. Late cuts fall into the error texts,
// after the standard texts could be read in full, so this also checks that no list is handed over
// before the whole file has been read.
TEST_F(LanguageTextFileTest, DamagedFilesAreReportedAndTheListsStay)
{
    for (size_t cut = 0; cut < kFile120.size(); ++cut) {
        m_sink.Clear();
        WriteFile("Plant.g00", Bytes(kFile120.begin(), kFile120.begin() + static_cast<std::ptrdiff_t>(cut)));
        TextListSet lists;
        lists[0] = ListOf({{1, "mine", 0}});
        EXPECT_EQ(Load(0, lists), 0) << "cut at " << cut;
        ASSERT_EQ(m_sink.Messages().size(), 1u) << "cut at " << cut;
        EXPECT_NE(m_sink.Messages()[0].text.find("is damaged"), std::string::npos);
        ASSERT_EQ(lists[0].size(), 1u);
        EXPECT_TRUE(lists[1].empty() && lists[2].empty());
    }
    // A null text among the texts.
    WriteFile("Plant.g00", Cat(Hex("01 00 14 00 01 00 00 00 00 00 00 00")));
    // After version 1.20 and a count of 1, the tag 00 00 stands for a null object; two empty lists
    // follow. The file is complete, yet it must be refused, since code that walks the lists
    // dereferences the entries.
    TextListSet lists;
    EXPECT_EQ(Load(0, lists), 0);
}

TEST_F(LanguageTextFileTest, FilesAreFoundWhateverTheirCase)
{
    WriteFile("PLANT.G00", kFile120);
    TextListSet lists;
    ASSERT_EQ(Load(0, lists), 1);
    lists[0].push_back(std::make_unique<COneText>("new", 9, 0));
    ASSERT_EQ(Save(0, lists), 1);
    EXPECT_FALSE(Exists("Plant.g00"));
    ASSERT_EQ(Load(0, lists), 1);
    EXPECT_EQ(lists[0].size(), 3u);
}

// A folder with the file's name makes the save fail without relying on access rights, which may
// not hold back a privileged user.
TEST_F(LanguageTextFileTest, MissingOrUnwritableFilesAreReported)
{
    TextListSet lists;
    EXPECT_EQ(Load(4, lists), 0);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_NE(m_sink.Messages()[0].text.find("Plant.g04' could not be opened"), std::string::npos);

    m_sink.Clear();
    std::filesystem::create_directories(m_dir.Path() / "Plant.g05");  // a folder where the file goes
    EXPECT_EQ(Save(5, lists), 0);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_NE(m_sink.Messages()[0].text.find("Plant.g05' could not be created"), std::string::npos);
}

// The limit lies between the project codes 65544 and 65545. Below it both calls fail with a
// message, and the save with empty lists must not overwrite the file that is already there.
TEST_F(LanguageTextFileTest, ProjectsOlderThan110HaveNoTextFiles)
{
    WriteFile("Plant.g00", kFile120);
    TextListSet lists;
    EXPECT_EQ(Load(0, lists, 65544), 0);
    EXPECT_EQ(Save(0, lists, 65544), 0);
    ASSERT_EQ(m_sink.Messages().size(), 2u);
    EXPECT_NE(m_sink.Messages()[1].text.find("is too old"), std::string::npos);
    EXPECT_EQ(ReadFile("Plant.g00"), kFile120);
    EXPECT_TRUE(lists[0].empty());
    // From 1.10 on, and for a current project, they are read.
    EXPECT_EQ(Load(0, lists, 65545), 1);
    EXPECT_EQ(Load(0, lists, 0), 1);
}

// Bytes above 0x7F and the line break \r\n have to come back unchanged, without any conversion.
// The numbers 0, 0xFFFE and 3 are out of order on purpose of the check: the order of the list is
// kept as well.
TEST_F(LanguageTextFileTest, RoundTripKeepsTextsOfEveryCharset)
{
    TextListSet lists;
    lists[0] = ListOf({{0, "\xC4hnlich\r\nzwei", 0}, {0xFFFE, "\xCF\xF0\xE8", 2}, {3, "", 5}});
    lists[1] = ListOf({{9, "help", 1}});
    ASSERT_EQ(Save(12, lists), 1);
    TextListSet read;
    ASSERT_EQ(Load(12, read), 1);
    for (size_t kind = 0; kind < kTextListKinds; ++kind) {
        ASSERT_EQ(read[kind].size(), lists[kind].size());
        for (size_t i = 0; i < lists[kind].size(); ++i)
            EXPECT_EQ(*read[kind][i], *lists[kind][i]);
    }
}

// One standard text is added and one deleted, so that list keeps its size of 3, while the help
// list grows from 1 to 2. Both changes must reach languages 1 and 2. A new number arrives there
// with an empty text, and the texts already present keep their own wording.
TEST_F(LanguageTextFileTest, SyncCarriesNewAndDeletedNumbersIntoEveryLanguage)
{
    TextListSet edited;
    WriteThreeLanguages(edited);
    AddTextToList(9, "nine", 0, edited[0], 0);
    DeleteTextByNumber(5, edited[0]);
    AddTextToList(4, "help four", 0, edited[1], 0);
    ASSERT_EQ(Sync(edited), 1);
    // Sync must not create a file for a language that had none.
    EXPECT_FALSE(Exists("Plant.g03"));
    for (int language : {1, 2}) {
        TextListSet other;
        ASSERT_EQ(Load(language, other), 1);
        EXPECT_EQ(NumbersOf(other[0]), (std::vector<int>{6, 7, 9})) << language;
        EXPECT_EQ(other[0][2]->m_text, "") << language;
        EXPECT_EQ(other[0][0]->m_text, "six" + std::to_string(language));
        EXPECT_EQ(NumbersOf(other[1]), (std::vector<int>{1, 4}));
        EXPECT_EQ(other[1][1]->m_text, "");
        EXPECT_EQ(NumbersOf(other[2]), (std::vector<int>{2}));
    }
    TextListSet saved;
    ASSERT_EQ(Load(0, saved), 1);
    EXPECT_EQ(NumbersOf(saved[0]), (std::vector<int>{6, 7, 9}));
    EXPECT_EQ(m_counts, (TextListCounts{3, 2, 1}));
    EXPECT_TRUE(m_sink.Messages().empty());
}

// A changed text travels only if its number is in m_changed and belongs to a standard text. Text 7
// was changed but is not listed, 1 is a help number and leaves the help text alone, and 300 exists
// in no list and is passed over.
TEST_F(LanguageTextFileTest, SyncCopiesChangedStandardStringsOnly)
{
    TextListSet edited;
    WriteThreeLanguages(edited);
    FindTextByNumber(6, edited[0])->m_text = "SIX";
    FindTextByNumber(6, edited[0])->m_charset = 4;
    FindTextByNumber(7, edited[0])->m_text = "not carried";
    edited[1][0]->m_text = "HELP";
    m_changed = {6, 1, 300};
    ASSERT_EQ(Sync(edited), 1);
    // The list is emptied after a successful sync, so that the same changes are not carried again
    // next time.
    EXPECT_TRUE(m_changed.empty());
    TextListSet other;
    ASSERT_EQ(Load(2, other), 1);
    EXPECT_EQ(other[0][1]->m_text, "SIX");
    // Only the text is copied: the edited entry has charset 4, while language 2 keeps its own 0.
    EXPECT_EQ(other[0][1]->m_charset, 0);
    EXPECT_EQ(other[0][2]->m_text, "seven2");
    EXPECT_EQ(other[1][0]->m_text, "help2");
}

// The list sizes still match m_counts and m_changed is empty, so the file of language 1 must stay
// the same byte for byte, even though it holds the extra text 50.
TEST_F(LanguageTextFileTest, SyncWithNothingToCarryTouchesOnlyTheEditedLanguage)
{
    TextListSet edited;
    WriteThreeLanguages(edited);
    // A surplus text in language 1 stays: nothing says the numbers changed.
    TextListSet other;
    ASSERT_EQ(Load(1, other), 1);
    other[0].push_back(std::make_unique<COneText>("own", 50, 0));
    ASSERT_EQ(Save(1, other), 1);
    const Bytes before = ReadFile("Plant.g01");
    edited[0][0]->m_text = "changed here only";
    ASSERT_EQ(Sync(edited), 1);
    EXPECT_EQ(ReadFile("Plant.g01"), before);
    // The renumbering flag brings every language in line.
    ASSERT_EQ(Sync(edited, 1), 1);
    // other still holds the four standard texts from before; that three remain shows that a load
    // replaces the content of the lists.
    ASSERT_EQ(Load(1, other), 1);
    EXPECT_EQ(NumbersOf(other[0]), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(other[0][0]->m_text, "five1");
}

// The three bytes end inside the version record. Sync reports that language once, leaves its file
// as it is, goes on to language 2 and still returns 1.
TEST_F(LanguageTextFileTest, SyncSkipsALanguageThatCannotBeRead)
{
    TextListSet edited;
    WriteThreeLanguages(edited);
    WriteFile("Plant.g01", Hex("01 00 14"));
    const Bytes before = ReadFile("Plant.g01");
    AddTextToList(9, "nine", 0, edited[0], 0);
    ASSERT_EQ(Sync(edited), 1);
    EXPECT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(ReadFile("Plant.g01"), before);
    TextListSet other;
    ASSERT_EQ(Load(2, other), 1);
    EXPECT_EQ(NumbersOf(other[0]), (std::vector<int>{5, 6, 7, 9}));
}

// Lists that were only partly read would look as if texts had been deleted, and a sync would then
// delete them in the other languages. The incomplete mark in m_counts prevents this, even with the
// renumbering flag set.
TEST_F(LanguageTextFileTest, ListsNotReadCompletelyNeverReachOtherLanguages)
{
    TextListSet edited;
    WriteThreeLanguages(edited);
    const Bytes language1 = ReadFile("Plant.g01");
    // 30 bytes reach just past the number of "Start": version 4, count 2, class record 14, text 6,
    // number 4. Its charset is missing.
    const Bytes damaged(kFile120.begin(), kFile120.begin() + 30);
    WriteFile("Plant.g00", damaged);

    edited[0].push_back(std::make_unique<COneText>("from before", 77, 0));
    EXPECT_EQ(LoadEditedLanguageTexts(0, m_folder, kTitle, 0, edited[0], edited[1], edited[2], m_counts), 0);
    EXPECT_TRUE(AreTextListsIncomplete(m_counts));
    // Unlike LoadLanguageTexts, which leaves the lists alone on failure, this load empties them,
    // so texts from before cannot end up in the wrong file.
    EXPECT_TRUE(edited[0].empty());
    // With -1 the function picks the number itself; in the empty list that is 0, as the saved file
    // shows further down.
    AddTextToList(-1, "typed after the failure", 0, edited[0], 0);
    m_changed = {0};

    // No: nothing is written.
    m_sink.Clear();
    m_sink.Answer(platform::MessageResult::No);
    // With the answer No the call returns 0, and both the damaged file and language 1 keep their
    // bytes.
    EXPECT_EQ(Sync(edited, 1), 0);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].style & platform::MessageStyle::ButtonMask, platform::MessageStyle::YesNo);
    EXPECT_NE(m_sink.Messages()[0].text.find("Language 0 was not read completely"), std::string::npos);
    EXPECT_EQ(ReadFile("Plant.g00"), damaged);
    EXPECT_EQ(ReadFile("Plant.g01"), language1);

    // Yes: the edited language's file alone; the state stays.
    m_sink.Answer(platform::MessageResult::Yes);
    EXPECT_EQ(Sync(edited, 1), 1);
    TextListSet saved;
    ASSERT_EQ(Load(0, saved), 1);
    EXPECT_EQ(NumbersOf(saved[0]), (std::vector<int>{0}));
    EXPECT_EQ(ReadFile("Plant.g01"), language1);
    // Saving does not make the lists complete: the mark and the pending change both stay, so the
    // other languages are still protected afterwards.
    EXPECT_TRUE(AreTextListsIncomplete(m_counts));
    EXPECT_EQ(m_changed, (std::vector<uint16_t>{0}));
}

// A missing file counts as a failed load. MarkTextListsInLine then sets the counts to the actual
// list sizes; empty lists give 0, 0, 0, which has to remain distinct from the incomplete mark.
TEST_F(LanguageTextFileTest, AMissingEditedFileMarksTheListsIncomplete)
{
    TextListSet edited;
    EXPECT_EQ(LoadEditedLanguageTexts(0, m_folder, kTitle, 6, edited[0], edited[1], edited[2], m_counts), 0);
    EXPECT_TRUE(AreTextListsIncomplete(m_counts));
    MarkTextListsInLine(m_counts, edited[0], edited[1], edited[2]);
    EXPECT_FALSE(AreTextListsIncomplete(m_counts));
    EXPECT_EQ(m_counts, (TextListCounts{0, 0, 0}));
}
