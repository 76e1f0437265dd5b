#include "designer/compiler/NewOutputTree.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The new tree begins as the old one less what the run empties at once: the files of an
// emptied folder, everything below one emptied with its subfolders, in whatever case the
// old tree spells the folders; the rest (the panel's data, converted pictures) is copied.
TEST(NewOutputTree, WhatTheRunEmptiesIsNotCopiedAndTheRestIs)
{
    test::TempDir dir;
    dir.Write("Press/Press/appl/Press.vfx", "old application");
    dir.Write("Press/Press/appl/bmp/1.bmp", "converted picture");
    dir.Write("Press/Press/appl/MVF/1.mvf", "old mask");
    dir.Write("Press/Press/appl/MVF/deep/2.mvf", "old mask below");
    dir.Write("Press/Press/data/SRAM.DAT", "what the panel kept");
    dir.Write("Press/Press/runtime/drv.so", "old driver");
    const std::string project = dir.Path().string() + "/Press/";
    const fs::path place = dir.Path() / "Press/Press";

    CNewOutputTree tree(project, project + "Press/");
    std::string failed;
    ASSERT_EQ(tree.Prepare(&failed, {{"appl/", false}, {"appl/mvf/", true}, {"runtime/", true}, {"backup/", true}}),
              CNewOutputTree::Prepared::Ready)
        << failed;
    const fs::path fresh = tree.Folder();
    EXPECT_FALSE(fs::exists(fresh / "appl/Press.vfx"));
    EXPECT_TRUE(fs::is_directory(fresh / "appl/MVF"));
    EXPECT_TRUE(fs::is_empty(fresh / "appl/MVF"));
    EXPECT_TRUE(fs::is_directory(fresh / "runtime"));
    EXPECT_TRUE(fs::is_empty(fresh / "runtime"));
    EXPECT_TRUE(fs::is_regular_file(fresh / "appl/bmp/1.bmp"));
    EXPECT_TRUE(fs::is_regular_file(fresh / "data/SRAM.DAT"));
    // The old tree stays whole until the new one is put in its place.
    EXPECT_TRUE(fs::is_regular_file(place / "appl/Press.vfx"));
    EXPECT_TRUE(fs::is_regular_file(place / "appl/MVF/deep/2.mvf"));
    EXPECT_TRUE(fs::is_regular_file(place / "runtime/drv.so"));
}

TEST(NewOutputTree, WithoutEmptiedFoldersTheOldTreeIsCopiedWhole)
{
    test::TempDir dir;
    dir.Write("Press/Press/appl/Press.vfx", "old application");
    dir.Write("Press/Press/appl/mvf/1.mvf", "old mask");
    const std::string project = dir.Path().string() + "/Press/";
    CNewOutputTree tree(project, project + "Press/");
    std::string failed;
    ASSERT_EQ(tree.Prepare(&failed), CNewOutputTree::Prepared::Ready) << failed;
    EXPECT_TRUE(fs::is_regular_file(fs::path(tree.Folder()) / "appl/Press.vfx"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(tree.Folder()) / "appl/mvf/1.mvf"));
}

}  // namespace
