/*
 * Checks how DownloadFileSets sorts the files of a project tree into compiled, password, recipe
 * and runtime sets and decides which of them are usable. The fixture writes a small tree whose
 * directory file is spelt out in bytes, so Prepare runs against real files while the sink collects
 * its messages. The Classify tests need no files: they pass the names found in the tree, then the
 * names the directory file lists, and check how the two are matched.
 */
#include "workshop/DownloadFileSets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

// The directory file of a tree holding appl/plant.vfx and data/plant.pwm, which lists
// itself as appl/plant.dir: runtime "NVKW1.EXE", panel type 1, 640 x 480.
const std::vector<uint8_t> kDirFile = {
    // head: "DIRVF1", size 115, version 221, counter 7, content 0, reserved
    0x44, 0x49, 0x52, 0x56, 0x46, 0x31, 0x00, 0x00, 0x73, 0x00, 0x00, 0x00, 0xDD, 0x00, 0x00, 0x00,
    0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // firmware kind 1, reserved byte, runtime name in 12 bytes
    0x01, 0x00, 0x4E, 0x56, 0x4B, 0x57, 0x31, 0x2E, 0x45, 0x58, 0x45, 0x00, 0x00, 0x00,
    // width 640, height 480, reserved
    0x80, 0x02, 0xE0, 0x01, 0x00, 0x00, 0x00, 0x00,
    // count 3, types at 70, offsets at 73, names at 85
    0x03, 0x00, 0x00, 0x00, 0x46, 0x00, 0x00, 0x00, 0x49, 0x00, 0x00, 0x00, 0x55, 0x00, 0x00, 0x00,
    // types: appl, data, appl
    0x00, 0x05, 0x00,
    // name offsets 0, 10, 20
    0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00,
    'p', 'l', 'a', 'n', 't', '.', 'v', 'f', 'x', 0x00,
    'p', 'l', 'a', 'n', 't', '.', 'p', 'w', 'm', 0x00,
    'p', 'l', 'a', 'n', 't', '.', 'd', 'i', 'r', 0x00,
};

class DownloadSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory file lists itself too, so these three files are exactly the ones it names
        // and the tree starts out complete; a test then adds or removes one.
        m_dir.Write("plant/appl/plant.dir", std::string(kDirFile.begin(), kDirFile.end()));
        m_dir.Write("plant/appl/plant.vfx", std::string(1000, 'v'));
        m_dir.Write("plant/data/plant.pwm", std::string(30, 'p'));
    }
    // Prepare is given the appl folder, yet the sets name their files from the folder above it, as
    // in data/plant.pwm.
    std::string Appl() const { return m_dir.Path().string() + "/plant/appl/"; }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
};

