#include <gtest/gtest.h>

#include "designer/objects/BitmapPageRules.h"
#include "designer/objects/BitmapToolStart.h"
#include "support/TempDir.h"

namespace {

TEST(BitmapToolStartTest, TheWindowsDefaultAndAnEmptySettingOpenWithTheDesktop)
{
    EXPECT_EQ(BitmapToolProgram(""), "xdg-open");
    EXPECT_EQ(BitmapToolProgram("mspaint.exe"), "xdg-open");
    EXPECT_EQ(BitmapToolProgram("gimp"), "gimp");
}

TEST(BitmapToolStartTest, AProgramThatIsNotFoundGivesCodeTwo)
{
    test::TempDir folder;
    EXPECT_EQ(StartBitmapTool("no-such-bitmap-tool-here", "pump.bmp", folder.Path().string()), 2);
    EXPECT_EQ(BitmapPageRules::ToolErrorText(2), "Error: specified file was not found");
}

TEST(BitmapToolStartTest, AMissingImageFolderGivesCodeThree)
{
    test::TempDir folder;
    EXPECT_EQ(StartBitmapTool("true", "pump.bmp", (folder.Path() / "image").string()), 3);
}

TEST(BitmapToolStartTest, AFoundProgramStartsOnThePicture)
{
    test::TempDir folder;
    EXPECT_EQ(StartBitmapTool("true", "pump with blank.bmp", folder.Path().string()), kBitmapToolStarted);
}

TEST(BitmapToolStartTest, UnknownCodesHaveTheGeneralText)
{
    EXPECT_EQ(BitmapPageRules::ToolErrorText(5), "Error: access denied");
    EXPECT_EQ(BitmapPageRules::ToolErrorText(99), "Error: ???");
}

}  // namespace
