/*
 * Checks how the bitmap page lists pictures, finds a stored name among them and words the size
 * text. The listing runs on real files in a temporary folder, while the search works on a plain
 * list of names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "designer/editor/EnglishTexts.h"
#include "designer/objects/BitmapPageRules.h"
#include "support/TempDir.h"

namespace {

void Touch(const std::filesystem::path& path)
{
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a folder is listed.
    std::ofstream(path) << "x";
}

TEST(BitmapPageRulesTest, ListsBitmapsOfAnyCaseSortedWithoutRegardToCase)
{
    test::TempDir dir;
    for (const char* name : {"pump.bmp", "Alarm.BMP", "zero.bmp", "notes.txt", "b.png"})
        Touch(dir.Path() / name);
    // A folder whose name ends in .bmp must not be listed as a picture.
    std::filesystem::create_directory(dir.Path() / "folder.bmp");
    EXPECT_EQ(BitmapPageRules::ListPictures(dir.Path().string() + "/"),
              (std::vector<std::string>{"Alarm.BMP", "pump.bmp", "zero.bmp"}));
}

TEST(BitmapPageRulesTest, AMissingFolderListsNone)
{
    test::TempDir dir;
    EXPECT_TRUE(BitmapPageRules::ListPictures((dir.Path() / "image").string() + "/").empty());
}

TEST(BitmapPageRulesTest, AStoredLowerCaseNameFindsItsFileWhateverItsCase)
{
    const std::vector<std::string> pictures{"Alarm.BMP", "pump.bmp"};
    EXPECT_EQ(BitmapPageRules::FindPicture(pictures, "alarm.bmp"), 0);
    EXPECT_EQ(BitmapPageRules::FindPicture(pictures, "pump.bmp"), 1);
    // The whole name has to match, extension included; -1 means not found, also for an empty name.
    EXPECT_EQ(BitmapPageRules::FindPicture(pictures, "pump"), -1);
    EXPECT_EQ(BitmapPageRules::FindPicture(pictures, ""), -1);
}

TEST(BitmapPageRulesTest, TheSizeTextFollowsABlank)
{
    test::EnglishTexts texts;
    EXPECT_EQ(BitmapPageRules::SizeText("pump.bmp", 32, 16), " " + FormatResString(33068, {32, 16}));
    // Without a picture name there is no text at all, not even the blank.
    EXPECT_EQ(BitmapPageRules::SizeText("", 32, 16), "");
}

}  // namespace
