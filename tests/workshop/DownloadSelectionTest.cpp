/*
 * Checks how the boxes of a download selection act on each other, which files and bytes they
 * select, and what word is read from the header of the standard texts. Sets builds file sets in
 * memory, and the selection tests click boxes by number and read the state back. The header tests
 * put a compiled text file in a temporary folder, because that word comes from disk. The sets are
 * named objects that outlive the selection made from them, and one test changes them in between.
 */
#include "workshop/DownloadSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/model/CompiledTextFiles.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

DownloadFileSets Sets(bool compiled, bool passwords, bool recipes, bool runtime, bool noRecipes = false)
{
    DownloadFileSets sets;
    const bool usable[] = {compiled, passwords, recipes, runtime};
    const char* names[] = {"appl/plant.vfx", "data/plant.pwm", "data/r.tab", "runtime/nvkw1.exe"};
    for (int set = 0; set < DownloadFileSets::SetCount; ++set) {
        sets.usable[set] = usable[set];
        if (usable[set]) {
            sets.files[set] = {names[set]};
            // Sizes 100, 200, 400 and 800 add up differently for each choice of sets, so a total
            // shows which ones were taken: 600 can only be passwords and recipes.
            sets.bytes[set] = 100 << set;
        }
    }
    sets.noRecipeFiles = noRecipes;
    return sets;
}

TEST(DownloadSelectionTest, AtOpeningOnlyRebootIsOnAndTheUsableSetsAreEnabled)
{
    // The recipe set is unusable but noRecipeFiles is set, and the whole project, box 1150, can
    // still be chosen: recipes that do not exist hold nothing back.
    const DownloadFileSets sets = Sets(true, true, false, true, true);
    const DownloadSelection selection(sets);
    for (int box : {1150, 1143, 1145, 1144, 1722})
        EXPECT_FALSE(selection.IsChecked(box)) << box;
    EXPECT_TRUE(selection.IsChecked(1728));
    EXPECT_TRUE(selection.IsEnabled(1150));
    EXPECT_TRUE(selection.IsEnabled(1143));
    EXPECT_TRUE(selection.IsEnabled(1145));
    EXPECT_FALSE(selection.IsEnabled(1144));
    EXPECT_TRUE(selection.IsEnabled(1722));
    EXPECT_EQ(selection.SelectedFiles(), 0);
}

TEST(DownloadSelectionTest, AnUnusableCompiledSetDisablesTheProjectBoxes)
{
    const DownloadFileSets sets = Sets(false, true, true, true);
    const DownloadSelection selection(sets);
    EXPECT_FALSE(selection.IsEnabled(1150));
    EXPECT_FALSE(selection.IsEnabled(1145));
    EXPECT_TRUE(selection.IsEnabled(1143));
}

TEST(DownloadSelectionTest, TheWholeProjectClearsThePanelAndTakesEverySetWithTheRuntime)
{
    const DownloadFileSets sets = Sets(true, true, true, true);
    DownloadSelection selection(sets);
    selection.Click(1150, true);
    for (int box : {1150, 1143, 1145, 1144, 1722})
        EXPECT_TRUE(selection.IsChecked(box)) << box;
    EXPECT_TRUE(selection.RuntimeSelected());
    EXPECT_FALSE(selection.IsEnabled(1722));
    EXPECT_FALSE(selection.IsEnabled(1143));
    EXPECT_EQ(selection.SelectedFiles(), 4);
    EXPECT_EQ(selection.SelectedBytes(), 100 + 200 + 400 + 800);

    // Off again: the single boxes stay as they are, the runtime goes.
    selection.Click(1150, false);
    EXPECT_TRUE(selection.IsChecked(1143));
    EXPECT_TRUE(selection.IsChecked(1145));
    EXPECT_TRUE(selection.IsChecked(1144));
    EXPECT_TRUE(selection.IsChecked(1722));
    EXPECT_FALSE(selection.RuntimeSelected());
    // The three checked sets remain; only the runtime file has left the count of 4.
    EXPECT_EQ(selection.SelectedFiles(), 3);
}

