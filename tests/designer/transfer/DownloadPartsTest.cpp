/*
 * Checks how a selection of download parts turns into byte and file totals, checked states and
 * enabled controls. The fixture writes a tree of files with known sizes. Each case on it builds
 * its own CDownloadParts, changes checks, options or the send mode, and compares the totals with
 * sums that can be worked out by hand from those sizes. The last case needs no tree and covers the
 * grouping of digits for display.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "designer/transfer/DownloadParts.h"
#include "support/TempDir.h"

namespace {

using namespace DownloadPart;

// A small output tree "Press/" with files of known sizes.
class DownloadPartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash is needed because the paths are joined as plain strings.
        m_project.projectDir = m_dir.Path().string() + "/";
        m_project.projectFile = "Press.prj";
        m_project.outputTree = m_project.projectDir + "Press/";
        m_project.shortName = "Press";
        m_project.runtimeFile = "NVKW1.EXE";
        // The number names the compiled file: start.msk stands for mvf/0.mvf with 50 bytes,
        // alarm.msk for mvf/3.mvf with 70. The one bitmap entry owns two pictures, 1.bmp and
        // 4.bmp.
        m_project.masks = {{"start.msk", 0}, {"alarm.msk", 3}};
        m_project.bitmaps = {{"logo", {1, 4}}};
        Write("Press/appl/Press.vfx", 100);
        Write("Press/appl/Press.ilt", 20);
        Write("Press/appl/r1.ref", 3);
        Write("Press/appl/mvf/0.mvf", 50);
        Write("Press/appl/mvf/3.mvf", 70);
        Write("Press/appl/bmp/1.bmp", 11);
        Write("Press/appl/bmp/4.bmp", 13);
        Write("Press/appl/txt/Press.t00", 7);
        Write("Press/appl/txt/Press.t05", 9);
        Write("Press/runtime/NVKW1.EXE", 1000);
        Write("Press/data/Press.pwm", 40);
        Write("Press/backup/Press.zip", 500);
    }

    void Write(const std::string& name, std::size_t size) { m_dir.Write(name, std::string(size, 'x')); }

    test::TempDir m_dir;
    DownloadProject m_project;
};

TEST_F(DownloadPartsTest, OnlyTheRebootIsCheckedAtFirstAndStartIsEnabledWithAPort)
{
    CDownloadParts parts(m_project);
    EXPECT_TRUE(parts.IsChecked(Reboot));
    // The reboot is an action without a file: it adds no bytes, yet it is enough to enable the
    // start.
    EXPECT_EQ(parts.SelectedBytes(), 0);
    EXPECT_TRUE(parts.IsStartEnabled(true));
    EXPECT_FALSE(parts.IsStartEnabled(false));
    parts.SetOption(Reboot, false);
    EXPECT_FALSE(parts.IsStartEnabled(true));
    parts.SetOption(ClearRecipes, true);
    EXPECT_TRUE(parts.IsStartEnabled(true));
}

TEST_F(DownloadPartsTest, APartCountsItsFilesWhenCheckedAndTakesThemOutWhenUnchecked)
{
    CDownloadParts parts(m_project);
    parts.SetCheck(ProjectFilesPart, true);
    // 100 + 20 + 3 bytes for the .vfx, .ilt and .ref files; the two text files then add 7 + 9,
    // which makes 139.
    EXPECT_EQ(parts.SelectedBytes(), 123);
    EXPECT_EQ(parts.SelectedFiles(), 3);
    parts.SetCheck(StandardTexts, true);
    EXPECT_EQ(parts.SelectedBytes(), 139);
    // A file that grew meanwhile does not leave a negative or drifting total behind.
    Write("Press/appl/Press.vfx", 5000);
    // Taking away the sizes found now would subtract 5023 from 139, so the amount removed has to
    // be the one counted at the check.
    parts.SetCheck(ProjectFilesPart, false);
    parts.SetCheck(StandardTexts, false);
    EXPECT_EQ(parts.SelectedBytes(), 0);
    EXPECT_EQ(parts.SelectedFiles(), 0);
}

TEST_F(DownloadPartsTest, ListPartsCountTheSelectedEntriesAndForgetThemWhenUnchecked)
{
    CDownloadParts parts(m_project);
    parts.SetCheck(Masks, true);
    // Checking a list part selects none of its entries, so nothing is counted yet.
    EXPECT_EQ(parts.SelectedBytes(), 0);
    parts.SelectMasks({false, true});
    EXPECT_EQ(parts.SelectedBytes(), 70);
    parts.SetCheck(Bitmaps, true);
    parts.SelectBitmaps({true});
    // One mask file and both pictures of the single bitmap entry, hence three files.
    EXPECT_EQ(parts.SelectedBytes(), 70 + 11 + 13);
    EXPECT_EQ(parts.SelectedFiles(), 3);
    parts.SetCheck(Masks, false);
    EXPECT_EQ(parts.SelectedMasks(), (std::vector<bool>{false, false}));
    EXPECT_EQ(parts.SelectedBytes(), 24);
}

TEST_F(DownloadPartsTest, DataAndPasswordFilesTakeTheirClearOptionAlong)
{
    CDownloadParts parts(m_project);
    EXPECT_TRUE(parts.IsEnabled(ClearPasswords));
    parts.SetCheck(PasswordFile, true);
    EXPECT_TRUE(parts.IsChecked(ClearPasswords));
    // While the password file is checked its clear option is forced on and locked; unchecking the
    // file takes the option off again.
    EXPECT_FALSE(parts.IsEnabled(ClearPasswords));
    EXPECT_EQ(parts.SelectedBytes(), 40);
    parts.SetCheck(PasswordFile, false);
    EXPECT_FALSE(parts.IsChecked(ClearPasswords));
    parts.SetCheck(DataFiles, true);
    EXPECT_TRUE(parts.IsChecked(ClearRecipes));
    EXPECT_FALSE(parts.IsEnabled(ClearRecipes));
}

TEST_F(DownloadPartsTest, ClearingTheProjectSelectsTheWholeProject)
{
    CDownloadParts parts(m_project);
    parts.SetOption(ClearProject, true);
    for (const int id : {ProjectFilesPart, Masks, StandardTexts, ErrorTexts, HelpTexts, Bitmaps, Fonts, PrintForms,
                         PrinterFile, SystemFiles, PlcDrivers})
        EXPECT_TRUE(parts.IsChecked(id)) << id;
    EXPECT_FALSE(parts.IsChecked(Runtime));
    EXPECT_EQ(parts.SelectedMasks(), (std::vector<bool>{true, true}));
    // Project files, masks, pictures and texts make 283 bytes. Fonts, print forms and the printer
    // file are checked too, but this tree has none to count.
    EXPECT_EQ(parts.SelectedBytes(), 123 + 120 + 24 + 16);
}

TEST_F(DownloadPartsTest, TheCompleteProjectCountsTheBackupArchiveAndLocksTheChosenParts)
{
    CDownloadParts parts(m_project);
    EXPECT_TRUE(parts.IsEnabled(ProjectFilesPart));
    parts.SetSendMode(1);
    EXPECT_TRUE(parts.IsChecked(ClearProject));
    EXPECT_EQ(parts.SelectedBytes(), 123 + 120 + 24 + 16 + 500);
    for (const int id : {ProjectFilesPart, Masks, Fonts, SystemFiles, ClearProject, MaskList, BitmapList, PrinterCombo})
        EXPECT_FALSE(parts.IsEnabled(id)) << id;
    for (const int id : {PlcDrivers, DataFiles, PasswordFile, Runtime})
        EXPECT_TRUE(parts.IsEnabled(id)) << id;
    parts.SetSendMode(0);
    // Going back drops only the 500 bytes of the archive; the parts chosen by the complete project
    // stay selected.
    EXPECT_EQ(parts.SelectedBytes(), 123 + 120 + 24 + 16);
}

TEST_F(DownloadPartsTest, RemovingEveryPartKeepsTheRuntime)
{
    CDownloadParts parts(m_project);
    parts.SetOption(ClearProject, true);
    parts.SetCheck(Runtime, true);
    parts.SetCheck(PasswordFile, true);
    parts.SetAllParts(7, false);
    EXPECT_TRUE(parts.IsChecked(Runtime));
    EXPECT_FALSE(parts.IsChecked(PasswordFile));
    // The 40 bytes of the password file are gone and the 1000 of the runtime remain.
    EXPECT_EQ(parts.SelectedBytes(), 1000);
    EXPECT_EQ(parts.SelectedFiles(), 1);
}

TEST(DownloadSizes, BytesAreShownWithTheirDigitsGrouped)
{
    EXPECT_EQ(GroupedDigits(0), "0");
    EXPECT_EQ(GroupedDigits(999), "999");
    EXPECT_EQ(GroupedDigits(1000), "1'000");
    EXPECT_EQ(GroupedDigits(1234567), "1'234'567");
    // This is 2 to the power of 32, so a count cut to 32 bits would show up here.
    EXPECT_EQ(GroupedDigits(4294967296LL), "4'294'967'296");
}

}  // namespace
