/*
 * Checks how the base directory is derived from the working folder, how the project file is found
 * below it and how the project's folders are created. The folder tests run in a temporary tree and
 * mix upper and lower case, because existing files and folders must be recognized in any case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RuntimeTestSupport.h"
#include "inspector/core/ProjectFolders.h"

namespace {

namespace fs = std::filesystem;

TEST(BaseDirectory, IsTheParentOfTheWorkingFolder)
{
    SetBaseDirectory("/P/Line1/runtime");
    EXPECT_EQ(g_baseDirectory, "/P/Line1/");
    // A trailing separator does not count as an empty last folder, so the result is the same as
    // above.
    SetBaseDirectory("/P/Line1/runtime/");
    EXPECT_EQ(g_baseDirectory, "/P/Line1/");
    SetBaseDirectory("/runtime");
    EXPECT_EQ(g_baseDirectory, "/");
    SetBaseDirectory("runtime");
    EXPECT_EQ(g_baseDirectory, "runtime") << "kept when it has no separator";
    // This plain TEST has no fixture to reset the global, so it does so itself.
    g_baseDirectory.clear();
}

using ProjectFolders = test::RuntimeTest;

TEST_F(ProjectFolders, FirstProjectFileInSortedOrderNamesTheProject)
{
    // The names differ in case and extension spelling; A.VFX sorts before b.vfx and is taken.
    Write("appl/b.vfx", "");
    Write("appl/A.VFX", "");
    ASSERT_TRUE(FindProjectFile());
    EXPECT_EQ(g_projectName, "A");
}

TEST_F(ProjectFolders, OnlyTheLastExtensionLeavesTheProjectName)
{
    Write("APPL/line.v2.vfx", "");
    ASSERT_TRUE(FindProjectFile());
    EXPECT_EQ(g_projectName, "line.v2");
}

TEST_F(ProjectFolders, NoProjectFileIsAFatalMessageTwelve)
{
    ShowOnView();
    fs::create_directories(folder.Path() / "APPL" / "x.vfx");  // a folder is no project file
    EXPECT_FALSE(FindProjectFile());
    ASSERT_EQ(view.fatalErrors.size(), 1u);
    EXPECT_EQ(view.fatalErrors[0], "<12> No project file found (*.VFX) !");
}

TEST_F(ProjectFolders, MissingFoldersAreCreatedAndExistingOnesKeptWhateverTheirCase)
{
    fs::create_directories(folder.Path() / "appl" / "txt");
    ASSERT_TRUE(CreateProjectFolders());
    for (const char* existing : {"DATA", "appl", "appl/BMP", "appl/txt", "appl/FONTS", "appl/MVF"})
        EXPECT_TRUE(fs::is_directory(folder.Path() / existing)) << existing;
    EXPECT_FALSE(fs::exists(folder.Path() / "APPL")) << "no second folder beside appl";
}

TEST_F(ProjectFolders, CreationStopsAtTheFirstFolderThatCannotBeMade)
{
    // A file holding the name DATA blocks that folder, and the absence of APPL afterwards shows
    // that nothing later was tried.
    Write("DATA", "a file where the folder should be");
    EXPECT_FALSE(CreateProjectFolders());
    EXPECT_FALSE(fs::exists(folder.Path() / "APPL"));
    // Makes the missing parent APPL as well, and accepts a trailing separator.
    EXPECT_TRUE(MakeDirectoryPath(g_baseDirectory, "APPL/BMP/"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "APPL" / "BMP"));
}

}  // namespace
