/*
 * Tests how received files are placed from an upload folder into the folder tree of a target. Each
 * test writes its received files, with or without a directory file, calls Place once and checks
 * the result code, the reported name or the target tree. The directory file decides: the type byte
 * of an entry chooses the folder, and a received file without an entry ends the run with an error.
 */
#include "workshop/UploadPlacement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelTransfer.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"
#include "workshop/HandWrittenDirFile.h"

namespace {

class PlacingUploads : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_transfer = std::make_unique<CPanelTransfer>();
        // A plain pointer into m_transfer, which the fixture keeps for the whole test.
        m_scope.transfer = m_transfer.get();
        m_scope.tempDir = Path("tmp/");
        std::filesystem::create_directories(m_dir.Path() / "target");
    }
    std::string Path(const std::string& relative) const { return m_dir.Path().string() + "/" + relative; }
    int Place(int mode)
    {
        return PlaceUploadedFiles(m_scope, m_conn, Path("UP_DATA"), Path("target"), m_failed, mode, &m_overwrite, 0);
    }
    bool InTarget(const std::string& relative) const { return std::filesystem::exists(m_dir.Path() / "target" / relative); }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    std::unique_ptr<CPanelTransfer> m_transfer;
    UploadScope m_scope;
    CPanelConnection m_conn;
    std::string m_failed;
    int m_overwrite = UploadOverwrite::Everything;
};

TEST_F(PlacingUploads, EveryReceivedFileGoesToTheFolderItsDirectoryEntryNames)
{
    // Type 0 goes to appl, 1 to appl/bmp and 5 to data. The directory file lists itself too, and
    // the entry logo.bmp finds LOGO.BMP, which keeps the spelling it was received with.
    m_dir.Write("UP_DATA/plant.dir", test::DirFile({{0, "plant.vfx"}, {1, "logo.bmp"}, {5, "plant.pwm"}, {0, "plant.dir"}}));
    m_dir.Write("UP_DATA/plant.vfx", "compiled");
    m_dir.Write("UP_DATA/LOGO.BMP", "picture");
    m_dir.Write("UP_DATA/plant.pwm", "passwords");
    EXPECT_EQ(Place(2), 0);
    EXPECT_TRUE(InTarget("appl/plant.vfx"));
    EXPECT_TRUE(InTarget("appl/bmp/LOGO.BMP"));
    EXPECT_TRUE(InTarget("data/plant.pwm"));
    EXPECT_TRUE(InTarget("appl/plant.dir"));
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "target/appl/plant.vfx"), "compiled");
}

TEST_F(PlacingUploads, AFileTheDirectoryFileListsTwiceEndsWithFileNotFoundAndItsName)
{
    m_dir.Write("UP_DATA/plant.dir", test::DirFile({{5, "r.tab"}, {5, "r.tab"}, {0, "plant.dir"}}));
    m_dir.Write("UP_DATA/r.tab", "table");
    EXPECT_EQ(Place(1), UploadPlacement::FileNotFound);
    // The name is reported and the file is not in the target either, so a double entry does not
    // place it even once.
    EXPECT_EQ(m_failed, "r.tab");
    EXPECT_FALSE(InTarget("data/r.tab"));
}

TEST_F(PlacingUploads, AnUnlistedFileEndsWithFileNotFound)
{
    m_dir.Write("UP_DATA/plant.dir", test::DirFile({{0, "plant.dir"}}));
    m_dir.Write("UP_DATA/stray.txt", "x");
    EXPECT_EQ(Place(2), UploadPlacement::FileNotFound);
    EXPECT_EQ(m_failed, "stray.txt");
}

TEST_F(PlacingUploads, WithoutADirectoryFileNothingIsPlaced)
{
    m_dir.Write("UP_DATA/plant.vfx", "compiled");
    EXPECT_EQ(Place(2), UploadPlacement::DirectoryFile);
    EXPECT_FALSE(InTarget("appl/plant.vfx"));
}

TEST_F(PlacingUploads, ADirectoryEntryThatLeavesTheTreeIsRefused)
{
    m_dir.Write("UP_DATA/plant.dir", test::DirFile({{0, "../../evil.vfx"}, {0, "plant.dir"}}));
    m_dir.Write("UP_DATA/evil.vfx", "x");
    EXPECT_NE(Place(2), 0);
    // Seen from target/appl the entry leads to the temporary folder, seen from target to the
    // folder above it, so both places are checked.
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "evil.vfx"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path().parent_path() / "evil.vfx"));
}

}  // namespace