TEST_F(DownloadSets, AListedTreeGivesUsableSetsWithTheirSizesAndThePanelOfTheDirectoryFile)
{
    DownloadFileSets sets;
    ASSERT_TRUE(sets.Prepare(Appl(), "plant"));
    EXPECT_EQ(sets.files[DownloadFileSets::Compiled], (std::vector<std::string>{"appl/plant.dir", "appl/plant.vfx"}));
    EXPECT_TRUE(sets.usable[DownloadFileSets::Compiled]);
    // 115 bytes of directory file and 1000 of plant.vfx make 1115.
    EXPECT_EQ(sets.bytes[DownloadFileSets::Compiled], static_cast<std::int64_t>(kDirFile.size() + 1000));
    EXPECT_EQ(sets.files[DownloadFileSets::Passwords], (std::vector<std::string>{"data/plant.pwm"}));
    EXPECT_TRUE(sets.usable[DownloadFileSets::Passwords]);
    EXPECT_EQ(sets.bytes[DownloadFileSets::Passwords], 30);
    EXPECT_FALSE(sets.usable[DownloadFileSets::Recipes]);
    // The tree holds no recipe file at all; noRecipeFiles tells this apart from a recipe set
    // spoilt by an unlisted file.
    EXPECT_TRUE(sets.noRecipeFiles);
    EXPECT_FALSE(sets.usable[DownloadFileSets::Runtime]);
    EXPECT_EQ(sets.bytes[DownloadFileSets::Runtime], 0);
    EXPECT_EQ(sets.runtimeName, "NVKW1.EXE");
    EXPECT_EQ(sets.expectedPanelType, 1);
    EXPECT_EQ(sets.expectedWidth, 640);
    EXPECT_EQ(sets.expectedHeight, 480);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(DownloadSets, AnApplFileTheDirectoryFileDoesNotListMakesTheCompiledSetUnusable)
{
    // One unlisted file below appl, even in a subfolder, spoils the whole compiled set and brings
    // its size to 0. The password set is judged by itself, and Prepare still succeeds.
    m_dir.Write("plant/appl/txt/plant.lng", "table");
    DownloadFileSets sets;
    ASSERT_TRUE(sets.Prepare(Appl(), "plant"));
    EXPECT_FALSE(sets.usable[DownloadFileSets::Compiled]);
    EXPECT_EQ(sets.bytes[DownloadFileSets::Compiled], 0);
    EXPECT_TRUE(sets.usable[DownloadFileSets::Passwords]);
}

TEST_F(DownloadSets, AMissingDirectoryFileIsReportedAndGivesNoSets)
{
    std::filesystem::remove(m_dir.Path() / "plant/appl/plant.dir");
    DownloadFileSets sets;
    EXPECT_FALSE(sets.Prepare(Appl(), "plant"));
    EXPECT_EQ(m_sink.Messages().size(), 1u);
}

TEST(DownloadSetsClassify, NamesAreComparedWithoutCaseOrKindOfSlash)
{
    DownloadFileSets sets;
    sets.Classify({"APPL/PLANT.VFX", "data/Recipe.ACT", "data/recipe.tab", "runtime/NVKW1.EXE"},
                  {"appl/plant.vfx", "data\\recipe.act", "data/RECIPE.TAB", "runtime/nvkw1.exe"});
    EXPECT_TRUE(sets.usable[DownloadFileSets::Compiled]);
    EXPECT_TRUE(sets.usable[DownloadFileSets::Recipes]);
    EXPECT_EQ(sets.files[DownloadFileSets::Recipes].size(), 2u);
    EXPECT_FALSE(sets.noRecipeFiles);
    EXPECT_TRUE(sets.usable[DownloadFileSets::Runtime]);
    EXPECT_FALSE(sets.usable[DownloadFileSets::Passwords]);
}

TEST(DownloadSetsClassify, LogBinaryAndArchiveFilesTravelWithAUsableCompiledSet)
{
    DownloadFileSets sets;
    // fw.bin is not listed and still travels without spoiling the set. The result does not keep
    // the input order: the archive is second in the input and last in the set.
    sets.Classify({"appl/plant.vfx", "backup/plant.zip", "nvk_log.txt", "runtime/fw.bin"},
                  {"appl/plant.vfx", "backup/plant.zip", "nvk_log.txt"});
    ASSERT_TRUE(sets.usable[DownloadFileSets::Compiled]);
    EXPECT_EQ(sets.files[DownloadFileSets::Compiled],
              (std::vector<std::string>{"appl/plant.vfx", "nvk_log.txt", "runtime/fw.bin", "backup/plant.zip"}));
}

TEST(DownloadSetsClassify, AnUnlistedArchiveMakesTheCompiledSetUnusable)
{
    DownloadFileSets sets;
    sets.Classify({"appl/plant.vfx", "backup/plant.zip"}, {"appl/plant.vfx"});
    EXPECT_FALSE(sets.usable[DownloadFileSets::Compiled]);
    // An unusable set can still hold names, so ask usable, not whether files is empty.
    EXPECT_EQ(sets.files[DownloadFileSets::Compiled], (std::vector<std::string>{"appl/plant.vfx"}));
}

TEST(DownloadSetsClassify, AnUnlistedRecipeTableMakesTheRecipeSetUnusable)
{
    DownloadFileSets sets;
    // a.act is listed and a.tab is not: one gap is enough, and noRecipeFiles stays false because
    // recipe files exist.
    sets.Classify({"data/a.act", "data/a.tab"}, {"data/a.act"});
    EXPECT_FALSE(sets.usable[DownloadFileSets::Recipes]);
    EXPECT_FALSE(sets.noRecipeFiles);
}

}  // namespace
