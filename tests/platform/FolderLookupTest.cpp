#include "platform/FolderLookup.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "support/TempDir.h"

namespace {

// A folder listed once resolves every name as a lookup of the name alone would: exact
// spelling first, else the first entry equal ignoring case, nothing for a missing name,
// and paths outside the folder as ResolvePath gives them.
TEST(FolderLookup, ResolvesEachNameAsTheWholePathLookupDoes)
{
    test::TempDir dir;
    dir.Write("Press.G00", "g");
    dir.Write("A.TXT", "upper");
    dir.Write("a.txt", "lower");
    dir.Write("IMAGE/x.bmp", "x");
    const std::string root = dir.Path().string() + "/";
    const platform::FolderLookup folder(root);

    for (const std::string name : {"press.g00", "Press.G00", "press.g01", "a.txt", "A.TXT", "a.TXT", "image",
                                   "image/X.BMP", "image/missing.bmp", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(folder.Resolve(root + name), platform::ResolvePath(root + name));
    }
    EXPECT_EQ(folder.Resolve(root + "press.g00"), root + "Press.G00");
    EXPECT_EQ(folder.Resolve(root + "a.TXT"), root + "A.TXT");
    EXPECT_EQ(folder.Resolve(root + "press.g01"), "");
    EXPECT_EQ(folder.Resolve(root + "image/X.BMP"), root + "IMAGE/x.bmp");
}

TEST(FolderLookup, AFolderGivenWithoutItsSlashOrSpeltInAnotherCaseListsTheSame)
{
    test::TempDir dir;
    dir.Write("Proj/Press.G00", "g");
    const std::string root = dir.Path().string() + "/";
    EXPECT_EQ(platform::FolderLookup(root + "Proj").Resolve(root + "Proj/press.g00"), root + "Proj/Press.G00");
    EXPECT_EQ(platform::FolderLookup(root + "proj/").Resolve(root + "proj/press.g00"),
              platform::ResolvePath(root + "proj/press.g00"));
    EXPECT_EQ(platform::FolderLookup(root + "missing/").Resolve(root + "missing/press.g00"), "");
}

}  // namespace
