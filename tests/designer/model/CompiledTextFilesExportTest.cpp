/*
 * Exports a project's text lists into compiled files, one per list and language, and checks the
 * files, the log and the language files saved back. Language 0 sets the order: other languages are
 * matched to its entries by number, not by position. The fixture holds language 0 both as edited
 * lists and as a saved file, and tests add a second language on disk before exporting. Since an
 * export may also rewrite that language's file, tests reload it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TextListSupport.h"
#include "designer/base/TextResources.h"
#include "designer/model/CompiledTextFiles.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageTextFile.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "support/RecordingCompileLog.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using texttest::Texts;
using texttest::Numbers;

namespace {

class CompiledTextExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Short patterns replace the real texts, so a log line can be compared whole: number 463
        // filled with a list name and language 1 gives "E463 Standard texts 1".
        m_table.Set(107, "E107 %s");
        m_table.Set(16101, "E16101 %s");
        m_table.Set(121, "Standard texts");
        m_table.Set(122, "Help texts");
        m_table.Set(123, "Error texts");
        m_table.Set(193, "I193 %d %s");
        m_table.Set(463, "E463 %s %d");
        m_table.Set(1612, "E1612 %s %d");
        SetResourceTable(&m_table);
        std::filesystem::create_directories(m_dir.Path() / "out" / "appl" / "txt");
        m_languages.NormalizeCount(false);
        m_languages.GetLanguage(0)->m_name = "English";
        m_languages.GetLanguage(1)->m_name = "Deutsch";
        // The numbers 5, 9, 2 are deliberately unsorted, so that keeping language 0's order
        // differs from sorting by number. The entry with number 2 has an empty text but still
        // counts.
        m_edited[0] = Texts({{"Start", 5, 0}, {"Stop", 9, 0}, {"", 2, 0}});
        m_edited[1] = Texts({{"Help", 3, 0}});
        m_edited[2] = Texts({});
        SaveLanguage(0, m_edited);
        // The project refers to the fixture's own lists and languages by pointer, so both must
        // outlive each export.
        m_project.editedLists = &m_edited;
        m_project.languages = &m_languages;
    }
    void TearDown() override { SetResourceTable(nullptr); }

    std::string ProjectDir() const { return m_dir.Path().string() + "/"; }
    std::string Appl() const { return (m_dir.Path() / "out" / "appl").string() + "/"; }

    void SaveLanguage(int language, TextListSet& lists)
    {
        ASSERT_EQ(SaveLanguageTexts(0, ProjectDir(), "Plant", language, lists[0], lists[1], lists[2]), 1);
    }
    TextListSet LoadLanguage(int language)
    {
        TextListSet lists;
        // EXPECT is used because the function returns a value, and the ASSERT macros need a void
        // function.
        EXPECT_EQ(LoadLanguageTexts(0, ProjectDir(), "Plant", language, lists[0], lists[1], lists[2]), 1);
        return lists;
    }
    std::vector<std::string> TxtFiles() const
    {
        std::vector<std::string> names;
        for (const platform::FolderEntry& entry : platform::ListFolder(Appl() + "txt"))
            names.push_back(entry.name);
        return names;
    }
    // `kind` is the list's index in the set: 0 for the standard texts in ".t" files, 2 for the
    // error texts in ".e" files.
    CompiledTextFile Read(const std::string& name, int kind) const
    {
        return ReadCompiledTextFile(std::filesystem::path(Appl() + "txt/" + name), kind);
    }
    // The 7 is the compile counter, which the tests find again in the file's head.
    void Export() { ExportTexts(&m_log, ProjectDir(), "Plant", "Plant", Appl(), 7, m_project); }

    platform::StringTable m_table;
    test::TempDir m_dir;
    test::RecordingCompileLog m_log;
    CLanguageData m_languages;
    TextListSet m_edited;
    CompiledTextProject m_project;
};

}  // namespace

TEST_F(CompiledTextExportTest, OnlyLanguageZeroGivesThreeFiles)
{
    Export();
    EXPECT_EQ(TxtFiles(), (std::vector<std::string>{"plant.e00", "plant.h00", "plant.t00"}));
    EXPECT_TRUE(m_log.errors.empty());
    // Each language logs its name and then one count per list; the empty error list is counted as
    // 0 and still gets a file.
    EXPECT_EQ(m_log.infos, (std::vector<std::string>{"\tEnglish", "I193 3 Standard texts", "I193 1 Help texts",
                                                     "I193 0 Error texts"}));
    const CompiledTextFile errors = Read("plant.e00", 2);
    ASSERT_EQ(errors.status, CompiledTextStatus::Ok);
    EXPECT_EQ(errors.head.m_size, 42u);
    EXPECT_EQ(errors.head.m_compileCounter, 7u);
}

TEST_F(CompiledTextExportTest, TheCompiledFilesAreNamedByTheShortTitle)
{
    // The short title names just the output, in lower case; the language files are still found
    // under "Plant".
    ExportTexts(&m_log, ProjectDir(), "Plant", "PLA~1", Appl(), 7, m_project);
    EXPECT_EQ(TxtFiles(), (std::vector<std::string>{"pla~1.e00", "pla~1.h00", "pla~1.t00"}));
    EXPECT_TRUE(m_log.errors.empty());
}

TEST_F(CompiledTextExportTest, LanguageInAnotherOrderIsWrittenAndSavedInLanguageZerosOrder)
{
    TextListSet german;
    // The same numbers as language 0, in the order 2, 5, 9. The export has to bring them to 5, 9,
    // 2, and the 1 beside "Start!" must move along with its text.
    german[0] = Texts({{"", 2, 0}, {"Start!", 5, 1}, {"Halt", 9, 0}});
    german[1] = Texts({{"Hilfe", 3, 0}});
    SaveLanguage(1, german);

    Export();
    EXPECT_TRUE(m_log.errors.empty());
    const CompiledTextFile standard = Read("plant.t01", 0);
    ASSERT_EQ(standard.status, CompiledTextStatus::Ok);
    EXPECT_EQ(standard.texts, (std::vector<CompiledText>{{"Start!", 1}, {"Halt", 0}, {"", 0}}));
    EXPECT_EQ(Numbers(LoadLanguage(1)[0]), (std::vector<int>{5, 9, 2}));
    // Three files for each of the two languages.
    EXPECT_EQ(TxtFiles().size(), 6u);
}

TEST_F(CompiledTextExportTest, LanguageWithATextFewerIsReportedAndBroughtInLine)
{
    TextListSet german;
    // Number 2 is missing, so this list has two entries against three in language 0. The standard
    // file is not written in this run, yet the help file is, and the saved list is completed to 5,
    // 9, 2.
    german[0] = Texts({{"Start", 5, 0}, {"Halt", 9, 0}});
    german[1] = Texts({{"Hilfe", 3, 0}});
    SaveLanguage(1, german);

    Export();
    EXPECT_EQ(m_log.errors, (std::vector<std::string>{"E463 Standard texts 1", "E1612 Standard texts 1"}));
    EXPECT_FALSE(platform::FileExists(Appl() + "txt/plant.t01"));
    EXPECT_TRUE(platform::FileExists(Appl() + "txt/plant.h01"));
    const TextListSet saved = LoadLanguage(1);
    EXPECT_EQ(Numbers(saved[0]), (std::vector<int>{5, 9, 2}));

    // The next run finds the languages in line.
    m_log.errors.clear();
    // The log accumulates over runs, so it was emptied first; the completed list now compiles,
    // with an empty text for number 2.
    Export();
    EXPECT_TRUE(m_log.errors.empty());
    EXPECT_EQ(Read("plant.t01", 0).texts, (std::vector<CompiledText>{{"Start", 0}, {"Halt", 0}, {"", 0}}));
}

TEST_F(CompiledTextExportTest, IncompleteEditedListsAreNotSpreadIntoOtherLanguages)
{
    TextListSet german;
    german[0] = Texts({{"Start", 5, 0}, {"Halt", 9, 0}});
    SaveLanguage(1, german);
    // With this flag off, the short list keeps its 5 and 9 and number 2 is not added.
    m_project.editedListsComplete = false;

    Export();
    EXPECT_EQ(Numbers(LoadLanguage(1)[0]), (std::vector<int>{5, 9}));
}

TEST_F(CompiledTextExportTest, LanguageWithAnotherNumberGetsAnEmptyEntryAndTheMissingNumber)
{
    TextListSet german;
    // Three entries like language 0, so no count error is logged, but 77 is unknown there and 9 is
    // missing. The compiled file gets an empty text in the place of 9, while the saved list drops
    // 77 and gains 9 at its end: 5, 2, 9.
    german[0] = Texts({{"Start", 5, 0}, {"Extra", 77, 0}, {"", 2, 0}});
    german[1] = Texts({{"Hilfe", 3, 0}});
    SaveLanguage(1, german);

    Export();
    EXPECT_TRUE(m_log.errors.empty());
    EXPECT_EQ(Read("plant.t01", 0).texts, (std::vector<CompiledText>{{"Start", 0}, {"", 0}, {"", 0}}));
    EXPECT_EQ(Numbers(LoadLanguage(1)[0]), (std::vector<int>{5, 2, 9}));
}

TEST_F(CompiledTextExportTest, UnreadableOrDamagedLanguageFilesAreLoggedAndSkipped)
{
    // A folder with the language file's name exists but cannot be read as a file.
    std::filesystem::create_directory(m_dir.Path() / "Plant.g01");
    // Version 1.20, then the standard list cut inside its count.
    { std::ofstream(m_dir.Path() / "Plant.g02", std::ios::binary) << std::string("\x01\x00\x14\x00\x05", 5); }
    test::ScriptedMessageSink sink;

    Export();
    EXPECT_EQ(m_log.errors, (std::vector<std::string>{"E107 " + ProjectDir() + "Plant.g01",
                                                      "E16101 " + ProjectDir() + "Plant.g02"}));
    // Both failures go to the compile log; no message is raised for the user.
    EXPECT_TRUE(sink.Messages().empty());
    EXPECT_EQ(m_log.infos.front(), "\tEnglish");
    // Index 4 follows the four lines of language 0: its name and three counts.
    EXPECT_EQ(m_log.infos.at(4), "\tDeutsch");
    EXPECT_EQ(TxtFiles(), (std::vector<std::string>{"plant.e00", "plant.h00", "plant.t00"}));
}