TEST(DownloadSelectionTest, TheCompiledProjectTakesTheClearAlongBothWays)
{
    const DownloadFileSets sets = Sets(true, true, true, true);
    DownloadSelection selection(sets);
    selection.Click(1145, true);
    EXPECT_TRUE(selection.IsChecked(1722));
    EXPECT_FALSE(selection.IsEnabled(1722));
    EXPECT_EQ(selection.SelectedBytes(), 100);
    // Taking the compiled project off takes the clear with it, unlike switching off the whole
    // project, which leaves both 1145 and 1722 checked.
    selection.Click(1145, false);
    EXPECT_FALSE(selection.IsChecked(1722));
    EXPECT_TRUE(selection.IsEnabled(1722));
}

TEST(DownloadSelectionTest, PasswordOrRecipeDataAloneLeaveTheClearAsItIs)
{
    const DownloadFileSets sets = Sets(true, true, true, true);
    DownloadSelection selection(sets);
    selection.Click(1722, true);
    selection.Click(1143, true);
    selection.Click(1144, true);
    EXPECT_TRUE(selection.IsChecked(1722));
    EXPECT_FALSE(selection.RuntimeSelected());
    EXPECT_EQ(selection.SelectedFiles(), 2);
    EXPECT_EQ(selection.SelectedBytes(), 200 + 400);
}

class TextHeaderWord : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sets = Sets(true, false, false, false);
        m_sets.treeFolder = m_dir.Path().string() + "/";
        m_sets.files[DownloadFileSets::Compiled] = {"appl/plant.vfx", "appl/txt/PLANT.T00", "appl/txt/plant.t01"};
    }
    // Builds a valid compiled text file of one text whose spare word is the value the test expects
    // back.
    void WriteStandardTexts(uint32_t spareWord)
    {
        CFileHeader head;
        SetCompiledFileHeader(head, CompiledTextSignature(0), 0, 7, spareWord);
        const std::vector<uint8_t> bytes = BuildCompiledTextFile(head, {{"Start", 0}});
        m_dir.Write("appl/txt/PLANT.T00", std::string(bytes.begin(), bytes.end()));
    }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    DownloadFileSets m_sets;
};

TEST_F(TextHeaderWord, IsReadFromTheStandardTextsOfLanguage00WhateverTheirCase)
{
    WriteStandardTexts(0);
    DownloadSelection selection(m_sets);
    EXPECT_EQ(selection.ReadTextFileHeaderWord(), 0);
    selection.Click(1145, true);
    EXPECT_EQ(selection.ReadTextFileHeaderWord(), 0);
    WriteStandardTexts(5);
    // The selection was made before the file was rewritten, so 5 instead of 0 shows that the file
    // is read again on this call.
    EXPECT_EQ(selection.ReadTextFileHeaderWord(), 5);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TextHeaderWord, AMissingFileIsReportedAndGivesMinusOne)
{
    DownloadSelection selection(m_sets);
    selection.Click(1145, true);
    EXPECT_EQ(selection.ReadTextFileHeaderWord(), -1);
    EXPECT_EQ(m_sink.Messages().size(), 1u);
    // The same selection has to see this change to m_sets: with no T00 name listed the answer is
    // -1 without a message, while a listed but absent file is reported.
    m_sets.files[DownloadFileSets::Compiled] = {"appl/plant.vfx"};
    m_sink.Clear();
    EXPECT_EQ(selection.ReadTextFileHeaderWord(), -1);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TextHeaderWord, AFileThatIsNoCompiledTextFileGivesZero)
{
    // These 15 bytes are too few even for the 32-byte head; the file exists, so the result is 0
    // and not the -1 of a missing one.
    m_dir.Write("appl/txt/PLANT.T00", "not a text file");
    DownloadSelection selection(m_sets);
    selection.Click(1145, true);
    EXPECT_EQ(selection.ReadTextFileHeaderWord(), 0);
}

}  // namespace
