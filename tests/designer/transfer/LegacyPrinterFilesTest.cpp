/*
 * Runs the conversion of old printer settings on a temporary folder and compares the resulting
 * files byte for byte. An old printer is three files of one name, with settings, leading and
 * trailing sequence, and they become one .prv definition. The tests cover a new definition made
 * from the default, an existing one that is updated, a missing default and a folder with nothing
 * to convert.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "designer/transfer/LegacyPrinterFiles.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A line is found by the key between its '#' marks; the label is only text. The line ends are CR
// LF and must survive the conversion.
const std::string kDefault =
    "Default\r\n"
    "#S00# Printer: 0\r\n"
    "#S01# Baud: 9600\r\n"
    "#S02# Option: 0\r\n"
    "#S03# Layout: 0\r\n"
    "#S04# Line: 79\r\n"
    "#S05# Text: 40\r\n"
    "#S06# Value: 21\r\n"
    "#S07# Unit: 18\r\n"
    "#I00# Leading: \r\n"
    "#I01# Trailing: \r\n"
    "#R01# Format: 60 480\r\n";

class LegacyPrinterFilesTest : public testing::Test {
protected:
    // Ends in a slash because the tests append file names to it directly.
    std::string Folder() const { return dir.Path().string() + "/printer/"; }
    bool Exists(const std::string& name) const { return fs::exists(dir.Path() / "printer" / name); }
    // Old and new numbers differ, as 05 here is S04 in the definition. Words after a value are
    // dropped: "132 wide" becomes 132.
    void WriteLegacy(const std::string& name)
    {
        dir.Write("printer/" + name + ".ini",
                  "Old printer\r\n#00-1 present\r\n#01-19200\r\n#05-132 wide\r\n#06-0\r\n#07-0\r\n#08-5\r\n#12-7\r\n");
        dir.Write("printer/" + name + ".pre", "#1B 40\r\n");
        dir.Write("printer/" + name + ".pst", "\r\n#0C\r\n");
    }

    test::TempDir dir;
    // Not passed to the conversion, yet it collects the messages shown, so it has to exist before
    // the conversion runs.
    test::ScriptedMessageSink sink;
};

// The converted definition, written out by hand: the default's lines with the old
// settings' values; the unknown value number 12 is ignored, the empty first line of the
// trailing file gives an empty trailing sequence.
TEST_F(LegacyPrinterFilesTest, OldSettingsBecomeADefinitionAndGo)
{
    dir.Write("printer/default.prv", kDefault);
    WriteLegacy("epson");
    EXPECT_EQ(ConvertLegacyPrinterFiles(Folder(), Folder() + "default.prv"), 0);
    EXPECT_EQ(test::ReadFile(dir.Path() / "printer/epson.prv"),
              "Default\r\n"
              "#S00# Printer: 1\r\n"
              "#S01# Baud: 19200\r\n"
              "#S02# Option: 5\r\n"
              "#S03# Layout: 1\r\n"
              "#S04# Line: 132\r\n"
              "#S05# Text: 40\r\n"
              "#S06# Value: 21\r\n"
              "#S07# Unit: 18\r\n"
              "#I00# Leading: 1B 40\r\n"
              "#I01# Trailing: \r\n"
              "#R01# Format: 60 480\r\n");
    EXPECT_FALSE(Exists("epson.ini"));
    EXPECT_FALSE(Exists("epson.pre"));
    EXPECT_FALSE(Exists("epson.pst"));
    EXPECT_EQ(test::ReadFile(dir.Path() / "printer/default.prv"), kDefault);
    EXPECT_TRUE(sink.Messages().empty());
}

// S01 gets its new value although its label is "Rate", and settings without a line of their own in
// this definition are not added.
TEST_F(LegacyPrinterFilesTest, AnExistingDefinitionKeepsItsOtherLines)
{
    dir.Write("printer/default.prv", kDefault);
    dir.Write("printer/epson.prv", "Mine\r\n#S01# Rate: 300\r\n#G00# Extra: 1B\r\n");
    WriteLegacy("epson");
    ConvertLegacyPrinterFiles(Folder(), Folder() + "default.prv");
    EXPECT_EQ(test::ReadFile(dir.Path() / "printer/epson.prv"), "Mine\r\n#S01# Rate: 19200\r\n#G00# Extra: 1B\r\n");
}

// With nothing to build the definition from, one message is shown and the old files are kept, so
// no settings are lost.
TEST_F(LegacyPrinterFilesTest, WithoutADefaultTheOldFilesStay)
{
    WriteLegacy("epson");
    ConvertLegacyPrinterFiles(Folder(), Folder() + "default.prv");
    EXPECT_EQ(sink.Messages().size(), 1u);
    EXPECT_FALSE(Exists("epson.prv"));
    EXPECT_TRUE(Exists("epson.ini"));
    EXPECT_TRUE(Exists("epson.pre"));
    EXPECT_TRUE(Exists("epson.pst"));
}

TEST_F(LegacyPrinterFilesTest, AFolderWithoutOldSettingsIsLeftAlone)
{
    dir.Write("printer/default.prv", kDefault);
    dir.Write("printer/notes.txt", "x");
    ConvertLegacyPrinterFiles(Folder(), Folder() + "default.prv");
    // Counting the entries catches a file that was added as well as one that was removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "printer"), fs::directory_iterator()), 2);
}

}  // namespace
