/*
 * Checks how PrinterFolders finds, lists and names printer definitions in a user folder and an
 * installed folder, with the user's file winning. Both folders lie under a temporary folder that
 * is new for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/base/PrinterFolders.h"
#include "support/TempDir.h"

namespace {

class PrinterFoldersTest : public testing::Test {
protected:
    PrinterFoldersTest() : folders(Path("user"), Path("installed")) {}
    std::string Path(const std::string& relative) const { return dir.Path().string() + "/" + relative; }

    // Must stay declared before folders: members are built in this order, and the constructor
    // calls Path, which reads dir.
    test::TempDir dir;
    platform::PrinterFolders folders;
};

TEST_F(PrinterFoldersTest, TheUsersDefinitionComesFirst)
{
    dir.Write("installed/epson.prv", "i");
    EXPECT_EQ(folders.Find("epson"), Path("installed/epson.prv"));
    dir.Write("user/EPSON.PRV", "u");
    EXPECT_EQ(folders.Find("Epson"), Path("user/EPSON.PRV"));
    EXPECT_EQ(folders.Find("missing"), "");
    EXPECT_EQ(folders.Find(""), "");
}

TEST_F(PrinterFoldersTest, NamesAreBareFileNames)
{
    dir.Write("installed/epson.prv", "i");
    dir.Write("secret.prv", "s");
    // The file does exist one level above both folders, so following the "../" would find it.
    EXPECT_EQ(folders.Find("../secret"), "");
    EXPECT_EQ(folders.Find("/anywhere/epson.prv"), Path("installed/epson.prv"));
    EXPECT_EQ(folders.WritePath("../x/epson"), Path("user/epson.prv"));
}

TEST_F(PrinterFoldersTest, ListsTheDefinitionsOfBothFoldersOnce)
{
    dir.Write("installed/default.prv", "");
    dir.Write("installed/Zebra.prv", "");
    dir.Write("installed/notes.txt", "");
    dir.Write("user/DEFAULT.prv", "");
    dir.Write("user/alpha.PRV", "");
    // The user's DEFAULT replaces the installed default, notes.txt is left out, and the order
    // ignores case.
    EXPECT_EQ(folders.List(), (std::vector<std::string>{"alpha", "DEFAULT", "Zebra"}));
}

TEST_F(PrinterFoldersTest, WritesGoToTheUsersFolder)
{
    EXPECT_EQ(folders.WritePath("new"), Path("user/new.prv"));
    EXPECT_TRUE(folders.EnsureUserFolder());
}

TEST(PrinterDefinitionName, DropsFolderAndExtension)
{
    EXPECT_EQ(platform::PrinterDefinitionName("epson"), "epson");
    EXPECT_EQ(platform::PrinterDefinitionName("dir\\epson.PRV"), "epson");
    EXPECT_EQ(platform::PrinterDefinitionName("a/b/epson.txt"), "epson.txt");
    // Stays whole, as dropping the extension would leave no name.
    EXPECT_EQ(platform::PrinterDefinitionName(".prv"), ".prv");
}

}  // namespace
