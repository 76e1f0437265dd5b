/*
 * Stores and loads the small side file that lies beside a project and holds its mask entries and
 * two totals. One function does both, with a flag for the direction, and returns 1 for success and
 * 0 for failure. The stored bytes are compared with a fixed image, and the same image, cut short,
 * serves as the damaged input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "designer/model/ModelRecordGolden.h"
#include "designer/model/PrjHelpFile.h"
#include "designer/model/ProjectSideFile.h"
#include "platform/FileBytes.h"
#include "support/TempDir.h"

using recordtest::Str;
using test::Ascii;
using test::Cat;
using test::Hex;

namespace {

// Format 2, the mask "main.msk" (number 3, id 1, open, mode 2), memory total 1234.5 and
// sample total 10.0.
const test::Bytes kSideFile =
    Cat(Hex("02 00 00 00 01 00 FF FF 01 00 09 00"), Ascii("CMaskData"), Str("main.msk"),
        Hex("03 00 01 00 01 00 00 00 02 00 00 00 00 00 00 00 00 4A 93 40 00 00 00 00 00 00 24 40"));

// Each test has its own folder; the two static helpers fill a record and later check that a failed
// load left it alone.
class ProjectSideFileTest : public ::testing::Test {
protected:
    // The trailing slash makes it a folder prefix in the form the project folder usually has.
    std::string Folder() const { return m_dir.Path().string() + "/"; }
    // A record that a load must leave as it is.
    static void MarkUntouched(CPrjHelpFile& record)
    {
        record.m_sampleTotal = 77.0;
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "kept.msk";
        record.m_entries.push_back(std::move(mask));
    }
    static void ExpectUntouched(const CPrjHelpFile& record)
    {
        EXPECT_EQ(record.m_sampleTotal, 77.0);
        // Ends only this helper on failure, which is enough to keep the next line from reading an
        // empty list.
        ASSERT_EQ(record.m_entries.size(), 1u);
        EXPECT_EQ(record.m_entries[0]->m_fileName, "kept.msk");
    }

    test::TempDir m_dir;
};

}  // namespace

TEST_F(ProjectSideFileTest, TheSideFileIsNamedAfterTheProjectTitle)
{
    EXPECT_EQ(ProjectSideFilePath("/p/", "Plant.prj"), "/p/Plant.prh");
    // A folder without a slash and a title without an extension give the same path.
    EXPECT_EQ(ProjectSideFilePath("/p", "Plant"), "/p/Plant.prh");
}

TEST_F(ProjectSideFileTest, AStoreWritesTheRecordAloneAndALoadReadsItBack)
{
    CPrjHelpFile record;
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = "main.msk";
    mask->m_maskNumber = 3;
    mask->m_maskId = 1;
    mask->m_open = 1;
    mask->m_mode = 2;
    record.m_entries.push_back(std::move(mask));
    record.SetTotals(1234.5, 10.0);
    ASSERT_EQ(SerializeProjectSideFile(Folder(), "Plant.prj", true, record), 1);
    // Compares the whole file, so any change to the stored layout fails here even if a load could
    // still read it.
    EXPECT_EQ(platform::ReadFileBytes(m_dir.Path() / "Plant.prh").bytes, kSideFile);

    CPrjHelpFile loaded;
    ASSERT_EQ(SerializeProjectSideFile(Folder(), "plant.PRJ", false, loaded), 1) << "found whatever its case";
    ASSERT_EQ(loaded.m_entries.size(), 1u);
    EXPECT_EQ(loaded.m_entries[0]->m_fileName, "main.msk");
    EXPECT_EQ(loaded.m_entries[0]->m_mode, 2);
    EXPECT_EQ(loaded.m_memoryTotal, 1234.5);
}

// A load must not hand over a partly read record, so the caller's own one stays as it was.
TEST_F(ProjectSideFileTest, AMissingOrDamagedFileLoadsNothingAndChangesNothing)
{
    CPrjHelpFile record;
    MarkUntouched(record);
    EXPECT_EQ(SerializeProjectSideFile(Folder(), "Plant.prj", false, record), 0);
    ExpectUntouched(record);

    // From an empty file to one that lacks only its last byte.
    for (size_t cut : {size_t(0), size_t(3), size_t(20), kSideFile.size() - 1}) {
        const test::Bytes part(kSideFile.begin(), kSideFile.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_TRUE(platform::WriteFileBytes(m_dir.Path() / "Plant.prh", part).ok);
        EXPECT_EQ(SerializeProjectSideFile(Folder(), "Plant.prj", false, record), 0) << cut;
        ExpectUntouched(record);
    }
}

TEST_F(ProjectSideFileTest, AStoreThatCannotWriteFailsAndLeavesTheOldFile)
{
    // A folder in place of the file makes the write fail whatever rights the test runs with.
    std::filesystem::create_directories(m_dir.Path() / "Plant.prh");
    CPrjHelpFile record;
    EXPECT_EQ(SerializeProjectSideFile(Folder(), "Plant.prj", true, record), 0);
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.Path() / "Plant.prh"));
}
